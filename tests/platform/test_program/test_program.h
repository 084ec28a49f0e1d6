#pragma once

// T-PRUEBA, the runtime's test-only form program: its handlers record what
// reached them, and the tests steer it through shared items and a few globals
// the test reads back through the library's exported functions.

#include <cstdint>

#include "vismarc/formrt/export.h"

extern "C" {
// What the handlers saw, for the tests (exported by the test library).
struct PruebaLog {
  int form_open = 0;
  int form_activate = 0;
  int clicks = 0;
  int last_click_index = 0;
  int dbl_clicks = 0;
  int enters = 0;
  int leaves = 0;
  int last_hover_index = 0;
  int label_clicks = 0;
  // Clicks and double clicks of INFO1 and the Box-G group, in order: "C" and "D".
  char click_order[16] = {};
  int text_changes = 0;
  int scroll_changes = 0;
  int scroll_value_in_change = 0;
  int scroll_mouse_ups = 0;
  int check_clicks = 0;
  int timers = 0;
  int key_presses = 0;
  int last_key = 0;
  int key_downs = 0;
  int last_key_down = 0;
  int last_down_shift = 0;
  int mouse_downs = 0;
  int mouse_moves = 0;
  int mouse_ups = 0;
  int last_x = 0;
  int last_y = 0;
  int last_button = 0;
  // Set by SCROLL2's Change handler: the Value it read, and whether the write
  // that raised it had returned yet.
  int change_before_return = 0;
  // Source lines of the failing statements of the ERRORS action.
  int line_unknown_property = 0;
  int line_unknown_control = 0;
  int line_not_a_number = 0;
  int line_mismatch = 0;
  int caption_after_errors = 0;
  // KEYS: what the typed reads gave, and the lines of its failing writes.
  int key_number_read = 0;
  int key_value_read = 0;
  int key_flag_read = -1;
  int line_key_of_another_kind = 0;
  int line_key_not_a_number = 0;
  int line_key_bad_font = 0;
  int mismatch_shared = -1;  // whether the mismatched item got bound (0 or 1)
  // The stage a Box-Uno click handler has reached (0 before it runs), so that a
  // test watching a widget's events can tell which call sent them.
  int step = 0;
  int visible_after_hide = -1;  // PANEL1's Visible as the handler read it
  int visible_after_show = -1;
  // PROPS: rounds of alternating writes, and read-backs that gave another value.
  int prop_rounds = 0;
  int prop_mismatches = 0;
  // READ: Box-Uno as FormOpen read it, its caption (which the layout gives),
  // its AccessibleName (which it does not) and its face.
  char caption_at_open[16] = {};
  char name_at_open[16] = {};
  std::uint32_t face_at_open = 0;
  // DESCRIBE: the Describe events that reached the Box-G group.
  int describes = 0;
};
FORMRT_MODULE_EXPORT PruebaLog* prueba_log();
// Writes the Left of the form through the handle the program kept from the last
// form it saw, as a program may do long after that form closed.
FORMRT_MODULE_EXPORT void prueba_write_kept_form();
}
