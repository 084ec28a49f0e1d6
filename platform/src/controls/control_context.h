#pragma once

// What a control asks of the form it belongs to. The form instance implements
// it; the controls know no more of the form, so that they build below it and
// a new kind never reaches up into the form.

#include <QPoint>
#include <QtGlobal>
#include <cstdint>

#include "base/internal_api.h"
#include "vismarc/formrt/form.h"

class QWidget;

namespace platform::detail {

class ControlBase;

class FORMRT_INTERNAL ControlContext {
 public:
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

 protected:
  ControlContext() = default;
  ~ControlContext() = default;
  ControlContext(const ControlContext&) = default;
  ControlContext& operator=(const ControlContext&) = default;
};

}  // namespace platform::detail
