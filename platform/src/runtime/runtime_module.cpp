// The functions a form library forwards its module exports to. Nothing is
// registered on this platform: they answer as a library with no classes.

#include <QString>
#include <string_view>

#include "form/form_instance.h"
#include "runtime/runtime_state.h"
#include "vismarc/formrt/runtime.h"

namespace platform {

void module_attach(ModuleHandle, ModuleRecord& record) {
  ++record.attach_count;
}

void module_detach(ModuleHandle, ModuleRecord& record) {
  // A detach with no attach before it leaves the count at zero.
  if (record.attach_count > 0) --record.attach_count;
}

long module_get_class_object(ModuleHandle, ModuleRecord&, const void*, const void*, void** object) {
  // The caller's pointer is cleared although the call fails, so no stale object is left in it; a
  // null `object` is allowed.
  if (object != nullptr) *object = nullptr;
  return kClassNotAvailable;
}

// The module is busy while an attach is outstanding or while an open form of the current session
// carries its name; with no session, the count alone decides.
long module_can_unload_now(ModuleHandle, ModuleRecord& record) {
  if (record.attach_count > 0) return kFalse;
  const detail::Session* session = detail::current_session();
  if (session == nullptr) return kOk;
  // A null name becomes empty and matches no form, since forms with an empty module name are
  // passed over below.
  const std::string_view name = record.name != nullptr ? record.name : "";
  for (const detail::FormInstance* f : session->open_forms) {
    const QString a = QString::fromStdString(f->module_name());
    if (!a.isEmpty() && a.compare(QString::fromUtf8(name.data(), qsizetype(name.size())),
                                  Qt::CaseInsensitive) == 0) {
      return kFalse;
    }
  }
  return kOk;
}

long module_register_server(ModuleHandle, ModuleRecord&) {
  return kOk;
}
long module_unregister_server(ModuleHandle, ModuleRecord&) {
  return kOk;
}

long module_get_class_object_by_name(ModuleHandle, ModuleRecord&, const char*, void** object) {
  if (object != nullptr) *object = nullptr;
  return kClassNotAvailable;
}

}  // namespace platform
