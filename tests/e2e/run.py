#!/usr/bin/env python3
"""Runs the whole-program scenarios (test_*.py beside this file) under a private X display.

    run.py --tree <build>/velk --screenshots <build>/e2e-screenshots
           [--build <build>] [--module test_tray ...] [-k PATTERN] [-v]

Without --module every module runs, one after another; with it, only those modules, so that
several runs can share a machine (each scenario has its own display, bus and folders).
"""

import argparse
import os
import signal
import sys
import unittest
from pathlib import Path

import harness

HERE = Path(__file__).resolve().parent


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tree", required=True, help="the build's installation folder")
    parser.add_argument("--screenshots", required=True, help="where screenshots are kept")
    parser.add_argument("--build", default=os.environ.get("VELK_E2E_BUILD"),
                        help="the build folder that `cmake --install` installs from (default: "
                             "$VELK_E2E_BUILD, else the folder that holds --tree)")
    parser.add_argument("--module", dest="modules", action="append", default=None,
                        help="run only this module (test_tray, or test_tray.py); repeatable")
    parser.add_argument("-k", dest="patterns", action="append", default=None,
                        help="run only tests whose name contains this")
    parser.add_argument("-v", dest="verbosity", action="store_const", const=2, default=1)
    args = parser.parse_args()
    harness.CONFIG.update(tree=args.tree, screenshots=args.screenshots,
                          build=args.build or str(Path(args.tree).parent))

    # ctest ends a test that runs too long with SIGTERM: turn it into an exception so that
    # every cleanup still runs and no X server is left behind.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))

    loader = unittest.TestLoader()
    loader.testNamePatterns = [f"*{p}*" for p in args.patterns] if args.patterns else None
    if args.modules:
        names = [m.removesuffix(".py") for m in args.modules]
        missing = [n for n in names if not (HERE / f"{n}.py").is_file()]
        if missing:
            parser.error(f"no module {', '.join(missing)} in {HERE}")
        suite = loader.loadTestsFromNames(names)
    else:
        suite = loader.discover(str(HERE), pattern="test_*.py", top_level_dir=str(HERE))
    if suite.countTestCases() == 0:
        parser.error("no scenario matches")
    result = unittest.TextTestRunner(verbosity=args.verbosity).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
