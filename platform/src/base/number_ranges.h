#pragma once

// The ranges that numbers from layouts and programs are kept in before they
// reach Qt or our own arithmetic. A layout value outside its range refuses the
// layout when it is read (layout.cpp); a program's write is clamped by the
// property's setter, once, as it comes in.

#include <algorithm>
#include <cstdint>

namespace platform::detail {

struct NumberRange {
  int lo;
  int hi;
  constexpr bool holds(std::int64_t v) const noexcept { return v >= lo && v <= hi; }
  constexpr int clamp(int v) const noexcept { return std::clamp(v, lo, hi); }
};

// Places and sizes in form units, of forms and controls. Qt keeps a widget's far
// edge (place + size - 1) in an int and no side above QWIDGETSIZE_MAX (2^24 - 1):
// inside this range a place plus a size, scaled by at most 1, plus the form's
// content origin, stays far from overflowing. Still far beyond any screen.
inline constexpr NumberRange kPlaceRange{-16'777'215, 16'777'215};

// A scroll bar's Min, Max, SmallChange and LargeChange. Qt's style divides by
// (Max - Min) + |LargeChange| in 32-bit unsigned arithmetic: at most 3 * 10^9
// here, so it never wraps (over the whole int range it wraps to 0).
inline constexpr NumberRange kScrollRange{-1'000'000'000, 1'000'000'000};

// A Box's shadowcoloropacity in a layout: a percent, 0 for the default shadow.
inline constexpr NumberRange kPercentRange{0, 100};

}  // namespace platform::detail
