// The calendar engine against the strongest <chrono> peers we can write, on
// the same random dates of 1700 to 2299: the weekday, the ISO week and a whole
// month grid. Each peer follows the engine's own steps, with every date
// conversion done by <chrono>'s calendar types; what holds no calendar at all
// (the boxes' layouts, the rows' weeks counted on) the peer takes from tables
// of its own, as the engine does. Where another way might be the faster, it
// runs too and the fastest is the peer. Before timing, every sample is checked
// to give the same answer every way.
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

// 1 January 1601 was a Monday. Counted from it, the days of every year these
// peers look at (1699 on) are positive, so that their weekday is an unsigned
// remainder: cheaper than the signed one weekday{} takes of a count that may
// be negative, and no weaker.
constexpr chr::sys_days kMonday1601{chr::year{1601} / 1 / 1};
static_assert(chr::weekday{kMonday1601} == chr::Monday);

// Monday 0 .. Sunday 6.
unsigned monday0(chr::sys_days s) {
  return static_cast<unsigned>((s - kMonday1601).count()) % 7;
}

// <chrono>'s own weekday: one conversion to the day count, one remainder.
engine::Weekday chrono_weekday(const chr::year_month_day& ymd) {
  return engine::Weekday{static_cast<int>(chr::weekday{chr::sys_days{ymd}}.iso_encoding())};
}

// The same with the unsigned remainder: nothing shorter exists in <chrono>,
// and the engine's tables are its own.
engine::Weekday chrono_weekday_count(const chr::year_month_day& ymd) {
  return engine::Weekday{static_cast<int>(monday0(chr::sys_days{ymd})) + 1};
}

// 53 when 1 January is a Thursday, or a Wednesday in a leap year.
unsigned chrono_weeks_in_year(chr::year y) {
  const unsigned jan1 = monday0(chr::sys_days{y / 1 / 1});
  return jan1 == 3 || (jan1 == 2 && y.is_leap()) ? 53 : 52;
}

// The days since the Monday a week before week 1 (the Monday on or before 4
// January): their count / 7 is the week. Week 0 is the last week of the year
// before, week 53 the next year's week 1 unless the year has 53 weeks.
unsigned chrono_week_count(chr::sys_days s, chr::year y) {
  const chr::sys_days jan4{y / 1 / 4};
  return static_cast<unsigned>((s - jan4).count() + 7) + monday0(jan4);  // s is 1 January or later
}

// The engine's way: the week from the day's count since the Monday before
// week 1, moved into the year before or after only at its ends.
int chrono_iso_week(const chr::year_month_day& ymd) {
  const unsigned week = chrono_week_count(chr::sys_days{ymd}, ymd.year()) / 7;  // [0, 53]
  if (week == 0) {
    return static_cast<int>(chrono_weeks_in_year(ymd.year() - chr::years{1}));
  }
  if (week == 53 && chrono_weeks_in_year(ymd.year()) == 52) {
    return 1;
  }
  return static_cast<int>(week);
}

// The Thursday's day of the year from the date's (two day counts and a
// weekday), moved into the year before or after only when it falls outside
// this one.
int chrono_iso_week_thursday(const chr::year_month_day& ymd) {
  const chr::sys_days s{ymd};
  const chr::year y = ymd.year();
  const int doy = static_cast<int>((s - chr::sys_days{y / 1 / 1}).count()) + 1;  // [1, 366]
  int thursday = doy + 3 - static_cast<int>(monday0(s));                         // [-2, 369]
  const int length = y.is_leap() ? 366 : 365;
  if (thursday < 1) {
    thursday += (y - chr::years{1}).is_leap() ? 366 : 365;
  } else if (thursday > length) {
    thursday -= length;
  }
  return (thursday - 1) / 7 + 1;
}

// The plain way: the week of the date's Thursday, through that Thursday's
// year, which takes a conversion back from the day count.
int chrono_iso_week_plain(const chr::year_month_day& ymd) {
  const chr::sys_days s{ymd};
  const chr::sys_days thursday = s + chr::days{3 - static_cast<int>(monday0(s))};
  const chr::year y = chr::year_month_day{thursday}.year();
  return static_cast<int>((thursday - chr::sys_days{y / 1 / 1}).count() / 7) + 1;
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
  const unsigned before = monday0(first);
  const chr::sys_days monday = first - chr::days{before};
  const int marked_day = marked.year_month() == shown ? static_cast<int>(marked.day()) : 0;
  engine::MonthGrid g;
  g.month = shown;
  g.first_weekday = engine::Weekday{static_cast<int>(before) + 1};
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

// The engine's way, with layouts of the peer's own: every grid a month can
// have, laid out at compile time by where its 1st falls (`before` boxes of the
// previous month) and its length, after a month of 31 days; and row 1 for
// every length of the previous month. At run time <chrono> gives the weekday
// of the 1st and the two lengths, the layouts are copied, the marked day is
// coloured and row 1's week counted on.
using Boxes = std::array<std::array<engine::GridBox, 7>, 6>;

constexpr Boxes peer_lay_out(int before, int length, int previous_length) {
  Boxes boxes{};
  int row = 0;
  int col = 0;
  const auto put = [&](int day, engine::BoxKind kind) {
    boxes[row][col] = engine::GridBox{kind, static_cast<std::uint8_t>(day)};
    if (++col == 7) {
      col = 0;
      ++row;
    }
  };
  for (int day = previous_length - before + 1; day <= previous_length; ++day) {
    put(day, engine::BoxKind::kOtherMonth);
  }
  for (int day = 1; day <= length; ++day) {
    put(day, col == 6 ? engine::BoxKind::kSunday : engine::BoxKind::kDay);
  }
  for (int day = 1, next_days = 42 - before - length; day <= next_days; ++day) {
    put(day, engine::BoxKind::kOtherMonth);
  }
  return boxes;
}

constexpr auto kPeerGrids = [] {
  std::array<std::array<Boxes, 4>, 7> t{};
  for (int before = 0; before < 7; ++before) {
    for (int length = 28; length <= 31; ++length) {
      t[before][length - 28] = peer_lay_out(before, length, 31);
    }
  }
  return t;
}();
constexpr auto kPeerFirstRows = [] {
  std::array<std::array<std::array<engine::GridBox, 7>, 4>, 7> t{};
  for (int before = 0; before < 7; ++before) {
    for (int previous = 28; previous <= 31; ++previous) {
      t[before][previous - 28] = peer_lay_out(before, 31, previous)[0];
    }
  }
  return t;
}();

// The weeks of the six rows for row 1's week w (1 to 53) and the weeks n of
// its year, [w][n - 52]: counting on and wrapping as a copy.
constexpr auto kPeerRowWeeks = [] {
  std::array<std::array<std::array<engine::IsoWeek, 6>, 2>, 54> t{};
  for (unsigned w = 1; w <= 53; ++w) {
    for (unsigned n = 52; n <= 53; ++n) {
      for (unsigned r = 0; r < 6; ++r) {
        t[w][n - 52][r] = engine::IsoWeek{static_cast<int>(w + r > n ? w + r - n : w + r)};
      }
    }
  }
  return t;
}();

// One return of one object, so that it is built in the caller's place.
std::optional<engine::MonthGrid> chrono_grid_of(chr::year_month ym, engine::YearMonth shown,
                                                Date marked) {
  const chr::sys_days first{ym / 1};
  const unsigned before = monday0(first);  // [0, 6]
  const unsigned length = unsigned{(ym / chr::last).day()};
  const unsigned month = unsigned{ym.month()};
  const unsigned previous_length =
      month == 1 ? 31 : unsigned{(ym.year() / chr::month{month - 1} / chr::last).day()};

  // Row 1 holds the 1st: its week is the 1st's, and the rows after it count
  // on, wrapping to week 1 only after 52 (in December) or 53.
  unsigned week = chrono_week_count(first, ym.year()) / 7;  // [0, 49]
  unsigned weeks_in_year = 52;
  if (week == 0) {
    week = weeks_in_year = chrono_weeks_in_year(ym.year() - chr::years{1});
  } else if (week + 5 > 52) {
    weeks_in_year = chrono_weeks_in_year(ym.year());
  }

  std::optional<engine::MonthGrid> result{
      std::in_place, shown, engine::Weekday{static_cast<int>(before) + 1},
      kPeerGrids[before][length - 28], kPeerRowWeeks[week][weeks_in_year - 52]};
  engine::MonthGrid& g = *result;
  g.days[0] = kPeerFirstRows[before][previous_length - 28];
  if (marked.year_month() == shown) {
    const unsigned day = static_cast<unsigned>(static_cast<int>(marked.day()));
    if (day - 1 < length) {
      const unsigned i = before + day - 1;
      g.days[i / 7][i % 7].kind = engine::BoxKind::kMarked;
    }
  }
  return result;
}

std::optional<engine::MonthGrid> chrono_grid(engine::YearMonth shown, Date marked) {
  const chr::year_month ym{chr::year{static_cast<int>(shown.year())},
                           chr::month{static_cast<unsigned>(static_cast<int>(shown.month()))}};
  if (!ym.ok() || ym.year() < chr::year{1700} || ym.year() > chr::year{2300}) {
    return std::nullopt;
  }
  return chrono_grid_of(ym, shown, marked);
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
        engine::weekday_of_date(d) != chrono_weekday_count(s.ymds[i]) ||
        week != chrono_iso_week(s.ymds[i]) || week != chrono_iso_week_thursday(s.ymds[i]) ||
        week != chrono_iso_week_plain(s.ymds[i]) ||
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

void BM_Weekday_ChronoCount(benchmark::State& state) {
  answer_all(state, samples().ymds, kSmallBatch,
             [](chr::year_month_day d) { return chrono_weekday_count(d).monday_first(); });
}

void BM_IsoWeek_Engine(benchmark::State& state) {
  answer_all(state, samples().dates, kSmallBatch, [](Date d) { return engine::iso_week(d); });
}
void BM_IsoWeek_Chrono(benchmark::State& state) {
  answer_all(state, samples().ymds, kSmallBatch,
             [](chr::year_month_day d) { return chrono_iso_week(d); });
}
void BM_IsoWeek_ChronoThursday(benchmark::State& state) {
  answer_all(state, samples().ymds, kSmallBatch,
             [](chr::year_month_day d) { return chrono_iso_week_thursday(d); });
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
      {"Weekday",
       0.75,
       kSmallBatch,
       BM_Weekday_Engine,
       {{"chrono", BM_Weekday_Chrono}, {"chrono_count", BM_Weekday_ChronoCount}}},
      {"IsoWeek",
       0.60,
       kSmallBatch,
       BM_IsoWeek_Engine,
       {{"chrono", BM_IsoWeek_Chrono},
        {"chrono_thursday", BM_IsoWeek_ChronoThursday},
        {"chrono_plain", BM_IsoWeek_ChronoPlain}}},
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
        std::printf("  %-10s %-16s %.2f ns per answer\n", f.name, peer,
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
