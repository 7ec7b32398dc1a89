#!/usr/bin/env python3
"""Fails when the folders under a source folder include each other in a loop.

Usage: check-folder-cycles.py [--count] [--allow A,B...] SRC_ROOT FOLDER...
  SRC_ROOT  the folder includes are written relative to (src)
  FOLDER    a folder under SRC_ROOT whose subfolders are the nodes (game)
  --allow   a loop of exactly these folders is known and still to be untied: it is printed
            but does not fail the check (a loop that grows, or a new one, does)

Every `#include "a/b/File.h"` of a file in FOLDER/x that names FOLDER/y (y != x) is an arrow
x -> y. The strongly connected components with more than one folder are the loops; each is printed
with one include per arrow as evidence. --count prints only the number of loops.
"""
import os
import sys

from includes import includes_under


def arrows(src_root, folder):
    base = os.path.join(src_root, folder)
    edges = {}
    for node in sorted(os.listdir(base)):
        node_dir = os.path.join(base, node)
        if not os.path.isdir(node_dir):
            continue
        edges.setdefault(node, {})
        for path, target in includes_under(node_dir):
            parts = target.split("/")
            if len(parts) < 3 or parts[0] != folder or parts[1] == node:
                continue
            edges[node].setdefault(parts[1], []).append(
                f"{os.path.relpath(path, src_root)} includes {target}")
    return edges


def loops(edges):
    """Tarjan's strongly connected components, those with more than one node."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def main(argv):
    count_only = "--count" in argv
    args = [a for a in argv if a != "--count"]
    allowed = []
    while "--allow" in args:
        at = args.index("--allow")
        allowed.append(sorted(args[at + 1].split(",")))
        del args[at:at + 2]
    if len(args) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    src_root, folders = args[0], args[1:]
    total = 0
    for folder in folders:
        edges = arrows(src_root, folder)
        for component in loops(edges):
            known = component in allowed
            total += 0 if known else 1
            if count_only:
                total += 1 if known else 0
                continue
            what = "a known loop, still to be untied" if known else "folders in a loop"
            print(f"{folder}: {what}: {', '.join(component)}")
            for a in component:
                for b in component:
                    if b in edges.get(a, {}):
                        evidence = edges[a][b]
                        print(f"  {a} -> {b} ({len(evidence)} includes, e.g. {evidence[0]})")
    if count_only:
        print(total)
        return 0
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
