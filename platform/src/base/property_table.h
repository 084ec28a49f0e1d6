#pragma once

// What the runtime makes of a kind's table of properties (one row each, in
// vismarc/formrt/properties.h): the Qt property of the row's key
// (FORM_QT_PROPERTY, expanded by moc), the field (FORM_FIELD), the accessors
// (FORM_ACCESSORS), and the row itself as data (FORM_ROW): how to write, read
// and compare a value of that property on a control, and its default. The
// registry of kinds is made of those rows, so the layout reader, the programs'
// keys and the inspection contract know exactly the properties the table
// declares, in the same order.
//
// A row's write member stores a new value and does what the write does
// (repaints, lays out again, nothing); every write, the layout's and the
// programs', goes through it.

#include <QString>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

#include "base/value.h"
#include "vismarc/formrt/properties.h"

#define FORM_QT_TYPE_Text QString
#define FORM_QT_TYPE_Number int
#define FORM_QT_TYPE_Colour uint
#define FORM_QT_TYPE_Flag bool
#define FORM_QT_TYPE(Type) FORM_QT_TYPE_##Type

#define FORM_QT_PROPERTY(Key, ident, name, Type, init, write) \
  Q_PROPERTY(FORM_QT_TYPE(Type) Key READ name WRITE set_##name)

#define FORM_FIELD(Key, ident, name, Type, init, write) \
  FORM_QT_TYPE(Type) name##_ = ::platform::detail::initial_value<FORM_QT_TYPE(Type)>(init);

// A write of a value other than the field's tells field_changed() of the
// class, so that a kept control knows whether its fields are still as built.
#define FORM_ACCESSORS(Key, ident, name, Type, init, write) \
  FORM_QT_TYPE(Type) name() const {                         \
    return name##_;                                         \
  }                                                         \
  void set_##name(const FORM_QT_TYPE(Type) & v) {           \
    if (!(name##_ == v)) field_changed();                   \
    write(name##_, v);                                      \
  }

// One row as data, for a class named Self where it is expanded (FORM_DEFINE_ROWS).
#define FORM_ROW(Key, ident, name, Type, init, write)                                            \
  ::platform::detail::PropertyRow{                                                               \
      #Key,                                                                                      \
      ::platform::detail::ValueType::Type,                                                       \
      [](::platform::detail::ControlBase& c, const void* v) {                                    \
        static_cast<Self&>(c).set_##name(*static_cast<const FORM_QT_TYPE(Type)*>(v));            \
      },                                                                                         \
      [](const ::platform::detail::ControlBase& c, void* out) {                                  \
        *static_cast<FORM_QT_TYPE(Type)*>(out) = static_cast<const Self&>(c).name();             \
      },                                                                                         \
      [](const ::platform::detail::ControlBase& c, const void* v) {                              \
        return static_cast<const Self&>(c).name() == *static_cast<const FORM_QT_TYPE(Type)*>(v); \
      },                                                                                         \
      []() -> const void* {                                                                      \
        static const FORM_QT_TYPE(Type) value =                                                  \
            ::platform::detail::initial_value<FORM_QT_TYPE(Type)>(init);                         \
        return &value;                                                                           \
      }},

// Defines Class::property_rows() from the rows of its kind (FORMRT_*_ROWS(FORM_ROW)).
#define FORM_DEFINE_ROWS(Class, ...)                                        \
  std::span<const ::platform::detail::PropertyRow> Class::property_rows() { \
    using Self = Class;                                                     \
    static const ::platform::detail::PropertyRow rows[] = {__VA_ARGS__};    \
    return rows;                                                            \
  }

namespace platform::detail {

class ControlBase;

// A default of the tables as the field's type: a text's "" is the null
// QString a new QString is.
template <class T, class I>
T initial_value(const I& init) {
  if constexpr (std::is_same_v<T, QString>) {
    return init[0] == '\0' ? QString() : QString::fromUtf8(init);
  } else {
    return static_cast<T>(init);
  }
}

// A row of a kind's table. Values are passed as pointers to the property's
// own type (QString, int, uint, bool).
struct PropertyRow {
  const char* key;
  ValueType type;
  void (*write)(ControlBase& control, const void* value);
  void (*read)(const ControlBase& control, void* out);
  bool (*holds)(const ControlBase& control, const void* value);
  const void* (*initial)();  // the default, made once
};

}  // namespace platform::detail
