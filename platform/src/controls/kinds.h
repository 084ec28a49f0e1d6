#pragma once

// The registry of control kinds: for each kind of the layouts ("Form", "Label",
// "Box", ...) the widget it builds and its property table, from property name
// to its row. Built once from the kinds' tables; lookups by name are hash
// lookups, and a typed key needs none.

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/number_ranges.h"
#include "base/property_table.h"
#include "base/value.h"

class QWidget;

namespace platform::detail {

class ControlBase;

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    return std::hash<std::string_view>{}(s);
  }
};

// A property of a kind: its row of the kind's table (property_table.h) and
// what the layout reader and the programs' calls check of it.
struct PropertyDef {
  // The row's key, or "Parent": static texts, so a kind's table holds no copy.
  std::string_view name;
  ValueType type = ValueType::Text;
  bool font = false;               // a font text, checked with parse_font
  bool font_may_be_blank = false;  // blank: the form's font (Font, not a Box's font)
  bool read_only = false;          // Parent: set by the layout only
  bool parent = false;             // "Parent": names a panel rather than a value
  // The range a layout may give this number (number_ranges.h); nullptr when
  // any int will do.
  const NumberRange* layout_range = nullptr;
  // Its place among its kind's properties, 0 to Kind::properties.size() - 1,
  // the slot of its typed key (vismarc/formrt/properties.h): readers keep what
  // they know per property in a plain array.
  int slot = -1;
  // The row's accessors; Parent has a reader only.
  const PropertyRow* row = nullptr;
  void (*write_value)(ControlBase& control, const void* value) = nullptr;  // row->write
  // row->initial(), asked once: a kept form's reset compares every row with it.
  const void* initial = nullptr;
  QString (*parent_of)(const ControlBase& control) = nullptr;

  // Writes a value of the property's own type (QString, int, uint, bool),
  // through the setter of its row.
  // A change it makes is the change of its row (ControlBase::changed_rows).
  void write(ControlBase& control, const void* value) const;
  // Reads it as a value of its own type.
  QVariant read(const ControlBase& control) const;
};

// The properties of a kind in slot order, and by name.
class PropertyTable {
 public:
  PropertyTable() = default;
  // Gives each its slot, its place in `defs`.
  explicit PropertyTable(std::vector<PropertyDef> defs);
  PropertyTable(const PropertyTable&) = delete;
  PropertyTable& operator=(const PropertyTable&) = delete;
  // Moving keeps the definitions where they are: the layouts point to them.
  PropertyTable(PropertyTable&&) = default;
  PropertyTable& operator=(PropertyTable&&) = default;

  std::size_t size() const noexcept { return defs_.size(); }
  const PropertyDef& operator[](std::size_t slot) const { return defs_[slot]; }
  auto begin() const { return defs_.begin(); }
  auto end() const { return defs_.end(); }
  // The property of that name, or nullptr.
  const PropertyDef* find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
  }

 private:
  std::vector<PropertyDef> defs_;
  // Keyed by the definitions' own names, which outlive the table.
  std::unordered_map<std::string_view, const PropertyDef*> by_name_;
};

struct Kind {
  std::string name;
  KindCode code = KindCode::Any;
  ControlBase* (*create)(QWidget* parent) = nullptr;  // nullptr for the form
  bool is_form = false;
  bool is_panel = false;
  PropertyTable properties;

  const PropertyDef* find(std::string_view property) const { return properties.find(property); }
  // The property a typed key names on a control of this kind: by its slot when
  // the key is this kind's (or every kind's) and the slot holds that name,
  // else by its name; nullptr when the kind has none of that name.
  const PropertyDef* find(const PropertyRef& key) const {
    if ((key.kind == code || key.kind == KindCode::Any) && key.slot < properties.size()) {
      const PropertyDef& def = properties[key.slot];
      // A program built against another table (another version of the runtime)
      // must not write the wrong field: its key's name is checked.
      if (def.name == key.name) return &def;
    }
    return find(key.name);
  }
};

}  // namespace platform::detail
