#!/usr/bin/env python3
"""Makes contact sheets of the game's screens as a player sees them.

Every main screen, the very first screen of a new installation (the consent question) and the
tutorials' panels are rendered offscreen by `landmark-reskin preview` (the real scene, the
software renderer the window uses) at the shapes of today's phones and tablets: a 16:9 and a
20:9 phone, a 4:3 tablet and a notched phone (1170x2532 with a 47 px top inset), in English,
German and Arabic. Each shape and language gets one sheet (ImageMagick `montage`), each frame
labelled with its screen; the frames stay beside the sheets.

usage: scripts/contact-sheets.py [--tool build/debug/landmark-reskin] [--out contact-sheets]
           [--screens NAME ...] [--languages L ...] [--shapes NAME ...] [--jobs 4]
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

SCREENS = [
    "FirstRun", "Tut1_Panel_0", "Tut1_Panel_1", "Tut1_Panel_2", "Tut1_Panel_3", "Tut2_Panel_0",
    "Tut2_Panel_1", "MainMenu", "Store", "Shop", "Settings", "Achievements", "DoubleCoin",
    "MessagePanel", "NewUnit", "ItemInformation", "LevelUp", "GiftBoxSuccess", "AutoLandFill",
    "RateUs",
]
# name: (size, safe-area insets top, right, bottom, left)
SHAPES = {
    "16x9": ("1080x1920", "0,0,0,0"),
    "20x9": ("1080x2400", "0,0,0,0"),
    "4x3": ("1536x2048", "0,0,0,0"),
    "notch": ("1170x2532", "47,0,0,0"),
}
LANGUAGES = ["english", "german", "arabic"]
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"  # fonts-dejavu-core


def render(tool, project, frames, shape, language, screen):
    size, insets = SHAPES[shape]
    png = os.path.join(frames, f"{shape}-{language}-{screen}.png")
    # The first screen is a new installation's; the others a game played to level 12, so
    # the board, the store and the names are filled.
    played = [] if screen == "FirstRun" else ["--level", "12"]
    run = subprocess.run([tool, "preview", project, "--language", language, "--screen", screen,
                          "--size", size, "--safe-area", insets, *played, "--out", png],
                         capture_output=True, text=True)
    if run.returncode != 0:
        return None, f"{shape} {language} {screen}: {run.stderr.strip()}"
    return png, None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--tool", default=os.path.join(HERE, "build/debug/landmark-reskin"))
    parser.add_argument("--project", default=os.path.join(HERE, "assets/data/project.xml"))
    parser.add_argument("--out", default=os.path.join(HERE, "contact-sheets"))
    parser.add_argument("--screens", nargs="+", default=SCREENS)
    parser.add_argument("--languages", nargs="+", default=LANGUAGES)
    parser.add_argument("--shapes", nargs="+", default=list(SHAPES), choices=list(SHAPES))
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    if not os.access(args.tool, os.X_OK):
        sys.exit(f"no {args.tool}: build the project first (or give --tool)")
    if not shutil.which("montage"):
        sys.exit("montage is missing: apt-get install imagemagick")
    frames = os.path.join(args.out, "frames")
    os.makedirs(frames, exist_ok=True)

    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for shape in args.shapes:
            for language in args.languages:
                jobs = [pool.submit(render, args.tool, args.project, frames, shape, language, s)
                        for s in args.screens]
                pngs = []
                for job in jobs:
                    png, problem = job.result()
                    if problem:
                        failures += 1
                        print(problem, file=sys.stderr)
                    else:
                        pngs.append(png)
                if not pngs:
                    continue
                sheet = os.path.join(args.out, f"{shape}-{language}.png")
                labelled = []
                for png in pngs:
                    label = os.path.basename(png)[len(f"{shape}-{language}-"):-len(".png")]
                    labelled += ["-label", label, png]
                font = ["-font", FONT] if os.path.exists(FONT) else []
                subprocess.run(["montage", *font, *labelled, "-tile", "7x", "-geometry", "320x+6+6",
                                "-pointsize", "18", "-title", f"{shape} {language}", sheet],
                               check=True)
                print(sheet)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
