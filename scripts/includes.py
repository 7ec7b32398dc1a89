"""The project's own includes (`#include "a/b.h"`) of every file under a folder, for the
include checks (check-folder-cycles.py, check-backend-includes.py)."""
import os
import re

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def includes_under(folder):
    """Yields (path, included name) for each quoted include of each file under folder, files
    in sorted order so reports read the same on every machine."""
    for dirpath, _, files in os.walk(folder):
        for name in sorted(files):
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for target in INCLUDE.findall(text):
                yield path, target
