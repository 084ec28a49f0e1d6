#include "kinds.h"

#include <QDebug>
#include <initializer_list>
#include <memory>
#include <vector>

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

// The keys every control kind has (resources/README.md).
constexpr std::initializer_list<const char*> kCommon = {
    "Parent", "Left", "Top", "Width", "Height", "Visible", "ToolTipText", "Enabled", "TabIndex"};

template <class W>
ControlBase* make(QWidget* parent) {
  return new W(parent);
}

Kind make_kind(const char* name, const QMetaObject* meta, ControlBase* (*create)(QWidget*),
               std::initializer_list<const char*> keys, bool common = true) {
  Kind kind;
  kind.name = name;
  kind.meta = meta;
  kind.create = create;
  auto add = [&](const char* key) {
    const int index = meta->indexOfProperty(key);
    if (index < 0) {
      // Only the Box control's class comes from elsewhere; a key it lacks stays unknown.
      qWarning("formrt: kind %s has no property %s", name, key);
      return;
    }
    PropertyDef def;
    def.name = key;
    def.meta = meta->property(index);
    def.index = index;
    // Qt 6's moc serves every property of a class from its static call, as
    // QMetaProperty::write itself uses it.
    if (const QMetaObject* owner = def.meta.enclosingMetaObject()) {
      def.static_call = owner->d.static_metacall;
      def.local_index = def.meta.relativePropertyIndex();
    }
    auto type = value_type_of(def.meta.metaType().id());
    if (!type) {
      qWarning("formrt: property %s of kind %s has an unsupported type", key, name);
      return;
    }
    def.type = *type;
    const std::string_view k = key;
    def.font = k == "font" || k == "iconfont" || k == "Font";
    def.read_only = k == "Parent" || !def.meta.isWritable();
    kind.properties.emplace(def.name, std::move(def));
  };
  if (common) {
    for (const char* key : kCommon) add(key);
  }
  for (const char* key : keys) add(key);
  return kind;
}

struct Registry {
  std::unordered_map<std::string, Kind, StringHash, std::equal_to<>> kinds;

  Registry() {
    Kind form = make_kind(
        "Form", &FormWindow::staticMetaObject, nullptr,
        {"Caption", "Width", "Height", "Left", "Top", "BackColor", "WindowFrame", "MousePointer",
         "PointerName", "KeyPreview", "Visible", "ToolTipText", "Enabled", "TabIndex"},
        false);
    form.is_form = true;
    add(std::move(form));
    add(make_kind("Label", &LabelControl::staticMetaObject, &make<LabelControl>,
                  {"Caption", "Font", "ForeColor", "BackColor", "Alignment"}));
    add(make_kind("TextBox", &TextBoxControl::staticMetaObject, &make<TextBoxControl>,
                  {"Text", "Font", "ForeColor", "BackColor", "Alignment", "MaxLength", "Format",
                   "DisplayFormat"}));
    add(make_kind("ScrollBar", &ScrollBarControl::staticMetaObject, &make<ScrollBarControl>,
                  {"Min", "Max", "SmallChange", "LargeChange", "Value", "Orientation"}));
    add(make_kind("CheckBox", &CheckBoxControl::staticMetaObject, &make<CheckBoxControl>,
                  {"Caption", "Font", "Value"}));
    add(make_kind("Timer", &TimerControl::staticMetaObject, &make<TimerControl>, {"Interval"}));
    Kind panel = make_kind("Panel", &PanelControl::staticMetaObject, &make<PanelControl>,
                           {"BorderStyle", "BackColor"});
    panel.is_panel = true;
    add(std::move(panel));
    add(make_kind("Box", &BoxHost::staticMetaObject, &make<BoxHost>,
                  {"caption",
                   "font",
                   "frontcolor",
                   "backcolor",
                   "forecolor",
                   "border",
                   "borderwidth",
                   "bordercolor",
                   "bordercornerlefttop",
                   "bordercornerrighttop",
                   "bordercornerbottomright",
                   "bordercornerbottomleft",
                   "backshadow",
                   "iconfont",
                   "iconcharcode",
                   "iconforecolor",
                   "iconalignmenth",
                   "iconalignmentv",
                   "iconpaddingx",
                   "gradientcolor1",
                   "gradientcolor2",
                   "captionbordercolor",
                   "captionalignmenth",
                   "captionalignmentv",
                   "shadowcoloropacity",
                   "mousepointer",
                   "calloutalign",
                   "calloutwidth",
                   "calloutlen",
                   "picturearr"}));
  }

  void add(Kind kind) {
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
