#pragma once

// The reader's names that both layout targets use, and the resource name an
// input is read under.

#include <string_view>

#include "fuzz_support.h"
#include "layout/layout.h"

namespace fuzz::layout_names {

using platform::detail::Layout;
using platform::detail::LayoutObject;
using platform::detail::LayoutProperty;
using platform::detail::LayoutResult;
using platform::detail::parse_layout;
using platform::detail::ValueType;

inline constexpr std::string_view kResource = "F-FUZZ";

}  // namespace fuzz::layout_names
