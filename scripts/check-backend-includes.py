#!/usr/bin/env python3
"""Fails when a backend folder of src/platform includes anything but the engine layer and itself.

Usage: check-backend-includes.py [--list] SRC_ROOT
  SRC_ROOT  the folder includes are written relative to (src)
  --list    prints, for every backend folder, the project folders it includes and how often

A backend folder is a folder directly under SRC_ROOT/platform (headless, sqlite, sdl ...). Each
of its `#include "x/..."` may name the engine layer (`platform/File.h`) or the folder itself
(`platform/<backend>/...`); an include of another backend or of any folder above the engine
layer (game/, services/, sim/ ...) is printed and fails the check. Third-party headers, written
with angle brackets, are the backend's own business and are not checked here.
"""
import os
import sys

from includes import includes_under


def includes_of(src_root):
    platform = os.path.join(src_root, "platform")
    found = {}
    for backend in sorted(os.listdir(platform)):
        folder = os.path.join(platform, backend)
        if not os.path.isdir(folder):
            continue
        counts = found.setdefault(backend, {})
        for path, target in includes_under(folder):
            parts = target.split("/")
            if len(parts) == 1:
                continue  # a header beside the file
            where = "platform" if parts[0] == "platform" and len(parts) == 2 else (
                "/".join(parts[:2]) if parts[0] == "platform" else parts[0])
            counts.setdefault(where, []).append(
                f"{os.path.relpath(path, src_root)} includes {target}")
    return found


def main(argv):
    listing = "--list" in argv
    args = [a for a in argv if a != "--list"]
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    found = includes_of(args[0])
    wrong = 0
    for backend, counts in found.items():
        if listing:
            summary = ", ".join(f"{where} {len(lines)}" for where, lines in sorted(counts.items()))
            print(f"{backend}: {summary}")
        for where, lines in sorted(counts.items()):
            if where in ("platform", f"platform/{backend}"):
                continue
            wrong += len(lines)
            for line in lines:
                print(f"backend {backend} reaches {where}: {line}")
    if wrong:
        print(f"{wrong} include(s) of a backend folder reach past the engine layer and itself")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
