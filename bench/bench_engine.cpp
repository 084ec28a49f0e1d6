// The calendar engine against the strongest <chrono> peers we can write, on
// the same random dates of 1700 to 2299: the weekday, the ISO week and a whole
// month grid. Each peer follows the engine's own steps, with every date
// conversion done by <chrono>'s calendar types; where the plain way might be
// the faster, it runs too and the faster one is the peer. Before timing, every
// sample is checked to give the same answer every way.
//
// The sides of a figure run in pairs, one after the other in this process
// (which goes first alternates), each round the same number of answers; the
// ratio is the median of the engine's rounds over the median of the peer's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/date.h"
#include "engine/month_grid.h"
#include "paired_rounds.h"

namespace {

namespace chr = std::chrono;
using engine::Date;

constexpr std::size_t kSamples = 4096;  // a power of two, to cycle with a mask
constexpr int kRounds = 15;             // pairs per figure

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
      const Date d{engine::Year{static_cast<int>(ymd.year())},
                   engine::Month{static_cast<int>(unsigned{ymd.month()})},
                   engine::Day{static_cast<int>(unsigned{ymd.day()})}};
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

// One conversion to the day count, one remainder: nothing shorter exists in
// <chrono>, and the engine's year table is its own.
engine::Weekday chrono_weekday(const chr::year_month_day& ymd) {
  return engine::Weekday{static_cast<int>(chr::weekday{chr::sys_days{ymd}}.iso_encoding())};
}

// The plain way: the week of the date's Thursday, through that Thursday's
// year, which takes a conversion back from the day count.
int chrono_iso_week_plain(const chr::year_month_day& ymd) {
  const chr::sys_days s{ymd};
  const chr::sys_days thursday =
      s + chr::days{4 - static_cast<int>(chr::weekday{s}.iso_encoding())};
  const chr::year y = chr::year_month_day{thursday}.year();
  return static_cast<int>((thursday - chr::sys_days{y / 1 / 1}).count() / 7) + 1;
}

// The engine's way: the Thursday's day of the year from the date's, moved
// into the year before or after only when it falls outside this one.
int chrono_iso_week(const chr::year_month_day& ymd) {
  const chr::sys_days s{ymd};
  const chr::year y = ymd.year();
  const int doy = static_cast<int>((s - chr::sys_days{y / 1 / 1}).count()) + 1;  // [1, 366]
  int thursday = doy + 4 - static_cast<int>(chr::weekday{s}.iso_encoding());     // [-2, 369]
  const int length = y.is_leap() ? 366 : 365;
  if (thursday < 1) {
    thursday += (y - chr::years{1}).is_leap() ? 366 : 365;
  } else if (thursday > length) {
    thursday -= length;
  }
  return (thursday - 1) / 7 + 1;
}

engine::BoxKind kind_of(int day, int column, int marked_day) {
  if (day == marked_day) {
    return engine::BoxKind::kMarked;
  }
  return column == 6 ? engine::BoxKind::kSunday : engine::BoxKind::kDay;
}

engine::GridBox grid_box(engine::BoxKind kind, int day) {
  return engine::GridBox{kind, static_cast<std::uint8_t>(day)};
}

// The plain way: one conversion per box, one ISO week per row.
std::optional<engine::MonthGrid> chrono_grid_plain(engine::YearMonth shown, Date marked) {
  const int month = static_cast<int>(shown.month());
  const chr::sys_days first{chr::year{static_cast<int>(shown.year())} / month / 1};
  const chr::weekday first_weekday{first};
  const chr::sys_days monday = first - chr::days{first_weekday.iso_encoding() - 1};
  const int marked_day = marked.year_month() == shown ? static_cast<int>(marked.day()) : 0;
  engine::MonthGrid g;
  g.month = shown;
  g.first_weekday = engine::Weekday{static_cast<int>(first_weekday.iso_encoding())};
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 7; ++c) {
      const chr::year_month_day ymd{monday + chr::days{7 * r + c}};
      const int day = static_cast<int>(unsigned{ymd.day()});
      g.days[r][c] =
          grid_box(static_cast<int>(unsigned{ymd.month()}) == month ? kind_of(day, c, marked_day)
                                                                    : engine::BoxKind::kOtherMonth,
                   day);
    }
    g.weeks[r] =
        engine::IsoWeek{chrono_iso_week(chr::year_month_day{monday + chr::days{7 * r + 3}})};
  }
  return g;
}

// The engine's way: the weekday of the 1st and the two month lengths, the
// boxes filled in a row, the ISO week of row 1's Thursday counted on.
std::optional<engine::MonthGrid> chrono_grid(engine::YearMonth shown, Date marked) {
  const chr::year_month ym{chr::year{static_cast<int>(shown.year())},
                           chr::month{static_cast<unsigned>(static_cast<int>(shown.month()))}};
  if (!ym.ok() || ym.year() < chr::year{1700} || ym.year() > chr::year{2300}) {
    return std::nullopt;
  }
  const chr::sys_days first{ym / 1};
  const chr::weekday first_weekday{first};
  const int before = static_cast<int>(first_weekday.iso_encoding()) - 1;  // [0, 6]
  const int length = static_cast<int>(unsigned{(ym / chr::last).day()});
  const int prev_length = static_cast<int>(unsigned{((ym - chr::months{1}) / chr::last).day()});
  const int marked_day = marked.year_month() == shown ? static_cast<int>(marked.day()) : 0;

  engine::MonthGrid g;
  g.month = shown;
  g.first_weekday = engine::Weekday{before + 1};
  int row = 0;
  int col = 0;
  const auto put = [&](int day, engine::BoxKind kind) {
    g.days[row][col] = grid_box(kind, day);
    if (++col == 7) {
      col = 0;
      ++row;
    }
  };
  for (int day = prev_length - before + 1; day <= prev_length; ++day) {
    put(day, engine::BoxKind::kOtherMonth);
  }
  for (int day = 1; day <= length; ++day) {
    put(day, kind_of(day, col, marked_day));
  }
  for (int day = 1, next_days = 42 - before - length; day <= next_days; ++day) {
    put(day, engine::BoxKind::kOtherMonth);
  }

  // Row 1's Thursday is in this month when the 1st is a Thursday or earlier,
  // else at the end of the month before: its year is known without a conversion.
  const chr::sys_days thursday = first + chr::days{3 - before};
  const chr::year thursday_year =
      before > 3 && ym.month() == chr::January ? ym.year() - chr::years{1} : ym.year();
  const chr::sys_days jan1{thursday_year / 1 / 1};
  const chr::weekday jan1_weekday{jan1};
  const int weeks_in_year = 52 + (jan1_weekday == chr::Thursday ||
                                  (thursday_year.is_leap() && jan1_weekday == chr::Wednesday));
  int week = static_cast<int>((thursday - jan1).count() / 7) + 1;
  for (int r = 0; r < 6; ++r, ++week) {
    if (week > weeks_in_year) {
      week = 1;
    }
    g.weeks[r] = engine::IsoWeek{week};
  }
  return g;
}

bool same_grid(const std::optional<engine::MonthGrid>& a,
               const std::optional<engine::MonthGrid>& b) {
  if (!a || !b) {
    return !a && !b;
  }
  return a->month == b->month && a->first_weekday == b->first_weekday && a->weeks == b->weeks &&
         a->days == b->days;
}

// Every sample, every way, before anything is timed; and every month of the
// years the grid answers for, since a sample's month is only one of them.
bool samples_agree() {
  const Samples& s = samples();
  for (std::size_t i = 0; i < kSamples; ++i) {
    const Date d = s.dates[i];
    const int week = static_cast<int>(engine::iso_week(d));
    const auto grid = engine::month_grid(d.year_month(), d);
    if (engine::weekday_of_date(d) != chrono_weekday(s.ymds[i]) ||
        week != chrono_iso_week(s.ymds[i]) || week != chrono_iso_week_plain(s.ymds[i]) ||
        !same_grid(grid, chrono_grid(d.year_month(), d)) ||
        !same_grid(grid, chrono_grid_plain(d.year_month(), d))) {
      std::fprintf(stderr, "engine and <chrono> differ on %d\n", d.yyyymmdd());
      return false;
    }
  }
  for (int y = 1700; y <= 2300; ++y) {
    for (int m = 1; m <= 12; ++m) {
      const engine::YearMonth ym{engine::Year{y}, engine::Month{m}};
      const Date marked{ym.year(), ym.month(), engine::Day{15}};
      if (!same_grid(engine::month_grid(ym, marked), chrono_grid(ym, marked)) ||
          !same_grid(engine::month_grid(ym, marked), chrono_grid_plain(ym, marked))) {
        std::fprintf(stderr, "engine and <chrono> grids differ in %04d-%02d\n", y, m);
        return false;
      }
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

// Both answers are read as a caller reads them, as the day's number: an
// optional kept through memory as a whole would time the store of its flag.
void BM_Weekday_Engine(benchmark::State& state) {
  answer_all(state, samples().dates, kSmallBatch, [](Date d) {
    const std::optional<engine::Weekday> w = engine::weekday_of_date(d);
    return w ? w->monday_first() : 0;
  });
}
void BM_Weekday_Chrono(benchmark::State& state) {
  answer_all(state, samples().ymds, kSmallBatch,
             [](chr::year_month_day d) { return chrono_weekday(d).monday_first(); });
}

void BM_IsoWeek_Engine(benchmark::State& state) {
  answer_all(state, samples().dates, kSmallBatch, [](Date d) { return engine::iso_week(d); });
}
void BM_IsoWeek_Chrono(benchmark::State& state) {
  answer_all(state, samples().ymds, kSmallBatch,
             [](chr::year_month_day d) { return chrono_iso_week(d); });
}
void BM_IsoWeek_ChronoPlain(benchmark::State& state) {
  answer_all(state, samples().ymds, kSmallBatch,
             [](chr::year_month_day d) { return chrono_iso_week_plain(d); });
}

// The month of each sample, with the sample marked.
void BM_MonthGrid_Engine(benchmark::State& state) {
  answer_all(state, samples().dates, 1,
             [](Date d) { return engine::month_grid(d.year_month(), d); });
}
void BM_MonthGrid_Chrono(benchmark::State& state) {
  answer_all(state, samples().dates, 1, [](Date d) { return chrono_grid(d.year_month(), d); });
}
void BM_MonthGrid_ChronoPlain(benchmark::State& state) {
  answer_all(state, samples().dates, 1,
             [](Date d) { return chrono_grid_plain(d.year_month(), d); });
}

struct Figure {
  const char* name;
  double goal;
  std::size_t batch;  // answers per iteration
  void (*engine)(benchmark::State&);
  // The peers; the faster in this run is the one compared against.
  std::vector<std::pair<const char*, void (*)(benchmark::State&)>> peers;
};

const std::vector<Figure>& figures() {
  static const std::vector<Figure> f = {
      {"Weekday", 0.75, kSmallBatch, BM_Weekday_Engine, {{"chrono", BM_Weekday_Chrono}}},
      {"IsoWeek",
       0.60,
       kSmallBatch,
       BM_IsoWeek_Engine,
       {{"chrono", BM_IsoWeek_Chrono}, {"chrono_plain", BM_IsoWeek_ChronoPlain}}},
      {"MonthGrid",
       0.70,
       1,
       BM_MonthGrid_Engine,
       {{"chrono", BM_MonthGrid_Chrono}, {"chrono_plain", BM_MonthGrid_ChronoPlain}}},
  };
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (!samples_agree()) {
    return EXIT_FAILURE;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return EXIT_FAILURE;
  }
  // Round after round of each figure's sides, the engine first in every other.
  for (const Figure& f : figures()) {
    for (int round = 0; round < kRounds; ++round) {
      std::vector<std::pair<std::string, void (*)(benchmark::State&)>> sides;
      sides.emplace_back(std::string(f.name) + "/ours", f.engine);
      for (const auto& [peer, run] : f.peers) {
        sides.emplace_back(std::string(f.name) + "/" + peer, run);
      }
      if (round % 2 == 1) {
        std::reverse(sides.begin(), sides.end());
      }
      for (const auto& [name, run] : sides) {
        benchmark::RegisterBenchmark(name.c_str(), run)->MinTime(0.05);
      }
    }
  }
  bench::RoundReporter reporter(bench::RoundReporter::Time::kCpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nengine / strongest <chrono> peer, ratio of the medians of %d rounds each:\n",
              kRounds);
  bool all_met = true;
  for (const Figure& f : figures()) {
    bench::Ratio best;
    const char* best_peer = nullptr;
    for (const auto& [peer, run] : f.peers) {
      bench::Ratio r;
      if (!reporter.ratio(f.name, f.goal, "ns", r, peer)) {
        continue;
      }
      if (f.peers.size() > 1) {
        std::printf("  %-10s %-13s %.2f ns per answer\n", f.name, peer,
                    bench::median(r.peer) / double(f.batch));
      }
      if (best_peer == nullptr || bench::median(r.peer) < bench::median(best.peer)) {
        best = r;
        best_peer = peer;
      }
    }
    if (best_peer == nullptr) {
      continue;  // filtered out
    }
    const double ours = bench::median(best.ours), peer = bench::median(best.peer);
    const double ratio = ours / peer;
    const bool met = ratio <= f.goal;
    all_met = all_met && met;
    std::printf(
        "ratio %-10s = %.2f (goal <= %.2f) %-6s  engine %.2f ns, %s %.2f ns per answer "
        "(median of the pairs' ratios %.2f)\n",
        f.name, ratio, f.goal, met ? "met" : "MISSED", ours / double(f.batch), best_peer,
        peer / double(f.batch), best.value());
  }
  std::printf("%s\n", all_met ? "all goals met" : "some goals missed");
  return EXIT_SUCCESS;
}
