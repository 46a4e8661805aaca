#pragma once
// An operation measured beside its floor, in the same program and the same minutes: the
// floor is the least work the operation cannot avoid (its reads, its lines laid out, its
// durable writes), run in turns with the operation so that a machine whose speed drifts
// slows both alike. The benchmark's own time is the operation's; the counters give its
// wall and CPU time, the floor's wall and CPU time, their ratio, and every fsync and
// fdatasync each of them made (data files, database journals, folders): include it in one
// source file of a benchmark program, and only there.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "FlushCount.h"

namespace AgainstFloor {

inline double seconds(clockid_t clock) {
  timespec now{};
  ::clock_gettime(clock, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Spent {
  double wall = 0;
  double cpu = 0;
};

template <typename Work>
Spent timeOnce(Work&& work) {
  const double wall = seconds(CLOCK_MONOTONIC);
  const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID);
  work();
  return {seconds(CLOCK_MONOTONIC) - wall, seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu};
}

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Runs `floor` then `operation` at each iteration; `prepare`, untimed, before each of
// them (a file put back as the operation found it). Counters: wall_ms and cpu_ms of the
// operation, floor_ms and floor_cpu_ms, ratio (the medians' quotient), and flushes and
// floor_flushes per run of each.
template <typename Prepare, typename Floor, typename Operation>
void Run(benchmark::State& state, Prepare prepare, Floor floor, Operation operation) {
  std::vector<double> floors, walls;
  double cpu = 0;
  double floorCpu = 0;
  long flushes = 0;
  long floorFlushes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    const long beforeFloor = FlushCount::Flushes();
    const Spent floorSpent = timeOnce(floor);
    floors.push_back(floorSpent.wall);
    floorCpu += floorSpent.cpu;
    floorFlushes += FlushCount::Flushes() - beforeFloor;
    prepare();
    const long before = FlushCount::Flushes();
    state.ResumeTiming();
    const Spent spent = timeOnce(operation);
    state.PauseTiming();
    flushes += FlushCount::Flushes() - before;
    walls.push_back(spent.wall);
    cpu += spent.cpu;
    state.ResumeTiming();
  }
  const double n = double(std::max<size_t>(walls.size(), 1));
  state.counters["wall_ms"] = median(walls) * 1e3;
  state.counters["cpu_ms"] = cpu / n * 1e3;
  state.counters["floor_ms"] = median(floors) * 1e3;
  state.counters["floor_cpu_ms"] = floorCpu / n * 1e3;
  state.counters["ratio"] = median(floors) > 0 ? median(walls) / median(floors) : 0;
  state.counters["flushes"] = double(flushes) / n;
  state.counters["floor_flushes"] = double(floorFlushes) / n;
}

template <typename Floor, typename Operation>
void Run(benchmark::State& state, Floor floor, Operation operation) {
  Run(state, [] {}, floor, operation);
}

}  // namespace AgainstFloor
