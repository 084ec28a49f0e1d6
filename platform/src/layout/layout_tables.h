#pragma once

// A layout read once at build time and stored as the tables the reader makes
// of it: objects, their converted properties by slot, and the texts. Loading
// them at a form's first open skips reading and checking the text, a good
// part of a cold open. They hold slots, which are the runtime's own: a
// signature of its kinds' tables goes with them, and tables made against other
// kinds are refused, so the layout's text is read instead.
//
// A module carries them as the resource "#PROGRAM" beside its layout
// "PROGRAM" (no program's name holds '#'); an empty one stands for a layout
// that did not read, whose text then reports why at its open.

#include <string>
#include <string_view>

#include "base/internal_api.h"
#include "layout/layout.h"

namespace platform::detail {

inline constexpr char kTablesMark = '#';

// The stored tables of `layout`, a layout as parse_layout() made it.
FORMRT_INTERNAL std::string write_layout_tables(const Layout& layout);

// The layout the tables hold, the same as parse_layout() makes of its text;
// or why not (not tables, made against other kinds, cut short, inconsistent).
FORMRT_INTERNAL LayoutResult read_layout_tables(std::string_view bytes);

// The layout of a resource, read on first use and kept (failures too): from
// `tables`, its tables stored at build time, where given and
// made against this runtime's kinds, else parsed from its text.
FORMRT_INTERNAL LayoutResult cached_layout(const Resource& resource,
                                           const Resource* tables = nullptr);

}  // namespace platform::detail
