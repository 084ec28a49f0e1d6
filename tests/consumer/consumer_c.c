/* The C interface from C: the library it runs with is the version of the
 * headers it was built with; a bad date is refused before any window opens,
 * with its message; "cancel" then opens the calendar with no QApplication of its
 * own for the caller to make, and expects Esc from outside (xdotool). */
#include <stdio.h>
#include <string.h>
#include <vismarc/version.h>
#include <vismarc/vismarc.h>

int main(int argc, char** argv) {
  vismarc_calendar_options o;
  int year = 0, month = 0, day = 0, week = 0;
  int rc;
  printf("version: %s\n", vismarc_version());
  if (strcmp(vismarc_version(), VISMARC_VERSION_STRING) != 0) return 1;
  vismarc_calendar_defaults(&o, sizeof o);
  o.year = 2023;
  o.month = 13;
  o.day = 1;
  rc = vismarc_pick_date(&o, &year, &month, &day, &week);
  printf("bad input: %d %s\n", rc, vismarc_last_error());
  if (rc != VISMARC_BAD_INPUT || strlen(vismarc_last_error()) == 0) return 1;
  if (argc < 2) return 0;

  o.month = 4;
  o.day = 5;
  rc = vismarc_pick_date(&o, &year, &month, &day, &week);
  if (rc == VISMARC_PICKED) printf("picked %04d-%02d-%02d week %d\n", year, month, day, week);
  if (rc == VISMARC_CANCELLED) printf("cancelled\n");
  if (strcmp(argv[1], "cancel") == 0) return rc == VISMARC_CANCELLED ? 0 : 1;
  return rc == VISMARC_PICKED && year == 2023 && month == 4 && day == 5 && week == 14 ? 0 : 1;
}
