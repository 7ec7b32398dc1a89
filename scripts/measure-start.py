#!/usr/bin/env python3
"""Measures how long the real game takes from exec to its first frame in a window.

Starts `landmark-merge` on an X display (an Xvfb of your own: DISPLAY or --display) with a
data directory of its own, reads the log line the window writes when its first frame is shown
(it carries the monotonic clock) and subtracts the moment of the exec. Counts the pictures the
start rasterised (debug lines "Rasterised ..."). Three starts, each --runs times (median):

  cold       a new game, no raster cache (the very first start of an installation);
  new game   a new game, the raster cache filled by an earlier start;
  returning  a saved game played for an hour by the balance bot (the welcome-back screen),
             the raster cache filled by an earlier start of that game.

usage: scripts/measure-start.py [--game build/release/landmark-merge]
           [--sim build/release/landmark-sim] [--size 1080x1920] [--runs 5] [--cpu N]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FIRST_FRAME = re.compile(r"First frame shown (\d+) ms after opening the window "
                         r"\(monotonic (\d+\.\d+), process CPU (\d+) ms\)")


def log_path(data_dir):
    for root, _, files in os.walk(data_dir):
        for name in files:
            if name.endswith(".log"):
                return os.path.join(root, name)
    return None


def start_once(args, data_dir):
    """One start; returns (exec to first frame ms, window open to first frame ms, rasterised,
    the process's CPU time up to the first frame in ms, the names rasterised)."""
    log = log_path(data_dir)
    if log:
        os.remove(log)
    command = [args.game, "--data-dir", data_dir, "--size", args.size, "--seed", "1"]
    if args.cpu is not None:
        command = ["taskset", "-c", str(args.cpu)] + command
    env = dict(os.environ, DISPLAY=args.display)
    began = time.clock_gettime(time.CLOCK_MONOTONIC)
    game = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        deadline = began + 30
        while time.clock_gettime(time.CLOCK_MONOTONIC) < deadline:
            time.sleep(0.05)
            log = log_path(data_dir)
            if not log:
                continue
            with open(log, errors="replace") as f:
                text = f.read()
            found = FIRST_FRAME.search(text)
            if found:
                names = re.findall(r"Rasterised (\"[^\"]*\" at \d+x\d+)", text[:found.start()])
                return ((float(found.group(2)) - began) * 1000, float(found.group(1)),
                        len(names), float(found.group(3)), names)
        raise RuntimeError("no first frame within 30 s; see " + str(log))
    finally:
        game.terminate()
        game.wait(timeout=10)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default="build/release/landmark-merge")
    parser.add_argument("--sim", default="build/release/landmark-sim")
    parser.add_argument("--display", default=os.environ.get("DISPLAY", ""))
    parser.add_argument("--size", default="1080x1920")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cpu", type=int, help="pin the game to this core (taskset)")
    parser.add_argument("--verbose", action="store_true", help="name the pictures rasterised")
    args = parser.parse_args()
    if not args.display:
        sys.exit("no X display: start an Xvfb and give --display")

    work = tempfile.mkdtemp(prefix="lm-start-")
    try:
        results = {}
        # Cold: a data directory that has never seen a start.
        cold = []
        for i in range(args.runs):
            d = os.path.join(work, f"cold{i}")
            os.mkdir(d)
            cold.append(start_once(args, d))
        results["cold"] = cold
        # New game with the cache: the cache of a first start, no save.
        filled = os.path.join(work, "cold0")
        new_game = []
        for i in range(args.runs):
            d = os.path.join(work, f"new{i}")
            os.mkdir(d)
            shutil.copytree(os.path.join(filled, "raster-cache"), os.path.join(d, "raster-cache"))
            new_game.append(start_once(args, d))
        results["new game"] = new_game
        # Returning: an hour of play by the bot, one start to fill the cache, then the starts.
        played = os.path.join(work, "played")
        os.mkdir(played)
        subprocess.run([args.sim, "--bot", "--hours", "1", "--data-dir", played, "--seed", "1"],
                       check=True, stdout=subprocess.DEVNULL)
        start_once(args, played)
        returning = []
        for i in range(args.runs):
            d = os.path.join(work, f"back{i}")
            shutil.copytree(played, d)
            returning.append(start_once(args, d))
        results["returning"] = returning

        print(f"exec to first frame at {args.size} on {args.display}, median of {args.runs}")
        print("| start | exec to first frame | window to first frame | process CPU to first frame "
              "| pictures rasterised |")
        print("|---|---|---|---|---|")
        for name, runs in results.items():
            total = statistics.median(r[0] for r in runs)
            window = statistics.median(r[1] for r in runs)
            rasterised = statistics.median(r[2] for r in runs)
            cpu = statistics.median(r[3] for r in runs)
            spread = f"{min(r[0] for r in runs):.0f}–{max(r[0] for r in runs):.0f}"
            print(f"| {name} | {total:.0f} ms ({spread}) | {window:.0f} ms | {cpu:.0f} ms "
                  f"| {rasterised:.0f} |")
        if args.verbose:
            for name, runs in results.items():
                print(f"{name}: rasterised " + "; ".join(runs[-1][4]))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
