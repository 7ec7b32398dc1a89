#!/usr/bin/env python3
"""Regenerates the figures docs/sweeps.md states: the example sweep's level table and how long
sweeps take with their runs on threads of one process and as processes of their own.

Runs docs/examples/faster-levels.json (6 runs of 24 hours) and docs/examples/
sixty-one-hour-runs.json (60 runs of 1 hour) with `landmark-sim --sweep`, each both ways,
alternating the two ways `--repeat` times; reports the median wall time and the CPU time of
each (the sweep's own process and its children). The level table comes from the example's
summary.csv. With --write the two tables between the markers in docs/sweeps.md are replaced.

usage: scripts/sweep-figures.py [--sim build/release/landmark-sim] [--jobs N] [--repeat 3]
                                [--write]
"""
import argparse
import csv
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOC = os.path.join(ROOT, "docs", "sweeps.md")
EXAMPLE = os.path.join(ROOT, "docs", "examples", "faster-levels.json")
SIXTY = os.path.join(ROOT, "docs", "examples", "sixty-one-hour-runs.json")
LEVELS = (5, 10, 15, 20, 22)
MODES = (("threads", []), ("processes", ["--processes"]))


def sweep(sim, sweep_file, out, jobs, extra):
    """Runs one sweep; its wall seconds and the CPU seconds it and its children used."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    subprocess.run([sim, "--sweep", sweep_file, "--out", out, "--jobs", str(jobs)] + extra,
                   check=True, stdout=subprocess.DEVNULL)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def shown(minutes):
    if minutes is None:
        return "not reached"
    if minutes < 20:
        return f"{minutes:.1f} min"
    if minutes < 100:
        return f"{minutes:.0f} min"
    return f"{minutes / 60:.1f} h"


def level_table(summary_csv):
    with open(summary_csv, newline="") as f:
        rows = list(csv.DictReader(f))
    settings = list(dict.fromkeys(r["setting"] for r in rows))
    median = {(r["setting"], int(r["level"])): r["medianMinute"] for r in rows}
    lines = ["| level | " + " | ".join(settings) + " |",
             "|---|" + "---|" * len(settings)]
    for level in LEVELS:
        cells = []
        for s in settings:
            value = median.get((s, level), "")
            cells.append(shown(float(value)) if value else "not reached")
        lines.append(f"| {level} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def timing_table(results, jobs):
    lines = [f"| sweep (`--jobs {jobs}`) | runs | threads: wall, CPU | processes: wall, CPU |",
             "|---|---|---|---|"]
    for name, runs, by_mode in results:
        cells = []
        for mode, _ in MODES:
            walls = [w for w, _ in by_mode[mode]]
            cpus = [c for _, c in by_mode[mode]]
            cells.append(f"{statistics.median(walls):.1f} s, {statistics.median(cpus):.0f} s")
        lines.append(f"| {name} | {runs} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def replace_between(text, marker, body):
    begin, end = f"<!-- {marker}:begin -->", f"<!-- {marker}:end -->"
    head, rest = text.split(begin, 1)
    _, tail = rest.split(end, 1)
    return head + begin + "\n" + body + "\n" + end + tail


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sim", default=os.path.join(ROOT, "build", "release", "landmark-sim"))
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--write", action="store_true", help="update docs/sweeps.md")
    args = parser.parse_args()

    results = []
    level_text = None
    with tempfile.TemporaryDirectory(prefix="sweep-figures-") as scratch:
        for name, sweep_file, runs in (("the example, 24 h runs", EXAMPLE, 6),
                                       ("60 runs of 1 h", SIXTY, 60)):
            by_mode = {mode: [] for mode, _ in MODES}
            for round_ in range(args.repeat):
                for mode, extra in MODES:
                    out = os.path.join(scratch, f"{runs}-{mode}-{round_}")
                    wall, cpu = sweep(args.sim, sweep_file, out, args.jobs, extra)
                    by_mode[mode].append((wall, cpu))
                    print(f"{name}, {mode}, round {round_ + 1}: {wall:.1f} s wall, "
                          f"{cpu:.0f} s CPU", file=sys.stderr)
                    if sweep_file == EXAMPLE and level_text is None:
                        level_text = level_table(os.path.join(out, "summary.csv"))
            results.append((name, runs, by_mode))
    timing_text = timing_table(results, args.jobs)
    print(level_text + "\n\n" + timing_text)
    if args.write:
        with open(DOC) as f:
            text = f.read()
        text = replace_between(text, "sweep-figures:levels", level_text)
        text = replace_between(text, "sweep-figures:timing", timing_text)
        with open(DOC, "w") as f:
            f.write(text)
        print(f"wrote {DOC}", file=sys.stderr)


if __name__ == "__main__":
    main()
