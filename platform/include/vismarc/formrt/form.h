#pragma once

// What a form program sees of the form runtime: its form, the controls on it by
// name, their properties and methods, the events it receives and RunForm.
//
// A program never touches a widget. It holds handles (Form, Control), looked up
// once by name when its form opens, and reads and writes properties through them
// by typed keys (vismarc/formrt/properties.h: platform::box::caption,
// platform::scroll_bar::value, ...), or by the names of the layouts
// ("caption", "frontcolor", "Text", "Value", ...), which tools and tests use.
// A key says its value's type and its place in its kind's table: a misspelt
// key does not compile, and a write through one does not look the name up.
//
// Every call takes the caller's source line as its last, defaulted argument. A
// call that fails (an unknown control or property, a text that is not a number
// read as a number, a method on the wrong kind of control) is written to the
// run-time error report as one line naming the program and that source line,
// and returns a neutral value (empty text, 0, false); the handler goes on.
//
// Properties are typed: text, number, colour or Boolean. Reading or writing with
// another type converts:
//   number  <-> text     7 <-> "7"; " 5" reads as 5, "" reads as 0, "12.7" as 12,
//                        "-3" as -3; "abc" or "5x" fail
//   colour  <-> number   the 32-bit value
//   Boolean <-> number   0 is false, anything else true; true writes as 1
//   Boolean <-> text     "True"/"False" (any case), or a number as above
// Numbers are whole: a fraction is dropped when a text is read as a number.
// Font properties (font, iconfont, Font) take font texts, "Segoe UI, 8.25, bold";
// writing one that is not a font text is a failed call and changes nothing.
//
// Controls and their events (resources/README.md lists every property):
//   Label      Caption; Click.
//   TextBox    Text; Change when the user finishes an edit (Enter, or the focus
//              leaving the box) and the text differs from the one before. A
//              program's own write of Text raises no Change, and typing raises
//              none until the edit is finished. With Format "ddMMyyyy" and
//              DisplayFormat "dd/MM/yyyy" Text holds the eight digits and the
//              box shows them as 05/04/2023.
//   ScrollBar  Min, Max, SmallChange, LargeChange, Value. Value holds what a
//              program writes, also outside Min..Max (a page step back from
//              1900 writes 1899 and reads 1899); the range bounds only the
//              user's arrows and dragging. Writing a different Value raises
//              Change before the write returns; the user's changes raise Change
//              too; MouseUp when a button is released over the bar.
//   CheckBox   Caption, Value 0/1; Click when the user toggles it.
//   Timer      Interval in ms (0 stops); Timer once per Interval.
//   Panel      BorderStyle 0 none, 1 single; holds the controls whose Parent it is.
//   Box        the keys of resources/README.md; Click 1, DblClick 2, MouseLeave 7,
//              MouseEnter 8; with TabStop set, a stop of Tab where Space and
//              Return raise Click (platform/src/controls/box_cell.h).
// Any control raises Describe, where its program answers it, when assistive
// technology is about to read its AccessibleName, AccessibleDescription or
// (a Box's) AccessibleSelected: the handler writes them then, from the data
// they follow, instead of at every change of that data (a day box's whole
// date at every month step, which no one hears without a screen reader).
// What the handler writes is read at once and tells no one of a change; the
// program calls Form::accessible_texts_changed() when its data moved, and the
// runtime, while assistive technology listens, describes each such control
// again and tells it what changed.
// Every control has Left, Top, Width, Height (form units, relative to its
// panel), Visible, ToolTipText, Enabled, TabIndex and SetFocus (set_focus()).
// Element i of a group raises its events with args.index = i.
//
// Tools and tests read the same properties from the controls: each control is a
// QObject whose object name is its control name ("Box-F2(3)" for element 3 of
// Box-F2), a child of its form's window (named by its program) or of its panel,
// and every property is a Qt property of the same name (colours as their
// 32-bit value). A Box has no widget: its container draws it, and its
// `geometry` is where, in the window's coordinates.

#include <cstdint>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include "vismarc/formrt/export.h"
#include "vismarc/formrt/properties.h"

namespace platform {

// 0x00BBGGRR; 0x80000000 + index names a system colour.
using Colour = std::uint32_t;
inline constexpr Colour kSystemColour = 0x80000000;
inline constexpr Colour kButtonFace = 0x8000000F;

using Where = std::source_location;

// Event ids. The Box control's are fixed by the control (1, 2, 7, 8); the others
// are the runtime's own.
enum class Event : std::int32_t {
  Click = 1,
  DblClick = 2,
  MouseDown = 3,
  MouseMove = 4,
  MouseUp = 5,
  KeyPress = 6,
  MouseLeave = 7,
  MouseEnter = 8,
  Change = 9,
  Timer = 10,
  FormOpen = 11,
  FormActivate = 12,
  FormClose = 13,
  KeyDown = 14,
  Describe = 15,
};
inline constexpr int kEventLimit = 16;  // one past the highest id

// The key codes of KeyDown: the physical key, whatever character it makes,
// with the codes the dialogs' platform gives its keys. Letters are their
// capitals ('A' to 'Z'), the digits of the main row '0' to '9'.
namespace key {
inline constexpr std::int16_t kBackspace = 0x08;
inline constexpr std::int16_t kTab = 0x09;
inline constexpr std::int16_t kReturn = 0x0D;  // Return and the keypad's Enter
inline constexpr std::int16_t kShift = 0x10;
inline constexpr std::int16_t kControl = 0x11;
inline constexpr std::int16_t kAlt = 0x12;
inline constexpr std::int16_t kEscape = 0x1B;
inline constexpr std::int16_t kSpace = 0x20;
inline constexpr std::int16_t kPageUp = 0x21;
inline constexpr std::int16_t kPageDown = 0x22;
inline constexpr std::int16_t kEnd = 0x23;
inline constexpr std::int16_t kHome = 0x24;
inline constexpr std::int16_t kLeft = 0x25;
inline constexpr std::int16_t kUp = 0x26;
inline constexpr std::int16_t kRight = 0x27;
inline constexpr std::int16_t kDown = 0x28;
inline constexpr std::int16_t kInsert = 0x2D;
inline constexpr std::int16_t kDelete = 0x2E;
inline constexpr std::int16_t kF1 = 0x70;  // F1 to F24 follow in order
}  // namespace key

// The shift argument of mouse and key events: one bit per modifier held.
inline constexpr std::int16_t kShiftHeld = 1;
inline constexpr std::int16_t kControlHeld = 2;
inline constexpr std::int16_t kAltHeld = 4;

// The arguments of every event, passed by reference: a handler may change them
// and the runtime copies them back (a KeyPress handler that sets key_code to 0
// swallows the key).
struct EventArgs {
  std::int32_t index = 0;   // 1-based element of an indexed group; 0 otherwise
  std::int16_t button = 0;  // mouse: 1 left, 2 right, 4 middle
  std::int16_t shift = 0;   // mouse and keys: 1 shift, 2 control, 4 alt
  std::int32_t x = 0;       // mouse: position relative to the form, in its Left/Top units
  std::int32_t y = 0;
  std::int16_t key_code = 0;  // KeyPress: 27 Esc, 13 Enter, else the character;
                              // KeyDown: the key (platform::key)
};

// One open form: its window and the controls of its layout, object 0 the form.
// Owned by the runtime; a program sees it only through a pointer.
struct ObjectTable;

class FORMRT_API Control {
 public:
  Control() = default;  // bound to nothing: every call on it is reported

  // False for a handle bound to nothing (a name the form does not have).
  bool bound() const noexcept { return table_ != nullptr; }
  // The control's object id in its form, as the entry receives it; -1 when unbound.
  std::int32_t id() const noexcept { return id_; }

  // Writes `value` into `property`, converting it to the property's type as
  // described above; a failed write changes nothing.

  void set_text(std::string_view property, std::string_view value,
                Where where = Where::current()) const;
  void set_number(std::string_view property, std::int64_t value,
                  Where where = Where::current()) const;
  void set_colour(std::string_view property, Colour value, Where where = Where::current()) const;
  void set_flag(std::string_view property, bool value, Where where = Where::current()) const;

  // Reads `property`, converted to the type asked for; the neutral value on failure.
  std::string text(std::string_view property, Where where = Where::current()) const;
  std::int64_t number(std::string_view property, Where where = Where::current()) const;
  Colour colour(std::string_view property, Where where = Where::current()) const;
  bool flag(std::string_view property, Where where = Where::current()) const;

  // The same through a typed key: `set` and `get` in the key's own type,
  //   box.set(platform::box::frontcolor, 0xE5D7CA);
  //   if (!panel.get(platform::panel::visible)) ...
  // and set_text, set_number, text and number for a value of another type,
  // converted as described:
  //   field.set_number(platform::text_box::text, 7);          // Text "7"
  //   field.number(platform::text_box::text);                 // " 5" -> 5
  // A key of another kind than the control's is taken by its name, so that a
  // property the control does not have is reported as by the string API.

  void set(TextKey key, std::string_view value, Where where = Where::current()) const;
  void set(NumberKey key, std::int64_t value, Where where = Where::current()) const;
  void set(ColourKey key, Colour value, Where where = Where::current()) const;
  void set(FlagKey key, bool value, Where where = Where::current()) const;
  std::string get(TextKey key, Where where = Where::current()) const;
  std::int64_t get(NumberKey key, Where where = Where::current()) const;
  Colour get(ColourKey key, Where where = Where::current()) const;
  bool get(FlagKey key, Where where = Where::current()) const;

  void set_text(const PropertyRef& key, std::string_view value,
                Where where = Where::current()) const;
  void set_number(const PropertyRef& key, std::int64_t value, Where where = Where::current()) const;
  std::string text(const PropertyRef& key, Where where = Where::current()) const;
  std::int64_t number(const PropertyRef& key, Where where = Where::current()) const;

  // Gives the control the keyboard focus (for the form: activates its window).
  void set_focus(Where where = Where::current()) const;

 protected:
  friend class Form;  // Form::control() makes handles of its controls

  Control(ObjectTable* table, std::int32_t id) : table_(table), id_(id) {}

  ObjectTable* table_ = nullptr;
  std::int32_t id_ = -1;
};

// The form itself (object 0). Its properties: Left, Top, Width, Height (form
// units: one unit is one device-independent pixel; Left and Top place the
// window on the screen, Width and Height are its client area), Caption,
// BackColor, WindowFrame, MousePointer, PointerName, KeyPreview.
//
// WindowFrame: 0 none, 1 fixed single with title bar and close button (the
// default), 2 sizable; 4 the dialogs' frame: no title bar and no close button,
// a thin grey border drawn by the runtime, moved by the program itself (see the
// calendar's window drag). A close request of the window system (the close
// button of frames 1 and 2, a window manager's Alt+F4 on any frame) raises
// FormClose and then ends the form as end_form() does; no key ends a form
// unless its program's handler does.
//
// MousePointer: 0 default, 2 the drag pointer (four arrows), 99 the cursor of
// the form's module named by PointerName ("Cursor1" picks the resource
// "CURSOR1@32" or "CURSOR1@48", the size nearest 32 at the screen's scale); a
// name the module has no cursor for is a failed call.
//
// A form whose Width or Height is set smaller than its designed size (the
// layout's) is scaled down as a whole, by min(1, W / designed W, H / designed H):
// every control's place, size and font, so that all its content stays visible
// and usable. The scaled design is centred in the window, except in a window
// wider than designed: there it starts at the left edge, as unscaled, and the
// controls beyond the designed width show as far as the width holds them. Left, Top, Width and
// Height of the form and of its controls still read what was written. The form's own mouse events
// come in the units of its Left and Top (unscaled), so a program that moves it follows the pointer.
//
// A form asked partly beyond the screen it opens on is shown wholly inside its
// available area. From the show on, the form's Left and Top read where its
// window is (a program that moves it by distances starts from there); written
// afterwards, they read back as written.
//
// Events of the form:
//   FormOpen      once all controls are built, before the window is shown:
//                 Left, Top, Width and Height written here apply before it appears.
//   FormActivate  when a modal form run from one of its handlers has closed
//                 (after that run_form() has returned into it), and when the
//                 window system activates it again after it was inactive; not
//                 at its first display.
//   FormClose     when the window system asks the window to close, before the
//                 form ends: the program writes what a cancel leaves for its
//                 caller (and may call end_form() itself). The form ends after
//                 the handler in any case; without a handler it just ends.
//   KeyDown       for every key pressed anywhere in its window (arrows, Page
//                 Up and Down, Home, End, the modifiers themselves too), before
//                 KeyPress and before the focused control sees it, again for
//                 each repeat of a held key; key_code is the key (platform::key),
//                 shift the modifiers held. A handler that sets key_code to 0
//                 swallows the key: no KeyPress follows and no control gets it.
//                 A program without a KeyDown handler sees nothing change.
//   KeyPress      for a key pressed anywhere in its window, before the focused
//                 control sees it (whatever KeyPreview says); key_code is the
//                 ASCII code (27 Esc, 13 Enter, 8 Backspace, 9 Tab, the character
//                 of a printable key; keys that make no character raise none); a
//                 handler that sets key_code to 0 swallows the key (another code
//                 it writes is not passed on: the control gets the original key).
//   MouseDown, MouseMove, MouseUp
//                 only for the form's background: its client area and the empty
//                 area of panels, x and y relative to the form. Presses on a Box,
//                 label, text box, scroll bar or check box are theirs. While a
//                 button pressed on the background is held, the form keeps
//                 receiving MouseMove, also when the window moves under the pointer.
class FORMRT_API Form : public Control {
 public:
  Form() = default;
  explicit Form(ObjectTable* table) : Control(table, 0) {}

  // A control by name; "Box-F1(3)" or control("Box-F1", 3) for element 3 of a
  // group. Unknown names are reported and give an unbound handle.
  Control control(std::string_view name, Where where = Where::current()) const;
  Control control(std::string_view group, int index, Where where = Where::current()) const;

  // Ends the form: the run_form() or run_main_form() that runs it returns once
  // the running handler has finished. Ended in FormOpen, it is never shown.
  void end_form(Where where = Where::current()) const;
  // Ends the form as end_form() does, with a result its caller reads from
  // run_form(..., result), as a dialog's done(result): a program tells its
  // caller how it ended where its shared items cannot (F-MESES' Cancelar).
  // end_form() and a close request of the window system end with 0.
  void end_form(int result, Where where = Where::current()) const;
  // Draws the form now with everything written so far, rather than once the
  // handler has returned.
  void refresh(Where where = Where::current()) const;
  // Brings the form's window to the front and gives it the focus.
  void activate_window(Where where = Where::current()) const;
  // The data that the form's Describe handlers read has changed (the month
  // on display, the day picked). While assistive technology listens, every
  // control that answers Describe is described again, and each change of its
  // name, description or selected state is told, as a write of them tells;
  // while none listens, nothing runs: no handler, no text.
  void accessible_texts_changed(Where where = Where::current()) const;
};

// Runs the program `program` of the library `library_file` as an
// application-modal form and returns when it has called end_form() (or its
// window was closed). The library file is the name a caller writes, for example
// "Vismarc.DLL": its extension is dropped and the name mapped to this platform's
// file naming (libVismarc.so on Linux, Vismarc.dll on Windows, libVismarc.dylib on
// macOS), then looked for in these folders, in order: the one the runtime's own
// file lies in, its subfolder vismarc/, and the executable's, never the current
// directory. In the runtime's folders the case of the name does not matter;
// beside the executable only a file of the exact name that is not a link is
// taken. A name with a path in it ('/', '\\', "..") is refused. The program's
// entry is the library's export of that exact name ("F-CALENDARIO"), its layout
// the resource of that name. Returns 0, or non-zero after reporting why it failed
// (no such library, no such program, no layout for it, a layout refused; 5 when
// no user interface can run it: see user_interface_problem() in runtime.h).
//
// A library once loaded stays loaded until the process ends: the working storage
// of its programs lives as long, and is not cleared between calls.
FORMRT_API int run_form(std::string_view program, std::string_view library_file,
                        Where where = Where::current());

// How run_form() shows the form, beyond what its program writes.
struct RunOptions {
  // The native id (QWidget::winId()) of a window of this process that the form
  // stays above, as a dialog over its parent; 0 for none, and an id no window
  // of the process has is ignored. A form run from another form's handler
  // stays above that form's window in any case.
  std::uintptr_t owner_window = 0;
};

// As run_form() above; `result` receives what the form ended with: the value
// its program gave end_form(result), 0 after end_form() or a close request,
// and 0 when the form could not be run (the return value says so).
//
//   int result = 0;
//   if (platform::run_form("F-MESES", "Vismarc.DLL", result) == 0 && result == 2) ...
FORMRT_API int run_form(std::string_view program, std::string_view library_file, int& result,
                        const RunOptions& options = {}, Where where = Where::current());

// What start_form() calls once the form it opened has ended, with the form's
// result as run_form(..., result) gives it.
using FormEnded = std::function<void(int result)>;

// Opens a form as run_form() does, but without a loop of its own: it returns
// once the form is on the screen, and the caller's event loop runs it (as
// QDialog::open() against exec()). When the form has ended (end_form(), a
// close request, end_started_form(), the runtime's last unload) its window is
// hidden, and then `on_end` is called once, from the event loop; the shared
// items hold what the program left in them. Returns 0 and sets `id` when the
// form opened, and `on_end` follows, also for a form that ends in its
// FormOpen; else what run_form() returns, after reporting why, and `on_end`
// is never called.
//
//   std::uint64_t id = 0;
//   platform::start_form("F-MESES", "Vismarc.DLL", {}, [](int result) { ... }, id);
FORMRT_API int start_form(std::string_view program, std::string_view library_file,
                          const RunOptions& options, FormEnded on_end, std::uint64_t& id,
                          Where where = Where::current());

// Ends the form that start_form() opened as `id`, as end_form() would, and
// calls its `on_end` before it returns. Nothing for a form that has ended.
FORMRT_API void end_started_form(std::uint64_t id);

// --- For dispatch (vismarc/formrt/program.h); programs rarely need these directly.

struct ObjectName {
  std::string_view name;  // the control's name, kFormObject for object 0
  std::int32_t index;     // 1-based element of a group, 0 when not in a group
};

// Name under which a dispatch table addresses the form itself.
inline constexpr std::string_view kFormObject = "<form>";

// These answer 0 or empty for a null table or an id outside it.
// Objects of the form, the form itself (id 0) included; ids run 0 to count - 1.
FORMRT_API std::int32_t object_count(const ObjectTable* table) noexcept;
// Object `id`'s name and group index: {"Box-F1", 3} for "Box-F1(3)", {kFormObject, 0} for 0.
FORMRT_API ObjectName object_name(const ObjectTable* table, std::int32_t id) noexcept;
// The program the form belongs to ("F-CALENDARIO").
FORMRT_API std::string_view program_name(const ObjectTable* table) noexcept;
// Different for every form the runtime opens, even when a table's address is reused.
FORMRT_API std::uint64_t form_serial(const ObjectTable* table) noexcept;

}  // namespace platform
