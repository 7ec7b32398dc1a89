#!/usr/bin/env python3
"""Makes the three screenshots the AppStream metainfo names (board.png, store.png, arabic.png)
from the real game in a 1080x1920 window under Xvfb.

A played board comes from the balance bot (--data-dir keeps its save); the simulator, on a copy
of that save, gives the store button's place; the game then opens in a window, is photographed,
the store is tapped and photographed; the Arabic picture is the same board with the stored
language set to Arabic.

    scripts/make-screenshots.py [--build build/release] [--out packaging/screenshots]
                                [--display :97] [--hours 3]

Needs Xvfb, ImageMagick (import) and xdotool. The pictures are what the studio publishes at the
address the metainfo points to (LM_SCREENSHOTS_URL).
"""
import argparse
import datetime
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 1080, 1920
STORE_BUTTON = "Canvas_Main/MainMenu/BottomBar/Button_Store"


def run_sim(sim, data_dir, commands):
    """Runs landmark-sim on data_dir with one JSON command a line; returns the replies."""
    text = "".join(json.dumps(c) + "\n" for c in commands)
    out = subprocess.run([sim, "--data-dir", data_dir, "--size", f"{WIDTH}x{HEIGHT}"],
                         input=text, capture_output=True, text=True, check=True).stdout
    replies = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
    for command, reply in zip(commands, replies):
        if not reply.get("ok"):
            sys.exit(f"landmark-sim refused {command}: {reply.get('error')}")
    return replies


def store_button_centre(sim, data_dir):
    """The store button's centre in window pixels (at 1080x1920 a world unit is a pixel)."""
    with tempfile.TemporaryDirectory() as copy:
        shutil.copytree(data_dir, copy, dirs_exist_ok=True)
        for lock in ("prefs.sqlite.lock",):
            try:
                os.remove(os.path.join(copy, lock))
            except FileNotFoundError:
                pass
        reply = run_sim(sim, copy, [{"op": "tree", "path": STORE_BUTTON, "depth": 0}])[0]
    node = reply["tree"]
    x, y, w, h = node["rect"]
    return round(x + w / 2), round(HEIGHT - (y + h / 2))


def photograph(game, data_dir, display, shots, env):
    """Opens the game in a window and runs shots: a list of (file, clicks before it)."""
    proc = subprocess.Popen([game, "--data-dir", data_dir, "--size", f"{WIDTH}x{HEIGHT}"],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(6)  # the window is up and the welcome animations have settled
        for path, clicks in shots:
            for x, y in clicks:
                subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=env,
                               check=True)
                time.sleep(2)
            subprocess.run(["import", "-display", display, "-window", "root", path], check=True)
    finally:
        proc.terminate()
        proc.wait(timeout=20)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--build", default="build/release")
    ap.add_argument("--out", default="packaging/screenshots")
    ap.add_argument("--display", default=":97")
    ap.add_argument("--hours", type=float, default=3)
    args = ap.parse_args()
    game = os.path.join(args.build, "landmark-merge")
    sim = os.path.join(args.build, "landmark-sim")
    os.makedirs(args.out, exist_ok=True)

    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", f"{WIDTH}x{HEIGHT}x24"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=args.display)
    try:
        time.sleep(1)
        with tempfile.TemporaryDirectory() as data:
            # The bot plays the hours just before now, so the window opens on a board that was
            # played a moment ago (no welcome-back screen in the picture).
            start = datetime.datetime.now() - datetime.timedelta(hours=args.hours)
            subprocess.run([sim, "--bot", "--hours", str(args.hours), "--seed", "1",
                            "--data-dir", data, "--clock", start.strftime("%Y-%m-%dT%H:%M:%S")],
                           check=True, stdout=subprocess.DEVNULL)
            store = store_button_centre(sim, data)
            photograph(game, data, args.display,
                       [(os.path.join(args.out, "board.png"), []),
                        (os.path.join(args.out, "store.png"), [store])], env)
            run_sim(sim, data, [{"op": "setPref", "key": "currentLanguage", "type": "string",
                                 "value": "arabic"}])
            photograph(game, data, args.display, [(os.path.join(args.out, "arabic.png"), [])],
                       env)
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)
    for name in ("board.png", "store.png", "arabic.png"):
        print(os.path.join(args.out, name))


if __name__ == "__main__":
    main()
