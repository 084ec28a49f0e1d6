// The calendar engine against <chrono> on the same random dates of 1700 to 2299:
// the weekday, the ISO week and a whole month grid. Before timing, every sample
// is checked to give the same answer both ways; after it, the ratios are
// printed against their goals.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/date.h"
#include "engine/month_grid.h"

namespace {

namespace chr = std::chrono;
using engine::Date;

constexpr std::size_t kSamples = 4096;  // a power of two, to cycle with a mask

struct Samples {
  std::vector<Date> dates;
  std::vector<chr::year_month_day> ymds;  // the same dates, as <chrono> takes them
  std::vector<Date> months;               // day = the marked day of that month

  Samples() {
    std::mt19937 rng{20230405};
    const int first = chr::sys_days{chr::year{1700} / 1 / 1}.time_since_epoch().count();
    const int last = chr::sys_days{chr::year{2299} / 12 / 31}.time_since_epoch().count();
    std::uniform_int_distribution<int> pick{first, last};
    for (std::size_t i = 0; i < kSamples; ++i) {
      const chr::year_month_day ymd{chr::sys_days{chr::days{pick(rng)}}};
      const Date d{static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                   static_cast<int>(unsigned{ymd.day()})};
      dates.push_back(d);
      ymds.push_back(ymd);
      months.push_back(d);
    }
  }
};

const Samples& samples() {
  static const Samples s;
  return s;
}

// --- <chrono> peers -------------------------------------------------------

int chrono_weekday(const chr::year_month_day& ymd) {  // Sunday-first, as the engine
  return static_cast<int>(chr::weekday{chr::sys_days{ymd}}.c_encoding()) + 1;
}

// A week belongs to the year of its Thursday.
int chrono_iso_week(chr::sys_days s) {
  const int monday_first = static_cast<int>(chr::weekday{s}.iso_encoding());
  const chr::sys_days thursday = s + chr::days{4 - monday_first};
  const chr::year y = chr::year_month_day{thursday}.year();
  return static_cast<int>((thursday - chr::sys_days{y / 1 / 1}).count() / 7) + 1;
}

int chrono_iso_week(const chr::year_month_day& ymd) { return chrono_iso_week(chr::sys_days{ymd}); }

// The grid the obvious way: one conversion per box, one ISO week per row.
engine::MonthGrid chrono_grid(int year, int month, Date marked) {
  engine::MonthGrid g;
  const chr::sys_days first{chr::year{year} / month / 1};
  const int first_weekday = static_cast<int>(chr::weekday{first}.iso_encoding());
  const chr::sys_days monday = first - chr::days{first_weekday - 1};
  g.painted = true;
  g.first_weekday = first_weekday;
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 7; ++c) {
      const chr::year_month_day ymd{monday + chr::days{7 * r + c}};
      const int day = static_cast<int>(unsigned{ymd.day()});
      engine::Colour colour = engine::kOtherColour;
      if (static_cast<int>(unsigned{ymd.month()}) == month) {
        colour = c == 6 ? engine::kSundayColour : engine::kDayColour;
        if (marked == Date{year, month, day}) colour = engine::kMarkedColour;
        g.grid_days[r][c] = static_cast<std::uint8_t>(day);
      }
      g.days[r][c] = {engine::two_char_caption(day), colour};
    }
    g.last_week = chrono_iso_week(monday + chr::days{7 * r});
    g.weeks[r] = engine::two_char_caption(g.last_week);
  }
  return g;
}

bool same_grid(const engine::MonthGrid& a, const engine::MonthGrid& b) {
  if (a.painted != b.painted || a.first_weekday != b.first_weekday || a.last_week != b.last_week ||
      a.weeks != b.weeks || a.grid_days != b.grid_days)
    return false;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 7; ++c)
      if (a.days[r][c].caption != b.days[r][c].caption ||
          a.days[r][c].colour != b.days[r][c].colour)
        return false;
  return true;
}

// Every sample, both ways, before anything is timed.
bool samples_agree() {
  const Samples& s = samples();
  for (std::size_t i = 0; i < kSamples; ++i) {
    const Date d = s.dates[i];
    if (engine::weekday_of_date(d) != chrono_weekday(s.ymds[i]) ||
        engine::iso_week(d) != chrono_iso_week(s.ymds[i]) ||
        !same_grid(engine::month_grid(d.year, d.month, d), chrono_grid(d.year, d.month, d))) {
      std::fprintf(stderr, "engine and <chrono> differ on %d\n", d.yyyymmdd());
      return false;
    }
  }
  return true;
}

// --- benchmarks -----------------------------------------------------------

void BM_Weekday_Engine(benchmark::State& state) {
  const auto& dates = samples().dates;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::weekday_of_date(dates[i++ & (kSamples - 1)]));
  }
}
void BM_Weekday_Chrono(benchmark::State& state) {
  const auto& ymds = samples().ymds;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(chrono_weekday(ymds[i++ & (kSamples - 1)]));
}

void BM_IsoWeek_Engine(benchmark::State& state) {
  const auto& dates = samples().dates;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(engine::iso_week(dates[i++ & (kSamples - 1)]));
}
void BM_IsoWeek_Chrono(benchmark::State& state) {
  const auto& ymds = samples().ymds;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(chrono_iso_week(ymds[i++ & (kSamples - 1)]));
}

void BM_MonthGrid_Engine(benchmark::State& state) {
  const auto& months = samples().months;
  std::size_t i = 0;
  for (auto _ : state) {
    const Date d = months[i++ & (kSamples - 1)];
    engine::MonthGrid g = engine::month_grid(d.year, d.month, d);
    benchmark::DoNotOptimize(g);
  }
}
void BM_MonthGrid_Chrono(benchmark::State& state) {
  const auto& months = samples().months;
  std::size_t i = 0;
  for (auto _ : state) {
    const Date d = months[i++ & (kSamples - 1)];
    engine::MonthGrid g = chrono_grid(d.year, d.month, d);
    benchmark::DoNotOptimize(g);
  }
}

BENCHMARK(BM_Weekday_Engine);
BENCHMARK(BM_Weekday_Chrono);
BENCHMARK(BM_IsoWeek_Engine);
BENCHMARK(BM_IsoWeek_Chrono);
BENCHMARK(BM_MonthGrid_Engine);
BENCHMARK(BM_MonthGrid_Chrono);

// Keeps each run's time per iteration, so that main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        cpu_ns_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // engine / chrono for one pair; prints and returns whether the goal is met.
  bool print_ratio(const std::string& what, double goal) const {
    const auto e = cpu_ns_.find("BM_" + what + "_Engine");
    const auto c = cpu_ns_.find("BM_" + what + "_Chrono");
    if (e == cpu_ns_.end() || c == cpu_ns_.end() || c->second <= 0) return true;  // filtered out
    const double ratio = e->second / c->second;
    const bool met = ratio <= goal;
    std::printf("%-10s engine / <chrono> = %.2f  (goal <= %.2f) %s\n", what.c_str(), ratio, goal,
                met ? "met" : "MISSED");
    return met;
  }

 private:
  std::map<std::string, double> cpu_ns_;
};

}  // namespace

int main(int argc, char** argv) {
  if (!samples_agree()) return EXIT_FAILURE;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n");
  reporter.print_ratio("Weekday", 1.0);
  reporter.print_ratio("IsoWeek", 0.75);
  reporter.print_ratio("MonthGrid", 0.8);
  return EXIT_SUCCESS;
}
