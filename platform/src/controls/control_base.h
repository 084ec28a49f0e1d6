#pragma once

// What every object of a form shares, the form itself included: its place and
// size (form units), Visible, ToolTipText, Enabled, TabIndex, and the way its
// events reach the program. A control also has the panel it lies on (Parent),
// is placed by the form's scale, and may have a text look (Font, ForeColor,
// BackColor, Alignment).
//
// Each object class derives from its Qt widget and from ControlBase and
// declares these as Qt properties of the same names (FORM_CONTROL_PROPERTIES,
// or FORMRT_OBJECT_PROPERTIES for the form), so that tools and tests read every
// runtime property from the widget.

#include <QAccessible>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "base/internal_api.h"
#include "base/property_table.h"
#include "controls/control_view.h"
#include "vismarc/formrt/form.h"

// For each control class to declare after its Q_OBJECT (moc expands it there):
// the object's properties and Parent, which only the layout sets.
#define FORM_CONTROL_PROPERTIES              \
  FORMRT_OBJECT_PROPERTIES(FORM_QT_PROPERTY) \
  Q_PROPERTY(QString Parent READ parent_name)

namespace platform::detail {

class KerningPairs;

class BoxCells;
class ControlContext;
struct Kind;

// The shift argument of events: 1 shift, 2 control, 4 alt.
std::int16_t shift_code(Qt::KeyboardModifiers modifiers) noexcept;

// The mouse arguments of an event: the button that changed (or, for a move,
// the buttons held), shift, and the position `at`, in form units.
EventArgs mouse_event_args(Qt::MouseButton button, Qt::MouseButtons buttons,
                           Qt::KeyboardModifiers modifiers, QPointF at);

// How a kind with a text look (FORMRT_TEXT_LOOK_PROPERTIES) shows it.
struct TextLook {
  QPalette::ColorRole fore_role;
  QPalette::ColorRole back_role;
  bool fills_back;         // a BackColor written paints the background
  Qt::Alignment vertical;  // how the text sits in its height
  void (*set_alignment)(QWidget* widget, Qt::Alignment alignment);
};

// A control is its property table and its events (this class and the kind's
// own table), shown through a view. Its object is the QObject that tools and
// tests inspect: named as the control, a child of its form's window, its
// properties readable as Qt properties.
class FORMRT_INTERNAL ControlBase {
 public:
  // A control shown by a widget of its own, which is also its object.
  explicit ControlBase(QWidget* self, const TextLook* look = nullptr)
      : object_(self), own_view_(self), view_(&own_view_), look_(look) {}
  // A control shown through another view (drawn by a widget not its own).
  ControlBase(QObject* object, ControlView& view)
      : object_(object), own_view_(nullptr), view_(&view) {}
  virtual ~ControlBase() = default;
  ControlBase(const ControlBase&) = delete;
  ControlBase& operator=(const ControlBase&) = delete;

  QObject* object() const noexcept { return object_; }
  ControlView& view() const noexcept { return *view_; }
  // Its widget; nullptr for a control drawn by another.
  QWidget* widget() const noexcept { return view_->widget(); }
  void bind(ControlContext* form, std::int32_t id) noexcept {
    form_ = form;
    id_ = id;
  }
  ControlContext* form() const noexcept { return form_; }

  FORMRT_OBJECT_PROPERTIES(FORM_ACCESSORS)

  // What may hold another value than when its form's build ended
  // (as_built()): the rows written with another value through their
  // definition (a bit per slot, changed_rows()), or, after a write from
  // elsewhere or the user's edit, any field (fields_changed()).
  bool fields_changed() const noexcept { return fields_changed_; }
  std::uint64_t changed_rows() const noexcept { return changed_rows_; }
  void as_built() noexcept {
    fields_changed_ = false;
    changed_rows_ = 0;
  }
  void field_changed() noexcept {
    if (writing_slot_ >= 0 && writing_slot_ < 64) {
      changed_rows_ |= std::uint64_t{1} << writing_slot_;
    } else {
      fields_changed_ = true;
    }
  }
  void field_changed_by_user() noexcept { fields_changed_ = true; }
  // Marks the writes of the row in `slot` while alive (PropertyDef::write).
  class RowWrite {
   public:
    RowWrite(ControlBase& control, int slot) noexcept
        : control_(control), outer_(control.writing_slot_) {
      control.writing_slot_ = slot;
    }
    ~RowWrite() { control_.writing_slot_ = outer_; }
    RowWrite(const RowWrite&) = delete;
    RowWrite& operator=(const RowWrite&) = delete;

   private:
    ControlBase& control_;
    int outer_;
  };

  QString parent_name() const { return parent_name_; }
  void set_parent_name(const QString& v) { parent_name_ = v; }

  // Gives the widget the Visible last written, when its form held it back.
  void apply_visible();
  bool visibility_pending() const noexcept { return visibility_pending_; }
  void set_visibility_pending() noexcept { visibility_pending_ = true; }

  // Ends the build: from now on every change of place or font applies at once.
  virtual void end_build();
  // Puts the control back as its kind built it, building again, for its form
  // to write its layout once more (a form kept for the next open of its
  // program): every property of `kind`'s table at its default, through its
  // row, but those its layout writes again (`given`, a bit per slot); the
  // widget's colours as a new one's when a handler wrote any; and what no
  // property holds (a press, an edit's undo history) as in a new control.
  // A row its kind lets wait (kind_defers) is not written but returned, a bit
  // per slot: its form writes it once its program has had its say.
  // Only the rows of `examined` (a bit per slot) may differ from their
  // default: the rest are left as they are.
  std::uint64_t reset(const Kind& kind, std::uint64_t given, std::uint64_t examined = ~0ull);
  // Whether the row in `slot` may hold its last open's value until its
  // form's FormOpen has run: what it does on a write stays in the control (no
  // event, no place, no focus), so a program that writes it there anyway
  // makes the one write, and nothing reads it there but the program.
  virtual bool kind_defers(int) const { return false; }
  // Whether, since its last reset(), what it shows of the row in `slot`
  // follows its field, so that the row, holding the layout's value already,
  // needs no write again: not where the reset put the widget's colours back,
  // nor where its kind's reset changes what the field does not say (a text
  // box's text).
  bool shows_field(int slot) const { return shows_its_fields_ && kind_reset_keeps_shown(slot); }
  // The slots of shows_field() as a mask (slots 0 to 63).
  std::uint64_t shown_fields() const {
    if (!shows_its_fields_) return 0;
    if (!keeps_shown_known_) {
      for (int slot = 0; slot < 64; ++slot) {
        if (kind_reset_keeps_shown(slot)) keeps_shown_ |= std::uint64_t{1} << slot;
      }
      keeps_shown_known_ = true;
    }
    return keeps_shown_;
  }
  // Places the widget from its form units, the form's scale and content origin.
  virtual void update_geometry();
  // Follows a new scale of the form: place, size and font.
  virtual void apply_scale();

  // What assistive technology reads and does (accessibility.cpp): the caption
  // shown, none by default; and the action of a pointer gesture on it, raised
  // through the same dispatch as real input.
  virtual QString caption_text() const { return {}; }
  // The text its widget lays out in its font, for the kinds that draw it in
  // the plain path's font when that lays it out alike (lays_out_unkerned);
  // nothing for the rest, which keep the font as it is.
  virtual std::optional<QString> laid_out_text() const { return std::nullopt; }
  // Whether it draws `text` itself, kerned, in the plain path's font (a
  // label); a kind that does keeps what it needs to paint it. Asked at every
  // new text or font; `lays_out_alike` tells a text the plain path lays out
  // as the shaper does, which needs nothing of its own.
  virtual bool draws_kerned(const QFont&, const QString&, const KerningPairs*,
                            bool /*lays_out_alike*/) {
    return false;
  }
  virtual void act(Event event) { raise_event(event); }
  // What it is to assistive technology; the timer, which never shows, is
  // nothing.
  virtual QAccessible::Role accessible_role() const { return QAccessible::NoRole; }
  // The value it shows (a text box's text, a scroll bar's position), if any.
  virtual QString accessible_value() const { return {}; }
  // What its role adds to the state Qt reads from its widget.
  virtual void add_accessible_state(QAccessible::State&) const {}
  // Asks the program for its accessible texts (its Describe handler, where it
  // has one), just before assistive technology reads them: what the handler
  // writes tells no one, since it is read now.
  void describe();
  // Describes it again after the program's data moved, and tells assistive
  // technology of each text or selected state that changed.
  void describe_again();
  // Whether it reads as selected (a Box's AccessibleSelected).
  virtual bool reads_selected() const { return false; }
  // The name of the control whose content it titles (a Box's
  // AccessibleTitleOf), empty for none.
  virtual QString titles() const { return {}; }
  // Whether it offers "Elegir", its double click as an action of its own.
  virtual bool offers_pick() const { return false; }
  // Whether its one action toggles it (a check box) rather than pressing it.
  virtual bool toggles() const { return false; }
  // The range of its value, for the controls that have one (a scroll bar);
  // a value written is clamped into it, as the user's own gestures are.
  struct ValueRange {
    int value, minimum, maximum, step;
  };
  virtual std::optional<ValueRange> accessible_range() const { return std::nullopt; }
  virtual void set_accessible_value(int) {}
  // Whether, shown, it hides from sight what lies beneath it (a panel).
  virtual bool covers() const { return false; }
  // The boxes it draws on its canvas, for a container of boxes (a panel, the
  // form's window); nullptr for the others.
  virtual BoxCells* box_cells() noexcept { return nullptr; }
  // A child widget of this container moved or resized: a box built after it
  // may lie over it now, or no longer.
  virtual void child_placed() {}
  // A control without a widget of its own that Tab may stop at now (a Box
  // whose TabStop is set, shown and enabled); widgets are Qt's to say.
  virtual bool tab_stop_now() const { return false; }
  // Takes the focus as Tab or Shift+Tab gives it.
  virtual void take_tab_focus(Qt::FocusReason reason);
  // Whether its form marks the box with the keyboard focus.
  bool form_marks_focus() const;
  // Whether the form's program answers `event` of this object.
  bool handled(Event event) const;
  // Whether it lies wholly outside its form's window, where no one sees it.
  bool outside_window() const;

 protected:
  qreal scale() const noexcept;
  bool building() const noexcept { return building_; }
  // Raises `event` of this object to its form's program (nothing while
  // building); gives back the arguments as the handler left them.
  EventArgs raise_event(Event event, EventArgs args = {}) const;
  // Mouse arguments of an event, the position relative to this control.
  EventArgs mouse_args(Qt::MouseButton button, Qt::MouseButtons buttons,
                       Qt::KeyboardModifiers modifiers, QPointF local) const;

  // The kind's share of reset(), for what its widget keeps besides its
  // properties: before they go back to their defaults, and after.
  virtual void release_kind() {}
  virtual void reset_kind() {}
  // Whether reset_kind() leaves what the row in `slot` shows as its field says.
  virtual bool kind_reset_keeps_shown(int) const { return false; }

  // What a write of each common property does; the form and the timer differ.
  template <typename T>
  void keep(T& field, const T& value) {
    field = value;
  }
  virtual void place_at(int& field, const int& value);
  virtual void size_to(int& field, const int& value);
  virtual void show_visible(bool& field, const bool& value);
  virtual void enable(bool& field, const bool& value);
  void show_tool_tip_text(QString& field, const QString& value);
  // Writes of the accessible texts (and a Box's selected state) inside a
  // Describe tell no one.
  bool describing() const noexcept { return describing_; }
  void tell_name(QString& field, const QString& value);
  void tell_description(QString& field, const QString& value);

  // The text look's writes (FORMRT_TEXT_LOOK_PROPERTIES), and the font of the kinds
  // with a Font property.
  void take_font(QString& field, const QString& text);
  void paint_fore_color(std::uint32_t& field, const std::uint32_t& colour);
  void paint_back_color(std::uint32_t& field, const std::uint32_t& colour);
  void align_text(int& field, const int& alignment);
  void apply_font();
  // Its kind calls this when laid_out_text() changed: the font follows.
  void laid_out_text_changed();
  // And this when what draws_kerned() answers may have changed with the same
  // font and text (a label enabled or disabled).
  void ask_font_again() {
    font_applied_ = false;
    laid_out_text_changed();
  }
  // Its font at the form's scale.
  QFont scaled_font() const;
  bool takes_plain_font(const QFont& font, const QString& text);
  // Sets one colour of the view's look from a 0x00BBGGRR value.
  void set_palette_colour(QPalette::ColorRole role, std::uint32_t colour, bool fill = false);

  FORMRT_OBJECT_PROPERTIES(FORM_FIELD)

 private:
  QObject* object_;
  WidgetView own_view_;
  ControlView* view_;
  const TextLook* look_ = nullptr;
  ControlContext* form_ = nullptr;
  std::int32_t id_ = -1;
  bool visibility_pending_ = false;
  bool building_ = true;
  bool describing_ = false;
  bool look_written_ = false;      // a colour or font written since the build
  bool shows_its_fields_ = false;  // no colour put back by the last reset
  bool fields_changed_ = true;
  std::uint64_t changed_rows_ = 0;
  int writing_slot_ = -1;  // the row being written through its definition
  // kind_reset_keeps_shown of every slot, asked once.
  mutable std::uint64_t keeps_shown_ = 0;
  mutable bool keeps_shown_known_ = false;
  QString parent_name_;
  QFont font_;
  bool has_font_ = false;
  // What the widget's font was last made of, and whether it is the plain
  // path's: a kept control built again at the same scale with the same text
  // has it already, and a new text asks again only whether it lays out alike.
  bool font_applied_ = false;
  bool unshaped_ = false;
  QFont applied_font_;
  std::optional<QString> applied_text_;
};

}  // namespace platform::detail
