#pragma once

// Ratios of ours against a peer from rounds run in turn: round i of ours ran
// next to round i of the peer, under the same load of the machine, and the
// ratio is the median of the rounds' ratios. A busy moment then weighs on one
// pair instead of on every round of one side.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline double median(std::vector<double> v) {
  if (v.empty()) {
    return 0;
  }
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Ratio {
  std::string name;
  std::vector<double> ours, peer;
  double goal;
  const char* unit;

  double value() const {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size() && i < peer.size(); ++i) {
      if (peer[i] > 0) {
        ratios.push_back(ours[i] / peer[i]);
      }
    }
    return median(ratios);
  }
};

// Keeps every round's real time per iteration, per benchmark name. Register
// the rounds as "<name>/ours" and "<name>/peer" (or more peers), one after the other.
class RoundReporter : public benchmark::ConsoleReporter {
 public:
  // Real time for what waits on a display; CPU time for pure computation,
  // which a busy machine then delays without counting it.
  enum class Time { kReal, kCpu };
  explicit RoundReporter(Time time = Time::kReal) : time_(time) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred) {
        rounds_[run.run_name.function_name].push_back(
            time_ == Time::kReal ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // "<name>/ours" against "<name>/<peer>", or nothing when either side has no round.
  bool ratio(const std::string& name, double goal, const char* unit, Ratio& out,
             const std::string& peer_side = "peer") const {
    const auto ours = rounds_.find(name + "/ours");
    const auto peer = rounds_.find(name + "/" + peer_side);
    if (ours == rounds_.end() || peer == rounds_.end()) {
      return false;
    }
    out = Ratio{name, ours->second, peer->second, goal, unit};
    return true;
  }

 private:
  Time time_;
  std::map<std::string, std::vector<double>> rounds_;
};

}  // namespace bench
