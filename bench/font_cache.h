#pragma once

// fontconfig keeps what it learnt of the machine's fonts in cache files. A
// process that finds a font folder's cache missing, or older than the folder,
// reads every font file in it again (with this machine's fonts, some 170,000
// allocations more than a start that finds its caches) and writes the cache
// anew; the new file's pages are dirty in the page cache until they are written
// back, and the process that maps them counts them as its Private_Dirty. A
// package that adds fonts, or anything that touches a font folder, makes the
// next starts of every Qt program do that. The benchmark tells such a start from
// the program's own work by the cache files written while it ran.

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

// The folders fontconfig writes its caches to on this system, those that exist.
inline std::vector<std::string> font_cache_dirs() {
  std::vector<std::string> dirs{"/var/cache/fontconfig"};
  const char* home = std::getenv("HOME");
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && *cache != '\0') {
    dirs.push_back(std::string(cache) + "/fontconfig");
  } else if (home != nullptr) {
    dirs.push_back(std::string(home) + "/.cache/fontconfig");
  }
  if (home != nullptr) dirs.push_back(std::string(home) + "/.fontconfig");
  std::vector<std::string> present;
  std::error_code ec;
  for (const std::string& d : dirs) {
    if (std::filesystem::is_directory(d, ec)) present.push_back(d);
  }
  return present;
}

// The moment to compare cache files' times with: the clock the kernel stamps
// files by, which lags the precise one by up to a tick.
inline timespec font_cache_clock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}

// How many cache files in `dirs` were written at `since` or later.
inline int font_caches_written_since(const std::vector<std::string>& dirs, const timespec& since) {
  int written = 0;
  std::error_code ec;
  for (const std::string& dir : dirs) {
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      struct stat st {};
      if (stat(entry.path().c_str(), &st) != 0) continue;
      const timespec& m = st.st_mtim;
      if (m.tv_sec > since.tv_sec || (m.tv_sec == since.tv_sec && m.tv_nsec >= since.tv_nsec)) {
        ++written;
      }
    }
  }
  return written;
}

}  // namespace bench
