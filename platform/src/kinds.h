#pragma once

// The registry of control kinds: for each kind of the layouts ("Form", "Label",
// "Box", ...) the widget it builds and its property table, from property name
// to type and Qt property. Built once; lookups are hash lookups.

#include <QMetaProperty>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "number_ranges.h"
#include "value.h"

class QWidget;

namespace platform::detail {

class ControlBase;

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    return std::hash<std::string_view>{}(s);
  }
};

struct PropertyDef {
  std::string name;
  ValueType type = ValueType::Text;
  QMetaProperty meta;
  int index = -1;  // the absolute index of the Qt property
  // The accessors of the class that declares it, and its index there: moc's
  // static call reaches the setter without walking qt_metacall up the classes.
  QMetaObject::Data::StaticMetacallFunction static_call = nullptr;
  int local_index = -1;
  bool font = false;               // a font text, checked with parse_font
  bool font_may_be_blank = false;  // blank: the form's font (Font, not a Box's font)
  bool read_only = false;          // Parent: set by the layout only
  bool parent = false;             // "Parent": names a panel rather than a value
  // The range a layout may give this number (number_ranges.h); nullptr when
  // any int will do.
  const NumberRange* layout_range = nullptr;
  // Its place among its kind's properties, 0 to Kind::properties.size() - 1:
  // readers keep what they know per property in a plain array.
  int slot = -1;
  // The same property of the kind's drawn variant (Kind::drawn_by_panel).
  const PropertyDef* drawn = nullptr;

  // Writes / reads a value of the property's own type (QString, int, uint,
  // bool) through the accessors moc generated, without a QVariant on the way.
  void write(QObject* object, const QVariant& value) const {
    write_raw(object, const_cast<void*>(value.constData()));
  }
  // `value` points to a value of the property's own type.
  void write_raw(QObject* object, void* value) const {
    int status = -1, flags = 0;
    void* argv[] = {value, nullptr, &status, &flags};
    if (static_call != nullptr) {
      static_call(object, QMetaObject::WriteProperty, local_index, argv);
    } else {
      QMetaObject::metacall(object, QMetaObject::WriteProperty, index, argv);
    }
  }
  QVariant read(QObject* object) const {
    QVariant value(meta.metaType());
    void* argv[] = {value.data(), nullptr};
    if (static_call != nullptr) {
      static_call(object, QMetaObject::ReadProperty, local_index, argv);
    } else {
      QMetaObject::metacall(object, QMetaObject::ReadProperty, index, argv);
    }
    return value;
  }
};

struct Kind {
  std::string name;
  const QMetaObject* meta = nullptr;
  ControlBase* (*create)(QWidget* parent) = nullptr;  // nullptr for the form
  bool is_form = false;
  bool is_panel = false;
  // The same kind drawn by its panel (a Box on a panel of boxes), if it can be.
  const Kind* drawn_by_panel = nullptr;
  std::unordered_map<std::string, PropertyDef, StringHash, std::equal_to<>> properties;

  const PropertyDef* find(std::string_view property) const {
    // Programs write a few properties in turn ("caption", "forecolor", ...):
    // comparing with the last two found costs less than hashing the name.
    for (const PropertyDef* recent : recent_) {
      if (recent != nullptr && recent->name == property) return recent;
    }
    auto it = properties.find(property);
    if (it == properties.end()) return nullptr;
    recent_[1] = recent_[0];
    recent_[0] = &it->second;
    return recent_[0];
  }

 private:
  mutable const PropertyDef* recent_[2] = {nullptr, nullptr};  // the GUI thread's alone
};

// The kind of that name, or nullptr.
const Kind* find_kind(std::string_view name);

}  // namespace platform::detail
