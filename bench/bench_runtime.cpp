// The form runtime against hand-written Qt, in the same run:
//   Open60   open a form of 60 controls through run_form (layout, property
//            tables, dispatch of FormOpen), paint its first frame, close it;
//            the peer builds the same widgets with Qt calls, shows them in a
//            nested event loop, paints the first frame and closes.
//   Captions write 1,000 Box captions (through the runtime: a program's handler
//            writing by the caption's typed key, as the dialogs' grid paint
//            does) and repaint; the peer calls the Box control's setter
//            directly.
//   Layout   read the calendar's stored layout (F-CALENDARIO, taken from the
//            Vismarc library's resources) into its tree, every value checked
//            and converted; the peer reads the same text loosely with Qt's
//            strings into sections of key and QVariant, checking nothing.
// The form is B-SESENTA of the test forms library (tests/platform), loaded by
// name as any form library. Prints the ratios runtime / Qt; the goals are <= 1.2
// for the forms and <= 0.6 for the layout, which is read on every first open.

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStringTokenizer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "paired_rounds.h"
#include "platform/src/base/colour.h"
#include "platform/src/base/test_hooks.h"
#include "platform/src/layout/layout.h"
#include "platform/src/runtime/library_loader.h"
#include "tests/support/face_widget.h"
#include "vismarc/formrt/resources.h"
#include "vismarc/formrt/runtime.h"

namespace {

using form_test::FaceWidget;

constexpr const char* kLibrary = "formrt_test_forms.DLL";

bool g_form_missing = false;

// --- The peer: the same 60 widgets, by hand.

struct Peer {
  QWidget* window = nullptr;
  std::vector<FaceWidget*> days;
};

void set_box(FaceWidget* b, int x, int y, int w, int h, const QString& caption, const QString& font,
             bool border, int radius) {
  b->setGeometry(x, y, w, h);
  b->set_caption(caption);
  b->set_font_text(font);
  b->set_frontcolor(0xFFFFFF);
  b->set_forecolor(0x000000);
  if (border) {
    b->set_border(true);
    b->set_bordercolor(0xE0E0E0);
  }
  if (radius > 0) {
    b->set_bordercornerlefttop(radius);
    b->set_bordercornerrighttop(radius);
    b->set_bordercornerbottomright(radius);
    b->set_bordercornerbottomleft(radius);
  }
}

Peer build_peer() {
  Peer p;
  p.window = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
  p.window->setObjectName("B-SESENTA");
  p.window->setFixedSize(302, 345);
  p.window->setAutoFillBackground(true);
  QPalette pal = p.window->palette();
  pal.setColor(QPalette::Window, Qt::white);
  p.window->setPalette(pal);
  auto* panel = new QFrame(p.window);
  panel->setGeometry(15, 53, 261, 227);
  panel->setAutoFillBackground(true);
  panel->setPalette(pal);
  for (int i = 0; i < 7; ++i) {
    auto* b = new FaceWidget(panel);
    set_box(b, 5 + i * 36, 2, 34, 25, QString(QChar(u"LMXJVSD"[i])), "Segoe UI, 8.25, bold", false,
            0);
  }
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 7; ++c) {
      auto* b = new FaceWidget(panel);
      const int k = r * 7 + c + 1;
      set_box(b, 5 + c * 36, 30 + r * 32, 34, 30, QString::asprintf("%02d", k % 31 + 1),
              "Segoe UI, 9", true, 5);
      p.days.push_back(b);
    }
  }
  auto* left = new FaceWidget(p.window);
  left->setGeometry(15, 15, 30, 28);
  left->set_iconfont("Segoe MDL2 Assets, 9, bold");
  left->set_iconcharcode(0xE76B);
  left->set_border(true);
  auto* info = new FaceWidget(p.window);
  info->setGeometry(50, 15, 190, 28);
  info->set_caption("Abril de 2023");
  info->set_font_text("Segoe UI, 10, bold");
  info->set_border(true);
  auto* right = new FaceWidget(p.window);
  right->setGeometry(246, 15, 30, 28);
  right->set_iconfont("Segoe MDL2 Assets, 9, bold");
  right->set_iconcharcode(0xE76C);
  right->set_border(true);
  auto* hoy = new FaceWidget(p.window);
  set_box(hoy, 110, 290, 80, 28, "Hoy", "Segoe UI, 9", true, 5);
  hoy->set_frontcolor(0x8000000F);
  auto label = [&](int x, int y, int w, int h, const char* text) {
    auto* l = new QLabel(text, p.window);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(x, y, w, h);
  };
  label(18, 4, 81, 16, "09:05:07");
  label(100, 4, 202, 16, "Miercoles, 05 de Abril de 2023");
  (new QLineEdit("4", p.window))->setGeometry(15, 320, 30, 20);
  (new QLineEdit("2023", p.window))->setGeometry(50, 320, 40, 20);
  label(100, 320, 100, 20, "Abril     ");
  return p;
}

// Calls `painted` once the window named B-SESENTA has painted its first frame
// (its own paint event comes first; the loop that ends on it returns once the
// whole frame, children included, is painted and flushed). The same watch
// serves both sides.
class FirstFrame : public QObject {
 public:
  explicit FirstFrame(std::function<void(QWidget*)> painted) : painted_(std::move(painted)) {
    qApp->installEventFilter(this);
  }
  ~FirstFrame() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      if (w->isWindow() && w->objectName() == QLatin1String("B-SESENTA")) painted_(w);
    }
    return false;
  }

 private:
  std::function<void(QWidget*)> painted_;
};

// Shows `window` modally in a nested loop, as a dialog is shown, until its
// first frame is painted; then closes it.
void show_paint_close(QWidget* window) {
  QEventLoop loop;
  FirstFrame watch([&](QWidget*) { loop.quit(); });
  window->setWindowModality(Qt::ApplicationModal);
  window->move(400, 400);
  window->show();
  window->activateWindow();
  loop.exec(QEventLoop::DialogExec);
  window->hide();
}

// --- The benchmarks.

void Open60_Runtime(benchmark::State& state) {
  FirstFrame watch([](QWidget* window) { platform::detail::end_form_of(window); });
  for (auto _ : state) {
    if (platform::run_form("B-SESENTA", kLibrary) != 0) {
      g_form_missing = true;
      state.SkipWithError("B-SESENTA not found (build formrt_test_forms)");
      break;
    }
  }
}

void Open60_Qt(benchmark::State& state) {
  for (auto _ : state) {
    Peer p = build_peer();
    show_paint_close(p.window);
    delete p.window;
  }
}

// Runs `body` once, when the window of B-SESENTA has painted its first frame,
// inside the event loop that shows it (queued behind that frame).
class AfterFirstFrame {
 public:
  explicit AfterFirstFrame(std::function<void(QWidget*)> body)
      : body_(std::move(body)), watch_([this](QWidget* window) {
          if (started_) return;
          started_ = true;
          QTimer::singleShot(0, window, [this, window] { body_(window); });
        }) {}

 private:
  std::function<void(QWidget*)> body_;
  bool started_ = false;
  FirstFrame watch_;
};

void Captions_Runtime(benchmark::State& state) {
  AfterFirstFrame after([&state](QWidget* window) {
    for (auto _ : state) {
      platform::EventArgs args;
      platform::detail::raise_event(window, "Box-BTNHOY", platform::Event::Click, args);
      window->repaint();
    }
    platform::detail::end_form_of(window);
  });
  if (platform::run_form("B-SESENTA", kLibrary) != 0) {
    g_form_missing = true;
    state.SkipWithError("B-SESENTA not found (build formrt_test_forms)");
    for (auto _ : state) {
    }
  }
}

void Captions_Qt(benchmark::State& state) {
  static constexpr std::array<const char*, 31> kDays = {
      "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11",
      "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22",
      "23", "24", "25", "26", "27", "28", "29", "30", "31"};
  Peer p = build_peer();
  QEventLoop loop;
  int round = 0;
  AfterFirstFrame after([&](QWidget* window) {
    for (auto _ : state) {
      ++round;
      for (int i = 0; i < 1000; ++i) {
        p.days[static_cast<std::size_t>(i % 42)]->set_caption(
            QString::fromUtf8(kDays[static_cast<std::size_t>((i + round) % 31)]));
      }
      window->repaint();
    }
    loop.quit();
  });
  p.window->setWindowModality(Qt::ApplicationModal);
  p.window->move(400, 400);
  p.window->show();
  p.window->activateWindow();
  loop.exec(QEventLoop::DialogExec);
  delete p.window;
}

// --- Reading a layout.

// The stored layout of F-CALENDARIO, from the Vismarc library beside us; empty
// when there is none.
const std::string& calendario_layout() {
  static const std::string text = [] {
    const std::string name = platform::detail::platform_library_name("Vismarc.DLL");
    for (const std::string& dir : platform::detail::library_search_dirs()) {
      void* handle = dlopen((dir + "/" + name).c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle == nullptr) continue;
      auto resources =
          reinterpret_cast<platform::ResourcesFunction>(dlsym(handle, platform::kResourcesSymbol));
      if (resources == nullptr) continue;
      const platform::ResourceTable* table = resources();
      for (std::size_t i = 0; i < table->count; ++i) {
        const platform::Resource& r = table->items[i];
        if (std::string_view(r.name) == "F-CALENDARIO") {
          return std::string(reinterpret_cast<const char*>(r.data), r.size);
        }
      }
    }
    return std::string();
  }();
  return text;
}

// The layout for a side of the pair, or null with the run skipped.
const std::string* layout_or_skip(benchmark::State& state) {
  const std::string& text = calendario_layout();
  if (!text.empty()) return &text;
  state.SkipWithError("F-CALENDARIO not found (build Vismarc)");
  return nullptr;
}

void Layout_Runtime(benchmark::State& state) {
  const std::string* text = layout_or_skip(state);
  if (text == nullptr) return;
  for (auto _ : state) {
    auto result = platform::detail::parse_layout("F-CALENDARIO", *text);
    if (!result) {
      state.SkipWithError(result.why().c_str());
      break;
    }
    benchmark::DoNotOptimize((*result)->objects.data());
  }
}

// The peer: what a reader written by hand with Qt's strings does at the least.
struct PeerSection {
  QString kind, name;
  QHash<QString, QVariant> values;
};

std::vector<PeerSection> read_loosely(const QString& text) {
  std::vector<PeerSection> sections;
  for (QStringView line : QStringTokenizer(text, u'\n')) {
    line = line.trimmed();
    if (line.isEmpty() || line.front() == u'#') continue;
    if (line.front() == u'[') {
      const QStringView inner = line.mid(1, line.size() - 2).trimmed();
      const qsizetype space = inner.indexOf(u' ');
      sections.push_back({inner.left(space).toString(), inner.mid(space + 1).toString(), {}});
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || sections.empty()) continue;
    const QStringView key = line.left(eq).trimmed();
    const QStringView value = line.mid(eq + 1).trimmed();
    QVariant v;
    if (value.startsWith(u'"')) {
      v = value.mid(1, value.lastIndexOf(u'"') - 1).toString();
    } else if (value == u"true" || value == u"false") {
      v = value == u"true";
    } else {
      v = value.toLongLong(nullptr, 0);
    }
    sections.back().values.insert(key.toString(), v);
  }
  return sections;
}

void Layout_Qt(benchmark::State& state) {
  const std::string* layout = layout_or_skip(state);
  if (layout == nullptr) return;
  const std::string& bytes = *layout;
  // Both sides must have read every section.
  const auto ours = platform::detail::parse_layout("F-CALENDARIO", bytes);
  const std::size_t objects = ours ? (*ours)->objects.size() : 0;
  for (auto _ : state) {
    const std::vector<PeerSection> sections =
        read_loosely(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (sections.size() != objects) {
      state.SkipWithError("the peer read the layout wrong");
      break;
    }
    benchmark::DoNotOptimize(sections.data());
  }
}

constexpr int kRounds = 7;  // alternating rounds of each pair

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  platform::runtime_load();
  benchmark::Initialize(&argc, argv);
  // Warm both sides up (fonts, glyph caches, the library's first load), so that
  // neither pays for what the other left behind.
  {
    FirstFrame watch([](QWidget* window) { platform::detail::end_form_of(window); });
    g_form_missing = platform::run_form("B-SESENTA", kLibrary) != 0;
    Peer p = build_peer();
    show_paint_close(p.window);
    delete p.window;
  }
  // Alternating rounds, so that a busy moment of the machine weighs on one
  // pair rather than on every round of one side.
  using Body = void (*)(benchmark::State&);
  const struct {
    const char* name;
    Body ours, peer;
    double goal;
  } pairs[] = {{"Open60", Open60_Runtime, Open60_Qt, 1.2},
               {"Captions", Captions_Runtime, Captions_Qt, 1.2},
               {"Layout", Layout_Runtime, Layout_Qt, 0.6}};
  for (const auto& pair : pairs) {
    for (int round = 0; round < kRounds; ++round) {
      benchmark::RegisterBenchmark((std::string(pair.name) + "/ours").c_str(), pair.ours)
          ->UseRealTime()
          ->Unit(benchmark::kMicrosecond)
          ->MinTime(0.2);
      benchmark::RegisterBenchmark((std::string(pair.name) + "/peer").c_str(), pair.peer)
          ->UseRealTime()
          ->Unit(benchmark::kMicrosecond)
          ->MinTime(0.2);
    }
  }
  bench::RoundReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nruntime / Qt, median of %d paired rounds:\n", kRounds);
  for (const auto& pair : pairs) {
    bench::Ratio r;
    if (!reporter.ratio(pair.name, pair.goal, "us", r)) continue;
    const double value = r.value();
    std::printf("ratio %-9s = %.2f (goal <= %.1f) %-6s  medians: runtime %.1f %s, Qt %.1f %s\n",
                pair.name, value, r.goal, value <= r.goal ? "met" : "MISSED", bench::median(r.ours),
                r.unit, bench::median(r.peer), r.unit);
  }
  benchmark::Shutdown();
  platform::runtime_unload();
  return g_form_missing ? 1 : 0;
}
