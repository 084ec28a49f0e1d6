// A layout that the reader takes, built into a form and shown offscreen. The
// input's lines the reader refuses are dropped first, so that most inputs
// reach the build. Checks: every property reads back through the program's
// API as the layout gave it (or as its control keeps it), with no failed call;
// every control is an object named as the control, inside its panel (the
// inspection contract); the form paints, and ends when asked.

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "form/form_instance.h"
#include "layout_names.h"
#include "vismarc/formrt/form.h"

namespace {

using namespace fuzz::layout_names;

constexpr int kMaxDroppedLines = 64;

// What the program's entry checks on FormOpen.
const Layout* g_layout = nullptr;
const fuzz::Reports* g_reports = nullptr;
int g_opened = 0;

// The line a refusal names, or 0 when it names none.
int refused_line(const std::string& error) {
  const std::string_view mark = "\", line ";
  const std::size_t at = error.find(mark);
  if (at == std::string::npos || error.ends_with("no [Form NAME] section")) return 0;
  int line = 0;
  for (std::size_t i = at + mark.size(); i < error.size() && error[i] >= '0' && error[i] <= '9';
       ++i) {
    if (line > 10'000'000) return 0;
    line = line * 10 + (error[i] - '0');
  }
  return line;
}

void drop_line(std::string& text, int line) {
  std::size_t at = 0;
  for (int k = 1; k < line; ++k) {
    at = text.find('\n', at);
    if (at == std::string::npos) return;
    ++at;
  }
  const std::size_t end = text.find('\n', at);
  text.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
}

// What a number property of a layout reads back as. A few controls keep only
// what they can show: a check box is on or off, a scroll bar horizontal or
// vertical, and its steps have no sign (Qt's). The reader takes any int there.
std::int64_t read_back(const std::string& kind, const std::string& key, std::int32_t v) {
  if (kind == "CheckBox" && key == "Value") return v != 0 ? 1 : 0;
  if (kind == "ScrollBar" && key == "Orientation") return v == 1 ? 1 : 0;
  if (kind == "ScrollBar" && (key == "SmallChange" || key == "LargeChange")) {
    return v < 0 ? -static_cast<std::int64_t>(v) : v;
  }
  return v;
}

void check_read_back(platform::ObjectTable* table) {
  const Layout& l = *g_layout;
  FUZZ_CHECK(platform::object_count(table) == static_cast<std::int32_t>(l.objects.size()),
             platform::object_count(table) << " objects for " << l.objects.size());
  FUZZ_CHECK(platform::program_name(table) == kResource,
             "program " << platform::program_name(table));
  const platform::Form form(table);
  const std::size_t reports_before = g_reports->all().size();
  for (std::size_t id = 0; id < l.objects.size(); ++id) {
    const LayoutObject& o = l.objects[id];
    const platform::ObjectName name = platform::object_name(table, static_cast<std::int32_t>(id));
    if (id == 0) {
      FUZZ_CHECK(name.name == platform::kFormObject && name.index == 0,
                 "object 0 is " << name.name);
    } else {
      FUZZ_CHECK(
          name.name == o.name && name.index == o.index,
          "object " << id << " is " << name.name << "(" << name.index << ") for " << o.full_name);
    }
    const platform::Control c = id == 0 ? platform::Control(form) : form.control(o.full_name);
    FUZZ_CHECK(c.bound() && c.id() == static_cast<std::int32_t>(id),
               o.full_name << " is object " << c.id());
    for (const LayoutProperty& p : o.properties) {
      const std::string key(p.def().name);
      switch (p.def().type) {
        case ValueType::Text: {
          const QString got = QString::fromStdString(c.text(key));
          FUZZ_CHECK(got == l.texts[p.value],
                     o.full_name << "." << key << " reads " << fuzz::quoted(got.toStdString())
                                 << " for " << fuzz::quoted(l.texts[p.value].toStdString()));
          break;
        }
        case ValueType::Number: {
          const std::int64_t got = c.number(key);
          const auto given = static_cast<std::int32_t>(p.value);
          FUZZ_CHECK(got == read_back(o.kind->name, key, given),
                     o.full_name << "." << key << " reads " << got << " for " << given);
          break;
        }
        case ValueType::Colour: {
          const platform::Colour got = c.colour(key);
          FUZZ_CHECK(got == p.value,
                     o.full_name << "." << key << " reads " << got << " for " << p.value);
          break;
        }
        case ValueType::Flag: {
          const bool got = c.flag(key);
          FUZZ_CHECK(got == (p.value != 0), o.full_name << "." << key << " reads " << got);
          break;
        }
      }
    }
  }
  FUZZ_CHECK(g_reports->all().size() == reports_before,
             "reading a layout's properties failed:" << g_reports->joined());
}

int entry(platform::ObjectTable* table, std::int32_t, std::int32_t event, platform::EventArgs*) {
  if (event == static_cast<std::int32_t>(platform::Event::FormOpen)) {
    ++g_opened;
    check_read_back(table);
  }
  return 0;
}

// The inspection contract: every control is an object of its name in the
// window, a widget inside its panel's widget where both have one, or drawn by
// another widget with its geometry in the window. Then a paint of the window.
void check_shown(QWidget* window) {
  const Layout& l = *g_layout;
  FUZZ_CHECK(window->objectName() == QString(kResource.data()),
             "window named " << window->objectName().toStdString());
  for (std::size_t id = 1; id < l.objects.size(); ++id) {
    const LayoutObject& o = l.objects[id];
    QObject* control = window->findChild<QObject*>(o.qt_name);
    FUZZ_CHECK(control != nullptr, "no control named " << o.full_name);
    auto* w = qobject_cast<QWidget*>(control);
    if (w == nullptr) {
      FUZZ_CHECK(control->property("geometry").metaType().id() == QMetaType::QRect,
                 o.full_name << " has neither a widget nor a geometry");
    } else if (o.parent >= 0) {
      const LayoutObject& panel = l.objects[static_cast<std::size_t>(o.parent)];
      auto* p = qobject_cast<QWidget*>(window->findChild<QObject*>(panel.qt_name));
      FUZZ_CHECK(p == nullptr || p->isAncestorOf(w),
                 o.full_name << " is not inside " << panel.full_name);
    }
  }
  QCoreApplication::processEvents();
  const QPixmap shot = window->grab();
  FUZZ_CHECK(!shot.isNull() || window->width() <= 0 || window->height() <= 0,
             "the window did not paint at " << window->width() << " by " << window->height());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  LayoutResult r = parse_layout(kResource, text);
  for (int k = 0; !r && k < kMaxDroppedLines; ++k) {
    const int line = refused_line(r.why());
    if (line == 0) return 0;
    drop_line(text, line);
    r = parse_layout(kResource, text);
  }
  if (!r) return 0;

  fuzz::Reports reports;
  g_layout = r->get();
  g_reports = &reports;
  g_opened = 0;
  fuzz::ShownScript script(check_shown);
  {
    platform::detail::FormInstance form({std::string(kResource), entry, nullptr, {}}, *r);
    form.build();
    form.run(false, nullptr);
    FUZZ_CHECK(form.ended(), "the form did not end");
  }
  FUZZ_CHECK(g_opened == 1, "FormOpen raised " << g_opened << " times");
  FUZZ_CHECK(script.runs() == 1, "the window was shown " << script.runs() << " times");
  g_layout = nullptr;
  g_reports = nullptr;
  return 0;
}
