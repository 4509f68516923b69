#!/usr/bin/env python3
"""Fails when a source file under src/ includes a header of a layer above its own.

The layers, bottom to top (a file may include its own layer and those below it):
  platform            platform/
  engine              signals/, engine/, PopupException.*
  model               com/, game/model/
  view/common         game/view/common/
  screens             game/view/lobby/, game/view/puzzle/, game/view/popups/ (side by side: the
                      screens open popups, and the popup registry holds the lobby's start card)
  root view           game/view/ itself
  entry               Main.cpp
A new folder belongs to the layer of the nearest folder above it in this table; to add a layer, add a
row to LAYERS in its place.
"""
import pathlib
import re
import sys

# (path prefix under src/, layer name, rank); the longest matching prefix wins.
LAYERS = [
    ("platform/", "platform", 0),
    ("signals/", "engine", 1),
    ("engine/", "engine", 1),
    ("PopupException.", "engine", 1),
    ("com/", "model", 2),
    ("game/model/", "model", 2),
    ("game/view/common/", "view/common", 3),
    ("game/view/popups/", "screens", 4),
    ("game/view/lobby/", "screens", 4),
    ("game/view/puzzle/", "screens", 4),
    ("game/view/", "root view", 5),
    ("Main.cpp", "entry", 6),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    best = None
    for prefix, name, rank in LAYERS:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, name, rank)
    return best


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src")
    faults = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        rel = file.relative_to(src).as_posix()
        own = layer_of(rel)
        if own is None:
            continue
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = layer_of(match.group(1))
            if target and target[2] > own[2]:
                faults.append(f"src/{rel}:{number}: {own[1]} includes {match.group(1)} ({target[1]}), a layer above it")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check-layers: {len(faults)} upward include(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
