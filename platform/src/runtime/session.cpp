#include "runtime/session.h"

#include <QFont>
#include <QIcon>

#include "base/double_click.h"
#include "form/form_instance.h"
#include "runtime/runtime_icon.h"
#include "runtime/runtime_probe.h"

namespace platform::detail {

namespace {

// A child of the caller's application: Qt deletes it with the application,
// and the session, whose caches hold the application's fonts and whose kept
// forms are its widgets, goes with it.
class ApplicationFollower : public QObject {
 public:
  ApplicationFollower(QObject* app, void (*gone)()) : QObject(app), gone_(gone) {}
  ~ApplicationFollower() override {
    if (armed_) gone_();
  }
  ApplicationFollower(const ApplicationFollower&) = delete;
  ApplicationFollower& operator=(const ApplicationFollower&) = delete;
  // The session ends first, by itself.
  void disarm() noexcept { armed_ = false; }

 private:
  void (*gone_)();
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

void Session::follow_application(QCoreApplication* app, void (*gone)()) {
  if (app == nullptr || own_app_ != nullptr || follower_ != nullptr) return;
  follower_ = new ApplicationFollower(app, gone);
}

}  // namespace platform::detail
