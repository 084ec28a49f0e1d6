// The library side of Vismarc: its resources for the runtime, its load and
// unload counting, and the registration exports, which the runtime answers.

#include "vismarc/formrt/resources.h"
#include "vismarc/formrt/runtime.h"

FORMRT_RESOURCES_EXPORT

namespace {

platform::ModuleRecord module_record{"Vismarc", 0};

#if defined(_WIN32)
// Null until DllMain receives process attach.
platform::ModuleHandle module_instance = nullptr;
platform::ModuleHandle module_handle() {
  return module_instance;
}
#else
platform::ModuleHandle module_handle() {
  return platform::module_of(&module_record);
}

// Loaded, the library holds one load of the runtime, as a program does while
// it runs, so that the runtime never shuts down under its forms.
__attribute__((constructor)) void attach_module() {
  platform::runtime_load_by_library();
  platform::module_attach(module_handle(), module_record);
}
__attribute__((destructor)) void detach_module() {
  platform::module_detach(module_handle(), module_record);
  platform::runtime_unload_by_library();
}
#endif

}  // namespace

#if defined(_WIN32)
#define VISMARC_CALL __stdcall
extern "C" int VISMARC_CALL DllMain(void* instance, unsigned long reason, void*) {
  constexpr unsigned long kProcessDetach = 0;
  constexpr unsigned long kProcessAttach = 1;
  if (reason == kProcessAttach) {
    module_instance = instance;
    platform::runtime_load_by_library();
    platform::module_attach(module_handle(), module_record);
  } else if (reason == kProcessDetach) {
    platform::module_detach(module_handle(), module_record);
    platform::runtime_unload_by_library();
  }
  return 1;
}
#else
#define VISMARC_CALL
#endif

extern "C" {

FORMRT_MODULE_EXPORT long VISMARC_CALL DllGetClassObject(const void* class_id,
                                                         const void* interface_id, void** object) {
  return platform::module_get_class_object(module_handle(), module_record, class_id, interface_id,
                                           object);
}

FORMRT_MODULE_EXPORT long VISMARC_CALL DllCanUnloadNow() {
  return platform::module_can_unload_now(module_handle(), module_record);
}

FORMRT_MODULE_EXPORT long VISMARC_CALL DllRegisterServer() {
  return platform::module_register_server(module_handle(), module_record);
}

FORMRT_MODULE_EXPORT long VISMARC_CALL DllUnregisterServer() {
  return platform::module_unregister_server(module_handle(), module_record);
}

FORMRT_MODULE_EXPORT long VISMARC_CALL CfDllGetClassObjectByName(const char* class_name,
                                                                 void** object) {
  return platform::module_get_class_object_by_name(module_handle(), module_record, class_name,
                                                   object);
}

}  // extern "C"
