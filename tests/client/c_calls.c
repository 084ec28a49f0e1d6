/* The C interface called again and again from C, by a program with no
 * QApplication of its own, each dialog ended by Esc:
 *   c_calls calls N     N calls in a row (N >= 3); the files and threads open
 *                       after the third and after the last must be the same;
 *                       then vismarc_shutdown() and one call more
 *   c_calls refused     every call returns VISMARC_LOAD_FAILED with a message
 *                       (run with no display, or no plugin for the platform)
 *   c_calls core        the same in a program that made a QCoreApplication */
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vismarc/vismarc.h>

void close_each_dialog_by_esc(void);
void make_core_application(void);

static int entries(const char* dir) {
  int n = 0;
  DIR* d = opendir(dir);
  struct dirent* e;
  if (d == NULL) return -1;
  while ((e = readdir(d)) != NULL) {
    if (e->d_name[0] != '.') ++n;
  }
  closedir(d);
  return n;
}

static int call(void) {
  vismarc_calendar_options o;
  vismarc_calendar_defaults(&o, sizeof o);
  o.year = 2023;
  o.month = 4;
  o.day = 5;
  return vismarc_pick_date(&o, NULL, NULL, NULL, NULL);
}

static int refused(void) {
  int i;
  for (i = 0; i < 2; ++i) {
    const int rc = call();
    printf("call %d: %d %s\n", i + 1, rc, vismarc_last_error());
    if (rc != VISMARC_LOAD_FAILED || strlen(vismarc_last_error()) == 0) return 1;
  }
  return 0;
}

static int calls(int n) {
  int i, fds = 0, threads = 0;
  close_each_dialog_by_esc();
  for (i = 1; i <= n; ++i) {
    const int rc = call();
    if (rc != VISMARC_CANCELLED) {
      printf("call %d: %d %s\n", i, rc, vismarc_last_error());
      return 1;
    }
    if (i == 3) {
      fds = entries("/proc/self/fd");
      threads = entries("/proc/self/task");
    }
  }
  printf("after call 3: %d files, %d threads; after call %d: %d files, %d threads\n", fds,
         threads, n, entries("/proc/self/fd"), entries("/proc/self/task"));
  if (entries("/proc/self/fd") != fds || entries("/proc/self/task") != threads) return 1;
  if (vismarc_shutdown() != 0) return 1;
  return call() == VISMARC_CANCELLED ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "calls") == 0 && atoi(argv[2]) >= 3) return calls(atoi(argv[2]));
  if (argc == 2 && strcmp(argv[1], "refused") == 0) return refused();
  if (argc == 2 && strcmp(argv[1], "core") == 0) {
    make_core_application();
    return refused();
  }
  fprintf(stderr, "usage: c_calls calls N | c_calls refused | c_calls core\n");
  return 2;
}
