/*
 * Builds the table that gives each layout kind its widget factory and its properties, read from
 * the Qt meta-objects of the control classes. The Registry constructor runs make_kind once per
 * kind, and make_kind walks a class and its platform bases to turn Qt properties into
 * PropertyDefs. Box is built twice, as a widget and as a variant drawn by its panel, and the two
 * tables are then linked property by property. find_kind hands out pointers into this static
 * table, which callers may keep and compare by address.
 */
#include "kinds.h"

#include <QDebug>
#include <memory>
#include <vector>

#include "box_cell.h"
#include "box_host.h"
#include "check_box_control.h"
#include "form_window.h"
#include "label_control.h"
#include "panel_control.h"
#include "scroll_bar_control.h"
#include "text_box_control.h"
#include "timer_control.h"

namespace platform::detail {

namespace {

// One plain function per class, so that its address fits Kind::create. The return converts W* to
// its ControlBase part, which need not lie at the start of the object (LabelControl has QLabel
// first).
template <class W>
ControlBase* make(QWidget* parent) {
  return new W(parent);
}

// A kind's properties are the Qt properties its classes declare, each from
// its class's property table; the widgets' own (Qt's) are not the layouts'.
bool declared_by_us(const QMetaObject* meta) {
  // moc records the class name with its namespace: "platform::detail::LabelControl" passes, while
  // its base "QLabel" does not and so ends the walk in make_kind.
  return std::string_view(meta->className()).starts_with("platform::detail::");
}

// The range a layout may give a number property, where the runtime needs one.
const NumberRange* layout_range(std::string_view kind, std::string_view property) {
  struct Entry {
    std::string_view kind;  // "" for every kind
    std::string_view property;
    const NumberRange* range;
  };
  // The first matching row wins and names must match exactly, case included. "Top" of a Label
  // finds the second row through its empty kind; "Max" matches for a ScrollBar alone.
  static constexpr Entry kRanges[] = {
      {"", "Left", &kPlaceRange},
      {"", "Top", &kPlaceRange},
      {"", "Width", &kPlaceRange},
      {"", "Height", &kPlaceRange},
      {"ScrollBar", "Min", &kScrollRange},
      {"ScrollBar", "Max", &kScrollRange},
      {"ScrollBar", "SmallChange", &kScrollRange},
      {"ScrollBar", "LargeChange", &kScrollRange},
      {"Box", "shadowcoloropacity", &kPercentRange},
  };
  for (const Entry& e : kRanges) {
    if (e.property == property && (e.kind.empty() || e.kind == kind)) return e.range;
  }
  return nullptr;
}

Kind make_kind(const char* name, const QMetaObject* meta, ControlBase* (*create)(QWidget*)) {
  Kind kind;
  kind.name = name;
  kind.meta = meta;
  kind.create = create;
  auto add = [&](const QMetaProperty& property) {
    // Where a control without a widget is drawn, for tools: not a layout's.
    if (std::string_view(property.name()) == "geometry") return;
    PropertyDef def;
    def.name = property.name();
    def.meta = property;
    def.index = property.propertyIndex();
    // Qt 6's moc serves every property of a class from its static call, as
    // QMetaProperty::write itself uses it.
    if (const QMetaObject* owner = def.meta.enclosingMetaObject()) {
      // The static call belongs to the declaring class and counts from that class's first
      // property, so it must be paired with local_index; the absolute index goes with
      // QMetaObject::metacall.
      def.static_call = owner->d.static_metacall;
      def.local_index = def.meta.relativePropertyIndex();
    }
    // A property of an unsupported type is logged and left out of the table, so a layout that
    // gives it fails with "unknown property".
    auto type = value_type_of(def.meta.metaType().id());
    if (!type) {
      qWarning("formrt: property %s of kind %s has an unsupported type", property.name(), name);
      return;
    }
    def.type = *type;
    const std::string_view k = def.name;
    def.font = k == "font" || k == "iconfont" || k == "Font";
    def.font_may_be_blank = k == "Font";
    def.read_only = !def.meta.isWritable();
    def.parent = k == "Parent";
    def.layout_range = layout_range(name, k);
    kind.properties.emplace(def.name, std::move(def));
  };
  // Goes from the most derived class upwards; as emplace keeps the first entry of a name, a
  // property redeclared in a derived class hides its base's.
  for (const QMetaObject* m = meta; m != nullptr && declared_by_us(m); m = m->superClass()) {
    for (int i = m->propertyOffset(); i < m->propertyCount(); ++i) add(m->property(i));
  }
  // Numbered once the table is complete, so slots run from 0 without gaps. They follow the hash
  // table's order, which carries no meaning and may differ between Box and its drawn variant.
  int slot = 0;
  for (auto& [property, def] : kind.properties) def.slot = slot++;
  return kind;
}

// box_cell stays outside the map because it is also named "Box". Other entries point to it and
// into its properties, so a Registry must stay where it was built.
struct Registry {
  std::unordered_map<std::string, Kind, StringHash, std::equal_to<>> kinds;
  Kind box_cell;

  Registry() {
    Kind form = make_kind("Form", &FormWindow::staticMetaObject, nullptr);
    form.is_form = true;
    add(std::move(form));
    add(make_kind("Label", &LabelControl::staticMetaObject, &make<LabelControl>));
    add(make_kind("TextBox", &TextBoxControl::staticMetaObject, &make<TextBoxControl>));
    add(make_kind("ScrollBar", &ScrollBarControl::staticMetaObject, &make<ScrollBarControl>));
    add(make_kind("CheckBox", &CheckBoxControl::staticMetaObject, &make<CheckBoxControl>));
    add(make_kind("Timer", &TimerControl::staticMetaObject, &make<TimerControl>));
    Kind panel = make_kind("Panel", &PanelControl::staticMetaObject, &make<PanelControl>);
    panel.is_panel = true;
    add(std::move(panel));
    add(make_kind("Box", &BoxHost::staticMetaObject, &make<BoxHost>));
    box_cell = make_kind("Box", &BoxCell::staticMetaObject, &make<BoxCell>);
    Kind& box = kinds.find("Box")->second;
    box.drawn_by_panel = &box_cell;
    for (auto& [property, def] : box.properties) {
      auto it = box_cell.properties.find(property);
      def.drawn = it == box_cell.properties.end() ? nullptr : &it->second;
    }
  }

  void add(Kind kind) {
    // Copied before the move, so that the key is not read from a kind already moved from.
    std::string name = kind.name;
    kinds.emplace(std::move(name), std::move(kind));
  }
};

const Registry& registry() {
  static const Registry r;
  return r;
}

}  // namespace

const Kind* find_kind(std::string_view name) {
  const auto& kinds = registry().kinds;
  auto it = kinds.find(name);
  return it == kinds.end() ? nullptr : &it->second;
}

}  // namespace platform::detail
