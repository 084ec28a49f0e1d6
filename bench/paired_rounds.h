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

// Keeps every round's real time and CPU time per iteration, per benchmark
// name. Register the rounds as "<name>/<side>", one side after the other.
class RoundReporter : public benchmark::ConsoleReporter {
 public:
  // Real time for what waits on a display; CPU time (this thread's) for pure
  // computation, which a busy machine then delays without counting it.
  enum class Time { kReal, kCpu };
  explicit RoundReporter(Time time = Time::kReal) : time_(time) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred) {
        real_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        cpu_[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // "<name>/<ours_side>" against "<name>/<peer_side>" in the reporter's time,
  // or nothing when either side has no round.
  bool ratio(const std::string& name, double goal, const char* unit, Ratio& out,
             const std::string& peer_side = "peer", const std::string& ours_side = "ours") const {
    return ratio_in(time_, name, goal, unit, out, peer_side, ours_side);
  }

  bool ratio_in(Time time, const std::string& name, double goal, const char* unit, Ratio& out,
                const std::string& peer_side = "peer",
                const std::string& ours_side = "ours") const {
    const auto& rounds = time == Time::kReal ? real_ : cpu_;
    const auto ours = rounds.find(name + "/" + ours_side);
    const auto peer = rounds.find(name + "/" + peer_side);
    if (ours == rounds.end() || peer == rounds.end()) {
      return false;
    }
    out = Ratio{name, ours->second, peer->second, goal, unit};
    return true;
  }

 private:
  Time time_;
  std::map<std::string, std::vector<double>> real_, cpu_;
};

}  // namespace bench
