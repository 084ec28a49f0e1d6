// Starting and stopping the runtime, RunForm and the main form, and the
// module functions a form library forwards its exports to.

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <QWindow>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#if defined(__linux__)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "accessibility.h"
#include "cursors.h"
#include "font_text.h"
#include "form_instance.h"
#include "form_window.h"
#include "layout.h"
#include "library_loader.h"
#include "report.h"
#include "session_bus.h"
#include "test_hooks.h"

namespace platform {

namespace {

struct RuntimeState {
  int loads = 0;
  QApplication* own_app = nullptr;  // the application the runtime created, if any
  detail::FormShownHook shown_hook;
  bool reuse = true;
};

RuntimeState& runtime() {
  static RuntimeState s;
  return s;
}

// The forms kept, closed and hidden, for the next open of their program: at
// most one per program and library. Building a dialog's hundred controls and
// destroying them again was half of each open; the next open writes the
// layout onto the controls kept instead (FormInstance::park). Kept out of
// static destruction: widgets must go while their application lives, so
// they go with runtime_unload, or with the application (a post routine).
struct Parked {
  std::vector<std::unique_ptr<detail::FormInstance>> forms;
  bool dropped_with_app = false;
};

Parked& parked() {
  static auto* p = new Parked;
  return *p;
}

void drop_parked() {
  Parked& p = parked();
  p.dropped_with_app = false;
  // Moved out first: destroying a window sends events, whose handlers must
  // find the list as it is about to be.
  std::vector<std::unique_ptr<detail::FormInstance>> forms;
  forms.swap(p.forms);
  forms.clear();
}

bool same_program(const detail::FormInstance& form, const std::string& program,
                  const std::string& module) {
  return form.program() == program && form.module_name() == module;
}

// The form kept for `source`, if it was built from `layout`; one built from a
// layout read before (the tests read them anew) goes.
std::unique_ptr<detail::FormInstance> take_parked(const detail::Layout* layout,
                                                  const detail::FormSource& source) {
  auto& forms = parked().forms;
  for (auto it = forms.begin(); it != forms.end(); ++it) {
    if (!same_program(**it, source.program, source.module)) continue;
    std::unique_ptr<detail::FormInstance> form = std::move(*it);
    forms.erase(it);
    if (&form->layout() != layout) return nullptr;
    return form;
  }
  return nullptr;
}

// A form that has closed is kept when no other of its program is, and the
// runtime still has a user; else it goes.
void set_aside(std::unique_ptr<detail::FormInstance> form) {
  Parked& p = parked();
  if (!runtime().reuse || runtime().loads == 0) return;
  for (const auto& kept : p.forms) {
    if (same_program(*kept, form->program(), form->module_name())) return;
  }
  form->park();
  p.forms.push_back(std::move(form));
  if (!p.dropped_with_app) {
    p.dropped_with_app = true;
    qAddPostRoutine(drop_parked);
  }
}

// The program's own file name: the application, its windows' class and what
// assistive technology calls it are named after the program ("Tornel"), not
// after the runtime.
std::string program_file() {
#if defined(__linux__)
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !exe.empty()) return exe.string();
#endif
  return "formrt";
}

// The runtime's own icon for windows of a program that set none: a calendar
// leaf, drawn rather than stored, so that no file goes with the library.
QIcon calendar_icon() {
  QIcon icon;
  for (int side : {16, 32, 64}) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = side / 16.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRoundedRect(QRectF(1 * u, 2 * u, 14 * u, 13 * u), 2 * u, 2 * u);
    p.setBrush(QColor(0x00, 0x6D, 0xB0));  // the dialogs' selection blue
    p.drawRoundedRect(QRectF(1 * u, 2 * u, 14 * u, 4 * u), 2 * u, 2 * u);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 3; ++col) {
        p.drawRect(QRectF((3 + 4 * col) * u, (8 + 3 * row) * u, 2 * u, 2 * u));
      }
    }
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

void make_application(int& argc, char** argv) {
  runtime().own_app = new QApplication(argc, argv);
  detail::begin_session_bus();
  QGuiApplication::setDesktopFileName(QCoreApplication::applicationName());
  if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(calendar_icon());
  // Controls without a font of their own draw in the face that stands in for
  // the layouts' ones, so one family serves the whole program.
  QFont font = QApplication::font();
  font.setFamily(detail::stand_in_family());
  QApplication::setFont(font);
}

void ensure_application() {
  if (QCoreApplication::instance() != nullptr) return;
  static std::string name = program_file();
  static int argc = 1;
  static char* argv[] = {name.data(), nullptr};
  make_application(argc, argv);
}

bool has(const char* variable) {
  const char* v = std::getenv(variable);
  return v != nullptr && *v != '\0';
}

// Whether the X server DISPLAY names could be reached. Only a local display
// (":1", ":1.0") is tried, by connecting to its socket, abstract or in
// /tmp/.X11-unix, without a word of X; any other is taken as reachable, and Qt
// says itself what it finds there.
bool x_display_reachable() {
#if defined(__linux__)
  const std::string display = std::getenv("DISPLAY");
  if (display.empty() || display[0] != ':') return true;
  const std::string number = display.substr(1, display.find('.') - 1);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return true;
  const std::string path = "/tmp/.X11-unix/X" + number;
  for (const bool abstract : {true, false}) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
    const bool reached = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    if (reached) return true;
  }
  return false;
#else
  return true;
#endif
}

const Resource* find_resource(const ResourceTable* table, std::string_view name) {
  if (table == nullptr) return nullptr;
  for (std::size_t i = 0; i < table->count; ++i) {
    if (table->items[i].name != nullptr && name == table->items[i].name) return &table->items[i];
  }
  return nullptr;
}

// The window of this process whose native id is `id`; nullptr for none.
QWindow* window_with_id(std::uintptr_t id) {
  if (id == 0) return nullptr;
  for (QWindow* w : QGuiApplication::allWindows()) {
    if (w->handle() != nullptr && static_cast<std::uintptr_t>(w->winId()) == id) return w;
  }
  return nullptr;
}

int open_form(detail::FormSource source, bool modal, const Where& where, int* result = nullptr,
              QWindow* owner = nullptr) {
  using namespace detail;
  const Resource* resource = find_resource(source.resources, source.program);
  if (resource == nullptr) {
    report("RunForm: no layout for program \"" + source.program + "\"" +
               (source.module.empty() ? std::string() : " in library " + source.module),
           where);
    return 3;
  }
  LayoutResult layout = cached_layout(*resource);
  if (!layout.layout) {
    report("RunForm: form " + source.program + " refused: " + layout.error, where);
    return 4;
  }
  FormInstance* caller = form_in_charge();
  std::unique_ptr<FormInstance> form = take_parked(layout.layout.get(), source);
  if (form != nullptr) {
    form->reopen(std::move(source));
  } else {
    form = std::make_unique<FormInstance>(std::move(source), layout.layout);
  }
  {
    CallScope call(where);
    form->build();
    if (caller != nullptr) caller->child_opened();
    form->run(modal, caller, owner);
  }
  if (result != nullptr) *result = form->result();
  set_aside(std::move(form));
  if (caller != nullptr) caller->child_closed();
  return 0;
}

}  // namespace

void runtime_load() {
  ensure_application();
  detail::install_accessibility();
  ++runtime().loads;
}

void runtime_start(int& argc, char** argv) {
  if (QCoreApplication::instance() == nullptr) make_application(argc, argv);
  runtime_load();
}

std::string display_problem(int argc, const char* const* argv) {
  std::string platforms;
  bool display_arg = false;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "-platform" || a == "--platform") platforms = argv[i + 1];
    if (a == "-display" || a == "--display") display_arg = true;
  }
  if (platforms.empty() && has("QT_QPA_PLATFORM")) platforms = std::getenv("QT_QPA_PLATFORM");
  const bool x11 = display_arg || (has("DISPLAY") && x_display_reachable());
  const bool wayland = has("WAYLAND_DISPLAY");
  bool can = platforms.empty() && (x11 || wayland);
  // A list ("wayland;xcb") is tried in order; options follow a colon.
  std::size_t from = 0;
  while (!can && from < platforms.size()) {
    std::size_t to = platforms.find(';', from);
    if (to == std::string::npos) to = platforms.size();
    const std::string name = platforms.substr(
        from, platforms.find(':', from) < to ? platforms.find(':', from) - from : to - from);
    can = name == "xcb" ? x11 : name.starts_with("wayland") ? wayland : !name.empty();
    from = to + 1;
  }
  if (can) return {};
  return "no display to open windows on: set DISPLAY, run under Xvfb (xvfb-run), or pass "
         "-platform offscreen";
}

void runtime_unload() {
  RuntimeState& s = runtime();
  if (s.loads == 0) return;
  if (--s.loads > 0) return;
  // The last user has gone: end the forms still open, then the application the
  // runtime made. Form libraries stay loaded until the process ends.
  // A copy: ending a form takes it off the list.
  std::vector<detail::FormInstance*> forms(detail::open_forms());
  for (detail::FormInstance* f : forms) f->end();
  drop_parked();
  detail::clear_cursor_cache();
  detail::clear_font_cache();
  if (s.own_app != nullptr && forms.empty()) {
    detail::await_session_bus();
    delete s.own_app;
    s.own_app = nullptr;
  }
}

int runtime_load_count() noexcept {
  return runtime().loads;
}

int run_form(std::string_view program, std::string_view library_file, Where where) {
  int result = 0;
  return run_form(program, library_file, result, {}, where);
}

int run_form(std::string_view program, std::string_view library_file, int& result,
             const RunOptions& options, Where where) {
  result = 0;
  ensure_application();
  const detail::FormLibrary* library = detail::load_form_library(library_file, where);
  if (library == nullptr) return 1;
  ProgramEntry entry = detail::find_program(*library, program);
  if (entry == nullptr) {
    detail::report("RunForm: no program \"" + std::string(program) + "\" in library " +
                       std::string(library_file) + " (" + library->path + ")",
                   where);
    return 2;
  }
  if (library->resources == nullptr) {
    detail::report("RunForm: library " + std::string(library_file) + " has no form resources (" +
                       kResourcesSymbol + ")",
                   where);
    return 3;
  }
  return open_form({std::string(program), entry, library->resources, library->stem}, true, where,
                   &result, window_with_id(options.owner_window));
}

int run_main_form(std::string_view program, ProgramEntry entry, const ResourceTable& resources,
                  Where where) {
  ensure_application();
  if (entry == nullptr) {
    detail::report("run_main_form: no entry for program \"" + std::string(program) + "\"", where);
    return 2;
  }
  return open_form({std::string(program), entry, &resources, std::string()}, false, where);
}

// --- Module functions.

void module_attach(ModuleHandle, ModuleRecord& record) {
  ++record.attach_count;
}

void module_detach(ModuleHandle, ModuleRecord& record) {
  if (record.attach_count > 0) --record.attach_count;
}

long module_get_class_object(ModuleHandle, ModuleRecord&, const void*, const void*, void** object) {
  if (object != nullptr) *object = nullptr;
  return kClassNotAvailable;
}

long module_can_unload_now(ModuleHandle, ModuleRecord& record) {
  if (record.attach_count > 0) return kFalse;
  const std::string_view name = record.name != nullptr ? record.name : "";
  for (detail::FormInstance* f : detail::open_forms()) {
    const QString a = QString::fromStdString(f->module_name());
    if (!a.isEmpty() && a.compare(QString::fromUtf8(name.data(), qsizetype(name.size())),
                                  Qt::CaseInsensitive) == 0) {
      return kFalse;
    }
  }
  return kOk;
}

long module_register_server(ModuleHandle, ModuleRecord&) {
  return kOk;
}
long module_unregister_server(ModuleHandle, ModuleRecord&) {
  return kOk;
}

long module_get_class_object_by_name(ModuleHandle, ModuleRecord&, const char*, void** object) {
  if (object != nullptr) *object = nullptr;
  return kClassNotAvailable;
}

namespace detail {

bool set_form_reuse(bool on) {
  const bool previous = runtime().reuse;
  runtime().reuse = on;
  if (!on) drop_parked();
  return previous;
}

FormShownHook set_form_shown_hook(FormShownHook hook) {
  FormShownHook previous = std::move(runtime().shown_hook);
  runtime().shown_hook = std::move(hook);
  return previous;
}

namespace {
// The serial of the form `window` shows now; 0 for none.
std::uint64_t serial_of(const QWidget* window) {
  const auto* w = qobject_cast<const FormWindow*>(window);
  return w != nullptr && w->form() != nullptr ? form_serial(w->form()->table()) : 0;
}
}  // namespace

void notify_form_shown(QWidget* window) {
  if (!runtime().shown_hook) return;
  // For this open only: a window kept for the next open is the same window.
  const std::uint64_t serial = serial_of(window);
  QPointer<QWidget> w = window;
  QMetaObject::invokeMethod(
      window,
      [w, serial] {
        if (w.isNull() || !form_open(w) || serial_of(w) != serial || !runtime().shown_hook) {
          return;
        }
        FormShownHook hook = runtime().shown_hook;  // a hook may replace itself
        hook(w);
      },
      Qt::QueuedConnection);
}

}  // namespace detail
}  // namespace platform
