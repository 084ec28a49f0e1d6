#include "runtime/runtime_state.h"

#include "base/double_click.h"
#include "base/notify_accessibility.h"
#include "base/platform_offscreen.h"
#include "base/wall_clock.h"

namespace platform::detail {

RuntimeState& runtime_state() {
  // With load_counts(), the runtime's only mutable static: everything else is
  // a member of what it holds, and goes in their order at the end of the
  // process.
  static RuntimeState state;
  return state;
}

LoadCounts& load_counts() noexcept {
  static LoadCounts counts;
  return counts;
}

Session& RuntimeState::session() {
  if (session_ == nullptr) {
    if (ending_ != nullptr) return *ending_;
    session_ = new Session;
  }
  return *session_;
}

void RuntimeState::end_session() {
  if (session_ == nullptr) return;
  ending_ = session_;
  session_ = nullptr;
  delete ending_;
  ending_ = nullptr;
}

// --- What the process holds, for the parts of the runtime that use it.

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

// --- What the session holds, for the parts of the runtime that use it.

CaptionCache& caption_cache() {
  return session().captions;
}
ShortTexts& short_texts() {
  return session().short_texts;
}
FaceImages& face_images() {
  return session().faces;
}
CursorCache& cursor_cache() {
  return session().cursors;
}
FontTexts& font_texts() {
  return session().fonts;
}
QString& last_plate_key() {
  return session().last_plate_key;
}
std::optional<bool>& session_platform_offscreen() {
  return session().offscreen;
}
std::vector<FormInstance*>& open_form_list() {
  return session().open_forms;
}
bool* accessibility_asked_slot() noexcept {
  Session* s = current_session();
  return s != nullptr ? &s->accessibility_asked : nullptr;
}
const ClickPair** last_click_slot() noexcept {
  Session* s = current_session();
  return s != nullptr ? &s->last_click : nullptr;
}

}  // namespace platform::detail
