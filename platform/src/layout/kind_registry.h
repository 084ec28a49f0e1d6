#pragma once

// The registry of control kinds: it knows every control class, so it lies
// above them all, and the layout finds its kinds here.

#include <cstdint>
#include <string_view>

#include "base/internal_api.h"
#include "controls/kinds.h"

namespace platform::detail {

// The kind of that name ("Form", "Label", ..., "Box"), or nullptr.
FORMRT_INTERNAL const Kind* find_kind(std::string_view name);

// The kind of that code; every code but Any has one.
const Kind& kind_of(KindCode code);

// A hash of every kind's code, name and properties (name and type, in slot
// order): stored layout tables hold slots, valid only with the same tables.
FORMRT_INTERNAL std::uint64_t kind_tables_signature();

}  // namespace platform::detail
