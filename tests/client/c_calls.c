/* The C interface called again and again from C, by a program with no
 * QApplication of its own, each dialog ended by Esc:
 *   c_calls calls N     N calls in a row (N >= 3); the files and threads open
 *                       after the third and after the last must be the same;
 *                       then vismarc_shutdown() and one call more
 *   c_calls refused     every call returns VISMARC_LOAD_FAILED with a message
 *                       (run with no display, or no plugin for the platform)
 *   c_calls core        the same in a program that made a QCoreApplication
 *   c_calls silent      the same with DISPLAY naming a local X socket that
 *                       takes the connection and never answers */
#define _GNU_SOURCE
#include <dirent.h>
#include <stddef.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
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

/* Listens on the abstract socket of a free local display number, as an X
 * server would, and never answers; DISPLAY then names it. */
static int be_a_silent_display(void) {
  int number;
  for (number = 4000 + getpid() % 4000; number < 9000; ++number) {
    char path[64];
    struct sockaddr_un address;
    int length;
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    length = snprintf(path, sizeof path, "/tmp/.X11-unix/X%d", number);
    memcpy(address.sun_path + 1, path, (size_t)length);
    if (bind(fd, (struct sockaddr*)&address,
             (socklen_t)(offsetof(struct sockaddr_un, sun_path) + 1 + (size_t)length)) == 0 &&
        listen(fd, 64) == 0) {
      snprintf(path, sizeof path, ":%d", number);
      setenv("DISPLAY", path, 1);
      unsetenv("QT_QPA_PLATFORM");
      unsetenv("WAYLAND_DISPLAY");
      return 1;
    }
    close(fd);
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "calls") == 0 && atoi(argv[2]) >= 3) return calls(atoi(argv[2]));
  if (argc == 2 && strcmp(argv[1], "refused") == 0) return refused();
  if (argc == 2 && strcmp(argv[1], "core") == 0) {
    make_core_application();
    return refused();
  }
  if (argc == 2 && strcmp(argv[1], "silent") == 0) return be_a_silent_display() ? refused() : 1;
  fprintf(stderr, "usage: c_calls calls N | c_calls refused | c_calls core | c_calls silent\n");
  return 2;
}
