"""Considerate reminders in the running program: a reminder that falls due while a window
fills the screen waits until it no longer does, and a person who has been away from the
keyboard for the natural break is not greeted by a reminder on return."""

import subprocess
import sys
import time

import test_screens
from harness import SCREEN, VelkTestCase, _spawn, wait_until

# A reminder that waited comes at most this long after the person is free.
WAITED_SECONDS = 10

# A window that takes the keyboard, as a slide show does (xclock never takes the focus, so
# the window manager never makes it the active window).
SLIDES = r"""
import tkinter
root = tkinter.Tk()
root.title("Slides")
root.geometry("400x300+100+100")
root.configure(background="#203060")
root.mainloop()
"""

# The desktop's notification server with Do Not Disturb, its screensaver, GNOME's session
# manager with its idle inhibitors and Xfce's settings store with xfce4-notifyd's switch, on the
# session bus; a line on standard input changes them: "dnd on|off", "lock on|off",
# "inhibit on|off", "xfconf on|off".
DESKTOP_SERVICES = r"""
import sys
import dbus, dbus.service, dbus.mainloop.glib
from gi.repository import GLib

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
state = {"dnd": False, "lock": False, "inhibit": False, "xfconf": False}

class Notifications(dbus.service.Object):
    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss",
                         out_signature="v")
    def Get(self, interface, name):
        if name != "Inhibited":
            raise dbus.exceptions.DBusException("no such property",
                name="org.freedesktop.DBus.Error.UnknownProperty")
        return dbus.Boolean(state["dnd"])
    @dbus.service.signal("org.freedesktop.DBus.Properties", signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

class ScreenSaver(dbus.service.Object):
    @dbus.service.method("org.freedesktop.ScreenSaver", out_signature="b")
    def GetActive(self):
        return state["lock"]
    @dbus.service.signal("org.freedesktop.ScreenSaver", signature="b")
    def ActiveChanged(self, active):
        pass

class SessionManager(dbus.service.Object):
    @dbus.service.method("org.gnome.SessionManager", in_signature="u", out_signature="b")
    def IsInhibited(self, flags):
        return bool(flags & 8) and state["inhibit"]
    @dbus.service.signal("org.gnome.SessionManager", signature="o")
    def InhibitorAdded(self, inhibitor):
        pass
    @dbus.service.signal("org.gnome.SessionManager", signature="o")
    def InhibitorRemoved(self, inhibitor):
        pass

class Xfconf(dbus.service.Object):
    @dbus.service.method("org.xfce.Xfconf", in_signature="ss", out_signature="v")
    def GetProperty(self, channel, name):
        if (channel, name) != ("xfce4-notifyd", "/do-not-disturb"):
            raise dbus.exceptions.DBusException("no such property",
                name="org.xfce.Xfconf.Error.PropertyNotFound")
        return dbus.Boolean(state["xfconf"])
    @dbus.service.signal("org.xfce.Xfconf", signature="ssv")
    def PropertyChanged(self, channel, name, value):
        pass

notifications = Notifications(bus, "/org/freedesktop/Notifications")
screensaver = ScreenSaver(bus, "/org/freedesktop/ScreenSaver")
session = SessionManager(bus, "/org/gnome/SessionManager")
xfconf = Xfconf(bus, "/org/xfce/Xfconf")
names = [dbus.service.BusName(n, bus) for n in
         ("org.freedesktop.Notifications", "org.freedesktop.ScreenSaver",
          "org.gnome.SessionManager", "org.xfce.Xfconf")]

def command(source, condition):
    line = sys.stdin.readline()
    if not line:
        loop.quit()
        return False
    what, value = line.split()
    state[what] = value == "on"
    # As KDE's notification daemon does, Do Not Disturb says when it changes.
    if what == "dnd":
        notifications.PropertiesChanged("org.freedesktop.Notifications",
                                        {"Inhibited": dbus.Boolean(state["dnd"])}, [])
    elif what == "lock":
        screensaver.ActiveChanged(state["lock"])
    elif what == "inhibit":
        inhibitor = dbus.ObjectPath("/org/gnome/SessionManager/Inhibitor1")
        if state["inhibit"]:
            session.InhibitorAdded(inhibitor)
        else:
            session.InhibitorRemoved(inhibitor)
    elif what == "xfconf":
        xfconf.PropertyChanged("xfce4-notifyd", "/do-not-disturb",
                               dbus.Boolean(state["xfconf"], variant_level=1))
    print("done", flush=True)
    return True

GLib.io_add_watch(sys.stdin, GLib.IO_IN, command)
print("ready", flush=True)
loop = GLib.MainLoop()
loop.run()
"""


class ConsiderateTest(VelkTestCase):
    def character(self, velk):
        return next((w for w in velk.windows()
                     if (w.width, w.height) == test_screens.CHARACTER_SIZE), None)

    def assert_no_character_until(self, velk, deadline, why):
        while time.monotonic() < deadline:
            self.assertIsNone(self.character(velk), why)
            time.sleep(0.5)

    def start_slides(self):
        proc = _spawn([sys.executable, "-c", SLIDES], self.desktop.env)
        self.addCleanup(lambda: (proc.kill(), proc.wait()))
        return wait_until(lambda: next(iter(self.desktop.find_windows("Slides")), None), 15,
                          "the slides")

    def active_window(self):
        out = self.desktop.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], check=False)
        return int(out.split()[-1], 16) if "window id" in out else 0

    def full_screen(self, window):
        out = self.desktop.run(["xprop", "-id", hex(window.id), "_NET_WM_STATE"], check=False)
        return "_NET_WM_STATE_FULLSCREEN" in out

    def test_full_screen_window_holds_the_reminder(self):
        slides = self.start_slides()
        self.desktop.run(["wmctrl", "-i", "-r", hex(slides.id), "-b", "add,fullscreen"])
        velk = self.start_program()
        # Posture after one minute; the time away is not what this scenario is about.
        test_screens.set_option(velk.folder, "TimeInterval", 2)
        test_screens.set_option(velk.folder, "NaturalBreakMinutes", 0)
        started = time.monotonic()
        velk.wait_ready()
        self.desktop.run(["wmctrl", "-i", "-a", hex(slides.id)])
        wait_until(lambda: self.active_window() == slides.id and self.full_screen(slides), 10,
                   "the slides, full-screen and active")

        self.assert_no_character_until(velk, started + 75,
                                       "a reminder came over a full-screen window")
        self.screenshot("held")

        self.desktop.run(["wmctrl", "-i", "-r", hex(slides.id), "-b", "remove,fullscreen"])
        freed = time.monotonic()
        wait_until(lambda: self.character(velk), WAITED_SECONDS + 2,
                   "the reminder after the window left full-screen")
        self.assertLess(time.monotonic() - freed, WAITED_SECONDS + 1)
        self.screenshot("came")
        self.assertNotIn("VELK:", velk.output())

    def start_desktop_services(self):
        # The desktop's Python, which has the D-Bus bindings (python3-dbus, python3-gi).
        python = "/usr/bin/python3"
        if subprocess.run([python, "-c", "import dbus, gi"], capture_output=True).returncode:
            self.skipTest("the system Python has no D-Bus bindings (python3-dbus, python3-gi)")
        proc = subprocess.Popen([python, "-c", DESKTOP_SERVICES], env=self.desktop.env,
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.addCleanup(lambda: (proc.kill(), proc.wait()))
        self.assertEqual(proc.stdout.readline().strip(), "ready")

        def set_state(what, on):
            proc.stdin.write(f"{what} {'on' if on else 'off'}\n")
            proc.stdin.flush()
            self.assertEqual(proc.stdout.readline().strip(), "done")
        return set_state

    def test_do_not_disturb_and_locked_screen_hold_the_reminder(self):
        set_state = self.start_desktop_services()
        set_state("dnd", True)
        velk = self.start_program()
        test_screens.set_option(velk.folder, "TimeInterval", 2)
        test_screens.set_option(velk.folder, "NaturalBreakMinutes", 0)
        started = time.monotonic()
        velk.wait_ready()
        self.assert_no_character_until(velk, started + 70, "a reminder came in Do Not Disturb")
        set_state("lock", True)
        set_state("dnd", False)
        self.assert_no_character_until(velk, started + 85,
                                       "a reminder came while the screen was locked")
        set_state("lock", False)
        freed = time.monotonic()
        wait_until(lambda: self.character(velk), WAITED_SECONDS + 2,
                   "the reminder after the screen was unlocked")
        self.assertLess(time.monotonic() - freed, WAITED_SECONDS + 1)
        self.assertNotIn("VELK:", velk.output())

    def test_time_away_is_a_break(self):
        velk = self.start_program()
        # Posture after two minutes (half of three, to the even neighbour); away after one
        # minute without input.
        test_screens.set_option(velk.folder, "TimeInterval", 3)
        test_screens.set_option(velk.folder, "NaturalBreakMinutes", 1)
        started = time.monotonic()
        velk.wait_ready()

        self.assert_no_character_until(velk, started + 135,
                                       "a reminder came while nobody was at the computer")
        self.desktop.move_mouse(300, 300)
        self.desktop.move_mouse(320, 310)
        back = time.monotonic()
        # The schedule starts afresh: nothing comes at once on return.
        self.assert_no_character_until(velk, back + 20, "a reminder greeted the person's return")
        self.screenshot("back")
        self.assertNotIn("VELK:", velk.output())

    def start_due_in_a_minute(self):
        velk = self.prepare_program()
        # Posture after one minute; the time away is not what these scenarios are about.
        test_screens.set_option(velk.folder, "TimeInterval", 2)
        test_screens.set_option(velk.folder, "NaturalBreakMinutes", 0)
        velk.start()
        started = time.monotonic()
        velk.wait_ready()
        return velk, started

    def assert_comes_when_freed(self, velk, free):
        free()
        freed = time.monotonic()
        wait_until(lambda: self.character(velk), WAITED_SECONDS + 2,
                   "the reminder after the person was free")
        self.assertLess(time.monotonic() - freed, WAITED_SECONDS + 1)
        self.assertNotIn("VELK:", velk.output())

    def test_idle_inhibitor_holds_the_reminder(self):
        set_state = self.start_desktop_services()
        # A film keeps the session from going idle, through GNOME's session manager.
        set_state("inhibit", True)
        velk, started = self.start_due_in_a_minute()
        self.assert_no_character_until(velk, started + 68,
                                       "a reminder came while an idle inhibitor was held")
        self.assert_comes_when_freed(velk, lambda: set_state("inhibit", False))

    def test_xfce_do_not_disturb_holds_the_reminder(self):
        set_state = self.start_desktop_services()
        # Xfce's switch in xfconf; switched off, xfconf says so with its change signal.
        set_state("xfconf", True)
        velk, started = self.start_due_in_a_minute()
        self.assert_no_character_until(velk, started + 68,
                                       "a reminder came in Xfce's Do Not Disturb")
        self.assert_comes_when_freed(velk, lambda: set_state("xfconf", False))

    def test_xscreensaver_lock_holds_the_reminder(self):
        velk, started = self.start_due_in_a_minute()
        # xscreensaver says it has locked the screen only on the root window.
        atoms = self.desktop.run(["xlsatoms", "-name", "LOCK"]).split()
        self.assertEqual(atoms[1:], ["LOCK"], "VELK names xscreensaver's LOCK")

        def status(first):
            self.desktop.run(["xprop", "-root", "-f", "_SCREENSAVER_STATUS", "32iii", "-set",
                              "_SCREENSAVER_STATUS", f"{first},{int(time.time())},0"])
        status(atoms[0])
        self.assert_no_character_until(velk, started + 68,
                                       "a reminder came behind xscreensaver's lock")
        self.screenshot("held")
        self.assert_comes_when_freed(velk, lambda: status(0))

    def test_both_held_by_a_full_screen_window_come_apart(self):
        slides = self.start_slides()
        self.desktop.run(["wmctrl", "-i", "-r", hex(slides.id), "-b", "add,fullscreen"])
        velk = self.prepare_program()
        # Posture after half a minute, exercises after one.
        test_screens.set_option(velk.folder, "TimeInterval", 1)
        test_screens.set_option(velk.folder, "NaturalBreakMinutes", 0)
        velk.start()
        started = time.monotonic()
        velk.wait_ready()
        self.desktop.run(["wmctrl", "-i", "-a", hex(slides.id)])
        wait_until(lambda: self.active_window() == slides.id and self.full_screen(slides), 10,
                   "the slides, full-screen and active")
        place = (SCREEN[0] - test_screens.CHARACTER_SIZE[0],
                 SCREEN[1] - test_screens.BOTTOM_MARGIN - test_screens.CHARACTER_SIZE[1])
        background = self.desktop.region(*place, *test_screens.CHARACTER_SIZE)
        self.assert_no_character_until(velk, started + 70, "a reminder came over the slides")

        # Both kinds are due; the exercise comes first, alone.
        self.desktop.run(["wmctrl", "-i", "-r", hex(slides.id), "-b", "remove,fullscreen"])
        character = wait_until(lambda: self.character(velk), WAITED_SECONDS + 2,
                               "the reminder after the window left full-screen")
        appeared = time.monotonic()
        time.sleep(2.5)
        self.screenshot("invitation")
        shown = self.desktop.region(character.x, character.y, *test_screens.CHARACTER_SIZE)
        width = test_screens.CHARACTER_SIZE[0]
        covered = {(i // 3 % width, i // 3 // width) for i in range(0, len(shown), 3)
                   if shown[i:i + 3] != background[i:i + 3]}
        inner = [p for p in covered if all((p[0] + dx, p[1] + dy) in covered
                                           for dx in (-4, 0, 4) for dy in (-4, 0, 4))]
        self.assertTrue(inner, "the figure is drawn")
        x, y = min(inner, key=lambda p: (p[0] - 64) ** 2 + (p[1] - 88) ** 2)
        self.desktop.click(character.x + x, character.y + y)
        # The click opens the exercises: the posture reminder did not take the invitation's
        # place.
        self.wait_for_window(test_screens.EXERCISES, velk, timeout=20)
        wait_until(lambda: self.character(velk) is None, test_screens.MAGIC_SECONDS,
                   "the character to go after the click")

        # The posture reminder half an interval after the exercise, not with it.
        wait_until(lambda: self.character(velk), 45, "the posture reminder")
        self.assertGreater(time.monotonic() - appeared, 25)
        self.assertLess(time.monotonic() - appeared, 40)
        self.screenshot("posture")
        self.assertNotIn("VELK:", velk.output())
