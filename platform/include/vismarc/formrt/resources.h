#pragma once

// Resources a module (a form library or the program itself) carries: the stored
// layouts of its forms and its cursors. The build embeds them with
// add_form_resources() (cmake/FormResources.cmake), which defines form_resources().
//
// Names:
//   a layout is stored under the name of its program, e.g. "F-CALENDARIO";
//   a cursor under its resource name and size, e.g. "CURSOR1@32" and "CURSOR1@48"
//   (XPM images whose header carries the hot spot). A form's PointerName picks a
//   cursor case-insensitively: "Cursor1" finds "CURSOR1@32".

#include <cstddef>
#include <string_view>

#include "vismarc/formrt/export.h"

namespace platform {

struct Resource {
  const char* name;
  const unsigned char* data;
  std::size_t size;
  // The file it was made from, below the project's root ("months/meses.layout"),
  // for error reports; may be null.
  const char* file = nullptr;
};

struct ResourceTable {
  const Resource* items;
  std::size_t count;
};

// The symbol a form library exports so that the runtime finds its resources
// after loading it by name.
inline constexpr const char* kResourcesSymbol = "FormResources";
using ResourcesFunction = const ResourceTable* (*)();

}  // namespace platform

// Defined by the source that add_form_resources() generates.
const platform::ResourceTable& form_resources();

// Put once into a form library: exports its resource table to the runtime.
#define FORMRT_RESOURCES_EXPORT                                                    \
  extern "C" FORMRT_MODULE_EXPORT const platform::ResourceTable* FormResources() { \
    return &form_resources();                                                      \
  }
