#pragma once

// Form libraries loaded by name at run time (RunForm's library file): the name
// a caller writes ("Vismarc.DLL") mapped to this platform's file naming and
// found next to the executable or beside the runtime itself, never in the
// current directory. A library once loaded stays loaded until the process ends:
// its programs' working storage lives as long as it does.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "internal_api.h"
#include "vismarc/formrt/form.h"
#include "vismarc/formrt/runtime.h"

namespace platform::detail {

struct FormLibrary {
  std::string path;  // absolute
  std::string stem;  // "Vismarc"
  void* handle = nullptr;
  const ResourceTable* resources = nullptr;
  // Program entries looked up so far (dlsym once per program).
  mutable std::map<std::string, ProgramEntry, std::less<>> entries;
};

// The libraries loaded, by absolute path, and the names callers gave them: the
// process's, as the libraries are never unloaded.
struct LibraryStore {
  std::map<std::string, FormLibrary> by_path;
  std::map<std::string, const FormLibrary*, std::less<>>
      by_name;  // a name found is not searched again
};
LibraryStore& library_store();

// The library of `file`, loaded on first use; nullptr after reporting why not.
const FormLibrary* load_form_library(std::string_view file, const Where& where);
// The entry of `program` in `library`; nullptr when it has none.
ProgramEntry find_program(const FormLibrary& library, std::string_view program);

// "Vismarc.DLL" -> "libVismarc.so" (Linux), "Vismarc.dll" (Windows), "libVismarc.dylib"
// (macOS); "" when the name is refused (a path in it).
FORMRT_INTERNAL std::string platform_library_name(std::string_view file);
// The folders searched, in order.
FORMRT_INTERNAL std::vector<std::string> library_search_dirs();

}  // namespace platform::detail
