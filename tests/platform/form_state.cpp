#include "tests/platform/form_state.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <map>

#include "base/test_hooks.h"

namespace form_test {

namespace {

// The QDebug temporary ends with its statement, so the text is complete before it is converted.
// nospace keeps a separator from being added after the value.
template <typename T>
std::string printed(const T& value) {
  QString text;
  QDebug(&text).nospace() << value;
  return text.toStdString();
}

// "PANEL1/Box-G(2)", or the class and place among its siblings for an object
// without a name (a line edit's own parts, a window's border strips).
std::string name_below(const QObject* object, const QObject* window) {
  // The window ends the recursion and goes by its bare object name. A Box-G(2) in PANEL1 first
  // gives its own name, then the call for PANEL1 returns "PANEL1", which makes "PANEL1/Box-G(2)".
  if (object == window) return object->objectName().toStdString();
  std::string own = object->objectName().toStdString();
  if (own.empty()) {
    const QObject* parent = object->parent();
    // The place counts all siblings, named ones too: an unnamed QWidget that is its parent's
    // fourth child becomes "QWidget#3". A change in the order of children therefore changes such
    // names.
    own = std::string(object->metaObject()->className()) + "#" +
          std::to_string(parent != nullptr ? parent->children().indexOf(object) : -1);
  }
  const QObject* parent = object->parent();
  if (parent == nullptr || parent == window) return own;
  return name_below(parent, window) + "/" + own;
}

// Gives text for no widget and for a widget of another window as well, so focus that has strayed
// shows up as a difference instead of being lost.
std::string widget_name(const QWidget* w, const QWidget* window) {
  if (w == nullptr) return "none";
  if (w->window() != window) return "outside the form: " + w->objectName().toStdString();
  return name_below(w, window);
}

// Attributes that record how a widget came to be as it is rather than what it
// is: a kept window's native part was made and shown before, a new one's a
// moment ago, and a panel hidden now was made when it showed in the last open.
bool history_only(Qt::WidgetAttribute a) {
  switch (a) {
    case Qt::WA_WState_Created:
    case Qt::WA_PendingMoveEvent:
    case Qt::WA_PendingResizeEvent:
    case Qt::WA_WState_Polished:
    case Qt::WA_WState_ExplicitShowHide:
    case Qt::WA_WState_ConfigPending:
    case Qt::WA_PendingUpdate:
      return true;
    default:
      return false;
  }
}

// A cursor by its shape, and a bitmap cursor by its picture and hot spot too.
std::string cursor_text(const QCursor& cursor) {
  std::string text = printed(cursor.shape());
  if (cursor.shape() == Qt::BitmapCursor) {
    const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    std::size_t sum = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) sum = sum * 31 + image.pixel(x, y);
    }
    text += " " + printed(image.size()) + " at " + printed(cursor.hotSpot()) + " #" +
            std::to_string(sum);
  }
  return text;
}

ObjectState object_state(const QObject* object, const QObject* window) {
  ObjectState state{name_below(object, window), {}};
  const QMetaObject* meta = object->metaObject();
  for (int i = 0; i < meta->propertyCount(); ++i) {
    const QMetaProperty p = meta->property(i);
    std::string name = p.name();
    if (name == "objectName") continue;
    // A property a subclass declares again (the Box's "font", a text, over
    // QWidget's) is named with the class whose it is.
    if (meta->indexOfProperty(p.name()) != i) {
      name = std::string(p.enclosingMetaObject()->className()) + "::" + name;
    }
    state.properties.emplace_back(name, printed(p.read(object)));
  }
  if (object->isWidgetType()) {
    // What Qt keeps of a widget besides its properties: every attribute (the
    // pointer over it, colours, a font and a cursor of its own, ...) but those
    // that tell only how the widget came to be as it is, and the cursor it shows.
    const auto* w = static_cast<const QWidget*>(object);
    const QMetaEnum names = QMetaEnum::fromType<Qt::WidgetAttribute>();
    for (int a = 0; a < Qt::WA_AttributeCount; ++a) {
      const auto attribute = static_cast<Qt::WidgetAttribute>(a);
      const char* name = names.valueToKey(a);
      if (name == nullptr || history_only(attribute)) continue;
      state.properties.emplace_back(name, w->testAttribute(attribute) ? "yes" : "no");
    }
    state.properties.emplace_back("cursor picture", cursor_text(w->cursor()));
  }
  return state;
}

}  // namespace

FormState capture(QWidget* window) {
  // A window system activates a window when it gets to it: both sides of a
  // comparison are taken once it has.
  // One that never does is still compared, as it stands.
  static_cast<void>(QTest::qWaitForWindowActive(window, 2000));
  // Under a real window system the word that the pointer is over a window
  // just shown comes when the server sends it: both sides are taken once the
  // window's "under the pointer" agrees with where the pointer is, so that
  // what is compared is the form and not how soon that word came.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    static_cast<void>(QTest::qWaitFor(
        [window] {
          return window->underMouse() ==
                 window->rect().contains(window->mapFromGlobal(QCursor::pos()));
        },
        1000));
  }
  QCoreApplication::processEvents();
  FormState state;
  state.objects.push_back(object_state(window, window));
  for (const QObject* o : window->findChildren<QObject*>()) {
    state.objects.push_back(object_state(o, window));
  }
  auto& w = state.window;
  w.emplace_back("focus", widget_name(QApplication::focusWidget(), window));
  w.emplace_back("the window's focus", widget_name(window->focusWidget(), window));
  w.emplace_back("active", QApplication::activeWindow() == window ? "yes" : "no");
  std::string chain;
  for (QWidget* next = window->nextInFocusChain(); next != nullptr && next != window;
       next = next->nextInFocusChain()) {
    chain += widget_name(next, window) + " ";
  }
  w.emplace_back("tab chain", chain);
  w.emplace_back("widget flags", printed(window->windowFlags()));
  w.emplace_back("modal", printed(window->windowModality()));
  if (const QWindow* h = window->windowHandle()) {
    w.emplace_back("window flags", printed(h->flags()));
    w.emplace_back("window modality", printed(h->modality()));
    w.emplace_back("window geometry", printed(h->geometry()));
    w.emplace_back("window state", printed(h->windowStates()));
    w.emplace_back("window visible", h->isVisible() ? "yes" : "no");
    w.emplace_back("window active", h->isActive() ? "yes" : "no");
    w.emplace_back("window title", h->title().toStdString());
    const QWindow* owner = h->transientParent();
    w.emplace_back("owner", owner != nullptr ? owner->objectName().toStdString() : "none");
    w.emplace_back("screen", h->screen() != nullptr ? h->screen()->name().toStdString() : "none");
    // What the window system shows over the window until the pointer moves.
    w.emplace_back("window cursor", cursor_text(h->cursor()));
  } else {
    w.emplace_back("window", "none");
  }
  state.picture = window->grab().toImage();
  return state;
}

std::string window_fact(const FormState& state, std::string_view what) {
  for (const auto& [name, value] : state.window) {
    if (name == what) return value;
  }
  return {};
}

std::vector<std::string> differences(const FormState& a, const FormState& b) {
  std::vector<std::string> out;
  std::map<std::string, const ObjectState*> in_b;
  // Pairing relies on names being distinct within one state, since a name holds one entry in the
  // map.
  for (const ObjectState& o : b.objects) in_b[o.name] = &o;
  for (const ObjectState& o : a.objects) {
    auto it = in_b.find(o.name);
    if (it == in_b.end()) {
      out.push_back(o.name + ": only in the first");
      continue;
    }
    const ObjectState& other = *it->second;
    // Each object that finds its partner is taken out, so what remains after the loop exists only
    // in the second state.
    in_b.erase(it);
    std::map<std::string, std::string> values(other.properties.begin(), other.properties.end());
    for (const auto& [property, value] : o.properties) {
      auto v = values.find(property);
      if (v == values.end()) {
        out.push_back(o.name + "." + property + ": only in the first");
      } else if (v->second != value) {
        out.push_back(o.name + "." + property + ": " + value + " against " + v->second);
      }
    }
  }
  for (const auto& [name, object] : in_b) out.push_back(name + ": only in the second");
  // The objects in the same order too: the order of children is the order of painting.
  std::vector<std::string> order_a, order_b;
  for (const ObjectState& o : a.objects) order_a.push_back(o.name);
  for (const ObjectState& o : b.objects) order_b.push_back(o.name);
  // Checked only while nothing else is reported: an object missing on one side would make the
  // orders differ anyway and add a line that says nothing new.
  if (out.empty() && order_a != order_b) out.push_back("the objects come in another order");

  std::map<std::string, std::string> window_b(b.window.begin(), b.window.end());
  for (const auto& [what, value] : a.window) {
    // operator[] yields an empty text for a fact the second state lacks, as when only the first
    // had a native window.
    if (window_b[what] != value)
      out.push_back("window " + what + ": " + value + " against " + window_b[what]);
  }
  // The pixel loop uses the first picture's coordinates on both, so it may run only when the sizes
  // are equal.
  if (a.picture.size() != b.picture.size()) {
    out.push_back("picture: " + printed(a.picture.size()) + " against " +
                  printed(b.picture.size()));
  } else {
    // One common format makes the pixel values comparable whatever format each grab came in.
    const QImage pa = a.picture.convertToFormat(QImage::Format_ARGB32);
    const QImage pb = b.picture.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    // Starts null and grows to the smallest rectangle around the differing pixels: (3, 4) and (10,
    // 6) give a corner at (3, 4), 8 wide and 3 high.
    QRect where;
    for (int y = 0; y < pa.height(); ++y) {
      for (int x = 0; x < pa.width(); ++x) {
        if (pa.pixel(x, y) == pb.pixel(x, y)) continue;
        ++count;
        where |= QRect(x, y, 1, 1);
      }
    }
    if (count > 0) {
      out.push_back("picture: " + std::to_string(count) + " pixels differ within " +
                    printed(where));
    }
  }
  return out;
}

// Keeps what set_form_reuse returns, which the destructor hands back. Guards that overlap must
// therefore end in the reverse order of their creation, as they do in nested scopes.
FormReuse::FormReuse(bool on) : previous_(platform::detail::set_form_reuse(on)) {}

FormReuse::~FormReuse() {
  platform::detail::set_form_reuse(previous_);
}

std::string differences_text(const FormState& a, const FormState& b) {
  std::string out;
  for (const std::string& line : differences(a, b)) out += line + "\n";
  return out;
}

}  // namespace form_test
