#pragma once

// What the form's window asks of its form besides what it asks as a control
// (ControlContext): the objects it walks for Tab and the focus chain, where
// the program came from, and the form's life. The form instance implements it.

#include <string>
#include <vector>

#include "base/internal_api.h"

class QObject;

namespace platform {
struct ResourceTable;
}  // namespace platform

namespace platform::detail {

class ControlBase;
struct Kind;

// An object of the form: the QObject that holds its properties, the control
// (the form's window for object 0), and its kind.
struct FormObject {
  QObject* object = nullptr;
  ControlBase* control = nullptr;
  const Kind* kind = nullptr;
};

class FORMRT_INTERNAL WindowContext {
 public:
  virtual const std::vector<FormObject>& objects() const noexcept = 0;
  virtual const std::string& module_name() const noexcept = 0;
  virtual const ResourceTable* resources() const noexcept = 0;
  virtual bool shown() const noexcept = 0;
  virtual bool ended() const noexcept = 0;
  virtual void end(int result) = 0;
  virtual void update_scale() = 0;
  virtual void update_focus_chain() = 0;
  virtual void window_activated() = 0;
  virtual void window_deactivated() = 0;

 protected:
  WindowContext() = default;
  ~WindowContext() = default;
  WindowContext(const WindowContext&) = default;
  WindowContext& operator=(const WindowContext&) = default;
};

}  // namespace platform::detail
