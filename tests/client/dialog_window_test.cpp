// A dialog run for an owner as the window system sees it: transient for its
// owner under X, kept above it by a window manager, and on the owner's screen
// when there are two. Each suite needs the display its ctest entry gives it:
// UnderX and UnderOpenbox a private X server (in_private_x.sh), TwoScreens
// the offscreen platform with the two screens of two_screens.json.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/dialog_script.h"
#include "form_driver.h"
#include "vismarc/qt_pick.h"

namespace {

using client_test::DialogScript;
using form_test::FormSession;

// --- Reading the X server's word through xprop.

// What xprop prints of `property` of window `id` (the root window for 0); empty
// when the window has no such property.
QString x_property(WId id, const char* property) {
  QProcess xprop;
  QStringList args;
  if (id == 0) {
    args << "-root";
  } else {
    args << "-id" << QString::number(id);
  }
  args << "-notype" << property;
  xprop.start("xprop", args);
  if (!xprop.waitForFinished(5000)) return {};
  const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
  // An absent property reads "WM_TRANSIENT_FOR:  not found."
  return out.contains("not found") || out.contains("no such atom") ? QString() : out;
}

// The window ids in what xprop printed, in its order.
std::vector<WId> ids_in(const QString& printed) {
  std::vector<WId> ids;
  static const QRegularExpression hex("0x[0-9a-fA-F]+");
  for (auto it = hex.globalMatch(printed.section(':', 1)); it.hasNext();) {
    ids.push_back(static_cast<WId>(it.next().captured().toULongLong(nullptr, 16)));
  }
  return ids;
}

// The runtime started, on the private X server that in_private_x.sh starts.
bool on_x() {
  form_test::ensure_runtime();
  return QGuiApplication::platformName() == "xcb";
}
constexpr const char* kNeedsX = "these tests need the private X server of in_private_x.sh";

// A plain Qt window for the dialogs to be run for.
struct Owner {
  explicit Owner(QRect frame = {100, 100, 500, 400}) {
    widget.setWindowTitle("Owner");
    widget.setGeometry(frame);
    // A window manager that has only just started may drop a request to map
    // that came while it was settling in: the window is asked again.
    bool exposed = false;
    for (int attempt = 0; attempt < 3 && !exposed; ++attempt) {
      widget.show();
      exposed = QTest::qWaitForWindowExposed(&widget, 3000);
      if (!exposed) widget.hide();
    }
    EXPECT_TRUE(exposed);
  }
  QWidget widget;
};

// Opens one of the dialogs over `owner` through the Qt header, with `script`
// acting on it; true when it opened.
using OpenOver = std::function<bool(QWidget& owner, std::function<void(FormSession&)> script)>;

bool open_calendar(QWidget& owner, std::function<void(FormSession&)> script) {
  DialogScript dialog(std::move(script));
  vismarc::pick_date(&owner, QDate(2023, 4, 5));
  return dialog.opened() == 1;
}

bool open_month_picker(QWidget& owner, std::function<void(FormSession&)> script) {
  DialogScript dialog(std::move(script));
  vismarc::pick_month(&owner, QDate(2023, 4, 1));
  return dialog.opened() == 1;
}

struct DialogCase {
  const char* name;
  OpenOver open;
  int end_key;  // what ends it: Esc in the calendar, a close request in the month picker
};

void end(FormSession& s, int key) {
  if (key != 0) {
    s.key(key);
  } else {
    s.request_close();
  }
}

void PrintTo(const DialogCase& c, std::ostream* out) {
  *out << c.name;
}

const DialogCase kDialogs[] = {
    {"calendar", open_calendar, Qt::Key_Escape},
    {"month_picker", open_month_picker, 0},
};

class UnderX : public ::testing::TestWithParam<DialogCase> {};

// The dialog is a window of type dialog, transient for its owner, frameless:
// what a window manager needs to keep it above its owner and out of the task
// list. Before the owner was named only to Qt, which wrote nothing of it.
TEST_P(UnderX, TheDialogIsTransientForItsOwner) {
  ASSERT_TRUE(on_x()) << kNeedsX;
  Owner owner;
  QString transient, type;
  bool frameless = false;
  ASSERT_TRUE(GetParam().open(owner.widget, [&](FormSession& s) {
    const WId id = s.window()->winId();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          transient = x_property(id, "WM_TRANSIENT_FOR");
          return !transient.isEmpty();
        },
        5000));
    type = x_property(id, "_NET_WM_WINDOW_TYPE");
    frameless = s.window()->windowFlags().testFlag(Qt::FramelessWindowHint);
    end(s, GetParam().end_key);
  }));
  EXPECT_EQ(ids_in(transient), std::vector<WId>{owner.widget.winId()}) << transient.toStdString();
  EXPECT_TRUE(type.contains("_NET_WM_WINDOW_TYPE_DIALOG")) << type.toStdString();
  EXPECT_TRUE(frameless);
}

// Run without an owner, the dialog stays a window of its own.
TEST(UnderXAlone, ADialogWithoutOwnerIsNoOnesTransient) {
  ASSERT_TRUE(on_x()) << kNeedsX;
  QString transient;
  bool shown = false;
  DialogScript dialog([&](FormSession& s) {
    const WId id = s.window()->winId();
    // The window's type is written as it maps: once it is there, so would be
    // WM_TRANSIENT_FOR.
    shown = QTest::qWaitFor([&] { return !x_property(id, "_NET_WM_WINDOW_TYPE").isEmpty(); }, 5000);
    transient = x_property(id, "WM_TRANSIENT_FOR");
    s.key(Qt::Key_Escape);
  });
  vismarc::CalendarOptions options;
  options.initial = vismarc::Date{vismarc::Year{2023}, vismarc::Month{4}, vismarc::Day{5}};
  vismarc::pick_date(options);
  EXPECT_EQ(dialog.opened(), 1);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(transient.isEmpty()) << transient.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, UnderX, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A window manager's stacking.

// The windows of the root's stacking list, bottom first.
std::vector<WId> stacking() {
  return ids_in(x_property(0, "_NET_CLIENT_LIST_STACKING"));
}

std::ptrdiff_t place_in(const std::vector<WId>& order, WId id) {
  const auto it = std::find(order.begin(), order.end(), id);
  return it == order.end() ? -1 : it - order.begin();
}

class WindowManager {
 public:
  // Starts openbox on the display; false when it does not take charge.
  bool start(const QString& program) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config_.path());  // its defaults, not a user's
    process_.setProcessEnvironment(env);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.start(program, {"--sm-disable"});
    if (!process_.waitForStarted(5000)) return false;
    // It names its client list once it manages windows: a window mapped
    // before then, while it is still starting, would never be managed.
    return QTest::qWaitFor([] { return !x_property(0, "_NET_CLIENT_LIST_STACKING").isEmpty(); },
                           10000);
  }
  ~WindowManager() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
  }

 private:
  QTemporaryDir config_;
  QProcess process_;
};

class UnderOpenbox : public ::testing::TestWithParam<DialogCase> {};

// The owner clicked, and so raised, stays below its dialog, which
// the window manager draws without a frame.
TEST_P(UnderOpenbox, RaisingTheOwnerKeepsTheDialogAboveIt) {
  ASSERT_TRUE(on_x()) << kNeedsX;
  const QString openbox = QStandardPaths::findExecutable("openbox");
  if (openbox.isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty()) {
    GTEST_SKIP() << "no openbox or xdotool: the stacking by a window manager is not checked "
                    "(scripts/setup.sh installs them)";
  }
  WindowManager wm;
  ASSERT_TRUE(wm.start(openbox)) << "openbox did not take charge of the display";
  Owner owner;
  const WId owner_id = owner.widget.winId();
  ASSERT_TRUE(QTest::qWaitFor([&] { return place_in(stacking(), owner_id) >= 0; }, 5000));
  std::ptrdiff_t owner_at = -1, dialog_at = -1;
  QString extents;
  ASSERT_TRUE(GetParam().open(owner.widget, [&](FormSession& s) {
    const WId id = s.window()->winId();
    EXPECT_TRUE(QTest::qWaitFor([&] { return place_in(stacking(), id) >= 0; }, 5000));
    // A click on the owner beside the dialog raises it, as the window manager
    // does; an application's own raise it may refuse.
    const QPoint beside = owner.widget.mapToGlobal(QPoint(10, owner.widget.height() / 2));
    QProcess::execute("xdotool", {"mousemove", QString::number(beside.x()),
                                  QString::number(beside.y()), "click", "1"});
    // The window manager answers the raise in its own time; the order it
    // settles on is read once it has had that time.
    QTest::qWait(500);
    const std::vector<WId> order = stacking();
    owner_at = place_in(order, owner_id);
    dialog_at = place_in(order, id);
    extents = x_property(id, "_NET_FRAME_EXTENTS");
    end(s, GetParam().end_key);
  }));
  ASSERT_GE(owner_at, 0);
  EXPECT_GT(dialog_at, owner_at) << "the owner was raised above its dialog";
  EXPECT_TRUE(extents.endsWith("0, 0, 0, 0")) << extents.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, UnderOpenbox, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Two screens side by side (two_screens.json): the left one 800 by 600 at
// (0, 0), the right one 640 by 480 at (800, 0).

constexpr QRect kLeft{0, 0, 800, 600};
constexpr QRect kRight{800, 0, 640, 480};

struct ScreenCase {
  const char* name;
  std::optional<QRect> owner;  // its frame; none: no owner, the dialog asked at `at`
  QPoint at;
  QRect screen;  // where the dialog must lie
};

const ScreenCase kScreenCases[] = {
    // Centred on an owner half off the right screen, the dialog's centre is
    // on no screen: it stays on the owner's, not the primary one.
    {"owner_half_off_the_right_screen", QRect{1300, 100, 300, 200}, {}, kRight},
    {"owner_in_the_right_screens_corner", QRect{1200, 330, 230, 140}, {}, kRight},
    // Its centre would cross into the right screen: it stays on the left.
    {"owner_at_the_left_screens_edge", QRect{650, 100, 140, 200}, {}, kLeft},
    // No owner: the screen under the corner asked for.
    {"asked_near_the_right_screens_edge", std::nullopt, {1400, 300}, kRight},
    {"asked_left_of_every_screen", std::nullopt, {-900, 300}, kLeft},
    {"asked_below_the_right_screen", std::nullopt, {1000, 700}, kRight},
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.name;
}

class TwoScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(TwoScreens, TheDialogLiesOnItsScreen) {
  form_test::ensure_runtime();
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_EQ(screens.size(), 2) << "these tests need the offscreen platform's two_screens.json";
  const ScreenCase& c = GetParam();
  QRect shown;
  DialogScript dialog([&](FormSession& s) {
    shown = s.window()->frameGeometry();
    s.key(Qt::Key_Escape);
  });
  std::optional<Owner> owner;
  vismarc::CalendarOptions options;
  options.initial = vismarc::Date{vismarc::Year{2023}, vismarc::Month{4}, vismarc::Day{5}};
  if (c.owner) {
    owner.emplace(*c.owner);
    vismarc::pick_date(&owner->widget, QDate(2023, 4, 5), options);
  } else {
    options.where = vismarc::At{c.at.x(), c.at.y()};
    vismarc::pick_date(options);
  }
  ASSERT_EQ(dialog.opened(), 1);
  EXPECT_TRUE(c.screen.contains(shown)) << "shown at " << shown.x() << ", " << shown.y() << " size "
                                        << shown.width() << " by " << shown.height();
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoScreens, ::testing::ValuesIn(kScreenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A dialog taller than the owner's screen shrinks to fit that screen, not the
// larger primary one.
TEST(TwoScreensSize, TheDialogFitsTheOwnersScreen) {
  form_test::ensure_runtime();
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  Owner owner(QRect{900, 50, 300, 300});
  QSize shown;
  DialogScript dialog([&](FormSession& s) {
    shown = s.window()->size();
    s.key(Qt::Key_Escape);
  });
  vismarc::CalendarOptions options;
  options.size = {302, 560};  // fits the left screen's 600, not the right one's 480
  vismarc::pick_date(&owner.widget, QDate(2023, 4, 5), options);
  ASSERT_EQ(dialog.opened(), 1);
  EXPECT_EQ(shown, QSize(302, 480));
}

}  // namespace
