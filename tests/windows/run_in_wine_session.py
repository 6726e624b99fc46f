#!/usr/bin/python3
"""Runs one Windows program under Wine in a private X server with openbox
and returns its exit status:

    run_in_wine_session.py --prefix DIR --artefacts DIR -- PROGRAM.exe [ARGS]
"""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from wine_session import WineXSession  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    if not args.command[0].lower().endswith(".exe"):
        print(f"not a Windows program: {args.command[0]}", file=sys.stderr)
        return 2
    session = WineXSession(args.prefix, args.artefacts)
    try:
        session.start()
        result = subprocess.run([*session.wine, *args.command], env=session.env,
                                stdin=subprocess.DEVNULL, timeout=150)
        return result.returncode
    finally:
        session.stop()


if __name__ == "__main__":
    sys.exit(main())
