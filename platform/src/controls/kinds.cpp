/*
 * Numbers and indexes a kind's properties once, then reads them from controls as QVariants.
 */
#include "controls/kinds.h"

#include <utility>
#include <vector>

namespace platform::detail {

PropertyTable::PropertyTable(std::vector<PropertyDef> defs) : defs_(std::move(defs)) {
  by_name_.reserve(defs_.size());
  for (std::size_t slot = 0; slot < defs_.size(); ++slot) {
    defs_[slot].slot = static_cast<int>(slot);
    // Points into defs_, so defs_ must not grow afterwards.
    by_name_.emplace(defs_[slot].name, &defs_[slot]);
  }
}

QVariant PropertyDef::read(const ControlBase& control) const {
  // Tested first, since Parent has no row to read through.
  if (parent_of != nullptr) return parent_of(control);
  // Each local must have the row's own value type, as read fills it by address.
  switch (type) {
    case ValueType::Text: {
      QString v;
      row->read(control, &v);
      return v;
    }
    case ValueType::Number: {
      int v = 0;
      row->read(control, &v);
      return v;
    }
    case ValueType::Colour: {
      uint v = 0;
      row->read(control, &v);
      return v;
    }
    case ValueType::Flag: {
      bool v = false;
      row->read(control, &v);
      return v;
    }
  }
  return {};
}

}  // namespace platform::detail
