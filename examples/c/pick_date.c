/* Vismarc from C: the calendar, then the month picker, each opened on today;
 * prints what the user chose. No Qt here: the library makes what it needs.
 * Build it with the Makefile beside it (pkg-config). */
#include <stdio.h>
#include <vismarc/vismarc.h>

int main(void) {
  vismarc_calendar_options calendar;
  vismarc_month_options months;
  int year, month, day, week, rc;

  /* Always prepare the options with their defaults function and sizeof. */
  vismarc_calendar_defaults(&calendar, sizeof calendar);
  calendar.date_line = 1; /* today's date written out under the grid */
  rc = vismarc_pick_date(&calendar, &year, &month, &day, &week);
  if (rc < 0) {
    fprintf(stderr, "calendar: %s\n", vismarc_last_error());
    return 1;
  }
  if (rc == VISMARC_PICKED) {
    printf("date %04d-%02d-%02d, week %d\n", year, month, day, week);
  } else {
    printf("date cancelled\n");
  }

  vismarc_month_defaults(&months, sizeof months);
  rc = vismarc_pick_month(&months, &year, &month);
  if (rc < 0) {
    fprintf(stderr, "month picker: %s\n", vismarc_last_error());
    return 1;
  }
  if (rc == VISMARC_PICKED) {
    printf("month %04d-%02d\n", year, month);
  } else {
    printf("month cancelled\n");
  }
  return 0;
}
