// The handle of the module that holds an address, for a form library's load
// and unload counting and its registration exports.

#include "vismarc/formrt/runtime.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace platform {

ModuleHandle module_of(const void* address) noexcept {
#if defined(_WIN32)
  HMODULE module = nullptr;
  constexpr DWORD kFlags =
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
  if (!GetModuleHandleExW(kFlags, static_cast<LPCWSTR>(address), &module)) return nullptr;
  return module;
#else
  // The base address of the loaded object, which is what a module handle is on
  // the platforms that have one.
  Dl_info info{};
  if (dladdr(address, &info) == 0) return nullptr;
  return info.dli_fbase;
#endif
}

}  // namespace platform
