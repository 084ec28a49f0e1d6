#pragma once

// A form program: its controls, its dispatch table and its entry.
//
// The runtime calls a program's entry once per event with the form's object
// table, the id of the object that raised the event, the event id and the event
// arguments; with the event id negated, it asks whether the program answers
// that event of that object (1 or 0), and no handler runs. A program declares
// which handler answers which (object, event) pair in one table; a group of
// controls ("Box-F1" elements 1 to 8) shares one row. Pairs not in the table
// are ignored.
//
// The controls a program addresses are named once, in a table of ControlName
// that binds each name to the program's handle for it when a form opens; the
// dispatch table then names those handles, not the names again:
//
//   struct Dialog {
//     platform::Control box_hoy;
//     std::array<platform::Control, 12> months;  // BoxMeses(1) .. BoxMeses(12)
//     void bind_items();               // once, on the program's first entry
//     void attach(platform::Form f);   // every time a new form of it opens:
//                                      // platform::bind_controls(f, kControls)
//   };
//   Dialog dialog;
//   const platform::ControlName kControls[] = {
//       {"Box-BTNHOY", dialog.box_hoy},
//       {"BoxMeses", dialog.months},
//   };
//   const platform::Handler<Dialog> kTable[] = {
//       {platform::kFormObject, platform::Event::FormOpen, open_form},
//       {dialog.box_hoy, platform::Event::MouseEnter, highlight},  // (Dialog&, const Control&)
//       {dialog.months, platform::Event::Click, choose_month},     // (Dialog&, int month)
//   };
//   platform::Program<Dialog> program{"F-CALENDARIO", kTable, dialog};
//   FORMRT_PROGRAM_ENTRY("F-CALENDARIO", calendar_entry, program)
//
// A row may also name its object by the layout's name ("TIMER1"), for a
// control the program keeps no handle of. The table is resolved against each
// new form once, after attach(), so an event costs one index into a vector, not
// a search by name.

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "vismarc/formrt/form.h"
#include "vismarc/formrt/runtime.h"

namespace platform {

// A control of the layout and the program's handle for it: one control, or a
// group whose elements 1 to N go to the handles in order.
class ControlName {
 public:
  ControlName(std::string_view name, Control& handle) : name_(name), handles_(&handle, 1) {}
  template <std::size_t N>
  ControlName(std::string_view group, std::array<Control, N>& elements)
      : name_(group), handles_(elements), group_(true) {}

  std::string_view name() const noexcept { return name_; }
  // Looks the control (or each element) up on `form`; an unknown name is
  // reported and leaves its handle unbound.
  void bind(const Form& form, Where where = Where::current()) const {
    if (!group_) {
      handles_[0] = form.control(name_, where);
      return;
    }
    for (std::size_t i = 0; i < handles_.size(); ++i) {
      handles_[i] = form.control(name_, static_cast<int>(i + 1), where);
    }
  }

 private:
  std::string_view name_;
  std::span<Control> handles_;
  bool group_ = false;
};

inline void bind_controls(const Form& form, std::span<const ControlName> table,
                          Where where = Where::current()) {
  for (const ControlName& c : table) c.bind(form, where);
}

// One row of a dispatch table: an object, an event and what runs. The handler
// receives, besides the program's state, one of
//   the event's arguments                    void(State&, EventArgs&)
//   the element of a group (args.index)      void(State&, int element)
//   a row bound in the table, and the element   void(State&, int row, int element)
//   the control that raised the event        void(State&, const Control& control)
template <class State>
class Handler {
 public:
  using Run = void (*)(State&, EventArgs&);
  using RunElement = void (*)(State&, int element);
  using RunRowElement = void (*)(State&, int row, int element);
  using RunControl = void (*)(State&, const Control& control);

  // What a row answers for: a name of the layout (kFormObject for the form),
  // or the program's handle of a control or of each element of a group. Each
  // converts implicitly, so that a row reads {object, event, handler}.
  class Object {
   public:
    Object(std::string_view name) : name_(name) {}
    Object(const char* name) : name_(name) {}
    Object(const Control& handle) : handles_(&handle, 1) {}
    template <std::size_t N>
    Object(const std::array<Control, N>& elements) : handles_(elements) {}

    std::string_view name() const noexcept { return name_; }
    std::span<const Control> handles() const noexcept { return handles_; }

   private:
    std::string_view name_;
    std::span<const Control> handles_;
  };

  Handler(Object object, Event event, Run run) : object_(object), event_(event), run_(run) {}
  Handler(Object object, Event event, RunElement run)
      : object_(object), event_(event), run_element_(run) {}
  Handler(Object object, Event event, RunRowElement run, int row)
      : object_(object), event_(event), run_row_element_(run), row_(row) {}
  Handler(Object object, Event event, RunControl run)
      : object_(object), event_(event), run_control_(run) {}

  const Object& object() const noexcept { return object_; }
  Event event() const noexcept { return event_; }
  bool wants_control() const noexcept { return run_control_ != nullptr; }

  // `control` is the control that raised the event (unbound for the form).
  void operator()(State& state, EventArgs& args, const Control& control) const {
    if (run_) {
      run_(state, args);
    } else if (run_element_) {
      run_element_(state, args.index);
    } else if (run_row_element_) {
      run_row_element_(state, row_, args.index);
    } else if (run_control_) {
      run_control_(state, control);
    }
  }

 private:
  Object object_;
  Event event_;
  Run run_ = nullptr;
  RunElement run_element_ = nullptr;
  RunRowElement run_row_element_ = nullptr;
  RunControl run_control_ = nullptr;
  int row_ = 0;
};

template <class State>
class Program {
 public:
  // `name` is the program's name in the error report. The table and the state
  // must outlive the program: in a form library all three are static.
  Program(std::string_view name, std::span<const Handler<State>> table, State& state)
      : name_(name), table_(table), state_(state) {}

  // The name the program reports its own failures under ("F-CALENDARIO").
  std::string_view name() const noexcept { return name_; }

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
      if (form_serial(objects) != serial_) switch_to(objects);
      if (object_id < 0 || static_cast<std::size_t>(object_id) >= rows_.size()) return 0;
      // A negative id asks whether the table answers that event (for
      // assistive technology, which offers only the actions a program takes).
      if (event_id < 0 && event_id > -kEventLimit) {
        return rows_[static_cast<std::size_t>(object_id)][static_cast<std::size_t>(-event_id)] ? 1
                                                                                               : 0;
      }
      if (event_id <= 0 || event_id >= kEventLimit) return 0;
      const auto id = static_cast<std::size_t>(object_id);
      if (const Handler<State>* h = rows_[id][static_cast<std::size_t>(event_id)]) {
        (*h)(state_, *args, senders_[id]);
      }
    } catch (const std::exception& e) {
      report_failure(name_, e.what(), Where::current());
    } catch (...) {
      report_failure(name_, "unknown exception in a handler", Where::current());
    }
    return 0;
  }

 private:
  // The form whose events come now is another than the last one's. A form of
  // this program run from inside another of it (a handler's run_form) takes
  // over the one working storage; the outer form, whose events come again once
  // the inner one has closed, gets back its storage as it left it, handles,
  // grid and all, instead of starting again as a new form.
  void switch_to(ObjectTable* objects) {
    if constexpr (std::is_copy_assignable_v<State>) {
      const std::uint64_t serial = form_serial(objects);
      std::erase_if(suspended_,
                    [](const Suspended& s) { return !still_open(s.objects, s.serial); });
      for (auto it = suspended_.begin(); it != suspended_.end(); ++it) {
        if (it->serial != serial) continue;
        state_ = std::move(it->state);
        rows_ = std::move(it->rows);
        senders_ = std::move(it->senders);
        serial_ = serial;
        objects_ = objects;
        suspended_.erase(it);
        return;
      }
      if (still_open(objects_, serial_)) {
        suspended_.push_back({serial_, objects_, state_, std::move(rows_), std::move(senders_)});
      }
    }
    resolve(objects);
  }

  static bool still_open(const ObjectTable* objects, std::uint64_t serial) {
    return objects != nullptr && form_serial(objects) == serial && object_count(objects) > 0;
  }

  // The program's handles are bound first, so that rows naming them find
  // their object ids; a later row for the same pair replaces an earlier one.
  void resolve(ObjectTable* objects) {
    serial_ = form_serial(objects);
    objects_ = objects;
    const Form form(objects);
    state_.attach(form);
    const auto count = static_cast<std::size_t>(object_count(objects));
    rows_.assign(count, {});
    senders_.assign(count, Control{});
    std::vector<ObjectName> names;  // asked once, for the rows named by name
    for (const Handler<State>& h : table_) {
      const auto event = static_cast<std::size_t>(h.event());
      for (const Control& handle : h.object().handles()) {
        const std::int32_t id = handle.id();
        if (id < 0 || static_cast<std::size_t>(id) >= count) continue;  // unbound
        rows_[static_cast<std::size_t>(id)][event] = &h;
        senders_[static_cast<std::size_t>(id)] = handle;
      }
      if (h.object().handles().empty()) {
        if (names.empty()) {
          names.reserve(count);
          for (std::size_t id = 0; id < count; ++id) {
            names.push_back(object_name(objects, static_cast<std::int32_t>(id)));
          }
        }
        for (std::size_t id = 0; id < count; ++id) {
          const ObjectName& object = names[id];
          if (h.object().name() != object.name) continue;
          rows_[id][event] = &h;
          if (id != 0 && h.wants_control() && !senders_[id].bound()) {
            senders_[id] = object.index > 0 ? form.control(object.name, object.index)
                                            : form.control(object.name);
          }
        }
      }
    }
  }

  std::string_view name_;
  std::span<const Handler<State>> table_;
  State& state_;
  bool bound_ = false;
  std::uint64_t serial_ = 0;
  std::vector<std::array<const Handler<State>*, kEventLimit>> rows_;
  std::vector<Control> senders_;    // by object id: the control a handler may receive
  ObjectTable* objects_ = nullptr;  // of the form whose events came last

  using Rows = std::vector<std::array<const Handler<State>*, kEventLimit>>;
  struct Suspended {
    std::uint64_t serial;
    ObjectTable* objects;
    State state;
    Rows rows;
    std::vector<Control> senders;
  };
  std::vector<Suspended> suspended_;  // outer forms of this program, innermost last
};

}  // namespace platform

// Exports `function` under the exact program name (hyphens included), with C
// linkage, so that the runtime finds it by that name in the loaded library.
#if defined(_WIN32)
// Windows exports the hyphenated name through the module's .def file.
#define FORMRT_PROGRAM_SYMBOL(program_name)
#elif defined(__clang__)
// Clang takes the label as the symbol's name itself, quotes and all.
#define FORMRT_PROGRAM_SYMBOL(program_name) __asm__(program_name)
#else
#define FORMRT_PROGRAM_SYMBOL(program_name) __asm__("\"" program_name "\"")
#endif

#define FORMRT_PROGRAM_ENTRY(program_name, function, program)                                      \
  extern "C" FORMRT_MODULE_EXPORT int function(platform::ObjectTable*, std::int32_t, std::int32_t, \
                                               platform::EventArgs*)                               \
      FORMRT_PROGRAM_SYMBOL(program_name);                                                         \
  extern "C" int function(platform::ObjectTable* objects, std::int32_t object_id,                  \
                          std::int32_t event_id, platform::EventArgs* args) {                      \
    return (program).enter(objects, object_id, event_id, args);                                    \
  }
