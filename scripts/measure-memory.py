#!/usr/bin/env python3
"""Measures the peak memory of the game's window on a played 40-slot board.

Writes a full board (40 open slots holding pairs of items 10-29, both tutorials done, the
first-run question answered) with landmark-sim into a data directory of its own, plays a
minute of it there, then starts `landmark-merge` on that directory on an X display (an Xvfb of
your own: DISPLAY or --display), lets it run, and reads the window process's peak resident
memory (VmHWM) and its resident memory at the end (VmRSS) from /proc.

usage: scripts/measure-memory.py [--game build/release/landmark-merge]
           [--sim build/release/landmark-sim] [--size 1080x1920] [--seconds 15]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time


def board_script():
    lines = [{"op": "setPref", "key": k, "type": "int", "value": 1}
             for k in ("TUT_1_COMPLETE", "TUT_2_COMPLETE", "USERCONSENT")]
    items = list(range(10, 30)) * 2
    prefs = {"maxGridSlotsPlayerData": 40, "currentPlayerLevelIndexPlayerData": 34,
             "highestUnitUnlockedPlayerData": max(items)}
    for i in range(max(items) + 1):
        prefs[f"unitStatus{i}"] = 0
    for slot, item in enumerate(items, start=1):
        prefs[f"slotTypeSlot{slot:02d}"] = 1
        prefs[f"slotUnitIDSlot{slot:02d}"] = item
    lines += [{"op": "setPref", "key": k, "type": "int", "value": v} for k, v in prefs.items()]
    lines += [{"op": "restart"}, {"op": "advance", "seconds": 60}]
    return "\n".join(json.dumps(line) for line in lines) + "\n"


def memory_of(pid):
    status = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            status[key] = value.strip()
    return (int(status["VmHWM"].split()[0]) / 1024, int(status["VmRSS"].split()[0]) / 1024)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default="build/release/landmark-merge")
    parser.add_argument("--sim", default="build/release/landmark-sim")
    parser.add_argument("--display", default=os.environ.get("DISPLAY", ""))
    parser.add_argument("--size", default="1080x1920")
    parser.add_argument("--seconds", type=float, default=15)
    args = parser.parse_args()
    if not args.display:
        sys.exit("no X display: start an Xvfb and give --display")

    work = tempfile.mkdtemp(prefix="lm-memory-")
    try:
        subprocess.run([args.sim, "--data-dir", work], input=board_script(), text=True,
                       check=True, stdout=subprocess.DEVNULL)
        results = []
        for start in ("first start (no raster cache)", "second start (raster cache)"):
            game = subprocess.Popen([args.game, "--data-dir", work, "--size", args.size,
                                     "--seed", "1"], env=dict(os.environ, DISPLAY=args.display),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(args.seconds)
            peak, resident = memory_of(game.pid)
            game.terminate()
            game.wait(timeout=10)
            results.append((start, peak, resident))
        print(f"window at {args.size} on a played 40-slot board, {args.seconds:g} s")
        print("| start | peak (VmHWM) | resident at the end (VmRSS) |")
        print("|---|---|---|")
        for start, peak, resident in results:
            print(f"| {start} | {peak:.0f} MB | {resident:.0f} MB |")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
