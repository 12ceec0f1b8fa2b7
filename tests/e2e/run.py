#!/usr/bin/env python3
"""Runs the whole-program scenarios (test_*.py beside this file) under a private X display.

    run.py --tree <build>/velk --screenshots <build>/e2e-screenshots [-k PATTERN] [-v]
"""

import argparse
import signal
import sys
import unittest
from pathlib import Path

import harness


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--tree", required=True, help="the build's installation folder")
    parser.add_argument("--screenshots", required=True, help="where screenshots are kept")
    parser.add_argument("-k", dest="patterns", action="append", default=None,
                        help="run only tests whose name contains this")
    parser.add_argument("-v", dest="verbosity", action="store_const", const=2, default=1)
    args = parser.parse_args()
    harness.CONFIG.update(tree=args.tree, screenshots=args.screenshots)

    # ctest ends a test that runs too long with SIGTERM: turn it into an exception so that
    # every cleanup still runs and no X server is left behind.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))

    loader = unittest.TestLoader()
    loader.testNamePatterns = [f"*{p}*" for p in args.patterns] if args.patterns else None
    here = Path(__file__).resolve().parent
    suite = loader.discover(str(here), pattern="test_*.py", top_level_dir=str(here))
    result = unittest.TextTestRunner(verbosity=args.verbosity).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
