#!/usr/bin/env python3
"""Regenerates the art and layouts into a temporary folder and compares them
with the committed files: a generator edited without regenerating, or a
generated file edited by hand, fails here.
    generated_assets_test.py ASSETS_DIR"""
import filecmp
import os
import subprocess
import sys
import tempfile

# Drawn by hand, not by a generator.
HAND_WRITTEN = set()


def committed(assets):
    files = set()
    for sub, suffix in (("art", ".svg"), ("layouts", ".json")):
        files |= {"%s/%s" % (sub, name) for name in os.listdir(os.path.join(assets, sub)) if name.endswith(suffix)}
    return files


def generated(root):
    return {os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            for folder, _, names in os.walk(root) for name in names}


def main(assets):
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(assets, "art", "generators", "regenerate.py"), out],
                       check=True)
        made = generated(out)
        faults = ["%s: differs from what its generator makes" % path for path in sorted(made)
                  if not os.path.exists(os.path.join(assets, path))
                  or not filecmp.cmp(os.path.join(out, path), os.path.join(assets, path), shallow=False)]
        faults += ["%s: committed, but no generator makes it" % path
                   for path in sorted(committed(assets) - made - HAND_WRITTEN)]
        faults += ["%s: listed as hand-written, but a generator makes it" % path
                   for path in sorted(made & HAND_WRITTEN)]
    for fault in faults:
        print(fault)
    if faults:
        print("regenerate with: python3 assets/art/generators/regenerate.py")
        return 1
    print("%d generated files match" % len(made))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
