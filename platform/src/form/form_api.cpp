// The calls of vismarc/formrt/form.h: properties and methods of controls and forms,
// looked up by a hash of the kind's property table and converted as documented.

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <limits>

#include "base/font_text.h"
#include "base/notify_accessibility.h"
#include "base/platform_offscreen.h"
#include "base/report.h"
#include "base/short_texts.h"
#include "base/test_hooks.h"
#include "controls/control_base.h"
#include "form/form_instance.h"
#include "window/form_window.h"

namespace platform {

namespace detail {
namespace {

// What a handle resolves to. The pointers borrow from the form and its layout, so a Target serves
// within one call and is not to be kept. The id indexes both objects() and the layout's objects,
// which must therefore keep the same order.
struct Target {
  FormInstance* form = nullptr;
  const FormObject* object = nullptr;
  const std::string* name = nullptr;
  std::size_t id = 0;
};

// The object a handle addresses, or nothing after reporting why not.
std::optional<Target> target(const ObjectTable* table, std::int32_t id, std::string_view what,
                             const Where& where) {
  // Two cases are told apart here: a handle that has no table at all, and one whose table is still
  // there but has lost its form because that has closed. The table must outlive the form for the
  // second to be noticed.
  if (table == nullptr) {
    report("call on a control handle bound to nothing (" + std::string(what) + ")", where);
    return std::nullopt;
  }
  FormInstance* form = table->form;
  if (form == nullptr) {
    report("call on a control of a form that has closed (" + std::string(what) + ")", where);
    return std::nullopt;
  }
  // Id 0 is the form itself, so calls on the form pass through the same check as calls on its
  // controls.
  if (id < 0 || static_cast<std::size_t>(id) >= form->objects().size()) {
    report("no object " + std::to_string(id) + " on form " + form->program(), where);
    return std::nullopt;
  }
  const auto at = static_cast<std::size_t>(id);
  return Target{form, &form->objects()[at], &form->layout().objects[at].full_name, at};
}

// The target of a method that acts on the window (a focus move, a repaint, an
// activation): what the window shows is brought up to date first.
std::optional<Target> acting_target(const ObjectTable* table, std::int32_t id,
                                    std::string_view what, const Where& where) {
  auto t = target(table, id, what, where);
  if (t) t->form->window_in_sync();
  return t;
}

// The common cases, a value of the property's own type (every caption and
// colour of a grid paint), go straight to the setter; a short text is one the
// session keeps (short_texts.h).
void write_own_type(ControlBase& control, const PropertyDef& def, const Input& in) {
  // def.write takes an address without a type, so each case must hand over exactly the C++ type
  // the property holds: QString, int, uint or bool. That in.type equals def.type is the caller's
  // duty; with a mismatch the setter would read the wrong kind of object.
  switch (in.type) {
    case ValueType::Text: {
      const QString text = short_texts().text(in.text);
      def.write(control, &text);
      return;
    }
    case ValueType::Number: {
      // A number beyond the range of int stops at its nearest end instead of wrapping: 3000000000
      // is written as 2147483647.
      const int number = static_cast<int>(std::clamp<std::int64_t>(
          in.number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
      def.write(control, &number);
      return;
    }
    case ValueType::Colour: {
      // Colours are not clamped as numbers are: the low 32 bits are kept, so a value carried as -1
      // arrives as 0xFFFFFFFF.
      const uint colour = static_cast<std::uint32_t>(in.number);
      def.write(control, &colour);
      return;
    }
    case ValueType::Flag: {
      const bool flag = in.flag;
      def.write(control, &flag);
      return;
    }
  }
}

// Every refusal (read-only, not convertible, bad font) comes before forgive and the setter, so a
// refused write is reported and leaves the property as it was.
void write_checked(const Target& t, const PropertyDef& def, const Input& in, const Where& where) {
  const std::string_view property = def.name;
  if (def.read_only) {
    report("property \"" + std::string(property) + "\" of " + *t.name + " cannot be written",
           where);
    return;
  }
  ControlBase& control = *t.object->control;
  // A font property is left out of the short way even when the input is text, since its text has
  // to be parsed before it may be written.
  if (in.type == def.type && !def.font) {
    CallScope call(where);
    t.form->forgive(t.id, def.slot);
    write_own_type(control, def, in);
    return;
  }
  Result<QVariant> value = to_property(in, def.type);
  if (!value) {
    report(value.why() + ": " + std::string(property) + " of " + *t.name + " is a " +
               type_name(def.type),
           where);
    return;
  }
  // A blank text, also one of spaces alone, passes without parsing where the property allows it;
  // elsewhere it has to parse like any other. Trimming serves this test only, and the setter
  // receives the text untrimmed.
  if (def.font && !(def.font_may_be_blank && value->toString().trimmed().isEmpty()) &&
      !parse_font(value->toString())) {
    report("bad font text \"" + value->toString().toStdString() + "\" for " +
               std::string(property) + " of " + *t.name,
           where);
    return;
  }
  // The same order as on the short way above: scope, forgive, setter. A step added to one of the
  // two belongs in the other as well.
  CallScope call(where);
  t.form->forgive(t.id, def.slot);
  def.write(control, value->constData());
}

// This pair of overloads lets the templates below take a plain name or a typed key and still put a
// name in their reports.
std::string_view name_of(std::string_view property) {
  return property;
}
std::string_view name_of(const PropertyRef& key) {
  return key.name;
}

// A null result has been reported already, so callers just return.
const PropertyDef* property_of(const Target& t, std::string_view property, const Where& where) {
  const PropertyDef* def = t.object->kind->find(property);
  if (def == nullptr) {
    report("unknown property \"" + std::string(property) + "\" of " + *t.name, where);
  }
  return def;
}

// A typed key: its slot on a control of its kind, its name on another.
const PropertyDef* property_of(const Target& t, const PropertyRef& key, const Where& where) {
  const PropertyDef* def = t.object->kind->find(key);
  if (def == nullptr) {
    report("unknown property \"" + std::string(key.name) + "\" of " + *t.name, where);
  }
  return def;
}

// `Name` is a property's name or its typed key.
template <class Name>
void write(const ObjectTable* table, std::int32_t id, const Name& property, const Input& in,
           const Where& where) {
  // The handle is resolved first, then the property, then the value is checked. Each stage reports
  // its own failure and ends the call, so the later ones can rely on what the earlier ones found.
  auto t = target(table, id, name_of(property), where);
  if (!t) return;
  const PropertyDef* def = property_of(*t, property, where);
  if (def == nullptr) return;
  write_checked(*t, *def, in, where);
}

// On success `out` receives the target, which callers need to name the control when the value does
// not convert. On failure it stays empty, so they must test the result before they use it.
template <class Name>
std::optional<std::pair<QVariant, const PropertyDef*>> read(const ObjectTable* table,
                                                            std::int32_t id, const Name& property,
                                                            const Where& where, Target& out) {
  auto t = target(table, id, name_of(property), where);
  if (!t) return std::nullopt;
  const PropertyDef* def = property_of(*t, property, where);
  if (def == nullptr) return std::nullopt;
  out = *t;
  // Settling comes before the read, so that the value returned is the one the property has
  // afterwards.
  t->form->settle(t->id, def->slot);
  return std::make_pair(def->read(*t->object->control), def);
}

// The members are type, text, number and flag in that order. Just the one that belongs to the type
// carries a value, and a colour travels in the number.
Input text_input(std::string_view v) {
  return {ValueType::Text, v, 0, false};
}
Input number_input(std::int64_t v) {
  return {ValueType::Number, {}, v, false};
}
Input colour_input(Colour v) {
  return {ValueType::Colour, {}, static_cast<std::int64_t>(v), false};
}
Input flag_input(bool v) {
  return {ValueType::Flag, {}, 0, v};
}

// What a read of each type gives (the neutral value after reporting).
template <class Name>
std::string read_as_text(const ObjectTable* table, std::int32_t id, const Name& property,
                         const Where& where) {
  Target t;
  auto v = read(table, id, property, where, t);
  if (!v) return {};
  return read_text(v->first, v->second->type);
}

// A property read as a whole number (a number or a colour); 0, after
// reporting, when it cannot be one.
template <class Name>
std::int64_t read_whole(const ObjectTable* table, std::int32_t id, const Name& property,
                        const char* as, const Where& where) {
  Target t;
  auto v = read(table, id, property, where, t);
  if (!v) return 0;
  // The conversion goes by the property's declared type, not by the key or method the caller used,
  // so a text property asked for as a number gets this far and is judged here.
  Result<std::int64_t> n = read_number(v->first, v->second->type);
  if (!n) {
    report(n.why() + ": " + std::string(name_of(property)) + " of " + *t.name + " read as " + as,
           where);
    return 0;
  }
  return *n;
}

template <class Name>
bool read_as_flag(const ObjectTable* table, std::int32_t id, const Name& property,
                  const Where& where) {
  Target t;
  auto v = read(table, id, property, where, t);
  if (!v) return false;
  Result<bool> flag = read_flag(v->first, v->second->type);
  if (!flag) {
    report(flag.why() + ": " + std::string(name_of(property)) + " of " + *t.name +
               " read as a Boolean",
           where);
    return false;
  }
  return *flag;
}

}  // namespace
}  // namespace detail

using namespace detail;

void Control::set_text(std::string_view property, std::string_view value, Where where) const {
  write(table_, id_, property, text_input(value), where);
}
void Control::set_number(std::string_view property, std::int64_t value, Where where) const {
  write(table_, id_, property, number_input(value), where);
}
void Control::set_colour(std::string_view property, Colour value, Where where) const {
  write(table_, id_, property, colour_input(value), where);
}
void Control::set_flag(std::string_view property, bool value, Where where) const {
  write(table_, id_, property, flag_input(value), where);
}

std::string Control::text(std::string_view property, Where where) const {
  return read_as_text(table_, id_, property, where);
}
std::int64_t Control::number(std::string_view property, Where where) const {
  return read_whole(table_, id_, property, "a number", where);
}
Colour Control::colour(std::string_view property, Where where) const {
  // A failed read comes back as colour 0, which the caller cannot tell from a property that holds
  // 0; the report is the one sign of it.
  return static_cast<Colour>(read_whole(table_, id_, property, "a colour", where));
}
bool Control::flag(std::string_view property, Where where) const {
  return read_as_flag(table_, id_, property, where);
}

void Control::set(TextKey key, std::string_view value, Where where) const {
  // The cast to the base key makes the typed overloads share one instantiation of the template,
  // where each key type would otherwise get its own.
  write(table_, id_, static_cast<const PropertyRef&>(key), text_input(value), where);
}
void Control::set(NumberKey key, std::int64_t value, Where where) const {
  write(table_, id_, static_cast<const PropertyRef&>(key), number_input(value), where);
}
void Control::set(ColourKey key, Colour value, Where where) const {
  write(table_, id_, static_cast<const PropertyRef&>(key), colour_input(value), where);
}
void Control::set(FlagKey key, bool value, Where where) const {
  write(table_, id_, static_cast<const PropertyRef&>(key), flag_input(value), where);
}

std::string Control::get(TextKey key, Where where) const {
  return read_as_text(table_, id_, static_cast<const PropertyRef&>(key), where);
}
std::int64_t Control::get(NumberKey key, Where where) const {
  return read_whole(table_, id_, static_cast<const PropertyRef&>(key), "a number", where);
}
Colour Control::get(ColourKey key, Where where) const {
  return static_cast<Colour>(
      read_whole(table_, id_, static_cast<const PropertyRef&>(key), "a colour", where));
}
bool Control::get(FlagKey key, Where where) const {
  return read_as_flag(table_, id_, static_cast<const PropertyRef&>(key), where);
}

void Control::set_text(const PropertyRef& key, std::string_view value, Where where) const {
  // A PropertyRef does not tie the value's type to the property's at compile time as the typed
  // keys of set do, so a mismatch shows at run time, when write_checked converts the value or
  // reports it.
  write(table_, id_, key, text_input(value), where);
}
void Control::set_number(const PropertyRef& key, std::int64_t value, Where where) const {
  write(table_, id_, key, number_input(value), where);
}
std::string Control::text(const PropertyRef& key, Where where) const {
  return read_as_text(table_, id_, key, where);
}
std::int64_t Control::number(const PropertyRef& key, Where where) const {
  return read_whole(table_, id_, key, "a number", where);
}

void Control::set_focus(Where where) const {
  auto t = acting_target(table_, id_, "SetFocus", where);
  if (t) t->object->control->view().take_focus();
}

Control Form::control(std::string_view name, Where where) const {
  // Object 0 is asked for just to learn that the form is still open; the control itself is found
  // by name below.
  auto t = target(table_, 0, "control lookup", where);
  if (!t) return {};
  const auto& ids = t->form->layout().ids;
  auto it = ids.find(name);
  if (it == ids.end()) {
    report("unknown control \"" + std::string(name) + "\" on form " + t->form->program(), where);
    return {};
  }
  // The handle keeps the table and an id, not a pointer to the control, so a use after the form
  // has closed is reported instead of reaching a dead object.
  return Control(table_, it->second);
}

Control Form::control(std::string_view group, int index, Where where) const {
  // Members of a control group are found under their full name: group "Command" with index 3 looks
  // up "Command(3)". The 6 reserved beyond the group's name cover the brackets and four digits; a
  // longer index still works.
  std::string name;
  name.reserve(group.size() + 6);
  name.append(group).append("(").append(std::to_string(index)).append(")");
  return control(std::string_view(name), where);
}

void Form::end_form(Where where) const {
  auto t = target(table_, 0, "EndForm", where);
  if (t) t->form->end();
}

void Form::end_form(int result, Where where) const {
  auto t = target(table_, 0, "EndForm", where);
  if (t) t->form->end(result);
}

void Form::refresh(Where where) const {
  auto t = acting_target(table_, 0, "Refresh", where);
  if (!t) return;
  // Paints now what has changed since the last frame; the rest of the window
  // is drawn already, so repainting all of it (every label's text laid out
  // again) would show the same pixels at several times the cost.
  if (t->form->shown()) {
    // Naming the window and the event type delivers its pending repaint alone. Other posted events
    // stay queued, so a handler that calls this does not run a whole turn of the event loop.
    QCoreApplication::sendPostedEvents(t->form->window(), QEvent::UpdateRequest);
  }
}

void Form::activate_window(Where where) const {
  auto t = acting_target(table_, 0, "ActivateWindow", where);
  if (!t) return;
  FormWindow* w = t->form->window();
  // Offscreen the stacking order is left as it is, but the window is still activated.
  if (!offscreen()) w->raise();
  w->activateWindow();
}

void Form::accessible_texts_changed(Where where) const {
  auto t = target(table_, 0, "AccessibleTextsChanged", where);
  // Without a listener the walk over all objects is skipped, as nobody would hear the new
  // descriptions.
  if (!t || !detail::listened_to(t->form->window())) return;
  for (const detail::FormObject& o : t->form->objects()) o.control->describe_again();
}

// This query and those below it answer a null table or a closed form with a neutral value and
// report nothing, unlike the calls made through a handle.
std::int32_t object_count(const ObjectTable* table) noexcept {
  if (table == nullptr || table->form == nullptr) return 0;
  return static_cast<std::int32_t>(table->form->layout().objects.size());
}

ObjectName object_name(const ObjectTable* table, std::int32_t id) noexcept {
  if (table == nullptr || table->form == nullptr) return {{}, 0};
  const auto& objects = table->form->layout().objects;
  if (id < 0 || static_cast<std::size_t>(id) >= objects.size()) return {{}, 0};
  // The form goes by the fixed name kFormObject, whatever its layout entry says.
  if (id == 0) return {kFormObject, 0};
  const LayoutObject& o = objects[static_cast<std::size_t>(id)];
  return {o.name, o.index};
}

std::string_view program_name(const ObjectTable* table) noexcept {
  if (table == nullptr || table->form == nullptr) return {};
  return table->form->program();
}

std::uint64_t form_serial(const ObjectTable* table) noexcept {
  // The serial lies in the table, so it can still be read after the form has closed; 0 stands for
  // no table.
  return table == nullptr ? 0 : table->serial;
}

// --- Test hooks.

namespace detail {

namespace {
FormInstance* form_of(const QWidget* window) {
  for (FormInstance* f : open_forms()) {
    if (f->window() == window) return f;
  }
  return nullptr;
}
}  // namespace

bool form_open(const QWidget* window) {
  FormInstance* f = form_of(window);
  // A form that has ended can still be in the list of open forms, so being found there is not
  // enough.
  return f != nullptr && !f->ended();
}

void end_form_of(QWidget* window) {
  if (FormInstance* f = form_of(window)) f->end();
}

std::string program_of(const QWidget* window) {
  FormInstance* f = form_of(window);
  return f != nullptr ? f->program() : std::string();
}

bool raise_event(QWidget* window, std::string_view control, Event event, EventArgs& args) {
  FormInstance* f = form_of(window);
  if (f == nullptr) return false;
  std::int32_t id = 0;
  // An empty name and kFormObject both mean the form itself, id 0. An unknown window or control
  // gives false without a report; true says that the event was dispatched, not that a handler took
  // it.
  if (!control.empty() && control != kFormObject) {
    auto it = f->layout().ids.find(control);
    if (it == f->layout().ids.end()) return false;
    id = it->second;
  }
  f->dispatch(id, event, args);
  return true;
}

}  // namespace detail
}  // namespace platform
