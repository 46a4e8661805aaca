#!/usr/bin/env python3
"""Prints one Markdown row per benchmark from the medians of Google Benchmark JSON
outputs: wall and CPU time, the floor's, ratio, flushes. Each argument is one run's outputs of
every program, as a folder followed by the programs' names without their .json ending,
separated by commas (run1/ArticleLookupBench,run1/SaleLineBench,...). With several runs each
figure is the range of their medians, lowest to highest."""
import json
import sys

COLUMNS = ["wall_ms", "cpu_ms", "floor_ms", "floor_cpu_ms", "ratio", "flushes", "floor_flushes"]
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def counters(run):
    """The run's counters; a program without its own times gives the library's."""
    values = {c: run.get(c) for c in COLUMNS}
    scale = TO_MS.get(run.get("time_unit", "ns"), 1.0)
    if values["wall_ms"] is None and "real_time" in run:
        values["wall_ms"] = run["real_time"] * scale
    if values["cpu_ms"] is None and "cpu_time" in run:
        values["cpu_ms"] = run["cpu_time"] * scale
    if values["flushes"] is None and "disk_flushes" in run:
        values["flushes"] = run["disk_flushes"]
    return values


def figure(value):
    if value is None:
        return "-"
    if value < 0.01 and value != 0:
        return f"{value:.4f}"
    if value >= 100:
        return f"{value:.0f}"
    if value >= 10:
        return f"{value:.1f}"
    return f"{value:.2f}"


def medians(paths):
    """Each benchmark's counters (or None for one in error) in the order the runs list them."""
    rows = {}
    for path in paths:
        with open(path + ".json") as f:
            report = json.load(f)
        for run in report["benchmarks"]:
            if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                continue
            name = run["name"].removesuffix("_median")
            rows[name] = None if run.get("error_occurred") else counters(run)
    return rows


def span(values):
    if any(v is None for v in values):
        return "-"
    low, high = figure(min(values)), figure(max(values))
    return low if low == high else f"{low}–{high}"


runs = [medians(argument.split(",")) for argument in sys.argv[1:]]
print("| benchmark | " + " | ".join(COLUMNS) + " |")
print("|---|" + "---|" * len(COLUMNS))
for name in runs[0]:
    each = [run.get(name) for run in runs]
    if any(values is None for values in each):
        print(f"| {name} | " + " | ".join(["error"] * len(COLUMNS)) + " |")
        continue
    print(f"| {name} | " + " | ".join(span([values[c] for values in each]) for c in COLUMNS) + " |")
