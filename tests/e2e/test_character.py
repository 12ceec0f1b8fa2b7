"""The character at reminders, and what a click on him opens: where he stands, with no box
around him, and the windows beside a desktop panel."""

import time
import xml.etree.ElementTree as ET

from harness import (ABOUT, BOTTOM_MARGIN, CHARACTER_LIFETIME, CHARACTER_SIZE, EXERCISES,
                     MAGIC_SECONDS, OPTIONS, SCREEN, VelkTestCase, inner_point, option,
                     option_in, set_option, silhouette, wait_until)


class CharacterTest(VelkTestCase):
    def setUp(self):
        super().setUp()
        self.desktop.patterned_background(self.tmp)

    def wait_for_character(self, velk, timeout):
        character = wait_until(velk.character, timeout, "the character")
        return character, time.monotonic()

    def background(self):
        x, y = self.expected_place()
        return self.desktop.region(x, y, *CHARACTER_SIZE)

    @staticmethod
    def expected_place():
        return (SCREEN[0] - CHARACTER_SIZE[0],
                SCREEN[1] - BOTTOM_MARGIN - CHARACTER_SIZE[1])

    def silhouette(self, character, background):
        """The points inside the character's window where the desktop does not show."""
        shown = self.desktop.region(character.x, character.y, *CHARACTER_SIZE)
        return silhouette(shown, background, CHARACTER_SIZE[0])

    def assert_placed_without_box(self, character, background):
        self.assertEqual((character.x, character.y), self.expected_place())
        # Nothing but the figure covers the desktop: the corners stay the desktop's.
        covered = self.silhouette(character, background)
        area = CHARACTER_SIZE[0] * CHARACTER_SIZE[1]
        self.assertGreater(len(covered), area // 20, "the figure is drawn")
        self.assertLess(len(covered), area * 3 // 4, "a box hides the desktop")
        corners = {(0, 0), (127, 0), (0, 127), (127, 127)}
        self.assertEqual(corners & covered, set(), "the corners show the desktop")
        return covered

    def test_after_a_save_a_changed_installation_default_is_followed(self):
        velk = self.start_program()
        velk.wait_ready()
        user_options = velk.config / "VELK" / "options.xml"
        velk.open_menu_entry(OPTIONS)
        dialog = self.wait_for_window(OPTIONS, velk)
        before = self.drawn(dialog)
        self.desktop.activate(dialog)
        # The focus starts on OK; the slider is two tabs on.
        self.desktop.key("Tab", "Tab", "End")
        self.changed(dialog, before)
        self.desktop.activate(dialog)
        self.desktop.key("Return")
        velk.wait_for_no_window(OPTIONS)
        wait_until(lambda: option_in(user_options, "TimeInterval") == "180", 10,
                   "TimeInterval 180 in the person's options.xml")
        # The person's file holds what the person set, and nothing else.
        self.assertEqual([o.findtext("OptionName")
                          for o in ET.parse(user_options).getroot().iter("Option")],
                         ["TimeInterval"])
        velk.open_menu_entry("Exit VELK")
        velk.wait_exit()

        # By hand, the person shortens the interval below what the dialog offers, so that a
        # posture reminder comes after a minute.
        tree = ET.parse(user_options)
        next(tree.getroot().iter("OptionValue")).text = "2"
        tree.write(user_options, encoding="UTF-8", xml_declaration=True)
        # The organisation changes a default the person never set: Merlin at random places.
        self.assertEqual(option(velk.folder, "RandLocation"), "False")
        set_option(velk.folder, "RandLocation", "True")
        velk.start()
        started = time.monotonic()
        velk.wait_ready()
        character, appeared = self.wait_for_character(velk, 75)
        self.assertGreater(appeared - started, 50, "the person's interval, not the 180")
        self.assertNotEqual((character.x, character.y), self.expected_place(),
                            "Merlin stands in the corner: the old default was kept")
        self.screenshot("random-place")

    def test_posture_then_exercise_reminder(self):
        velk = self.start_program()
        # Posture after one minute, exercises after two.
        set_option(velk.folder, "TimeInterval", 2)
        started = time.monotonic()
        velk.wait_ready()
        background = self.background()

        character, appeared = self.wait_for_character(velk, 75)
        self.assertGreater(appeared - started, 50, "posture reminder after a minute")
        velk.speaking(character)
        self.screenshot("posture-speaking")
        self.assert_placed_without_box(character, background)
        wait_until(lambda: velk.character() is None,
                   CHARACTER_LIFETIME + 3 - (time.monotonic() - appeared),
                   "the character to go")
        self.screenshot("posture-gone")

        character, appeared = self.wait_for_character(velk, 60)
        self.assertGreater(appeared - started, 110, "exercise reminder after two minutes")
        velk.speaking(character)
        self.screenshot("exercise-speaking")
        covered = self.assert_placed_without_box(character, background)
        # A point well inside the figure, nearest the robe's middle.
        x, y = inner_point(covered)
        speaking = self.desktop.region(character.x, character.y, *CHARACTER_SIZE)
        self.desktop.click(character.x + x, character.y + y)
        clicked = time.monotonic()
        # The rest of the invitation is dropped: he does his magic where he stands, the
        # balloon gone, while the exercises open.
        wait_until(lambda: velk.balloon(character) is None and self.desktop.region(
            character.x, character.y, *CHARACTER_SIZE) != speaking, MAGIC_SECONDS,
                   "the balloon to go and the magic to begin")
        self.screenshot("magic")
        self.assertIsNotNone(velk.character(), "the character stays for his magic")
        self.assertIsNone(velk.balloon(character), "the invitation ends at the click")
        self.assertNotEqual(
            self.desktop.region(character.x, character.y, *CHARACTER_SIZE), speaking,
            "the magic moves him")
        viewer = self.wait_for_window(EXERCISES, velk, timeout=20)
        # Then he goes, a few seconds after the click, long before his 25 seconds are up.
        wait_until(lambda: velk.character() is None,
                   MAGIC_SECONDS - (time.monotonic() - clicked), "the character to go")
        self.drawn(viewer)
        self.screenshot("exercise-viewer", viewer)
        # Opened by a click on Merlin, the viewer stands centred on the screen too.
        self.assert_centred(velk.wait_for_window(EXERCISES), (0, 0) + SCREEN)

    def assert_centred(self, window, area):
        """The window as a person sees it, frame and title bar included, centred in an area
        (x, y, width, height)."""
        frame = wait_until(lambda: (lambda f: f if f.height > window.height else None)(
            self.desktop.frame(window)), 10, "the window's frame")
        gaps = (frame.x - area[0] - (area[0] + area[2] - frame.x - frame.width),
                frame.y - area[1] - (area[1] + area[3] - frame.y - frame.height))
        self.assertTrue(all(abs(g) <= 1 for g in gaps),
                        f"{window.name}: frame {frame} off centre of {area} by {gaps}")

    def test_merlin_and_the_windows_keep_clear_of_a_bottom_panel(self):
        area = self.desktop.start_panel("bottom", 48)
        velk = self.start_program()
        # Posture after one minute.
        set_option(velk.folder, "TimeInterval", 2)
        velk.wait_ready()
        # Each window opens centred in the free part of the screen, however it is opened.
        for open_viewer in (lambda: velk.open_menu_entry("Exercise Now"),
                            lambda: velk.command("--exercises")):
            open_viewer()
            viewer = self.wait_for_window(EXERCISES, velk)
            self.assert_centred(viewer, area)
            self.desktop.activate(viewer)
            self.desktop.key("Escape")
            velk.wait_for_no_window(EXERCISES)
        velk.command("--about")
        about = self.wait_for_window(ABOUT, velk)
        self.assert_centred(about, area)
        self.desktop.activate(about)
        self.desktop.key("Escape")
        velk.wait_for_no_window(ABOUT)

        character, _ = self.wait_for_character(velk, 75)
        balloon = velk.speaking(character)
        self.screenshot("posture-above-the-panel")
        # Standing 20 pixels above the panel, at the right edge; the balloon clear of it too.
        self.assertEqual((character.x, character.y),
                         (area[2] - CHARACTER_SIZE[0],
                          area[1] + area[3] - BOTTOM_MARGIN - CHARACTER_SIZE[1]))
        balloon = velk.balloon(character) or balloon
        self.assertLessEqual(balloon.y + balloon.height, area[1] + area[3])
