#!/usr/bin/env python3
"""The Windows installer and program under Wine, used as a person uses them, on a private X
display with a window manager (openbox), a tray (trayer) and a compositing manager (xcompmgr):
install silently, start, the icon in the tray, Merlin at a reminder; then VELK again in a Wine desktop with Wine's own task bar, where its icon takes clicks:
the menu, the exercise viewer, Exit; uninstall. Prints how long VELK and a bare Qt tray program
take from their start to their icon in the tray.

Wine docks a tray icon in an X tray host as a window of its explorer.exe and hands the program
no click on it. In a Wine desktop with its shell (a desktop named "shell"), the notification
area is Wine's own window, and a click there reaches the program as Windows sends it. The same
Wine desktop does not blend per-pixel alpha (a layered window's soft edges come out hard), so
Merlin is looked at on the X desktop with its compositor, and the tray menu in the Wine desktop.

    scenario.py --installer VELK-<version>-win64.exe --screenshots DIR [--bare-tray EXE]

WINEPREFIX names a prepared Wine prefix, which is copied: the scenario never changes it.
"""

import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "e2e"))
from harness import SCREEN, Desktop, _spawn, _stop, wait_until  # noqa: E402

ARGS = None
SIZE = 128
GREEN = b"\x00\xff\x00"
# Wine's virtual desktop with its task bar: the name "shell" turns Wine's shell on.
SHELL_DESKTOP = "shell"
# How much of the task bar's right end the scenario takes for the notification area.
NOTIFICATION_AREA = 160
EXERCISES = "VELK - Exercises"
MENU = ["Exercise Now", "Workstation Setup", "My Week", "Disable", "Options", "Help",
        "About VELK", "Exit VELK"]

# A plain green window that writes a line for every button pressed on it.
BELOW = r"""
import sys, tkinter
x, y, size = map(int, sys.argv[1:4])
root = tkinter.Tk()
root.overrideredirect(True)
root.geometry(f"{size}x{size}+{x}+{y}")
root.configure(background="#00ff00")
root.bind("<ButtonPress>", lambda e: print("press", e.x, e.y, flush=True))
print("ready", flush=True)
root.mainloop()
"""


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


class Wine:
    """A copy of the prepared Wine prefix on the scenario's display."""

    def __init__(self, folder, display_env):
        self.prefix = Path(folder) / "wine"
        source = os.environ.get("WINEPREFIX")
        if not source or not Path(source, "system.reg").exists():
            raise AssertionError("WINEPREFIX must name a prepared Wine prefix")
        shutil.copytree(source, self.prefix, symlinks=True)
        # Wine finds no fonts of its own: the ones Debian ships for it go into the prefix.
        fonts = self.prefix / "drive_c" / "windows" / "Fonts"
        fonts.mkdir(parents=True, exist_ok=True)
        for font in glob.glob("/usr/share/wine/fonts/*.ttf"):
            shutil.copy(font, fonts)
        self.env = dict(display_env, WINEPREFIX=str(self.prefix), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        self.env.pop("WINEPATH", None)
        self.users = self.prefix / "drive_c" / "users"

    def user_folder(self, *parts):
        matches = [p for p in self.users.glob(str(Path("*", *parts)))
                   if p.parts[len(self.users.parts)] != "Public"]
        return matches[0] if matches else None

    def run(self, *args, timeout=180, env=None):
        result = subprocess.run(["wine", *args], env=env or self.env, capture_output=True,
                                text=True, timeout=timeout)
        return result.returncode, result.stdout + result.stderr

    def spawn(self, *args, cwd=None, env=None, log=None):
        return _spawn(["wine", *args], env or self.env, cwd=cwd, stdout=log, stderr=log)

    def registry(self, key):
        """The values under a registry key as text, or None when the key is missing."""
        status, out = self.run("reg", "query", key, timeout=60)
        return out if status == 0 else None

    def use_shell_desktop(self, width, height):
        """Every Windows program started from now on runs in Wine's desktop with its shell."""
        explorer = r"HKCU\Software\Wine\Explorer"
        for key, name, value in ((explorer, "Desktop", SHELL_DESKTOP),
                                 (explorer + r"\Desktops", SHELL_DESKTOP, f"{width}x{height}")):
            status, out = self.run("reg", "add", key, "/v", name, "/t", "REG_SZ", "/d", value,
                                   "/f", timeout=60)
            if status != 0:
                raise AssertionError(out)

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True, timeout=60)


class WindowsScenario(unittest.TestCase):

    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="velk-windows-"))
        self.addCleanup(shutil.rmtree, self.tmp, True)
        self.desktop = Desktop(self.tmp, tray=True, compositor=True)
        self.addCleanup(self.desktop.stop)
        self.desktop.start()
        self.wine = Wine(self.tmp, self.desktop.env)
        self.addCleanup(self.wine.stop)
        self.procs = []
        self.addCleanup(lambda: [_stop(p) for p in self.procs])

    def screenshot(self, name, window=None):
        return self.desktop.screenshot(Path(ARGS.screenshots) / f"windows-{name}.png", window)

    # --- looking --------------------------------------------------------------------------

    def work_area(self):
        out = self.desktop.run(["xprop", "-root", "_NET_WORKAREA"])
        x, y, w, h = (int(v) for v in out.split("=")[1].split(",")[:4])
        return x, y, w, h

    def velk_windows(self):
        """VELK's windows on screen, an icon docked in the X tray left out."""
        host = self.desktop.tray_host()
        return [w for w in self.desktop.windows() if w.res_class.lower() == "velk.exe"
                and (host is None or host.id not in w.ancestors)]

    def menu(self):
        """The open tray menu: a window of VELK's as tall as its ten entries."""
        return next((w for w in self.velk_windows() if w.name != EXERCISES
                     and w.width > 60 and w.height > 120 and (w.width, w.height) != (SIZE, SIZE)),
                    None)

    def exercise_viewer(self):
        return next((w for w in self.velk_windows() if w.name == EXERCISES), None)

    def merlin(self):
        return next((w for w in self.velk_windows() if (w.width, w.height) == (SIZE, SIZE)),
                    None)

    def task_bar(self):
        """Wine's task bar: the window of its explorer.exe along the foot of its desktop."""
        tree = self.desktop.tree()
        desktop = next((w for w in tree if w.name == f"{SHELL_DESKTOP} - Wine desktop"), None)
        if desktop is None:
            return None
        return next((w for w in tree if w.parent == desktop.id
                     and w.res_class.lower() == "explorer.exe" and w.width == desktop.width
                     and w.y + w.height == desktop.y + desktop.height), None)

    def task_bar_icons(self):
        """The box around the icons in the notification area at the right end of Wine's task
        bar, as (x, y, width, height) on the screen, or None while it shows none. Wine draws
        them there itself, on the task bar's plain background."""
        bar = self.task_bar()
        if bar is None:
            return None
        width = min(NOTIFICATION_AREA, bar.width)
        left = bar.x + bar.width - width
        shown = self.desktop.region(left, bar.y, width, bar.height)
        pixels = [shown[i:i + 3] for i in range(0, len(shown), 3)]
        background = max(set(pixels), key=pixels.count)
        drawn = [(i % width, i // width) for i, p in enumerate(pixels) if p != background]
        if not drawn:
            return None
        xs, ys = [x for x, _ in drawn], [y for _, y in drawn]
        return (left + min(xs), bar.y + min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)

    def blended(self, shown):
        """How many pixels of a picture over the green window mix green with something else:
        the soft edges of a figure drawn with per-pixel alpha."""
        pixels = (shown[i:i + 3] for i in range(0, len(shown), 3))
        return sum(1 for r, g, b in pixels if (r, g, b) != (0, 255, 0) and g > max(r, b) + 40)

    # --- acting ---------------------------------------------------------------------------

    def press(self, x, y, button=1):
        """A click as Wine takes it: the press and the release apart."""
        self.desktop.move_mouse(x, y)
        time.sleep(0.3)
        self.desktop.run(["xdotool", "mousedown", str(button)])
        time.sleep(0.2)
        self.desktop.run(["xdotool", "mouseup", str(button)])

    def open_menu(self):
        x, y, width, height = wait_until(self.task_bar_icons, 20, "VELK's icon in the task bar")
        self.press(x + width // 2, y + height // 2, button=3)
        return wait_until(self.menu, 20, "the tray menu")

    def choose(self, entry):
        """Clicks the menu's first or last entry."""
        menu = self.open_menu()
        y = menu.y + 12 if entry == MENU[0] else menu.y + menu.height - 12
        self.assertIn(entry, (MENU[0], MENU[-1]))
        self.press(menu.x + menu.width // 2, y)
        wait_until(lambda: self.menu() is None, 20, "the tray menu to close")

    def start_window_below(self, x, y):
        log = self.tmp / "below.txt"
        out = open(log, "w", encoding="utf-8")
        self.addCleanup(out.close)
        proc = _spawn([sys.executable, "-c", BELOW, str(x), str(y), str(SIZE)],
                      self.desktop.env, stdout=out)
        self.procs.append(proc)
        wait_until(lambda: self.desktop.region(x, y, SIZE, SIZE) == GREEN * SIZE * SIZE, 15,
                   "the green window below")
        return log, proc

    def start(self, args, env=None):
        log = open(self.tmp / f"log-{len(self.procs)}.txt", "w", encoding="utf-8")
        self.addCleanup(log.close)
        proc = self.wine.spawn(*args, cwd=self.tmp, env=env, log=log)
        self.procs.append(proc)
        return proc

    def time_to_tray(self, args, env=None):
        """Starts a program and waits for its icon in the X tray: the process and the
        seconds."""
        before = len(self.desktop.tray_icons())
        began = time.monotonic()
        proc = self.start(args, env)
        wait_until(lambda: len(self.desktop.tray_icons()) > before, 90, "the icon in the tray",
                   interval=0.05)
        return proc, time.monotonic() - began

    # --- the scenario ---------------------------------------------------------------------

    def test_install_use_uninstall(self):
        # Installed silently, for this user, without questions.
        status, out = self.wine.run(ARGS.installer, "/S", timeout=300)
        self.assertEqual(status, 0, out)
        folder = self.wine.user_folder("AppData", "Local", "Programs", "VELK")
        self.assertIsNotNone(folder, "installed under the user's programs folder")
        program = folder / "velk.exe"
        for name in ["velk.exe", "Uninstall.exe", "Qt6Core.dll", "libstdc++-6.dll",
                     "platforms/qwindows.dll", "imageformats/qgif.dll", "data/exercise.xml",
                     "images/velk.ico", "fonts/OpenSans-Regular.ttf", "Merlin.acs",
                     "User Manual.pdf"]:
            self.assertTrue((folder / name).is_file(), f"{name} installed")
        shortcut = self.wine.user_folder("AppData", "Roaming", "Microsoft", "Windows",
                                         "Start Menu", "Programs", "VELK", "VELK.lnk")
        self.assertIsNotNone(shortcut, "a Start-menu entry")
        entry = self.wine.registry(
            r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\VELK")
        self.assertIsNotNone(entry, "an entry in Add/Remove Programs")
        self.assertIn("1.0.0", entry)
        self.assertIn("The VELK developers", entry)
        for binary in list(folder.rglob("*.dll")) + list(folder.rglob("velk.exe")):
            sections = subprocess.run(["x86_64-w64-mingw32-objdump", "-h", str(binary)],
                                      capture_output=True, text=True, check=True).stdout
            self.assertNotIn(".debug_", sections, f"{binary.name} is stripped")
        size = sum(p.stat().st_size for p in folder.rglob("*") if p.is_file())
        print(f"installer {Path(ARGS.installer).stat().st_size / 1e6:.1f} MB, "
              f"installed folder {size / 1e6:.1f} MB", flush=True)

        # The person's options: a one-minute interval, introduction seen.
        options_folder = self.wine.user_folder("AppData", "Roaming") / "VELK"
        options_folder.mkdir(parents=True, exist_ok=True)
        tree = ET.parse(folder / "data" / "options.xml")
        for option in tree.getroot().iter("Option"):
            if option.findtext("OptionName") == "TimeInterval":
                option.find("OptionValue").text = "1"
        tree.write(options_folder / "options.xml", encoding="UTF-8", xml_declaration=True)
        status, out = self.wine.run("reg", "add", r"HKCU\Software\VELK\VELK\settings", "/v",
                                    "New User", "/t", "REG_SZ", "/d", "False", "/f", timeout=60)
        self.assertEqual(status, 0, out)

        # Side by side: a bare Qt tray program and VELK, each from its start to its icon.
        if ARGS.bare_tray:
            # It runs from the build with the installed libraries. Qt looks for its plugins
            # beside the program, so it is told where they are; Wine hands a Windows program
            # only the WINEQT_ variables (renamed), not QT_ ones.
            bare_env = dict(self.wine.env, WINEPATH=windows_path(folder),
                            WINEQT_PLUGIN_PATH=windows_path(folder))
            bare, bare_seconds = self.time_to_tray([ARGS.bare_tray], env=bare_env)
            _stop(bare)

        x, y, width, height = self.work_area()
        place = (x + width - SIZE, y + height - 20 - SIZE)
        below, below_proc = self.start_window_below(*place)
        velk, velk_seconds = self.time_to_tray([str(program)])
        print(f"start to tray under Wine: VELK {velk_seconds:.2f} s"
              + (f", bare Qt tray program {bare_seconds:.2f} s, ratio "
                 f"{velk_seconds / bare_seconds:.2f}" if ARGS.bare_tray else ""), flush=True)
        self.screenshot("tray")

        # A posture reminder comes at half an interval: Merlin at the lower right of the work
        # area, whole, his soft edges blended with the window below, which a click beside him
        # reaches.
        merlin = wait_until(self.merlin, 90, "Merlin")
        self.assertEqual((merlin.x, merlin.y), place)
        time.sleep(1.5)
        self.screenshot("merlin")
        shown = self.desktop.region(*place, SIZE, SIZE)
        pixels = [shown[i:i + 3] for i in range(0, len(shown), 3)]
        covered = sum(1 for p in pixels if p != GREEN)
        self.assertGreater(covered, SIZE * SIZE // 20, "his figure is drawn")
        self.assertEqual(pixels[0], GREEN, "his surroundings are transparent")
        # Drawn as a hard-edged shape (Wine without a compositor, or its own desktop), no pixel
        # of his mixes with the green; with per-pixel alpha, a thousand do.
        self.assertGreater(self.blended(shown), 100, "his edges blend with the window below")
        self.desktop.click(place[0] + 3, place[1] + 3)
        wait_until(lambda: "press 3 3" in below.read_text(), 10,
                   "the click beside him to reach the window below")

        # This VELK has shown what the X desktop can show; it ends here. (A second start with
        # --quit would wait for Merlin's reminder to be over, which may take minutes.)
        _stop(velk)
        _stop(below_proc)

        # The tray as Windows has it: VELK in a Wine desktop with Wine's task bar, whose
        # notification area hands VELK the clicks on its icon.
        _stop(self.desktop.procs.pop("trayer"))
        self.wine.use_shell_desktop(*SCREEN)
        velk = self.start([str(program)])
        icon = wait_until(self.task_bar_icons, 90, "VELK's icon in Wine's task bar")
        self.assertLessEqual(max(icon[2], icon[3]), 32, "one icon in the notification area")
        time.sleep(0.5)
        self.screenshot("task-bar")
        icon_picture = self.desktop.region(*icon)
        self.assertGreater(len(set(icon_picture[i:i + 3] for i in range(0, len(icon_picture), 3))),
                           4, "the icon's picture is drawn")

        # The menu opens on a right click on the icon, and Escape closes it.
        menu = self.open_menu()
        self.screenshot("menu")
        self.assertGreater(menu.height, 150, "the menu's entries")
        self.desktop.key("Escape")
        wait_until(lambda: self.menu() is None, 20, "the menu to close")

        # The exercise viewer from the menu, as on Linux.
        self.choose("Exercise Now")
        viewer = wait_until(self.exercise_viewer, 30, "the exercise viewer")
        time.sleep(1.5)
        # In Wine's desktop the window draws its own frame.
        self.screenshot("exercises", viewer)
        # Closed with the close box at the right end of its title bar, which Wine draws.
        self.press(viewer.x + viewer.width - 15, viewer.y + 12)
        wait_until(lambda: self.exercise_viewer() is None, 20, "the viewer to close")

        # Exit ends VELK and takes its icon away.
        self.choose("Exit VELK")
        velk.wait(30)
        wait_until(lambda: self.task_bar() is None or self.task_bar_icons() is None, 20,
                   "the icon to go")

        # The uninstaller removes the program and leaves the person's options.
        status, out = self.wine.run(str(folder / "Uninstall.exe"), "/S", timeout=120)
        self.assertEqual(status, 0, out)
        # It runs on from a copy of itself in the temporary folder.
        wait_until(lambda: not program.exists(), 60, "velk.exe to be removed")
        wait_until(lambda: not folder.exists() or not any(folder.rglob("*")), 60,
                   "the installation folder to be emptied")
        self.assertFalse(shortcut.exists(), "the Start-menu entry is removed")
        self.assertIsNone(self.wine.registry(
            r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\VELK"))
        self.assertTrue((options_folder / "options.xml").is_file(), "the options stay")


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--installer", required=True)
    parser.add_argument("--screenshots", required=True)
    parser.add_argument("--bare-tray")
    ARGS = parser.parse_args()
    # The programs start from the scenario's own folder.
    ARGS.installer = os.path.abspath(ARGS.installer)
    if ARGS.bare_tray:
        ARGS.bare_tray = os.path.abspath(ARGS.bare_tray)
    result = unittest.TextTestRunner(verbosity=2).run(
        unittest.defaultTestLoader.loadTestsFromTestCase(WindowsScenario))
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
