#pragma once

// A control kind declares each of its properties once, as one row of a table
// macro:
//
//   #define LABEL_PROPERTIES(X)
//     X(Caption, caption, QString, QString(), show_caption)
//     X(ForeColor, fore_color, uint, 0x80000012u, paint_fore_color)
//
// Key: the name as the layouts and the programs spell it, which is also the
// Qt property's; name: the C++ name of its field (name_) and accessors
// (name(), set_name()), chosen clear of the widget's own members; Type: QString,
// int, uint or bool; the default; and write: the member of the class that
// stores a new value and does what the write does (repaints, lays out again,
// nothing). From the one row come the Qt property (FORM_QT_PROPERTY, expanded
// by moc), the field (FORM_FIELD), the accessors (FORM_ACCESSORS) and the
// return to the default (FORM_RESET); the registry of kinds reads the keys from
// the meta-object, so the layout reader and the programs know exactly the
// properties the table declares.

#include <cstddef>
#include <string_view>

#define FORM_QT_PROPERTY(Key, name, Type, init, write) \
  Q_PROPERTY(Type Key READ name WRITE set_##name)

#define FORM_FIELD(Key, name, Type, init, write) Type name##_ = init;

#define FORM_ACCESSORS(Key, name, Type, init, write) \
  Type name() const {                                \
    return name##_;                                  \
  }                                                  \
  void set_##name(const Type& v) {                   \
    write(name##_, v);                               \
  }

// Puts a property that left its default back there through its write member,
// so that the widget follows as it does for any write; one that the layout
// writes again is left to that write. A form kept for its next open starts
// again from here (ControlBase::reset). Expanded where `given`, the
// LayoutGiven of the control, is in scope.
#define FORM_RESET(Key, name, Type, init, write)                                   \
  if (!(name##_ == static_cast<Type>(init)) && !given.has(std::string_view(#Key))) \
    write(name##_, static_cast<Type>(init));

namespace platform::detail {

struct LayoutProperty;

// The properties a control's layout writes when its form is built.
class LayoutGiven {
 public:
  LayoutGiven(const LayoutProperty* properties, std::size_t count) noexcept
      : properties_(properties), count_(count) {}
  bool has(std::string_view key) const noexcept;  // form_instance.cpp

 private:
  const LayoutProperty* properties_;
  std::size_t count_;
};

}  // namespace platform::detail
