/* The C interface's header as one C standard sees it, compiled strictly once
 * for each (C_STANDARD_NAME says which): the layout it gives the options
 * structs, for the tests to compare with C++'s, and defaults prepared by C. */
#include <stddef.h>
#include <vismarc/vismarc.h>

#define JOIN2(a, b) a##b
#define JOIN(a, b) JOIN2(a, b)

/* Sizes and offsets in the order of client_test::CLayout. */
const size_t JOIN(C_STANDARD_NAME, _layout)[9] = {sizeof(vismarc_window),
                                                  sizeof(vismarc_calendar_options),
                                                  offsetof(vismarc_calendar_options, year),
                                                  offsetof(vismarc_calendar_options, owner_window),
                                                  offsetof(vismarc_calendar_options, keyboard),
                                                  sizeof(vismarc_month_options),
                                                  offsetof(vismarc_month_options, year),
                                                  offsetof(vismarc_month_options, owner_window),
                                                  offsetof(vismarc_month_options, keyboard)};

/* 1 when both defaults functions, called from C on C's structs, leave what
 * the header promises. */
int JOIN(C_STANDARD_NAME, _defaults_ok)(void) {
  vismarc_calendar_options c;
  vismarc_month_options m;
  if (vismarc_calendar_defaults(&c, sizeof c) != 0) return 0;
  if (vismarc_month_defaults(&m, sizeof m) != 0) return 0;
  return c.struct_size == sizeof c && c.year == 0 && c.week_column == 1 && c.today_button == 1 &&
         c.clock == 0 && c.date_line == 0 && c.owner_window == 0 && c.keyboard == 1 &&
         c.reserved == 0 && m.struct_size == sizeof m && m.year == 0 && m.width == 0 &&
         m.owner_window == 0 && m.keyboard == 1 && m.reserved == 0;
}
