/* Vismarc's two dialogs for programs in C, and for any language that calls C
 * (Python's ctypes, say). Plain C types only.
 *
 *   vismarc_calendar_options o;
 *   int y, m, d, w;
 *   vismarc_calendar_defaults(&o);
 *   o.year = 2023; o.month = 4; o.day = 5;
 *   if (vismarc_pick_date(&o, &y, &m, &d, &w) == VISMARC_PICKED) ...  5 4 2023 week 14
 *
 * Every call returns VISMARC_PICKED (1) for a pick, VISMARC_CANCELLED (0) when
 * the user cancelled, or a negative code: VISMARC_BAD_INPUT before any window
 * opens (a date that is none, as month 13 or day 0; a year the calendar cannot
 * show, before 1700 or after 2300; a negative size), VISMARC_LOAD_FAILED when
 * the dialog could not be run. vismarc_last_error() then says why. The outputs
 * are written only for a pick.
 *
 * A program without a QApplication gets one for the call; calls come from one
 * thread, the one that would run the user interface, and block until the
 * dialog has closed. */
#ifndef VISMARC_H
#define VISMARC_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define VISMARC_C_API __declspec(dllimport)
#else
#define VISMARC_C_API __attribute__((visibility("default")))
#endif

#define VISMARC_PICKED 1
#define VISMARC_CANCELLED 0
#define VISMARC_BAD_INPUT (-1)
#define VISMARC_LOAD_FAILED (-2)

typedef struct vismarc_calendar_options {
  int year, month, day; /* the date marked and its month shown; year 0: today */
  int left, top;        /* the top-left corner; 0 takes the default, 400 */
  int width, height;    /* 0 takes the designed 302 by 345 */
  int week_column;      /* 1 shows the ISO week of each row, 0 hides it */
  int today_button;     /* "Hoy" */
  int clock;            /* a running clock */
  int date_line;        /* today's date written out */
} vismarc_calendar_options;

typedef struct vismarc_month_options {
  int year, month; /* the month marked and the year shown; year 0: this month */
  int left, top;   /* as for the calendar */
  int width, height;
} vismarc_month_options;

/* Today, placed at the default, the week column and "Hoy" shown, no clock and
 * no date line: what a null options pointer means too. */
VISMARC_C_API void vismarc_calendar_defaults(vismarc_calendar_options* options);
VISMARC_C_API void vismarc_month_defaults(vismarc_month_options* options);

/* Opens the calendar. On a pick writes the date and its ISO 8601 week (1 to 53);
 * Esc and a close request cancel. Any output pointer may be null. */
VISMARC_C_API int vismarc_pick_date(const vismarc_calendar_options* options, int* year, int* month,
                                    int* day, int* week);

/* Opens the month picker. "Aceptar", or a close request (which leaves the month
 * and year last chosen), is a pick; "Cancelar" cancels. */
VISMARC_C_API int vismarc_pick_month(const vismarc_month_options* options, int* year, int* month);

/* The message of the last call that failed on this thread; "" when none has.
 * Valid until the next call of this interface. */
VISMARC_C_API const char* vismarc_last_error(void);

#ifdef __cplusplus
}
#endif

#endif /* VISMARC_H */
