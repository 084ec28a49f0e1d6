#pragma once

// The properties of every kind of control, declared once, and the typed keys
// that programs name them by.
//
// Each kind's table is a macro of rows:
//
//   X(Key, ident, name, Type, init, write)
//
// Key: the property as the layouts spell it, which is also the name a program
// passes to the string API and the Qt property tools read; ident: the C++ name
// of its typed key (platform::box::caption); name: the runtime's own name for
// its field and accessors; Type: Text, Number, Colour or Flag; init: its
// default (a text as a narrow literal, "" for none); write: what the runtime
// does on a write. Only Key, ident and Type mean anything outside the runtime.
//
// A typed key carries the exact string, the value type and the property's
// place in its kind's table, so a write through it needs no search by name,
// and a misspelt key does not compile:
//
//   box.set(platform::box::caption, "12");
//   box.set(platform::box::frontcolor, 0xE5D7CA);
//   panel.set(platform::panel::visible, false);
//   const std::int64_t month = bar.get(platform::scroll_bar::value);
//
// The properties every object has (Left, Top, ..., AccessibleDescription) have
// a key in each kind's namespace and in platform::control, and any of them
// addresses the property on a control of any kind. A kind's own key used on a control of another
// kind is looked up by its name there, as the string API does: "Caption" of a Box is then an
// unknown property, reported as such.

#include <cstdint>
#include <string_view>

// The properties every object of a form has, the form itself included. Left and
// Top are the form's place on the screen or a control's in its form (or
// panel); Width and Height its size, in form units. What assistive technology
// reads, when the program names it: AccessibleName wins over the caption,
// AccessibleDescription over ToolTipText.
#define FORMRT_OBJECT_PROPERTIES(X)                                                  \
  X(Left, left, layout_left, Number, 0, place_at)                                    \
  X(Top, top, layout_top, Number, 0, place_at)                                       \
  X(Width, width, layout_width, Number, 0, size_to)                                  \
  X(Height, height, layout_height, Number, 0, size_to)                               \
  X(Visible, visible, visible, Flag, true, show_visible)                             \
  X(ToolTipText, tool_tip_text, tool_tip_text, Text, "", show_tool_tip_text)         \
  X(Enabled, enabled, enabled, Flag, true, enable)                                   \
  X(TabIndex, tab_index, tab_index, Number, 0, keep)                                 \
  X(AccessibleName, accessible_name, accessible_name, Text, "", tell_name)           \
  X(AccessibleDescription, accessible_description, accessible_description, Text, "", \
    tell_description)

// The form's own (object 0).
#define FORMRT_FORM_PROPERTIES(X)                                       \
  X(Caption, caption, caption, Text, "", show_caption)                  \
  X(BackColor, back_color, back_color, Colour, 0x8000000Fu, paint_back) \
  X(WindowFrame, window_frame, window_frame, Number, 1, frame)          \
  X(MousePointer, mouse_pointer, mouse_pointer, Number, 0, point)       \
  X(PointerName, pointer_name, pointer_name, Text, "", name_pointer)    \
  X(KeyPreview, key_preview, key_preview, Flag, false, keep)            \
  X(FocusMark, focus_mark, focus_mark, Flag, false, mark_focus)

// The text look that labels and text boxes share: a font text, two colours
// (each kind's defaults) and the horizontal alignment (0 left, 1 right, 2 centre).
#define FORMRT_TEXT_LOOK_PROPERTIES(X, fore, back)                     \
  X(Font, font, font_text, Text, "", take_font)                        \
  X(ForeColor, fore_color, fore_color, Colour, fore, paint_fore_color) \
  X(BackColor, back_color, back_color, Colour, back, paint_back_color) \
  X(Alignment, alignment, alignment_code, Number, 0, align_text)

// Label: the window's text on the button face.
#define FORMRT_LABEL_PROPERTIES(X)                     \
  X(Caption, caption, caption, Text, "", show_caption) \
  FORMRT_TEXT_LOOK_PROPERTIES(X, 0x80000012u, 0x8000000Fu)

// Text box: window text on the window's background.
#define FORMRT_TEXT_BOX_PROPERTIES(X)                                  \
  X(Text, text, held_text, Text, "", show_text)                        \
  X(MaxLength, max_length, max_length_code, Number, 0, limit_length)   \
  X(Format, format, format, Text, "", reformat)                        \
  X(DisplayFormat, display_format, display_format, Text, "", reformat) \
  FORMRT_TEXT_LOOK_PROPERTIES(X, 0x80000008u, 0x80000005u)

// Scroll bar. Orientation 1 is vertical.
#define FORMRT_SCROLL_BAR_PROPERTIES(X)                                  \
  X(Min, min, min_value, Number, 0, set_bound)                           \
  X(Max, max, max_value, Number, 32767, set_bound)                       \
  X(SmallChange, small_change, small_change, Number, 1, set_single_step) \
  X(LargeChange, large_change, large_change, Number, 1, set_page_step)   \
  X(Value, value, held_value, Number, 0, hold_value)                     \
  X(Orientation, orientation, orientation_code, Number, 0, orient)

#define FORMRT_CHECK_BOX_PROPERTIES(X)                 \
  X(Caption, caption, caption, Text, "", show_caption) \
  X(Font, font, font_text, Text, "", take_font)        \
  X(Value, value, check_value, Number, 0, check)

#define FORMRT_TIMER_PROPERTIES(X) X(Interval, interval, interval_ms, Number, 0, restart_with)

#define FORMRT_PANEL_PROPERTIES(X)                                   \
  X(BorderStyle, border_style, border_style, Number, 0, draw_border) \
  X(BackColor, back_color, back_color, Colour, 0x8000000Fu, paint_back)

// The Box. What a write does is `relook` (the plate is drawn anew), `relayout`
// (the caption is laid out anew), `recolour` (the caption is drawn anew in its
// colour), `keep` (stored, not drawn), or the font texts' own check. Stored but not drawn: captionbordercolor, mousepointer (the
// host sets the cursor), calloutalign, calloutwidth, calloutlen, picturearr.
// The gradient colours' default, 0xFFFFFFFF, is unset; both must be set for a
// gradient. shadowcoloropacity is 1 to 100 percent; 0 or less gives the
// default, subtle shadow, and reads as written. The alignments are 0 left (top),
// 1 centre, 2 right (bottom).
#define FORMRT_BOX_PROPERTIES(X)                                                                  \
  X(caption, caption, caption, Text, "", recaption)                                               \
  X(font, font, font_text, Text, "Segoe UI, 9", take_caption_font)                                \
  X(iconfont, iconfont, iconfont, Text, "Segoe MDL2 Assets, 9", take_icon_font)                   \
  X(picturearr, picturearr, picturearr, Text, "", keep)                                           \
  X(frontcolor, frontcolor, frontcolor, Colour, 0xFFFFFFu, relook)                                \
  X(backcolor, backcolor, backcolor, Colour, 0xFFFFFFu, relook)                                   \
  X(forecolor, forecolor, forecolor, Colour, 0x000000u, recolour)                                 \
  X(bordercolor, bordercolor, bordercolor, Colour, 0x808080u, relook)                             \
  X(iconforecolor, iconforecolor, iconforecolor, Colour, 0x000000u, relook)                       \
  X(captionbordercolor, captionbordercolor, captionbordercolor, Colour, 0x000000u, keep)          \
  X(gradientcolor1, gradientcolor1, gradientcolor1, Colour, 0xFFFFFFFFu, relook)                  \
  X(gradientcolor2, gradientcolor2, gradientcolor2, Colour, 0xFFFFFFFFu, relook)                  \
  X(borderwidth, borderwidth, borderwidth, Number, 1, relook)                                     \
  X(bordercornerlefttop, bordercornerlefttop, bordercornerlefttop, Number, 0, relook)             \
  X(bordercornerrighttop, bordercornerrighttop, bordercornerrighttop, Number, 0, relook)          \
  X(bordercornerbottomright, bordercornerbottomright, bordercornerbottomright, Number, 0, relook) \
  X(bordercornerbottomleft, bordercornerbottomleft, bordercornerbottomleft, Number, 0, relook)    \
  X(iconcharcode, iconcharcode, iconcharcode, Number, 0, relook)                                  \
  X(iconalignmenth, iconalignmenth, iconalignmenth, Number, 1, relook)                            \
  X(iconalignmentv, iconalignmentv, iconalignmentv, Number, 1, relook)                            \
  X(iconpaddingx, iconpaddingx, iconpaddingx, Number, 0, relook)                                  \
  X(captionalignmenth, captionalignmenth, captionalignmenth, Number, 1, relook)                   \
  X(captionalignmentv, captionalignmentv, captionalignmentv, Number, 1, relook)                   \
  X(shadowcoloropacity, shadowcoloropacity, shadowcoloropacity, Number, 0, relook)                \
  X(mousepointer, mousepointer, mousepointer, Number, 0, keep)                                    \
  X(calloutalign, calloutalign, calloutalign, Number, 0, keep)                                    \
  X(calloutwidth, calloutwidth, calloutwidth, Number, 0, keep)                                    \
  X(calloutlen, calloutlen, calloutlen, Number, 0, keep)                                          \
  X(border, border, border, Flag, false, relook)                                                  \
  X(backshadow, backshadow, backshadow, Flag, false, relook)

// What a Box of a form has beside its face: TabStop makes it a stop of Tab and
// Shift+Tab, where Space and Return click it. For assistive technology alone,
// nothing drawn: AccessibleSelected reads it as selected (and announces the
// change); AccessibleHeader reads it as a row header, which offers no action;
// AccessiblePick offers one more action, "Elegir", that raises its DblClick,
// for a box whose double click picks it and ends the dialog; AccessibleTitleOf
// names the control whose content it titles (a month's title over its grid),
// which then reads as labelled and controlled by the box.
#define FORMRT_BOX_CELL_PROPERTIES(X)                                                         \
  X(TabStop, tab_stop, tab_stop, Flag, false, keep_flag)                                      \
  X(AccessibleSelected, accessible_selected, accessible_selected, Flag, false, tell_selected) \
  X(AccessibleHeader, accessible_header, accessible_header, Flag, false, keep_flag)           \
  X(AccessiblePick, accessible_pick, accessible_pick, Flag, false, keep_flag)                 \
  X(AccessibleTitleOf, accessible_title_of, accessible_title_of, Text, "", keep_text)
#define FORMRT_BOX_OWN_PROPERTIES(X) FORMRT_BOX_PROPERTIES(X) FORMRT_BOX_CELL_PROPERTIES(X)

// Every row of a kind, in the order of its slots: the object's rows first, so
// that they have the same slot in every kind.
#define FORMRT_FORM_ROWS(X) FORMRT_OBJECT_PROPERTIES(X) FORMRT_FORM_PROPERTIES(X)
#define FORMRT_LABEL_ROWS(X) FORMRT_OBJECT_PROPERTIES(X) FORMRT_LABEL_PROPERTIES(X)
#define FORMRT_TEXT_BOX_ROWS(X) FORMRT_OBJECT_PROPERTIES(X) FORMRT_TEXT_BOX_PROPERTIES(X)
#define FORMRT_SCROLL_BAR_ROWS(X) FORMRT_OBJECT_PROPERTIES(X) FORMRT_SCROLL_BAR_PROPERTIES(X)
#define FORMRT_CHECK_BOX_ROWS(X) FORMRT_OBJECT_PROPERTIES(X) FORMRT_CHECK_BOX_PROPERTIES(X)
#define FORMRT_TIMER_ROWS(X) FORMRT_OBJECT_PROPERTIES(X) FORMRT_TIMER_PROPERTIES(X)
#define FORMRT_PANEL_ROWS(X) FORMRT_OBJECT_PROPERTIES(X) FORMRT_PANEL_PROPERTIES(X)
#define FORMRT_BOX_ROWS(X) FORMRT_OBJECT_PROPERTIES(X) FORMRT_BOX_OWN_PROPERTIES(X)

namespace platform {

enum class PropertyType : std::uint8_t { Text, Number, Colour, Flag };

// The kinds of the layouts; Any for a property every kind has.
enum class KindCode : std::uint8_t {
  Any,
  Form,
  Label,
  TextBox,
  ScrollBar,
  CheckBox,
  Timer,
  Panel,
  Box,
};

// A property of a kind: its layout name and its slot in that kind's table.
struct PropertyRef {
  std::string_view name;
  KindCode kind;
  std::uint16_t slot;
};

// A property whose value type is T; made by the tables below only.
template <PropertyType T>
struct PropertyKey : PropertyRef {
  constexpr PropertyKey(std::string_view key, KindCode of, std::uint16_t at) noexcept
      : PropertyRef{key, of, at} {}
};

using TextKey = PropertyKey<PropertyType::Text>;
using NumberKey = PropertyKey<PropertyType::Number>;
using ColourKey = PropertyKey<PropertyType::Colour>;
using FlagKey = PropertyKey<PropertyType::Flag>;

}  // namespace platform

#define FORMRT_SLOT(Key, ident, name, Type, init, write) ident,
#define FORMRT_ANY_KEY(Key, ident, name, Type, init, write)                       \
  inline constexpr ::platform::PropertyKey<::platform::PropertyType::Type> ident{ \
      #Key, ::platform::KindCode::Any, slot::ident};
#define FORMRT_KIND_KEY(Key, ident, name, Type, init, write)                                  \
  inline constexpr ::platform::PropertyKey<::platform::PropertyType::Type> ident{#Key, kKind, \
                                                                                 slot::ident};

// namespace platform::<ns>: slot::<ident> for every row, and a key for each.
#define FORMRT_KEYS(ns, code, ROWS, OWN)                                    \
  namespace platform::ns {                                                  \
  namespace slot {                                                          \
  enum : std::uint16_t { ROWS(FORMRT_SLOT) count };                         \
  }                                                                         \
  inline constexpr ::platform::KindCode kKind = ::platform::KindCode::code; \
  FORMRT_OBJECT_PROPERTIES(FORMRT_ANY_KEY)                                  \
  OWN(FORMRT_KIND_KEY)                                                      \
  }

// platform::control: the properties every object has, for code that serves
// controls of any kind.
namespace platform::control {
namespace slot {
enum : std::uint16_t { FORMRT_OBJECT_PROPERTIES(FORMRT_SLOT) count };
}
FORMRT_OBJECT_PROPERTIES(FORMRT_ANY_KEY)
}  // namespace platform::control

FORMRT_KEYS(form, Form, FORMRT_FORM_ROWS, FORMRT_FORM_PROPERTIES)
FORMRT_KEYS(label, Label, FORMRT_LABEL_ROWS, FORMRT_LABEL_PROPERTIES)
FORMRT_KEYS(text_box, TextBox, FORMRT_TEXT_BOX_ROWS, FORMRT_TEXT_BOX_PROPERTIES)
FORMRT_KEYS(scroll_bar, ScrollBar, FORMRT_SCROLL_BAR_ROWS, FORMRT_SCROLL_BAR_PROPERTIES)
FORMRT_KEYS(check_box, CheckBox, FORMRT_CHECK_BOX_ROWS, FORMRT_CHECK_BOX_PROPERTIES)
FORMRT_KEYS(timer, Timer, FORMRT_TIMER_ROWS, FORMRT_TIMER_PROPERTIES)
FORMRT_KEYS(panel, Panel, FORMRT_PANEL_ROWS, FORMRT_PANEL_PROPERTIES)
FORMRT_KEYS(box, Box, FORMRT_BOX_ROWS, FORMRT_BOX_OWN_PROPERTIES)

#undef FORMRT_KEYS
#undef FORMRT_KIND_KEY
#undef FORMRT_ANY_KEY
#undef FORMRT_SLOT
