#pragma once

// A form program: its dispatch table and its entry.
//
// The runtime calls a program's entry once per event with the form's object
// table, the id of the object that raised the event, the event id and the event
// arguments. A program declares which handler answers which (object, event) pair
// in one table; a group of controls ("Box-F1" elements 1 to 8) shares one row,
// and its handler finds the element in args.index. Pairs not in the table are
// ignored.
//
//   struct Dialog {
//     void bind_items();               // once, on the program's first entry
//     void attach(platform::Form f);   // every time a new form of it opens
//     ...
//   };
//   Dialog dialog;
//   const platform::Handler<Dialog> kTable[] = {
//       {platform::kFormObject, platform::Event::FormOpen, open_form},
//       {"Box-F1", platform::Event::Click, pick_day},
//   };
//   platform::Program<Dialog> program{"F-CALENDARIO", kTable, dialog};
//   FORM_PROGRAM_ENTRY("F-CALENDARIO", calendar_entry, program)
//
// The table is resolved against each new form once, so an event costs one index
// into a vector, not a search by name.

#include <array>
#include <cstdint>
#include <exception>
#include <span>
#include <string_view>
#include <vector>

#include "platform/form.h"
#include "platform/runtime.h"

namespace platform {

template <class State>
struct Handler {
  std::string_view object;
  Event event;
  void (*run)(State&, EventArgs&);
};

template <class State>
class Program {
 public:
  // `name` is the program's name in the error report. The table and the state
  // must outlive the program: in a form library all three are static.
  Program(std::string_view name, std::span<const Handler<State>> table, State& state)
      : name_(name), table_(table), state_(state) {}

  // The body of the program's entry. No exception leaves it. Kept out of line:
  // inlined into an entry with an assembler name ("F-MESES"), GCC splits off a
  // cold part named after it ("F-MESES".cold), which the assembler rejects.
#if defined(__GNUC__)
  [[gnu::noinline]]
#endif
  int enter(ObjectTable* objects, std::int32_t object_id, std::int32_t event_id,
            EventArgs* args) noexcept {
    try {
      if (!bound_) {
        bound_ = true;
        state_.bind_items();
      }
      if (objects == nullptr || args == nullptr) return 0;
      if (form_serial(objects) != serial_) resolve(objects);
      if (object_id < 0 || static_cast<std::size_t>(object_id) >= rows_.size()) return 0;
      if (event_id <= 0 || event_id >= kEventLimit) return 0;
      if (auto run =
              rows_[static_cast<std::size_t>(object_id)][static_cast<std::size_t>(event_id)]) {
        run(state_, *args);
      }
    } catch (const std::exception& e) {
      report_failure(name_, e.what(), Where::current());
    } catch (...) {
      report_failure(name_, "unknown exception in a handler", Where::current());
    }
    return 0;
  }

 private:
  using Run = void (*)(State&, EventArgs&);

  void resolve(ObjectTable* objects) {
    serial_ = form_serial(objects);
    rows_.assign(static_cast<std::size_t>(object_count(objects)), {});
    for (std::size_t id = 0; id < rows_.size(); ++id) {
      const ObjectName object = object_name(objects, static_cast<std::int32_t>(id));
      for (const Handler<State>& h : table_) {
        if (h.object == object.name) rows_[id][static_cast<std::size_t>(h.event)] = h.run;
      }
    }
    state_.attach(Form(objects));
  }

  std::string_view name_;
  std::span<const Handler<State>> table_;
  State& state_;
  bool bound_ = false;
  std::uint64_t serial_ = 0;
  std::vector<std::array<Run, kEventLimit>> rows_;
};

}  // namespace platform

// Exports `function` under the exact program name (hyphens included), with C
// linkage, so that the runtime finds it by that name in the loaded library.
#if defined(_WIN32)
// Windows exports the hyphenated name through the module's .def file.
#define FORM_PROGRAM_SYMBOL(program_name)
#elif defined(__clang__)
// Clang takes the label as the symbol's name itself, quotes and all.
#define FORM_PROGRAM_SYMBOL(program_name) __asm__(program_name)
#else
#define FORM_PROGRAM_SYMBOL(program_name) __asm__("\"" program_name "\"")
#endif

#define FORM_PROGRAM_ENTRY(program_name, function, program)                            \
  extern "C" PLATFORM_MODULE_EXPORT int function(platform::ObjectTable*, std::int32_t, \
                                                 std::int32_t, platform::EventArgs*)   \
      FORM_PROGRAM_SYMBOL(program_name);                                               \
  extern "C" int function(platform::ObjectTable* objects, std::int32_t object_id,      \
                          std::int32_t event_id, platform::EventArgs* args) {          \
    return (program).enter(objects, object_id, event_id, args);                        \
  }
