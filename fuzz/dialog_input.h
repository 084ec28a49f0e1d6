#pragma once

// What the two dialog targets share: the block of shared items an input starts
// with, the rules the dialogs read those bytes by, driving the open window as
// input would, and an independent calendar (std::chrono) to check dates with.
//
// An input is the 31 bytes of the eleven items of the calendar, in their order
// (DIA-SEM-LINK 1, FECHA-LINK 8, NUM-SEM-LINK 2, LEFT-, TOP-, WIDTH-, HEIGHT-LINK
// 4 each in native byte order, BTNTODAY-, COLSEM-, TIME-, DATE-LINK 1 each),
// one byte of settings (bit 0: the clock gives no date; bit 1: the month picker
// ends with Aceptar rather than Cancelar), then a script of events. The month
// picker binds five of the items; the other six must come out as they went in.

#include <QWidget>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/test_hooks.h"
#include "fuzz_support.h"
#include "vismarc/calendar_items.h"
#include "vismarc/formrt/form.h"

namespace fuzz {

inline constexpr std::size_t kBlockSize = 31;
inline constexpr std::size_t kDiaSem = 0, kFecha = 1, kNumSem = 9, kLeft = 11, kTop = 15,
                             kWidth = 19, kHeight = 23, kBtnToday = 27, kColSem = 28, kTime = 29,
                             kDate = 30;
using Block = std::array<char, kBlockSize>;

inline constexpr std::uint8_t kClockFails = 1;
inline constexpr std::uint8_t kEndWithAceptar = 2;

struct Items : vismarc::CalendarItems {
  Items() { bind_items(); }

  void write(const Block& b) {
    std::memcpy(dia_sem_link.bytes().data(), &b[kDiaSem], 1);
    std::memcpy(fecha_link.bytes().data(), &b[kFecha], 8);
    std::memcpy(num_sem_link.bytes().data(), &b[kNumSem], 2);
    left_link.set(int32_at(b, kLeft));
    top_link.set(int32_at(b, kTop));
    width_link.set(int32_at(b, kWidth));
    height_link.set(int32_at(b, kHeight));
    btntoday_link.bytes()[0] = b[kBtnToday];
    colsem_link.bytes()[0] = b[kColSem];
    time_link.bytes()[0] = b[kTime];
    date_link.bytes()[0] = b[kDate];
  }

  static std::int32_t int32_at(const Block& b, std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, &b[at], sizeof v);
    return v;
  }
};

// A digit as the dialogs read it: the character's low four bits, 0 above 9.
inline int digit(char c) {
  const int low = c & 0x0F;
  return low <= 9 ? low : 0;
}
inline int digits_value(std::string_view s) {
  int v = 0;
  for (const char c : s) v = v * 10 + digit(c);
  return v;
}
// A year of "zero": every character's low four bits are zero ("0000", blanks).
inline bool zero_year(std::string_view fecha) {
  for (const char c : fecha.substr(4, 4)) {
    if ((c & 0x0F) != 0) return false;
  }
  return true;
}
inline bool all_digits(std::string_view s) {
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The placement items after opening: a zero takes its default, written back.
inline void check_placement(const Items& items, const Block& in) {
  const std::pair<const platform::SharedInt32*, std::pair<std::size_t, std::int32_t>> cases[] = {
      {&items.left_link, {kLeft, 400}},
      {&items.top_link, {kTop, 400}},
      {&items.width_link, {kWidth, 302}},
      {&items.height_link, {kHeight, 345}}};
  for (const auto& [item, where] : cases) {
    const std::int32_t given = Items::int32_at(in, where.first);
    const std::int32_t expected = given == 0 ? where.second : given;
    FUZZ_CHECK(item->get() == expected,
               "a placement item holds " << item->get() << " for " << given << " given");
  }
}

// An input taken apart: its block (written into `items`), the settings and
// the script after them, with the clock set as the settings say; nullopt for
// an input shorter than the block and the settings.
struct DialogInput {
  Block block{};
  std::uint8_t settings = 0;
  bool clock_fails = false;
  Bytes script{nullptr, 0};
};
std::optional<DialogInput> take_input(const std::uint8_t* data, std::size_t size, Items& items);

// What a dialog target's LLVMFuzzerTestOneInput does: takes the input apart
// into the process's one set of items and hands both to `check`; an input too
// short for a block is passed over.
template <class Check>
int check_dialog_input(const std::uint8_t* data, std::size_t size, Check check) {
  static Items items;
  std::optional<DialogInput> input = take_input(data, size, items);
  if (input) check(*input, items);
  return 0;
}

// FECHA-LINK as opening leaves it: `today` for a zero year when the clock gives
// a date, else what the input held.
inline std::string opened_fecha(const DialogInput& in, std::string_view today) {
  std::string fecha(&in.block[kFecha], 8);
  if (zero_year(fecha) && !in.clock_fails) fecha = today;
  return fecha;
}

// Runs `program` as a caller does and checks it ended well, shown once.
void run_dialog(std::string_view program, const ShownScript& shown, const Reports& reports);

// A one-byte item the dialog may not write.
inline void check_unchanged(const platform::SharedItem& item, const Block& in, std::size_t at) {
  const std::string_view given(&in[at], item.bytes().size());
  FUZZ_CHECK(item.text() == given, std::string(item.name()) << " holds " << quoted(item.text())
                                                            << " for " << quoted(given));
}

// --- Driving the window as input would.

// The object of a control by its name (the inspection contract), or nullptr.
inline QObject* control_of(QWidget* window, std::string_view name) {
  return window->findChild<QObject*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

// Whether the pointer can reach the control: shown, enabled, its centre inside
// the window, and there the widget on top is the control's own or, for a
// control drawn by another widget, that one.
bool pointer_reaches(QWidget* window, std::string_view name);

// Whether the keyboard can reach the control (Tab gives it the focus).
inline bool keyboard_reaches(QWidget* w) {
  return w != nullptr && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0;
}

// Raises `event` of `control` as the runtime does for real input; false when
// the form or the control is gone.
bool raise(QWidget* window, std::string_view control, platform::Event event,
           platform::EventArgs args = {});

// The form's background: MouseDown (0), MouseMove (1) or MouseUp (2) at a
// point and with buttons from the script.
void background_mouse(QWidget* window, Bytes& script);

// A close request of the window system (the window manager's Alt+F4).
void close_request(QWidget* window);

// --- The independent calendar.

inline std::optional<std::chrono::year_month_day> date_of(std::string_view ddmmyyyy) {
  using namespace std::chrono;
  if (!all_digits(ddmmyyyy)) return std::nullopt;
  const year_month_day d{year{digits_value(ddmmyyyy.substr(4, 4))},
                         month{static_cast<unsigned>(digits_value(ddmmyyyy.substr(2, 2)))},
                         day{static_cast<unsigned>(digits_value(ddmmyyyy.substr(0, 2)))}};
  if (!d.ok()) return std::nullopt;
  return d;
}

// 1 Monday to 7 Sunday.
inline int monday_first(std::chrono::sys_days d) {
  return static_cast<int>(std::chrono::weekday{d}.iso_encoding());
}

inline int iso_week(std::chrono::year_month_day ymd) {
  using namespace std::chrono;
  const sys_days d{ymd};
  const sys_days thursday = d - days{monday_first(d) - 1} + days{3};
  const sys_days first{year_month_day{thursday}.year() / January / 1};
  return static_cast<int>((thursday - first).count() / 7) + 1;
}

inline std::string two_digits(int v) {
  return {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

}  // namespace fuzz
