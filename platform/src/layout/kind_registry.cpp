// The kinds of control a layout may name, each from its class's property rows.

#include "layout/kind_registry.h"

#include <array>
#include <memory>
#include <vector>

#include "controls/box_cell.h"
#include "controls/check_box_control.h"
#include "controls/label_control.h"
#include "controls/panel_control.h"
#include "controls/scroll_bar_control.h"
#include "controls/text_box_control.h"
#include "controls/timer_control.h"
#include "window/form_window.h"

namespace platform::detail {

namespace {

// A layout object tells the properties it gives by a bit per slot.
static_assert(platform::box::slot::count + 1 <= 64, "the largest table, and Parent");

template <class W>
ControlBase* make(QWidget* parent) {
  return new W(parent);
}

// The range a layout may give a number property, where the runtime needs one.
const NumberRange* layout_range(std::string_view kind, std::string_view property) {
  struct Entry {
    std::string_view kind;  // "" for every kind
    std::string_view property;
    const NumberRange* range;
  };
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

QString parent_of(const ControlBase& control) {
  return control.parent_name();
}

// A kind of `code` from its class's rows; a control kind also has Parent,
// after its rows, which the layout sets and nothing writes.
template <class W>
Kind make_kind(const char* name, KindCode code, ControlBase* (*create)(QWidget*)) {
  Kind kind;
  kind.name = name;
  kind.code = code;
  kind.create = create;
  // Of their exact number: the kinds' tables are kept for the process's life.
  const auto& rows = W::property_rows();
  std::vector<PropertyDef> defs;
  defs.reserve(std::size(rows) + 1);
  for (const PropertyRow& row : rows) {
    PropertyDef def;
    def.name = row.key;
    def.type = row.type;
    def.row = &row;
    def.write_value = row.write;
    def.initial = row.initial();
    const std::string_view k = def.name;
    def.font = k == "font" || k == "iconfont" || k == "Font";
    def.font_may_be_blank = k == "Font";
    def.layout_range = layout_range(name, k);
    defs.push_back(std::move(def));
  }
  if (create != nullptr) {
    PropertyDef parent;
    parent.name = "Parent";
    parent.type = ValueType::Text;
    parent.read_only = true;
    parent.parent = true;
    parent.parent_of = &parent_of;
    defs.push_back(std::move(parent));
  }
  kind.properties = PropertyTable(std::move(defs));
  return kind;
}

struct Registry {
  std::unordered_map<std::string, Kind, StringHash, std::equal_to<>> kinds;
  std::array<const Kind*, static_cast<std::size_t>(KindCode::Box) + 1> by_code{};
  std::uint64_t signature = 0;

  Registry() {
    Kind form = make_kind<FormWindow>("Form", KindCode::Form, nullptr);
    form.is_form = true;
    add(std::move(form));
    add(make_kind<LabelControl>("Label", KindCode::Label, &make<LabelControl>));
    add(make_kind<TextBoxControl>("TextBox", KindCode::TextBox, &make<TextBoxControl>));
    add(make_kind<ScrollBarControl>("ScrollBar", KindCode::ScrollBar, &make<ScrollBarControl>));
    add(make_kind<CheckBoxControl>("CheckBox", KindCode::CheckBox, &make<CheckBoxControl>));
    add(make_kind<TimerControl>("Timer", KindCode::Timer, &make<TimerControl>));
    Kind panel = make_kind<PanelControl>("Panel", KindCode::Panel, &make<PanelControl>);
    panel.is_panel = true;
    add(std::move(panel));
    add(make_kind<BoxCell>("Box", KindCode::Box, &make<BoxCell>));
    signature = sign();
  }

  // FNV-1a over the kinds in code order; a 0 byte ends each name.
  std::uint64_t sign() const {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](std::string_view s) {
      for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
      h = h * 1099511628211ull;
    };
    for (const Kind* kind : by_code) {
      if (kind == nullptr) continue;
      mix(kind->name);
      mix(std::string_view(reinterpret_cast<const char*>(&kind->code), 1));
      for (std::size_t slot = 0; slot < kind->properties.size(); ++slot) {
        const PropertyDef& def = kind->properties[slot];
        mix(def.name);
        const char type = static_cast<char>('0' + static_cast<int>(def.type));
        mix(std::string_view(&type, 1));
      }
    }
    return h;
  }

  void add(Kind kind) {
    std::string name = kind.name;
    const auto code = static_cast<std::size_t>(kind.code);
    by_code[code] = &kinds.emplace(std::move(name), std::move(kind)).first->second;
  }
};

const Registry& registry() {
  static const Registry r;
  return r;
}

}  // namespace

const Kind& kind_of(KindCode code) {
  return *registry().by_code[static_cast<std::size_t>(code)];
}

std::uint64_t kind_tables_signature() {
  return registry().signature;
}

const Kind* find_kind(std::string_view name) {
  const auto& kinds = registry().kinds;
  auto it = kinds.find(name);
  return it == kinds.end() ? nullptr : &it->second;
}

}  // namespace platform::detail
