#pragma once

// Symbols of the runtime's insides that its own tests, benchmarks and tools
// reach (the layout reader, value conversion, the Box class, the test hooks).
// Only a build of the runtime for them exports these (FORMRT_INTERNALS_VISIBLE);
// the library that is installed exports the public API of platform/include alone.

#include "vismarc/formrt/export.h"

#if defined(FORMRT_INTERNALS_VISIBLE)
#define FORMRT_INTERNAL FORMRT_API
#else
#define FORMRT_INTERNAL
#endif
