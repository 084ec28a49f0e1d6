#pragma once

// Form libraries loaded by name at run time (RunForm's library file): the name
// a caller writes ("Vismarc.DLL") mapped to this platform's file naming and
// looked for in the folders of library_folders(), in order: beside the runtime
// itself, in its vismarc/ subfolder, then beside the program by the exact
// name; never in the current directory. A library once loaded stays loaded
// until the process ends: its programs' working storage lives as long as it
// does.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/internal_api.h"
#include "base/result.h"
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

// The library of `file`, loaded on first use, or why not (with RunForm's code 1).
Result<const FormLibrary*> load_form_library(std::string_view file);
// The entry of `program` in `library`; nullptr when it has none.
ProgramEntry find_program(const FormLibrary& library, std::string_view program);

// "Vismarc.DLL" -> "libVismarc.so" (Linux), "Vismarc.dll" (Windows), "libVismarc.dylib"
// (macOS); "" when the name is refused (a path in it).
FORMRT_INTERNAL std::string platform_library_name(std::string_view file);
// A folder searched for form libraries.
struct LibraryFolder {
  std::string path;  // absolute
  // One of the runtime's own folders, which only whoever installed the runtime
  // can write to: a name there may differ in letter case and be a link.
  bool runtimes_own = false;
};
// The folders searched, in order, each once: the runtime's own (where its file
// lies, links resolved), its vismarc/ subfolder, the program's.
FORMRT_INTERNAL std::vector<LibraryFolder> library_folders();
// Their paths alone.
FORMRT_INTERNAL std::vector<std::string> library_search_dirs();

}  // namespace platform::detail
