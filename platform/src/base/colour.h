#pragma once

// Colours of the layouts and programs: 0x00BBGGRR, or 0x80000000 plus the index
// of a system colour.

#include <QColor>
#include <cstdint>

#include "base/internal_api.h"

namespace platform::detail {

// The colour to paint with. System colours map to the application palette
// (index 15, the button face, to QPalette::Button); an unknown index paints grey.
FORMRT_INTERNAL QColor to_qcolor(std::uint32_t bbggrr);

}  // namespace platform::detail
