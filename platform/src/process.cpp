/*
 * Each accessor returns a reference to one member of the single Process held in runtime_state(),
 * so callers share and change the same object; cached_layout() fills its cache this way.
 */
#include "process.h"

#include "runtime_state.h"
#include "wall_clock.h"

namespace platform::detail {

namespace {
Process& process() {
  return runtime_state().process;
}
}  // namespace

TestHooks& test_hooks() {
  return process().test_hooks;
}
Clock& installed_clock() {
  return process().clock;
}
ReportState& report_state() {
  return process().report;
}
SharedItemStore& shared_item_store() {
  return process().shared_items;
}
LibraryStore& library_store() {
  return process().libraries;
}
LayoutCache& layout_cache() {
  return process().layouts;
}
TableStore& table_store() {
  return process().tables;
}

}  // namespace platform::detail
