#pragma once

// What lives from the first load of the runtime to the last unload, or for as
// long as the application the forms run in: the application when the runtime
// made it, the forms open and kept, and every cache that holds something of
// the application's (laid-out captions, boxes' pixels, fonts, cursors, the
// plates' keys).
// Its members go in the reverse of their order here, the forms first and the
// application last; the destructor ends the forms before any member goes.

#include <QApplication>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "access/accessibility.h"
#include "base/cursors.h"
#include "base/font_text.h"
#include "base/short_texts.h"
#include "box/box_caption_cache.h"
#include "box/face_images.h"
#include "form/kept_forms.h"
#include "form/started_forms.h"
#include "runtime/session_bus.h"

namespace platform::detail {

class ClickPair;
class FormInstance;

class Session {
  // First, so that they go last: the application outlives everything it made.
  // The argument vector of the application the session makes: Qt keeps
  // pointers into it for the application's life.
  std::string program_;
  int argc_ = 1;
  char* argv_[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> own_app_;
  QPointer<QObject> follower_;  // the child of the caller's application that ends the session

 public:
  Session() = default;
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Makes the application with `argc` and `argv` (which must outlive it),
  // and begins what it needs.
  void make_application(int& argc, char** argv);
  // Makes the application with the program's own name for a caller that has
  // none.
  void make_application();
  // Ties the session to the caller's application: when it goes, so does the
  // session. Returns at once when already tied, or when the application is
  // the session's own. `gone` runs when the application goes first.
  void follow_application(QCoreApplication* app, void (*gone)());
  bool owns_application() const noexcept { return own_app_ != nullptr; }
  // The caller's application went first: the session must not delete the
  // child it gave that application.
  void application_gone() noexcept { follower_ = nullptr; }

  SessionBus bus;
  std::optional<AccessibilityFactory> accessibility;
  FontTexts fonts;
  CursorCache cursors;
  CaptionCache captions;
  ShortTexts short_texts;
  FaceImages faces;
  QString last_plate_key;
  const ClickPair* last_click = nullptr;
  bool accessibility_asked = false;  // QAccessible::isActive() was called: its bridge is up
  std::optional<bool> offscreen;
  std::vector<FormInstance*> open_forms;
  KeptForms kept;
  StartedForms started;
};

}  // namespace platform::detail
