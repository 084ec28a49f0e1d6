#pragma once

// What a control, and the form's own window, ask of the form they belong to.
// The form instance implements it; the controls know no more of the form, so
// that they build below it and a new kind never reaches up into the form.

#include <QPoint>
#include <QtGlobal>
#include <cstdint>
#include <string>
#include <vector>

#include "base/internal_api.h"
#include "vismarc/formrt/form.h"

class QObject;
class QWidget;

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

class FORMRT_INTERNAL FormContext {
 public:
  // What every control asks.
  virtual qreal scale() const noexcept = 0;
  // Where the scaled content starts in the window.
  virtual QPoint content_origin() const noexcept = 0;
  // The form's window as a widget; nullptr before it is built.
  virtual QWidget* window_widget() const noexcept = 0;
  // Whether the form marks the box with the keyboard focus.
  virtual bool marks_focus() const = 0;
  virtual bool handles(std::int32_t id, Event event) const = 0;
  virtual void dispatch(std::int32_t id, Event event, EventArgs& args) = 0;
  virtual bool hold_visible(ControlBase& control) = 0;
  virtual void window_in_sync() = 0;

  // What the form's window asks besides.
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
  FormContext() = default;
  ~FormContext() = default;
  FormContext(const FormContext&) = default;
  FormContext& operator=(const FormContext&) = default;
};

}  // namespace platform::detail
