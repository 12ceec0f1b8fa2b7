"""VELK in the person's language: the desktop says German, and the tray menu, the exercise
viewer and Merlin's balloon speak German; a language VELK does not know leaves it English.

What a menu or a balloon says is read from the screen with an OCR engine, as a person reads it:
the words are compared leniently, a few of them at a time."""

import os
import re
import shutil
import subprocess
import time
import unittest

from harness import CHARACTER_LIFETIME, EXERCISES, VelkTestCase, set_option, wait_until

GERMAN = {"LANG": "de_DE.UTF-8", "LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": ""}
UNKNOWN = {"LANG": "pt_BR.UTF-8", "LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": ""}


def words(text):
    return set(re.findall(r"\w+", text.lower()))


@unittest.skipUnless(shutil.which("tesseract"), "needs the tesseract OCR engine")
class LanguagesTest(VelkTestCase):
    def read(self, window, name, languages):
        """The words a window shows, read from a screenshot enlarged for the OCR engine."""
        return self.read_picture(self.screenshot(name, window), languages)

    def read_picture(self, path, languages):
        big = path.with_name(path.stem + "-ocr.png")
        subprocess.run(["convert", str(path), "-resize", "300%", "-colorspace", "Gray",
                        str(big)], check=True, timeout=60)
        # One thread: the engine would take every core from the scenarios that run beside.
        result = subprocess.run(["tesseract", str(big), "-", "-l", languages, "--psm", "6"],
                                env=dict(os.environ, OMP_THREAD_LIMIT="1"),
                                capture_output=True, text=True, timeout=120)
        big.unlink(missing_ok=True)
        return result.stdout

    def assert_reads(self, text, expected, unexpected, what):
        found = words(text)
        self.assertTrue(expected <= found,
                        f"{what} does not read {sorted(expected - found)}; it reads: {text!r}")
        self.assertFalse(unexpected & found,
                         f"{what} reads {sorted(unexpected & found)}: {text!r}")

    def character(self, velk):
        character = velk.character()
        return character if character and self.desktop.override_redirect(character) else None

    def exercise_reminder_balloon(self, velk, name, languages):
        """Waits for the exercise reminder (the second reminder: the interval is one minute)
        and reads its balloon once the sentence is whole."""
        posture = wait_until(lambda: self.character(velk), 60, "the posture reminder")
        wait_until(lambda: self.character(velk) is None, CHARACTER_LIFETIME + 5,
                   "the posture reminder to end")
        character = wait_until(lambda: self.character(velk), 60, "the exercise reminder")
        wait_until(lambda: velk.balloon(character), 10, "the balloon")
        # The balloon grows word by word and goes a few seconds after the last one, sooner
        # for a short sentence: its last picture before it goes holds every word.
        shot = None
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            balloon = velk.balloon(character)
            if balloon is None:
                break
            try:
                shot = self.screenshot(name, balloon)
            except AssertionError:
                break  # it went while it was being taken
            time.sleep(0.5)
        self.assertIsNotNone(shot, "no picture of the balloon")
        return posture, self.read_picture(shot, languages)

    def run_in(self, env, languages):
        velk = self.prepare_program(env=env)
        set_option(velk.folder, "TimeInterval", 1)
        velk.start()
        velk.wait_ready()
        menu = velk.open_menu()
        self.drawn(menu)
        menu_text = self.read(menu, "menu", languages)
        velk.close_menu()
        return velk, menu_text

    def test_german_desktop(self):
        velk, menu = self.run_in(GERMAN, "deu")
        self.assert_reads(menu, {"jetzt", "üben", "arbeitsplatz", "einrichten", "optionen",
                                 "hilfe", "beenden"},
                          {"exercise", "setup", "options", "exit"}, "the tray menu")

        _, balloon = self.exercise_reminder_balloon(velk, "balloon", "deu")
        self.assert_reads(balloon, {"zeit", "übungen", "klicken"},
                          {"time", "exercises", "click"}, "Merlin's balloon")

        velk.command("--exercise-now")
        viewer = velk.wait_for_window("VELK - Übungen", timeout=20)
        self.drawn(viewer)
        title = self.read(viewer, "exercise-viewer", "deu")
        self.assert_reads(title, {"übung", "von"}, {"exercise", "of"}, "the exercise viewer")

    def test_unknown_language_is_english(self):
        velk, menu = self.run_in(UNKNOWN, "eng")
        self.assert_reads(menu, {"exercise", "now", "workstation", "setup", "options", "exit"},
                          set(), "the tray menu")

        _, balloon = self.exercise_reminder_balloon(velk, "balloon", "eng")
        self.assert_reads(balloon, {"time", "exercises", "click"}, set(), "Merlin's balloon")

        velk.command("--exercise-now")
        viewer = velk.wait_for_window(EXERCISES, timeout=20)
        self.drawn(viewer)
        self.assert_reads(self.read(viewer, "exercise-viewer", "eng"), {"exercise", "of"},
                          set(), "the exercise viewer")
