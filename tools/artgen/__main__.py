"""Writes every picture's SVG source under assets/src, or checks that they are up to date.

    python3 tools/artgen            rewrite what changed under assets/src, remove what it no longer draws
    python3 tools/artgen --check    exit 1 when a source differs from what the generator draws

Files it writes carry MARK on their second line; SVG files without it are hand-drawn and left alone.
"""
import argparse
import os
import sys

import candy
import faces
import hud
import items
import particles
import scenery
import widgets

MODULES = [candy, faces, items, hud, widgets, scenery, particles]
MARK = "<!-- drawn by tools/artgen: edit the generator, not this file -->"


def source_name(picture):
    """pic/ui/bomb.png is drawn by pic/ui/bomb.svg; map/map1_blur.jpg by map/map1_blur.jpg.svg."""
    return picture[:-len(".png")] + ".svg" if picture.endswith(".png") else picture + ".svg"


def drawings():
    """Every source the generator makes: relative path -> SVG text."""
    out = {}
    for module in MODULES:
        for picture, doc in module.pictures().items():
            lines = doc.text().split("\n", 1)
            out[source_name(picture)] = f"{lines[0]}\n{MARK}\n{lines[1]}"
    return out


def read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError:
        return None


def ours_on_disk(root):
    """The generated sources present under root (relative paths)."""
    found = set()
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            if name.endswith(".svg") and MARK in (read(path) or "").split("\n", 2)[1:2]:
                found.add(os.path.relpath(path, root))
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "assets", "src")))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    wanted = drawings()
    changed = [rel for rel, text in wanted.items() if read(os.path.join(args.out, rel)) != text]
    unwanted = sorted(ours_on_disk(args.out) - set(wanted))
    if args.check:
        for rel in changed + unwanted:
            print(f"artgen: {os.path.join(args.out, rel)} is out of date; run python3 tools/artgen",
                  file=sys.stderr)
        return 1 if changed or unwanted else 0
    for rel in changed:
        target = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            f.write(wanted[rel])
    for rel in unwanted:
        os.remove(os.path.join(args.out, rel))
    print(f"artgen: {len(changed)} written, {len(unwanted)} removed, {len(wanted)} in all")
    return 0


if __name__ == "__main__":
    sys.exit(main())
