/* Vismarc's two dialogs for programs in C, and for any language that calls C
 * (Python's ctypes, say). Plain C types only; valid C89, C99 and C11.
 *
 *   vismarc_calendar_options o;
 *   int y, m, d, w;
 *   vismarc_calendar_defaults(&o, sizeof o);
 *   o.year = 2023; o.month = 4; o.day = 5;
 *   if (vismarc_pick_date(&o, &y, &m, &d, &w) == VISMARC_PICKED) ...  5 4 2023 week 14
 *
 * Every call returns VISMARC_PICKED (1) for a pick, VISMARC_CANCELLED (0) when
 * the user cancelled, or a negative code: VISMARC_BAD_INPUT before any window
 * opens (options not prepared by their defaults function; a date that is none,
 * as month 13 or day 0; a year the dialog does not show; a negative size),
 * VISMARC_LOAD_FAILED when the dialog could not be run (no display, no Qt
 * platform plugin for it, a QCoreApplication that cannot show widgets, Vismarc
 * not found), VISMARC_WRONG_THREAD for a call from a thread other than the one
 * that runs the user interface, VISMARC_BUSY while a dialog is open (another
 * thread's call, or one made from inside the open dialog). vismarc_last_error()
 * then says why. Nothing is opened after an error, an open dialog goes on, and
 * the process too. The outputs are written only for a pick.
 *
 * The calendar shows the years 1700 to 2300, the month picker any year of four
 * digits, 1 to 9999; in both, year 0 opens on today.
 *
 * Options structs grow, and old programs keep working. Each begins with its
 * size, which its defaults function writes from the size it is given: always
 * prepare one with the defaults function and sizeof, then change what you
 * need. A library newer than the program reads only the members the program
 * knows and gives the later ones their defaults; a library older than the
 * program accepts a struct larger than it knows as long as every member it
 * does not know is still 0, as the defaults function leaves it, and refuses
 * one that asks for more.
 *
 * A program without a QApplication gets one at its first call, which lasts
 * until vismarc_shutdown() or the end of the process, and the dialogs are
 * kept between calls; calls come from that first call's thread and block
 * until the dialog has closed. */
#ifndef VISMARC_H
#define VISMARC_H

#include <stddef.h>
#if defined(__cplusplus) || (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L)
#include <stdint.h>
#endif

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
#define VISMARC_WRONG_THREAD (-3)
#define VISMARC_BUSY (-4)

/* A native window id, as QWidget::winId() gives it: an unsigned integer as
 * wide as a pointer. C89 has no uintptr_t; size_t is as wide wherever Vismarc
 * builds, which the library checks. */
#if defined(__cplusplus) || (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L)
typedef uintptr_t vismarc_window;
#else
typedef size_t vismarc_window;
#endif

typedef struct vismarc_calendar_options {
  size_t struct_size;   /* written by vismarc_calendar_defaults; leave it as it is */
  int year, month, day; /* the date marked and its month shown; year 0: today */
  int left, top;        /* the top-left corner; 0 takes the default, 400 */
  int width, height;    /* 0 takes the designed 302 by 345 */
  int week_column;      /* 1 shows the ISO week of each row, 0 hides it */
  int today_button;     /* "Hoy" */
  int clock;            /* a running clock */
  int date_line;        /* today's date written out */
  /* A window of this program that the dialog stays above, as a dialog of its
   * owner (QWidget::winId()); 0 for none. */
  vismarc_window owner_window;
  /* 1 (the default): keyboard mode, the focus on the marked day, which the
   * arrows, Page Up and Down, Home and End move; Return picks, Tab moves
   * between the month arrows, the title, the grid and "Hoy". 0: no key but
   * Esc. A struct from before this member opens in keyboard mode. */
  int keyboard;
  int reserved; /* 0; holds the place of a later member */
  /* Later members are appended here, after the last one. */
} vismarc_calendar_options;

typedef struct vismarc_month_options {
  size_t struct_size; /* written by vismarc_month_defaults; leave it as it is */
  int year, month;    /* the month marked and the year shown; year 0: this month */
  int left, top;      /* as for the calendar */
  int width, height;
  vismarc_window owner_window; /* as for the calendar */
  /* 1 (the default): keyboard mode, the arrows select a month, Page Up and
   * Down step the year, Return is "Aceptar", Esc "Cancelar". 0: no key. */
  int keyboard;
  int reserved; /* 0; holds the place of a later member */
  /* Later members are appended here, as for the calendar. */
} vismarc_month_options;

/* Prepares `size` bytes of `options` (sizeof of the caller's struct): today,
 * placed at the default, the week column and "Hoy" shown, no clock, no date
 * line, no owner; what a null options pointer means too. Returns 0, or
 * VISMARC_BAD_INPUT when `size` is no size this struct has ever had (then
 * nothing is written). */
VISMARC_C_API int vismarc_calendar_defaults(vismarc_calendar_options* options, size_t size);
VISMARC_C_API int vismarc_month_defaults(vismarc_month_options* options, size_t size);

/* Opens the calendar. On a pick writes the date and its ISO 8601 week (1 to 53);
 * Esc and a close request cancel. Any output pointer may be null. */
VISMARC_C_API int vismarc_pick_date(const vismarc_calendar_options* options, int* year, int* month,
                                    int* day, int* week);

/* Opens the month picker. "Aceptar", or a close request (which leaves the month
 * and year last chosen), is a pick; "Cancelar" cancels. The year written is
 * the dialog's four digits: stepping past 9999 gives 0. */
VISMARC_C_API int vismarc_pick_month(const vismarc_month_options* options, int* year, int* month);

/* Ends what the first call set up: the dialogs kept and the QApplication made
 * for the program (the next call makes them again). Returns 0, or
 * VISMARC_BUSY while a dialog is open and VISMARC_WRONG_THREAD from another
 * thread, changing nothing. */
VISMARC_C_API int vismarc_shutdown(void);

/* The message of the last call that failed on this thread; "" when none has.
 * Valid until the next call of this interface. */
VISMARC_C_API const char* vismarc_last_error(void);

/* The version of the library the program runs with, "0.1.0": the
 * VISMARC_VERSION_STRING of its own headers (vismarc/version.h), which may be
 * older. A static string. */
VISMARC_C_API const char* vismarc_version(void);

#ifdef __cplusplus
}
#endif

#endif /* VISMARC_H */
