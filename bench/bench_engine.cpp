// The calendar engine against <chrono> on the same random dates of 1700 to 2299:
// the weekday, the ISO week and a whole month grid. Before timing, every sample
// is checked to give the same answer both ways; after it, the ratios are
// printed against their goals.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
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

int chrono_iso_week(const chr::year_month_day& ymd) {
  return chrono_iso_week(chr::sys_days{ymd});
}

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
        if (marked == Date{year, month, day}) {
          colour = engine::kMarkedColour;
        }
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
      a.weeks != b.weeks || a.grid_days != b.grid_days) {
    return false;
  }
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 7; ++c) {
      if (a.days[r][c].caption != b.days[r][c].caption ||
          a.days[r][c].colour != b.days[r][c].colour) {
        return false;
      }
    }
  }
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

// Each iteration asks for `batch` answers in a row, so that the benchmark's own
// loop weighs little against the small calls measured; the ratios compare
// time per answer.
template <class Sample, class F>
void answer_all(benchmark::State& state, const std::vector<Sample>& samples, std::size_t batch,
                F f) {
  std::size_t i = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < batch; ++k) {
      auto answer = f(samples[i++ & (kSamples - 1)]);
      benchmark::DoNotOptimize(answer);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
}

constexpr std::size_t kSmallBatch = 16;

void BM_Weekday_Engine(benchmark::State& state) {
  answer_all(state, samples().dates, kSmallBatch,
             [](Date d) { return engine::weekday_of_date(d); });
}
void BM_Weekday_Chrono(benchmark::State& state) {
  answer_all(state, samples().ymds, kSmallBatch,
             [](chr::year_month_day d) { return chrono_weekday(d); });
}

void BM_IsoWeek_Engine(benchmark::State& state) {
  answer_all(state, samples().dates, kSmallBatch, [](Date d) { return engine::iso_week(d); });
}
void BM_IsoWeek_Chrono(benchmark::State& state) {
  answer_all(state, samples().ymds, kSmallBatch,
             [](chr::year_month_day d) { return chrono_iso_week(d); });
}

// The month of each sample, with the sample marked.
void BM_MonthGrid_Engine(benchmark::State& state) {
  answer_all(state, samples().dates, 1,
             [](Date d) { return engine::month_grid(d.year, d.month, d); });
}
void BM_MonthGrid_Chrono(benchmark::State& state) {
  answer_all(state, samples().dates, 1, [](Date d) { return chrono_grid(d.year, d.month, d); });
}

BENCHMARK(BM_Weekday_Engine);
BENCHMARK(BM_Weekday_Chrono);
BENCHMARK(BM_IsoWeek_Engine);
BENCHMARK(BM_IsoWeek_Chrono);
BENCHMARK(BM_MonthGrid_Engine);
BENCHMARK(BM_MonthGrid_Chrono);

// Keeps each benchmark's CPU time per iteration (the median when repetitions
// are asked for), so that main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        median_ns_[name] = run.GetAdjustedCPUTime();
      } else if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        auto& [sum, count] = iteration_ns_[name];
        sum += run.GetAdjustedCPUTime();
        ++count;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // engine / chrono for one pair, printed against its goal.
  void print_ratio(const std::string& what, double goal) const {
    const double e = cpu_ns("BM_" + what + "_Engine");
    const double c = cpu_ns("BM_" + what + "_Chrono");
    if (e <= 0 || c <= 0) {
      return;  // filtered out
    }
    const double ratio = e / c;
    std::printf("%-10s engine / <chrono> = %.2f  (goal <= %.2f) %s\n", what.c_str(), ratio, goal,
                ratio <= goal ? "met" : "MISSED");
  }

 private:
  double cpu_ns(const std::string& name) const {
    if (const auto m = median_ns_.find(name); m != median_ns_.end()) {
      return m->second;
    }
    const auto i = iteration_ns_.find(name);
    return i == iteration_ns_.end() ? 0 : i->second.first / i->second.second;
  }

  std::map<std::string, double> median_ns_;
  std::map<std::string, std::pair<double, int>> iteration_ns_;
};

}  // namespace

int main(int argc, char** argv) {
  if (!samples_agree()) {
    return EXIT_FAILURE;
  }
  // Unless told otherwise: seven repetitions, interleaved at random so that a
  // busy machine weighs on both sides of a ratio alike, and their medians.
  std::vector<char*> args(argv, argv + argc);
  const bool told = std::any_of(args.begin() + 1, args.end(), [](const char* a) {
    return std::string_view{a}.starts_with("--benchmark_repetitions");
  });
  std::string repetitions = "--benchmark_repetitions=7";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  std::string min_time = "--benchmark_min_time=0.1";
  if (!told) {
    for (std::string* a : {&repetitions, &interleave, &aggregates, &min_time}) {
      args.insert(args.begin() + 1, a->data());
    }
  }
  argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return EXIT_FAILURE;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n");
  reporter.print_ratio("Weekday", 1.0);
  reporter.print_ratio("IsoWeek", 0.75);
  reporter.print_ratio("MonthGrid", 0.8);
  return EXIT_SUCCESS;
}
