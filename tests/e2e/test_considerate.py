"""Considerate reminders beside the desktop's own services on the session bus: a reminder
that falls due in Do Not Disturb (KDE's or Xfce's notification switch), behind a locked screen
or while an idle inhibitor is held (a film) waits until the person is free."""

import datetime
import subprocess
import time

from harness import WAITED_SECONDS, HeldReminderTestCase, set_option, wait_until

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


class DesktopServicesTest(HeldReminderTestCase):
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
        set_option(velk.folder, "TimeInterval", 2)
        set_option(velk.folder, "NaturalBreakMinutes", 0)
        started = time.monotonic()
        velk.wait_ready()
        self.assert_no_character_until(velk, started + 70, "a reminder came in Do Not Disturb")
        set_state("lock", True)
        set_state("dnd", False)
        self.assert_no_character_until(velk, started + 85,
                                       "a reminder came while the screen was locked")
        set_state("lock", False)
        freed = time.monotonic()
        wait_until(velk.character, WAITED_SECONDS + 2,
                   "the reminder after the screen was unlocked")
        self.assertLess(time.monotonic() - freed, WAITED_SECONDS + 1)
        self.assertNotIn("VELK:", velk.output())

    def test_outside_working_hours_no_reminder_comes(self):
        velk = self.prepare_program()
        set_option(velk.folder, "TimeInterval", 2)
        set_option(velk.folder, "NaturalBreakMinutes", 0)
        # Working hours only on the day after tomorrow: now is outside them, even if the
        # scenario runs across midnight.
        days = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
        other_day = days[(datetime.date.today().weekday() + 2) % 7]
        set_option(velk.folder, "WorkingHours", f"{other_day} 09:00-17:00")
        velk.start()
        started = time.monotonic()
        velk.wait_ready()
        self.assert_no_character_until(velk, started + 70,
                                       "a reminder came outside working hours")
        self.assertTrue(velk.running())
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
