#pragma once

// Stored layouts (resources/README.md): parsed once per resource into a tree of
// objects with their properties already converted to the Qt values their
// controls take, then built into widgets for every form that opens.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/internal_api.h"
#include "base/result.h"
#include "controls/kinds.h"
#include "vismarc/formrt/resources.h"

namespace platform::detail {

// A property converted to the type its control takes: an int, colour or flag is
// the value itself, a text the index of its string in Layout::texts. Layouts
// hold thousands of these for as long as their library is loaded, so one is
// eight bytes: its definition is named by its kind and slot, not pointed to.
struct LayoutProperty {
  KindCode kind;
  std::uint8_t unused = 0;
  std::uint16_t slot;
  std::uint32_t value;

  FORMRT_INTERNAL const PropertyDef& def() const;
};
static_assert(sizeof(LayoutProperty) == 8);

struct LayoutObject {
  const Kind* kind = nullptr;
  std::string name;          // the group's or control's name ("Box-F1"); the program's for the form
  std::int32_t index = 0;    // 1-based element of a group, 0 when not in one
  std::string full_name;     // "Box-F1(3)", or the name
  std::int32_t parent = -1;  // object id of its panel, -1 on the form
  int line = 0;
  QString qt_name;         // full_name, ready for objectName
  QString qt_parent_name;  // the panel's full name, or empty
  std::vector<LayoutProperty> properties;
  // A bit per slot of its kind's table: the properties it gives.
  std::uint64_t given_slots = 0;
};

struct Layout {
  std::string resource;
  std::vector<LayoutObject> objects;                                               // 0 is the form
  std::unordered_map<std::string, std::int32_t, StringHash, std::equal_to<>> ids;  // by full name
  int design_width = 0;
  int design_height = 0;
  std::vector<QString> texts;  // each text once, however many properties give it

  // Writes `p` to `control`, which is of the kind `p` belongs to.
  void write(ControlBase& control, const LayoutProperty& p) const;
  // Whether `control`, of the kind `p` belongs to, holds `p`'s value now;
  // `def` is p.def(), for a caller that has its kind at hand.
  bool holds(const ControlBase& control, const LayoutProperty& p) const {
    return holds(control, p.def(), p);
  }
  bool holds(const ControlBase& control, const PropertyDef& def, const LayoutProperty& p) const;
  // `p`'s value, of its property's type.
  FORMRT_INTERNAL QVariant value(const LayoutProperty& p) const;
};

// A layout read, or why not:
//   layout "F-X", line 12, [Box Box-Info]: unknown property "captoin"
using LayoutResult = Result<std::shared_ptr<const Layout>>;

// Parses a layout text; `resource` names it in errors.
FORMRT_INTERNAL LayoutResult parse_layout(std::string_view resource, std::string_view text);

// The layouts read so far, keyed by the bytes read (the text's or the
// tables'): each module's table
// is fixed while it is loaded, and form libraries stay loaded until the
// process ends, so the cache is the process's.
using LayoutCache = std::unordered_map<const unsigned char*, LayoutResult>;
LayoutCache& layout_cache();

}  // namespace platform::detail
