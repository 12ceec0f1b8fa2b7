"""Drives VELK from outside, as a person would: a private X display with a window manager,
a tray host and a session bus; the program runs from a copy of its installation folder with
its own home; xdotool clicks and types, xwininfo tells which windows exist, ImageMagick takes
screenshots.

Every process the harness starts is the leader of its own process group, and only those
groups are signalled when a desktop or a program is stopped, so nothing else on the machine
is touched. Children also die with the harness (parent-death signal) if it is killed.
"""

import ctypes
import ctypes.util
import importlib.util
import json
import os
import re
import select
import shutil
import sys
import signal
import subprocess
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET
from dataclasses import dataclass
from pathlib import Path

# Set by run.py from its command line. "build" is the build folder that `cmake --install`
# installs from.
CONFIG = {"tree": None, "screenshots": None, "build": None}

# The tray menu's entries in order, separators left out: the keyboard walks them in this order.
MENU_ENTRIES = [
    "Exercise Now",
    "Workstation Setup",
    "My Week",
    "Disable",  # "Enable" while paused: same place
    "Quiet",  # a submenu
    "Options",
    "Help",
    "About VELK",
    "Exit VELK",
]

SCREEN = (1024, 768)

# Long enough for the program to have reacted to a key, a click or a request.
NOTHING_HAPPENS_SECONDS = 0.8

# Window titles.
ABOUT = "About VELK"
EXERCISES = "VELK - Exercises"
SETUP = "VELK - Workstation Setup"
OPTIONS = "Options"
INTRO = "VELK - Getting Started"
WEEK = "VELK - My Week"

# The character at a reminder: a window of this size, this far above the bottom of the work
# area at its right edge, for this many seconds.
CHARACTER_SIZE = (128, 128)
BOTTOM_MARGIN = 20
CHARACTER_LIFETIME = 25
# From a click during the invitation until the character has gone, with room for a slow
# machine: the magic and the hiding take under five seconds.
MAGIC_SECONDS = 10
# A reminder that waited comes at most this long after the person is free.
WAITED_SECONDS = 10


def set_option(folder, name, value):
    """Changes an option in the options.xml of an installation folder, adding it when absent."""
    path = folder / "data" / "options.xml"
    tree = ET.parse(path)
    found = False
    for entry in tree.getroot().iter("Option"):
        if entry.findtext("OptionName") == name:
            entry.find("OptionValue").text = str(value)
            found = True
    if not found:
        entry = ET.SubElement(tree.getroot(), "Option")
        ET.SubElement(entry, "OptionName").text = name
        ET.SubElement(entry, "OptionValue").text = str(value)
    tree.write(path, encoding="UTF-8", xml_declaration=True)


def option(folder, name):
    """An option's value in the options.xml of an installation folder."""
    return option_in(folder / "data" / "options.xml", name)


def option_in(path, name):
    """The option's value in one options file, or None when the file or option is absent."""
    if not path.exists():
        return None
    root = ET.parse(path).getroot()
    return next((o.findtext("OptionValue") for o in root.iter("Option")
                 if o.findtext("OptionName") == name), None)


def silhouette(shown, background, width):
    """The points (x, y) of a picture where it differs from the background: both raw RGB bytes
    of the same rectangle, `width` pixels wide."""
    return {(i // 3 % width, i // 3 // width) for i in range(0, len(shown), 3)
            if shown[i:i + 3] != background[i:i + 3]}


def inner_point(covered, near=(64, 88), margin=4):
    """A point well inside a silhouette (its neighbours `margin` pixels away are in it too),
    the nearest to `near`: by default the middle of the character's robe. None when there is
    none."""
    inner = [p for p in covered if all((p[0] + dx, p[1] + dy) in covered
                                       for dx in (-margin, 0, margin)
                                       for dy in (-margin, 0, margin))]
    return min(inner, key=lambda p: (p[0] - near[0]) ** 2 + (p[1] - near[1]) ** 2, default=None)


def uniform(rgb):
    """True when raw RGB bytes hold one colour only: a window not drawn yet, for instance."""
    return rgb == rgb[:3] * (len(rgb) // 3)


_libc = ctypes.CDLL(None, use_errno=True)


_x11 = None


def _xlib():
    """libX11 through ctypes, for what no command-line tool tells."""
    global _x11
    if _x11 is None:
        lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XGetSelectionOwner.restype = ctypes.c_ulong
        lib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        _x11 = lib
    return _x11


def _die_with_parent():
    _libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def _spawn(args, env, cwd=None, stdout=None, stderr=None, pass_fds=()):
    return subprocess.Popen(
        args,
        env=env,
        cwd=cwd,
        stdin=subprocess.DEVNULL,
        stdout=stdout if stdout is not None else subprocess.DEVNULL,
        stderr=stderr if stderr is not None else subprocess.DEVNULL,
        pass_fds=pass_fds,
        start_new_session=True,
        preexec_fn=_die_with_parent,
    )


def _stop(proc, grace=3.0):
    """Ends one process group that the harness started, gently first."""
    if proc is None or proc.poll() is not None:
        return
    for sig, wait in ((signal.SIGTERM, grace), (signal.SIGKILL, 5.0)):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(wait)
            return
        except subprocess.TimeoutExpired:
            continue


# A wait longer than this (a reminder due in a minute) looks less often, and leaves the
# machine to the scenarios that run beside it: each look starts a few X clients.
_BRISK_SECONDS = 5
_SLOW_INTERVAL = 0.3


def wait_until(predicate, timeout, what, interval=0.1):
    """Polls predicate until it returns something true; fails the test with `what`."""
    began = time.monotonic()
    deadline = began + timeout
    while True:
        value = predicate()
        if value:
            return value
        now = time.monotonic()
        if now > deadline:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval if now - began < _BRISK_SECONDS else max(interval, _SLOW_INTERVAL))


def _count_words(rgb, width, height):
    """The words on the first line of text in a picture of a balloon above the character
    (raw RGB bytes): runs of inked columns, told apart by gaps wider than a quarter of the
    line's height. The line is looked for in the upper half, away from the tail, beside which
    the desktop shows."""
    if len(rgb) < width * height * 3:
        return 0  # gone
    margin = max(6, height // 10)  # the outline and its rounded corners

    def value(x, y):
        i = (y * width + x) * 3
        return max(rgb[i:i + 3])

    columns = range(margin, width - margin)
    rows = [y for y in range(margin, height // 2) if any(value(x, y) < 110 for x in columns)]
    if not rows:
        return 0
    line = [rows[0]]
    for y in rows[1:]:
        if y != line[-1] + 1:
            break
        line.append(y)
    inked = [any(value(x, y) < 200 for y in line) for x in columns]
    gap = max(3, len(line) // 4)
    words, blank = 0, gap
    for ink in inked:
        if ink:
            words += blank >= gap
            blank = 0
        else:
            blank += 1
    return words


def wait_steady(grab, timeout, what, unlike=None, quiet=0.3):
    """Waits until grab() returns the same picture twice, `quiet` seconds apart, and (when
    given) one unlike `unlike`: what is shown has changed and is done changing. Returns it."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        now = grab()
        if now is not None and now == last and now != unlike:
            return now
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
        last = now
        time.sleep(quiet)


def assert_never_during(test, predicate, seconds, why, interval=0.5):
    """Fails `test` if predicate() becomes true within `seconds`; checks every `interval`."""
    deadline = time.monotonic() + seconds
    while True:
        test.assertFalse(predicate(), why)
        if time.monotonic() >= deadline:
            return
        time.sleep(min(interval, max(0.0, deadline - time.monotonic())))


@dataclass
class Window:
    id: int
    name: str
    res_class: str
    x: int
    y: int
    width: int
    height: int
    parent: int
    ancestors: tuple = ()

    @property
    def centre(self):
        return (self.x + self.width // 2, self.y + self.height // 2)


_TREE_LINE = re.compile(
    r"^(?P<indent>\s*)(?P<id>0x[0-9a-f]+) (?:\"(?P<name>.*)\"|\(has no name\)): "
    r"\((?P<cls>[^)]*)\)\s+(?P<w>\d+)x(?P<h>\d+)[+-]-?\d+[+-]-?\d+\s+\+(?P<x>-?\d+)\+(?P<y>-?\d+)"
)


# A panel as desktops have them: a dock window along one edge that reserves its width there
# (_NET_WM_STRUT_PARTIAL). Arguments: the edge and the size in pixels.
PANEL = r"""
import re, subprocess, sys, tkinter
edge, size = sys.argv[1], int(sys.argv[2])
root = tkinter.Tk()
root.withdraw()
root.title("Panel")
root.wm_attributes("-type", "dock")
w, h = root.winfo_screenwidth(), root.winfo_screenheight()
place = {"bottom": (w, size, 0, h - size), "top": (w, size, 0, 0),
         "right": (size, h, w - size, 0), "left": (size, h, 0, 0)}[edge]
root.geometry("%dx%d+%d+%d" % place)
root.configure(background="#303030")
root.update_idletasks()
root.deiconify()
root.update()
strut = {"left": [size, 0, 0, 0, 0, h - 1, 0, 0, 0, 0, 0, 0],
         "right": [0, size, 0, 0, 0, 0, 0, h - 1, 0, 0, 0, 0],
         "top": [0, 0, size, 0, 0, 0, 0, 0, 0, w - 1, 0, 0],
         "bottom": [0, 0, 0, size, 0, 0, 0, 0, 0, 0, 0, w - 1]}[edge]
# Tk's top-level window, the one the window manager manages, is the parent of its inner one.
tree = subprocess.run(["xwininfo", "-children", "-id", str(root.winfo_id())],
                      capture_output=True, text=True, check=True).stdout
wid = re.search(r"Parent window id: (0x[0-9a-f]+)", tree)[1]
subprocess.run(["xprop", "-id", wid, "-f", "_NET_WM_STRUT_PARTIAL", "32c",
                "-set", "_NET_WM_STRUT_PARTIAL", ",".join(map(str, strut))], check=True)
subprocess.run(["xprop", "-id", wid, "-f", "_NET_WM_STRUT", "32c",
                "-set", "_NET_WM_STRUT", ",".join(map(str, strut[:4]))], check=True)
root.mainloop()
"""


class Desktop:
    """A private X display with openbox, optionally trayer and a compositing manager
    (xcompmgr), and a D-Bus session bus."""

    def __init__(self, workdir, tray=True, compositor=False):
        self.workdir = Path(workdir)
        self.procs = {}
        self.env = None
        self.want_tray = tray
        self.want_compositor = compositor

    def start(self):
        home = self.workdir / "desktop-home"
        home.mkdir(parents=True, exist_ok=True)
        runtime = self.workdir / "runtime"
        runtime.mkdir(mode=0o700, exist_ok=True)
        base = {
            "XDG_RUNTIME_DIR": str(runtime),
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": str(home),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        }
        read_fd, write_fd = os.pipe()
        self.procs["xvfb"] = _spawn(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp", "-noreset"],
            base, pass_fds=(write_fd,))
        os.close(write_fd)
        display = self._read_line(read_fd, 15, "Xvfb to report its display")
        self.env = dict(base, DISPLAY=":" + display)

        read_fd, write_fd = os.pipe()
        self.procs["dbus"] = _spawn(
            ["dbus-daemon", "--session", "--nofork", f"--print-address={write_fd}"],
            self.env, pass_fds=(write_fd,))
        os.close(write_fd)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line(read_fd, 15, "the session bus")

        self.procs["openbox"] = _spawn(["openbox", "--sm-disable"], self.env)
        wait_until(self._wm_running, 15, "openbox")
        # The first synthetic key on a new display is now and then lost to openbox's key
        # bindings (seen as an Alt+F4 that closed nothing): a harmless one goes first.
        self.key("shift")
        if self.want_compositor:
            self.procs["xcompmgr"] = _spawn(["xcompmgr"], self.env)
            wait_until(lambda: any(w.name == "xcompmgr" for w in self.tree()), 15, "xcompmgr")
        if self.want_tray:
            self.start_tray()
        return self

    def start_tray(self):
        self.procs["trayer"] = _spawn(
            ["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
             "--height", "24", "--SetDockType", "true", "--expand", "true",
             "--transparent", "false", "--tint", "0x404040"], self.env)
        wait_until(lambda: self.tray_host() is not None, 15, "the tray host")
        # trayer claims the tray selection only after mapping its panel.
        wait_until(lambda: self.selection_owner("_NET_SYSTEM_TRAY_S0"), 15,
                   "the tray host to claim the tray selection")

    def start_panel(self, edge, size):
        """A desktop panel along one edge of the screen: a dock window that reserves `size`
        pixels there, so that the window manager's work area leaves them out."""
        name = f"panel-{edge}"
        self.procs[name] = _spawn([sys.executable, "-c", PANEL, edge, str(size)], self.env)
        w, h = SCREEN
        area = {"bottom": (0, 0, w, h - size), "top": (0, size, w, h - size),
                "right": (0, 0, w - size, h), "left": (size, 0, w - size, h)}[edge]
        wait_until(lambda: self.work_area() == area, 30, f"the work area beside the {edge} panel")
        return area

    def selection_owner(self, selection):
        """The window that owns an X selection, 0 when none does."""
        x11 = _xlib()
        display = x11.XOpenDisplay(self.env["DISPLAY"].encode())
        if not display:
            raise AssertionError(f"cannot open display {self.env['DISPLAY']}")
        try:
            return x11.XGetSelectionOwner(display, x11.XInternAtom(display, selection.encode(), 0))
        finally:
            x11.XCloseDisplay(display)

    def work_area(self):
        out = self.run(["xprop", "-root", "_NET_WORKAREA"], check=False)
        numbers = [int(n) for n in re.findall(r"-?\d+", out.split("=", 1)[-1])] if "=" in out else []
        return tuple(numbers[:4])

    def start_status_notifier_host(self):
        host = StatusNotifierHost(self.env)
        self.procs["sni-host"] = host.proc
        return host

    def stop(self):
        for name in reversed(list(self.procs)):
            _stop(self.procs[name])
        self.procs.clear()

    @staticmethod
    def _read_line(fd, timeout, what):
        data = b""
        deadline = time.monotonic() + timeout
        os.set_blocking(fd, False)
        try:
            while b"\n" not in data:
                if time.monotonic() > deadline:
                    raise AssertionError(f"timed out waiting for {what}")
                try:
                    chunk = os.read(fd, 256)
                except BlockingIOError:
                    time.sleep(0.05)
                    continue
                if not chunk:
                    raise AssertionError(f"{what}: the process ended")
                data += chunk
        finally:
            os.close(fd)
        return data.decode().strip()

    def _wm_running(self):
        out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
        return "window id" in out

    # --- looking -----------------------------------------------------------------------

    def run(self, args, check=True):
        result = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def tree(self):
        """Every window on the display, with its absolute position and its ancestors."""
        windows = []
        stack = []  # (indent, id)
        root = None
        for line in self._tree_text().splitlines():
            if root is None and "Root window id:" in line:
                root = int(line.split("Root window id:")[1].split()[0], 16)
                continue
            m = _TREE_LINE.match(line)
            if not m:
                continue
            indent = len(m["indent"])
            while stack and stack[-1][0] >= indent:
                stack.pop()
            parent = stack[-1][1] if stack else root
            wid = int(m["id"], 16)
            classes = re.findall(r'"([^"]*)"', m["cls"])
            windows.append(Window(
                wid, m["name"] or "", classes[-1] if classes else "",
                int(m["x"]), int(m["y"]), int(m["w"]), int(m["h"]),
                parent, tuple(s[1] for s in stack)))
            stack.append((indent, wid))
        return windows

    def _tree_text(self):
        # A window that closes while xwininfo walks the tree makes it fail: walk again.
        for _ in range(10):
            result = subprocess.run(["xwininfo", "-root", "-tree"], env=self.env,
                                    capture_output=True, text=True, timeout=30)
            if result.returncode == 0:
                return result.stdout
            time.sleep(0.05)
        raise AssertionError(f"xwininfo -root -tree failed: {result.stderr.strip()}")

    def visible_ids(self, pid=None):
        args = ["xdotool", "search", "--onlyvisible"]
        args += ["--pid", str(pid)] if pid else ["--name", ""]
        out = self.run(args, check=False)
        return {int(x) for x in out.split()}

    def window_pid(self, wid):
        out = self.run(["xdotool", "getwindowpid", str(wid)], check=False).strip()
        return int(out) if out.isdigit() else None

    def windows(self, pid=None, visible=True):
        """Top-level and embedded windows, optionally only those of one process, mapped."""
        shown = self.visible_ids(pid) if (visible or pid) else None
        return [w for w in self.tree() if shown is None or w.id in shown]

    def find_windows(self, title, pid=None):
        return [w for w in self.windows(pid) if w.name == title]

    def tray_host(self):
        return next((w for w in self.tree() if w.res_class.lower() == "trayer"
                     and w.name == "panel"), None)

    def tray_icons(self, pid=None):
        """Icons embedded in the tray host, optionally only those of one process."""
        host = self.tray_host()
        if host is None:
            return []
        icons = [w for w in self.tree() if host.id in w.ancestors and w.res_class
                 and w.res_class.lower() != "trayer"]
        if pid is not None:
            icons = [w for w in icons if self.window_pid(w.id) == pid]
        return icons

    def frame(self, window):
        """The window as a person sees it: the window manager's frame around it (the window
        itself when it has none), with its absolute position."""
        top = window.ancestors[0] if window.ancestors else window.id
        return next((w for w in self.tree() if w.id == top), window)

    def window_type(self, window):
        """The window's _NET_WM_WINDOW_TYPE without its prefix: NORMAL, POPUP_MENU, ..."""
        out = self.run(["xprop", "-id", hex(window.id), "_NET_WM_WINDOW_TYPE"], check=False)
        # Qt lists KDE's own types first; the standard one follows.
        m = re.search(r"(?<!_KDE)_NET_WM_WINDOW_TYPE_(\w+)", out)
        return m[1] if m else ""

    def override_redirect(self, window):
        """True for windows that bypass the window manager: menus, tips."""
        out = self.run(["xwininfo", "-id", hex(window.id)], check=False)
        return "Override Redirect State: yes" in out

    def screenshot(self, path, window=None):
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        target = hex(window.id) if window else "root"
        self.run(["import", "-window", target, str(path)])
        return path

    def pixels(self, window):
        """The window's pixels as raw RGB bytes, to compare two states of a small window."""
        result = subprocess.run(["import", "-window", hex(window.id), "rgb:-"], env=self.env,
                                capture_output=True, timeout=30, check=True)
        return result.stdout

    def region(self, x, y, width, height):
        """What the screen shows in a rectangle, as raw RGB bytes row by row."""
        result = subprocess.run(
            ["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage",
             "-depth", "8", "rgb:-"], env=self.env, capture_output=True, timeout=30, check=True)
        return result.stdout

    def steady_pixels(self, window, timeout=10, unlike=None):
        """The window's pixels once it is drawn and done changing (and, when given, unlike
        `unlike`), for a picture or a comparison that must not catch it halfway."""
        def drawn():
            rgb = self.pixels(window)
            return None if uniform(rgb) else rgb
        return wait_steady(drawn, timeout, f'"{window.name}" to be drawn', unlike=unlike)

    # --- acting ------------------------------------------------------------------------

    def patterned_background(self, folder):
        """A checkerboard on the root window, so that a box of any one colour around a window
        with a shape or transparency would show."""
        pattern = Path(folder) / "desktop.png"
        self.run(["convert", "-size", "x".join(map(str, SCREEN)), "pattern:checkerboard",
                  str(pattern)])
        # display reports failure once it has set the root window's background and gone.
        self.run(["display", "-window", "root", str(pattern)], check=False)

    def activate(self, window):
        """Gives a window the keyboard, as clicking its title bar would."""
        self.run(["xdotool", "windowactivate", "--sync", str(window.id)])

    def click(self, x, y, button=1, repeat=1):
        self.move_mouse(x, y)
        time.sleep(0.1)
        self.run(["xdotool", "click", "--repeat", str(repeat), "--delay", "80", str(button)])

    def key(self, *keys, delay=60):
        self.run(["xdotool", "key", "--delay", str(delay), *keys])

    def close_window(self, window):
        """Closes a window as its user would: activate it and press Alt+F4 (openbox)."""
        self.run(["xdotool", "windowactivate", "--sync", str(window.id)])
        self.key("alt+F4")

    def hover(self, window):
        """Rests the pointer on a window from outside it; Qt shows tips only after the pointer
        has moved within the window, not on entering alone."""
        self.move_mouse(window.x + window.width + 40, window.y + window.height + 200)
        x, y = window.centre
        self.move_mouse(x - 1, y)
        time.sleep(0.1)
        self.move_mouse(x, y)

    def move_mouse(self, x, y):
        # --sync waits for the pointer to move, which never comes when it is already there.
        here = self.run(["xdotool", "getmouselocation", "--shell"])
        if f"X={x}\n" in here and f"Y={y}\n" in here:
            return
        self.run(["xdotool", "mousemove", "--sync", str(x), str(y)])


class StatusNotifierHost:
    """sni_host.py on the desktop's session bus: a StatusNotifierWatcher that is its own
    host, asked and driven through its standard input and output."""

    def __init__(self, env):
        # Debian's python3-dbus and python3-gi belong to the system's interpreter, which may
        # not be the one that runs the tests.
        python = sys.executable
        if not (importlib.util.find_spec("dbus") and importlib.util.find_spec("gi")):
            python = "/usr/bin/python3"
        script = Path(__file__).resolve().parent / "sni_host.py"
        self.proc = subprocess.Popen(
            [python, str(script)], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=None, start_new_session=True, preexec_fn=_die_with_parent)
        if self._read(15) != {"ready": True}:
            raise AssertionError("the StatusNotifier host did not start")

    def _read(self, timeout):
        ready, _, _ = select.select([self.proc.stdout], [], [], timeout)
        if not ready:
            raise AssertionError("the StatusNotifier host did not answer")
        line = self.proc.stdout.readline()
        if not line:
            raise AssertionError("the StatusNotifier host ended")
        return json.loads(line)

    def ask(self, cmd, **args):
        self.proc.stdin.write((json.dumps(dict(args, cmd=cmd)) + "\n").encode())
        self.proc.stdin.flush()
        reply = self._read(30)
        if "error" in reply:
            raise AssertionError(f"StatusNotifier host, {cmd}: {reply['error']}")
        return reply["ok"]


class Program:
    """One copy of VELK, run from its own copy of the installation folder and home."""

    def __init__(self, desktop, tree, workdir, new_user=False, env=None, installed=None):
        self.desktop = desktop
        # Extra environment for the program, for instance QT_SCALE_FACTOR for a dense screen.
        self.extra_env = dict(env or {})
        self.workdir = Path(workdir)
        self.home = self.workdir / "home"
        self.proc = None
        if installed is None:
            # A copy of the build's installation folder, started in that folder.
            self.folder = self.workdir / "velk"
            shutil.copytree(tree, self.folder, symlinks=True)
            self.program = self.folder / "velk"
            self.cwd = self.folder
        else:
            # A system-wide install under a prefix, started from the home folder, as a person
            # starts it from a terminal.
            self.folder = Path(installed) / "share" / "velk"
            self.program = Path(installed) / "bin" / "velk"
            self.cwd = self.home
        self.home.mkdir(parents=True, exist_ok=True)
        self.config = self.home / ".config"
        self.config.mkdir(parents=True)
        if not new_user:
            self.set_setting("settings", "New User", "False")

    def set_setting(self, section, key, value):
        # QSettings' native format on Linux: an INI file named after the application, keys
        # written with %-escapes.
        conf = self.config / "VELK" / "VELK.conf"
        conf.parent.mkdir(parents=True, exist_ok=True)
        escaped = key.replace("%", "%25").replace(" ", "%20")
        with open(conf, "a", encoding="utf-8") as f:
            f.write(f"[{section}]\n{escaped}={value}\n")

    def _env(self):
        env = dict(self.desktop.env, HOME=str(self.home), XDG_CONFIG_HOME=str(self.config),
                   QT_QPA_PLATFORM="xcb")
        env.update(self.extra_env)
        return env

    def start(self, *options):
        self.stderr_path = self.workdir / "stderr.txt"
        self.stderr_file = open(self.stderr_path, "w", encoding="utf-8")
        self.proc = _spawn([str(self.program), *options], self._env(), cwd=self.cwd,
                           stdout=self.stderr_file, stderr=self.stderr_file)
        return self

    def command(self, *options, timeout=15):
        """Starts VELK again as a launcher would, with these options, and waits for that start
        to end: returns its status, standard output and error, and how long it took."""
        began = time.monotonic()
        proc = _spawn([str(self.program), *options], self._env(), cwd=self.cwd,
                      stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            out, err = proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            _stop(proc)
            raise AssertionError(f"velk {' '.join(options)} still runs after {timeout} s")
        return proc.returncode, out.decode(), err.decode(), time.monotonic() - began

    @property
    def pid(self):
        return self.proc.pid

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def wait_exit(self, timeout=15):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"VELK (pid {self.pid}) still runs after {timeout} s")

    def stop(self):
        _stop(self.proc)
        if self.proc is not None:
            self.stderr_file.close()

    def output(self):
        return self.stderr_path.read_text(encoding="utf-8", errors="replace")

    # --- the tray ------------------------------------------------------------------------

    def tray_icon(self, timeout=15):
        return wait_until(lambda: next(iter(self.desktop.tray_icons(self.pid)), None), timeout,
                          "VELK's tray icon")

    def wait_ready(self, timeout=20):
        """Waits for the end of start-up: the icon in the tray and the splash gone."""
        icon = self.tray_icon(timeout)
        wait_until(lambda: not self.windows("SPLASH"), timeout, "the splash to close")
        return icon

    def menu(self):
        """The open popup menu of this program, or None: a window that bypasses the window
        manager and is not a tip (Qt marks its menus as plain windows)."""
        return next((w for w in self.windows() if self.desktop.override_redirect(w)
                     and self.desktop.window_type(w) != "TOOLTIP"), None)

    def windows(self, *types):
        """The program's windows on screen, its tray icon left out, optionally only those of
        the given types (NORMAL, DIALOG, SPLASH, TOOLTIP, ...)."""
        host = self.desktop.tray_host()
        shown = [w for w in self.desktop.windows(self.pid)
                 if host is None or host.id not in w.ancestors]
        return [w for w in shown if not types or self.desktop.window_type(w) in types]

    def find_windows(self, title):
        """The program's windows with this title (menus, tips and the tray icon, which Qt
        names after the application, left out)."""
        return [w for w in self.windows() if w.name == title and w != self.menu()
                and self.desktop.window_type(w) != "TOOLTIP"]

    def wait_for_window(self, title, timeout=15):
        return wait_until(lambda: next(iter(self.find_windows(title)), None), timeout,
                          f'a window "{title}"')

    def wait_for_no_window(self, title, timeout=15):
        wait_until(lambda: not self.find_windows(title), timeout, f'"{title}" to close')

    def character(self, size=CHARACTER_SIZE):
        """The character's window, or None: the program's window of the character's size."""
        return next((w for w in self.windows() if (w.width, w.height) == tuple(size)), None)

    def balloon(self, character):
        """The speech balloon: like the character, a window beside the window manager."""
        return next((w for w in self.windows() if w.id != character.id and w.width > 20
                     and w.height > 10 and self.desktop.override_redirect(w)), None)

    def speaking(self, character, timeout=10, words=4):
        """The speech balloon once a few words show in it: it is sized for the whole text
        and fills word by word, so a picture taken earlier shows an empty box."""
        balloon = wait_until(lambda: self.balloon(character), timeout, "the balloon")
        wait_until(lambda: self.balloon_words(balloon) >= words, timeout,
                   f"{words} words in the balloon")
        return balloon

    def balloon_words(self, balloon):
        """How many words the first line of the balloon's text shows."""
        # From the screen, as a person sees it, also where a compositor blends it. At a
        # fractional scale the window may reach a pixel past the screen's edge.
        width = min(balloon.width, SCREEN[0] - balloon.x)
        height = min(balloon.height, SCREEN[1] - balloon.y)
        rgb = self.desktop.region(balloon.x, balloon.y, width, height)
        return _count_words(rgb, width, height)

    def tooltip(self):
        return next((w for w in self.desktop.windows(self.pid)
                     if self.desktop.window_type(w) == "TOOLTIP"), None)

    def open_menu(self, timeout=10):
        icon = self.tray_icon()
        self.desktop.click(*icon.centre, button=3)
        return wait_until(self.menu, timeout, "the tray menu")

    def close_menu(self):
        self.desktop.key("Escape")
        wait_until(lambda: self.menu() is None, 10, "the tray menu to close")

    def open_menu_entry(self, name):
        """Opens the menu and chooses an entry with the keyboard, as a person can."""
        index = MENU_ENTRIES.index("Disable" if name == "Enable" else name)
        self.open_menu()
        self.desktop.key(*(["Down"] * (index + 1)), "Return")
        wait_until(lambda: self.menu() is None, 10, "the tray menu to close")

    def double_click_icon(self):
        icon = self.tray_icon()
        self.desktop.click(*icon.centre, button=1, repeat=2)


class Installation:
    """The build installed with `cmake --install` under a private prefix, as a package lays it
    out under /usr."""

    def __init__(self, build, prefix):
        self.prefix = Path(prefix)
        result = subprocess.run(["cmake", "--install", str(build), "--prefix", str(self.prefix)],
                                capture_output=True, text=True, timeout=300)
        if result.returncode != 0:
            raise AssertionError(f"cmake --install failed:\n{result.stdout}\n{result.stderr}")

    def files(self):
        return sorted(str(p.relative_to(self.prefix)) for p in self.prefix.rglob("*")
                      if p.is_file() or p.is_symlink())


class VelkTestCase(unittest.TestCase):
    """A fresh desktop per test; everything it started is stopped even when the test fails."""

    with_tray = True
    with_compositor = False

    def setUp(self):
        tree = CONFIG["tree"]
        if not tree or not (Path(tree) / "velk").exists():
            self.fail(f"no built installation folder at {tree!r}")
        self.tmp = Path(tempfile.mkdtemp(prefix="velk-e2e-"))
        self.addCleanup(shutil.rmtree, self.tmp, True)
        self.desktop = Desktop(self.tmp, tray=self.with_tray, compositor=self.with_compositor)
        self.addCleanup(self.desktop.stop)
        self.desktop.start()
        self.programs = 0

    def start_program(self, new_user=False, env=None, options=(), installed=None):
        return self.prepare_program(new_user, env, installed).start(*options)

    def prepare_program(self, new_user=False, env=None, installed=None):
        """A copy of VELK that is not started yet, to change its files first."""
        self.programs += 1
        program = Program(self.desktop, CONFIG["tree"], self.tmp / f"copy{self.programs}",
                          new_user=new_user, env=env, installed=installed)
        self.addCleanup(program.stop)
        return program

    @classmethod
    def install_once(cls):
        """Installs the build under a private prefix once for the whole test class, as a
        package would be installed once on a machine; removed after the class's last test."""
        build = CONFIG.get("build") or str(Path(CONFIG["tree"]).parent)
        folder = Path(tempfile.mkdtemp(prefix="velk-e2e-install-"))
        cls.addClassCleanup(shutil.rmtree, folder, True)
        return Installation(build, folder / "usr")

    def screenshot_path(self, name):
        """Where screenshot(name) keeps its picture: under the screenshots folder, named
        after the test (test names differ between modules, so that modules run at the same
        time never write the same file)."""
        folder = Path(CONFIG["screenshots"] or self.tmp / "screenshots")
        folder.mkdir(parents=True, exist_ok=True)
        test = self.id().split(".")[-1].removeprefix("test_")
        return folder / f"{test}-{name}.png"

    def screenshot(self, name, window=None):
        """Keeps a picture of the screen or of one window."""
        return self.desktop.screenshot(self.screenshot_path(name), window)

    def wait_for_window(self, title, program, timeout=15):
        return program.wait_for_window(title, timeout)

    def open_menu_entry(self, program, name):
        program.open_menu_entry(name)

    @staticmethod
    def let_nothing_happen(seconds=None):
        """Gives the program time to do what it must not do, for a scenario that checks that a
        key, a click or a request changed nothing: there is no event to wait for."""
        time.sleep(NOTHING_HAPPENS_SECONDS if seconds is None else seconds)

    def press(self, window, *keys):
        """Gives the window the keyboard and presses keys there."""
        self.desktop.activate(window)
        self.desktop.key(*keys)

    def click_client(self, window, x, y):
        """Clicks a point given in the window's own coordinates."""
        self.desktop.click(window.x + x, window.y + y)

    def drawn(self, window, timeout=10):
        """The window's pixels once it is drawn and done changing."""
        return self.desktop.steady_pixels(window, timeout)

    def changed(self, window, before, timeout=10):
        """The window's pixels once they differ from `before` and are done changing: what a
        key or a click changed, whole."""
        return self.desktop.steady_pixels(window, timeout, unlike=before)


class HeldReminderTestCase(VelkTestCase):
    """Scenarios where something holds a reminder back while the person is busy or away:
    none comes meanwhile, and the one that waited comes soon after."""

    def assert_no_character_until(self, velk, deadline, why):
        assert_never_during(self, velk.character, deadline - time.monotonic(), why)

    def start_due_in_a_minute(self):
        velk = self.prepare_program()
        # Posture after one minute; the time away is not what these scenarios are about.
        set_option(velk.folder, "TimeInterval", 2)
        set_option(velk.folder, "NaturalBreakMinutes", 0)
        velk.start()
        started = time.monotonic()
        velk.wait_ready()
        return velk, started

    def assert_comes_when_freed(self, velk, free):
        free()
        freed = time.monotonic()
        wait_until(velk.character, WAITED_SECONDS + 2,
                   "the reminder after the person was free")
        self.assertLess(time.monotonic() - freed, WAITED_SECONDS + 1)
        self.assertNotIn("VELK:", velk.output())
