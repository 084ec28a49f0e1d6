#include "session.h"

#include <QFont>
#include <QIcon>

#include "double_click.h"
#include "form_instance.h"
#include "runtime_icon.h"
#include "runtime_probe.h"
#include "runtime_state.h"

namespace platform::detail {

namespace {

// A child of the caller's application: Qt deletes it with the application,
// and the session, whose caches hold the application's fonts and whose kept
// forms are its widgets, goes with it.
class ApplicationFollower : public QObject {
 public:
  explicit ApplicationFollower(QObject* app) : QObject(app) {}
  ~ApplicationFollower() override {
    if (!armed_) return;
    RuntimeState& state = runtime_state();
    if (Session* s = state.current_session()) s->application_gone();
    LoadCounts& counts = load_counts();
    if (counts.held) {
      counts.held = false;
      --counts.loads;
    }
    state.end_session();
  }
  ApplicationFollower(const ApplicationFollower&) = delete;
  ApplicationFollower& operator=(const ApplicationFollower&) = delete;
  // The session ends first, by itself.
  void disarm() noexcept { armed_ = false; }

 private:
  bool armed_ = true;
};

}  // namespace

Session::~Session() {
  // The forms first, while every member they reach is still here: destroying
  // a window sends events, and its controls forget their clicks and plates.
  started.end_all();
  kept.drop();
  if (auto* follower = static_cast<ApplicationFollower*>(follower_.data())) {
    follower->disarm();
    delete follower;
  }
}

void Session::make_application(int& argc, char** argv) {
  own_app_ = std::make_unique<QApplication>(argc, argv);
  bus.begin();
  QGuiApplication::setDesktopFileName(QCoreApplication::applicationName());
  if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(calendar_icon());
  // Controls without a font of their own draw in the face that stands in for
  // the layouts' ones, so one family serves the whole program.
  QFont font = QApplication::font();
  font.setFamily(stand_in_family());
  QApplication::setFont(font);
}

void Session::make_application() {
  program_ = program_file();
  argc_ = 1;
  argv_[0] = program_.data();
  argv_[1] = nullptr;
  make_application(argc_, argv_);
}

void Session::follow_application(QCoreApplication* app) {
  if (app == nullptr || own_app_ != nullptr || follower_ != nullptr) return;
  follower_ = new ApplicationFollower(app);
}

// --- What the session holds, for the parts of the runtime that use it.

CaptionCache& caption_cache() {
  return session().captions;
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
const ClickPair** last_click_slot() noexcept {
  Session* s = current_session();
  return s != nullptr ? &s->last_click : nullptr;
}

}  // namespace platform::detail
