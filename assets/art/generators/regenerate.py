#!/usr/bin/env python3
"""Runs every art and layout generator, writing into ASSETS_DIR (by default
the repository's assets folder): python3 regenerate.py [ASSETS_DIR]"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# common.svg first: the screens' art builds on its looks.
GENERATORS = ["gen_common.py", "gen_login.py", "gen_lobby.py", "gen_wheels.py", "gen_wheel_info.py", "gen_triple.py"]

if __name__ == "__main__":
    for script in GENERATORS:
        subprocess.run([sys.executable, os.path.join(HERE, script)] + sys.argv[1:2], check=True,
                       stdout=subprocess.DEVNULL)
