#!/usr/bin/env python3
"""Regenerates the figures docs/balance.md states, from the balance bot's own runs.

Runs `landmark-sim --bot` with its default options for seeds 1-3 (240 hours each, in
parallel, plus a 4-hour run per seed for the early rates) and prints the level table, the
videos watched, the purchases and gifts, and when the last monument is unlocked.

usage: scripts/balance-figures.py [--sim build/release/landmark-sim] [--hours 240]
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys

SEEDS = (1, 2, 3)
LEVELS = (5, 10, 20, 30, 31)
LAST_ITEM = "39"


def run_bot(sim, seed, hours):
    out = subprocess.run([sim, "--bot", "--hours", str(hours), "--seed", str(seed)],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def shown(minutes):
    if minutes is None:
        return "not reached"
    if minutes == 0:
        return "start"
    if minutes < 20:
        return f"{minutes:.1f} min"
    if minutes < 100:
        return f"{minutes:.0f} min"
    if minutes < 48 * 60:
        return f"{minutes / 60:.1f} h"
    return f"{minutes / 1440:.1f} d"


def short(amount):
    """The game's short-hand for large amounts: three figures and K, M, B, T, Q, G."""
    if amount < 1000:
        return f"{amount:.0f}"
    for suffix in "KMBTQG":
        amount /= 1000
        if amount < 1000 or suffix == "G":
            text = f"{amount:.3g}" if amount < 1000 else f"{amount:.0f}"
            return text + suffix
    return str(amount)


def level_table(runs, levels_json):
    """The doc's level table: each level's threshold, reach time per seed and mean, and the
    coins held and the store's cheapest and dearest prices then (means of the seeds)."""
    with open(levels_json) as f:
        rows = json.load(f)["playerLevels"]
    print("| level | MaxRange | " + " | ".join(f"seed {s}" for s in runs) +
          " | mean | coins held | cheapest | dearest |")
    print("|---" * (len(runs) + 6) + "|")
    for row in rows:
        no = str(row["levelNo"])
        reached = [r["levelReachedMinute"].get(no) for r in runs.values()]
        got = [m for m in reached if m is not None]
        mean = statistics.mean(got) if len(got) == len(reached) else None
        stores = [r["levelReachedStore"][no] for r in runs.values() if no in r["levelReachedStore"]]
        money = ["", "", ""]
        if stores:
            money = [short(statistics.mean(st[k] for st in stores))
                     for k in ("coins", "cheapest", "dearest")]
        print(f"| {no} | {row['MaxRange']} | " + " | ".join(shown(m) for m in reached) +
              f" | {shown(mean)} | " + " | ".join(money) + " |")


def spread(values, fmt="{:,.0f}"):
    return fmt.format(min(values)) + "–" + fmt.format(max(values))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sim", default="build/release/landmark-sim")
    parser.add_argument("--hours", type=float, default=240)
    parser.add_argument("--levels", default=os.path.join(os.path.dirname(__file__), "..",
                                                         "assets", "data", "levels.json"))
    args = parser.parse_args()

    with concurrent.futures.ThreadPoolExecutor(max_workers=2 * len(SEEDS)) as pool:
        long_runs = {s: pool.submit(run_bot, args.sim, s, args.hours) for s in SEEDS}
        early_runs = {s: pool.submit(run_bot, args.sim, s, 4) for s in SEEDS}
        long_runs = {s: f.result() for s, f in long_runs.items()}
        early_runs = {s: f.result() for s, f in early_runs.items()}

    print(f"Balance bot, default options, seeds {SEEDS[0]}-{SEEDS[-1]}, {args.hours:g} hours each")
    print()
    print("| level | measured (mean of seeds 1-3) | per seed |")
    print("|---|---|---|")
    for level in LEVELS:
        reached = [r["levelReachedMinute"].get(str(level)) for r in long_runs.values()]
        got = [m for m in reached if m is not None]
        mean = statistics.mean(got) if len(got) == len(reached) else None
        per_seed = ", ".join(shown(m) for m in reached)
        print(f"| {level} | {shown(mean)} | {per_seed} |")
    print()
    level_table(long_runs, args.levels)
    print()
    for name, runs in (("first 4 hours", early_runs), (f"{args.hours:g} hours", long_runs)):
        rates = [r["adsWatched"] / (r["simSeconds"] / 3600) for r in runs.values()]
        print(f"videos and interstitials watched to the end, {name}: "
              f"{spread(rates, '{:.1f}')} an hour")
    purchases = [r["purchases"] for r in long_runs.values()]
    gifts = [r["giftsClaimed"] for r in long_runs.values()]
    print(f"items bought: {spread(purchases)}; gifts claimed: {spread(gifts)}")
    last = [r["itemUnlockedMinute"].get(LAST_ITEM) for r in long_runs.values()]
    if all(m is not None for m in last):
        print(f"last monument (item {LAST_ITEM}) unlocked after "
              f"{spread([m / 1440 for m in last], '{:.1f}')} days")
    digests = {s: r.get("digest") for s, r in long_runs.items()}
    print("digests: " + ", ".join(f"seed {s} {d}" for s, d in digests.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
