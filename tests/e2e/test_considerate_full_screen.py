"""Considerate reminders beside a full-screen window (a slide show, a film): a reminder that
falls due meanwhile waits until the window no longer fills the screen, and two that waited come
apart."""

import sys
import time

from harness import (BOTTOM_MARGIN, CHARACTER_SIZE, EXERCISES, MAGIC_SECONDS, SCREEN,
                     WAITED_SECONDS, HeldReminderTestCase, _spawn, inner_point, set_option,
                     silhouette, wait_until)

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


class FullScreenTest(HeldReminderTestCase):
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
        set_option(velk.folder, "TimeInterval", 2)
        set_option(velk.folder, "NaturalBreakMinutes", 0)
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
        wait_until(velk.character, WAITED_SECONDS + 2,
                   "the reminder after the window left full-screen")
        self.assertLess(time.monotonic() - freed, WAITED_SECONDS + 1)
        self.screenshot("came")
        self.assertNotIn("VELK:", velk.output())

    def test_both_held_by_a_full_screen_window_come_apart(self):
        slides = self.start_slides()
        self.desktop.run(["wmctrl", "-i", "-r", hex(slides.id), "-b", "add,fullscreen"])
        velk = self.prepare_program()
        # Posture after half a minute, exercises after one.
        set_option(velk.folder, "TimeInterval", 1)
        set_option(velk.folder, "NaturalBreakMinutes", 0)
        velk.start()
        started = time.monotonic()
        velk.wait_ready()
        self.desktop.run(["wmctrl", "-i", "-a", hex(slides.id)])
        wait_until(lambda: self.active_window() == slides.id and self.full_screen(slides), 10,
                   "the slides, full-screen and active")
        place = (SCREEN[0] - CHARACTER_SIZE[0], SCREEN[1] - BOTTOM_MARGIN - CHARACTER_SIZE[1])
        background = self.desktop.region(*place, *CHARACTER_SIZE)
        self.assert_no_character_until(velk, started + 70, "a reminder came over the slides")

        # Both kinds are due; the exercise comes first, alone.
        self.desktop.run(["wmctrl", "-i", "-r", hex(slides.id), "-b", "remove,fullscreen"])
        character = wait_until(velk.character, WAITED_SECONDS + 2,
                               "the reminder after the window left full-screen")
        appeared = time.monotonic()
        velk.speaking(character)
        self.screenshot("invitation")
        shown = self.desktop.region(character.x, character.y, *CHARACTER_SIZE)
        point = inner_point(silhouette(shown, background, CHARACTER_SIZE[0]))
        self.assertIsNotNone(point, "the figure is drawn")
        self.desktop.click(character.x + point[0], character.y + point[1])
        # The click opens the exercises: the posture reminder did not take the invitation's
        # place.
        self.wait_for_window(EXERCISES, velk, timeout=20)
        wait_until(lambda: velk.character() is None, MAGIC_SECONDS,
                   "the character to go after the click")

        # The posture reminder half an interval after the exercise, not with it.
        wait_until(velk.character, 45, "the posture reminder")
        self.assertGreater(time.monotonic() - appeared, 25)
        self.assertLess(time.monotonic() - appeared, 40)
        self.screenshot("posture")
        self.assertNotIn("VELK:", velk.output())
