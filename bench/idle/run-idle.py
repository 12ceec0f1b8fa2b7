#!/usr/bin/env python3
"""Idle cost of VELK against a bare Qt tray program that only ticks a one-second timer.

Each program runs alone under a private X display with a window manager and a tray host
(the whole-program test harness's desktop). After start-up (tray icon shown, splash gone)
it is left alone for the idle window, and the script prints, per program:

  Rss, Pss     resident and proportional memory at the end (/proc/PID/smaps_rollup)
  cpu          CPU seconds used during the idle window, all threads (/proc/PID/stat)
  wakeups/s    voluntary + involuntary context switches per second during the idle window,
               summed over all threads (/proc/PID/task/*/status); the main thread's figure
               is shown beside it
  other Qt     other processes mapping Qt at the end: they lower Pss, so compare runs
               where this is 0 (or the same for both)

With --by-library it also prints each program's Rss by what it maps (/proc/PID/smaps: a
library's file name, the heap, anonymous memory, stacks), side by side, largest difference
first, to find where VELK's extra memory goes; and VELK's heap as glibc sees it
(malloc_info, through gdb when it is installed).

    bench/idle/run-idle.py --build build [--seconds 60] [--no-build] [--by-library]
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tests" / "e2e"))

import harness  # noqa: E402


def read_kib(path, field):
    for line in Path(path).read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1])
    return 0


def cpu_seconds(pid):
    # Fields after the command name, which is in parentheses and may hold spaces.
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime
    return ticks / os.sysconf("SC_CLK_TCK")


def switches(pid):
    """Context switches per thread id, and of the main thread."""
    per_thread = {}
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            status = task / "status"
            per_thread[task.name] = (read_kib(status, "voluntary_ctxt_switches")
                                     + read_kib(status, "nonvoluntary_ctxt_switches"))
        except FileNotFoundError:
            pass
    return per_thread


def other_qt_processes(own_pid):
    """Other processes that map Qt: they share its pages and so lower the Pss figures."""
    count = 0
    for proc in Path("/proc").iterdir():
        if not proc.name.isdigit() or int(proc.name) == own_pid:
            continue
        try:
            if "libQt6Core" in (proc / "maps").read_text():
                count += 1
        except (OSError, UnicodeDecodeError):
            pass
    return count


def rss_by_mapping(pid):
    """Rss in KiB per mapping name: a file's base name, [heap], [stack], or [anon]."""
    totals = {}
    name = None
    for line in Path(f"/proc/{pid}/smaps").read_text().splitlines():
        fields = line.split()
        if not fields:
            continue
        if not fields[0].endswith(":") or "-" in fields[0]:
            # A mapping's header: address range, permissions, offset, device, inode, path.
            path = " ".join(fields[5:]) if len(fields) > 5 else ""
            if not path:
                name = "[anon]"
            elif path.startswith("["):
                name = "[stack]" if path.startswith("[stack") else path
            else:
                name = Path(path).name
                # One name for a library whatever its version suffix.
                if ".so" in name:
                    name = name[:name.index(".so") + 3]
        elif fields[0] == "Rss:":
            totals[name] = totals.get(name, 0) + int(fields[1])
    return totals


def heap_info(pid):
    """glibc's own account of the heap (malloc_info), read through gdb; None without gdb."""
    with tempfile.NamedTemporaryFile(prefix="velk-heap-", suffix=".xml") as report:
        try:
            subprocess.run(
                ["gdb", "-p", str(pid), "-batch", "-nx",
                 "-ex", f'call (int) malloc_info(0, (void*) fopen("{report.name}", "w"))',
                 "-ex", "call (int) fflush(0)"],
                capture_output=True, text=True, timeout=60)
        except (OSError, subprocess.TimeoutExpired):
            return None
        lines = [line.strip() for line in Path(report.name).read_text().splitlines()]
    # The whole process's figures come last, after those of each arena.
    totals = [line for line in lines if line.startswith(("<total ", "<system "))]
    return totals[-6:] if totals else None


def measure(name, program, seconds, by_library=False):
    program.start()
    program.tray_icon(timeout=30)
    # Start-up is over once no splash (or other window but the icon) is left on screen.
    harness.wait_until(lambda: not program.windows("SPLASH", "NORMAL", "DIALOG"), 30,
                       "start-up")
    time.sleep(2)
    pid = program.pid
    cpu0, sw0, t0 = cpu_seconds(pid), switches(pid), time.monotonic()
    time.sleep(seconds)
    cpu1, sw1, t1 = cpu_seconds(pid), switches(pid), time.monotonic()
    if not program.running():
        raise SystemExit(f"{name} ended during the idle window:\n{program.output()}")
    rollup = f"/proc/{pid}/smaps_rollup"
    elapsed = t1 - t0
    total = sum(sw1.get(t, 0) - sw0.get(t, 0) for t in sw1)
    main = sw1.get(str(pid), 0) - sw0.get(str(pid), 0)
    mappings = rss_by_mapping(pid) if by_library else {}
    heap = heap_info(pid) if by_library else None
    return {
        "mappings": mappings,
        "heap": heap,
        "name": name,
        "rss": read_kib(rollup, "Rss") / 1024,
        "pss": read_kib(rollup, "Pss") / 1024,
        "cpu": cpu1 - cpu0,
        "wakeups": total / elapsed,
        "main_wakeups": main / elapsed,
        "threads": len(sw1),
        "others": other_qt_processes(pid),
    }


def run_one(name, tree, seconds, by_library=False):
    with tempfile.TemporaryDirectory(prefix="velk-idle-") as tmp:
        desktop = harness.Desktop(tmp, tray=True)
        program = None
        try:
            desktop.start()
            program = harness.Program(desktop, tree, Path(tmp) / "program")
            return measure(name, program, seconds, by_library)
        finally:
            if program:
                program.stop()
            desktop.stop()


def print_by_library(base, velk):
    names = set(base["mappings"]) | set(velk["mappings"])
    rows = sorted(names, key=lambda n: (velk["mappings"].get(n, 0) - base["mappings"].get(n, 0)),
                  reverse=True)
    print(f"\n{'Rss KiB by mapping':32} {'baseline':>9} {'velk':>9} {'extra':>9}")
    for n in rows:
        b, v = base["mappings"].get(n, 0), velk["mappings"].get(n, 0)
        if b or v:
            print(f"{n[:32]:32} {b:9d} {v:9d} {v - b:9d}")
    for r in results_with_heap((base, velk)):
        print(f"\n{r['name']} heap (malloc_info):")
        for line in r["heap"]:
            print("  " + line)
    print()


def results_with_heap(results):
    return [r for r in results if r["heap"]]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="the CMake build folder")
    parser.add_argument("--seconds", type=float, default=60.0, help="length of the idle window")
    parser.add_argument("--no-build", action="store_true", help="use the programs as built")
    parser.add_argument("--by-library", action="store_true",
                        help="print each program's Rss by mapping, and VELK's heap")
    args = parser.parse_args()
    build = Path(args.build).resolve()
    if not args.no_build:
        subprocess.run(["cmake", "--build", str(build), "--target", "velk", "velk_data",
                        "bench-idle-baseline"], check=True)

    with tempfile.TemporaryDirectory(prefix="velk-idle-baseline-") as base_tree:
        # The baseline runs from a folder of its own, named like VELK, so that both go
        # through the same harness.
        Path(base_tree, "velk").symlink_to(build / "bench" / "idle" / "bench-idle-baseline")
        results = [run_one("baseline", base_tree, args.seconds, args.by_library),
                   run_one("velk", build / "velk", args.seconds, args.by_library)]

    print(f"idle window {args.seconds:.0f} s after start-up")
    print(f"{'program':10} {'Rss MB':>8} {'Pss MB':>8} {'cpu s':>7} {'wakeups/s':>10}"
          f" {'main thr':>9} {'threads':>8} {'other Qt':>9}")
    for r in results:
        print(f"{r['name']:10} {r['rss']:8.1f} {r['pss']:8.1f} {r['cpu']:7.2f} "
              f"{r['wakeups']:10.2f} {r['main_wakeups']:9.2f} {r['threads']:8d}"
              f" {r['others']:9d}")
    if any(r["others"] for r in results):
        print("note: other Qt programs were running; they share Qt's pages and lower Pss")
    base, velk = results
    if args.by_library:
        print_by_library(base, velk)
    print(f"velk/baseline: Pss {velk['pss'] / base['pss']:.2f}x, Rss {velk['rss'] / base['rss']:.2f}x"
          f" (goal: Rss at most 1.2x); velk wake-ups {velk['wakeups']:.2f}/s (goal about 1.5/s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
