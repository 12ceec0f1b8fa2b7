"""The program's windows, reached as a person reaches them."""

import re
import xml.etree.ElementTree as ET

from harness import (ABOUT, EXERCISES, INTRO, OPTIONS, SCREEN, SETUP, VelkTestCase, option_in,
                     wait_until)

INTRO_PAGES = 6


def dark_lines(rgb, width, darkest=110):
    """The bands of rows (first, last) that hold dark pixels in raw RGB bytes: lines of text
    on a light ground."""
    rows = [any(max(rgb[i:i + 3]) < darkest for i in range(start, start + 3 * width, 3))
            for start in range(0, len(rgb), 3 * width)]
    bands = []
    for y, dark in enumerate(rows):
        if dark and (not bands or bands[-1][1] != y - 1):
            bands.append([y, y])
        elif dark:
            bands[-1][1] = y
    return [tuple(b) for b in bands]


class ScreensTest(VelkTestCase):
    def ready_program(self, **kwargs):
        velk = self.start_program(**kwargs)
        velk.wait_ready()
        return velk

    def test_about_box_from_the_tray(self):
        velk = self.ready_program()
        velk.open_menu_entry(ABOUT)
        about = self.wait_for_window(ABOUT, velk)
        self.assertEqual((about.width, about.height), (388, 463))
        # The disclaimer's text is drawn: inside the text box (its frame and scroll bar left
        # out) dark text stands on the light box, line under line.
        text_box = (about.x + 24, about.y + 240, 320, 160)
        wait_until(lambda: len(dark_lines(self.desktop.region(*text_box), 320)) >= 4, 10,
                   "the disclaimer's text")
        self.drawn(about)
        self.screenshot("about", about)
        lines = dark_lines(self.desktop.region(*text_box), 320)
        self.assertGreaterEqual(len(lines), 4, f"text lines seen at rows {lines}")

        velk.open_menu_entry(ABOUT)
        self.let_nothing_happen()
        self.assertEqual(len(velk.find_windows(ABOUT)), 1)

        self.press(velk.wait_for_window(ABOUT), "Escape")
        velk.wait_for_no_window(ABOUT)
        self.assertTrue(velk.running())

    def test_exercise_viewer_pages_and_its_note(self):
        velk = self.ready_program()
        velk.open_menu_entry("Exercise Now")
        viewer = self.wait_for_window(EXERCISES, velk)
        first = self.drawn(viewer)
        self.screenshot("page1", viewer)
        self.press(viewer, "Right")
        self.changed(viewer, first)
        self.screenshot("page2", viewer)
        self.assertNotEqual(self.desktop.pixels(viewer), first)
        self.press(viewer, "Escape")
        velk.wait_for_no_window(EXERCISES)

        velk.open_menu_entry("Exercise Now")
        viewer = self.wait_for_window(EXERCISES, velk)
        self.drawn(viewer)
        # A wheel turn over the body-area box, not clicked: the exercise stays, and the arrow
        # keys and Esc still go to the viewer.
        def exercise_picture():
            return self.desktop.region(viewer.x + 277, viewer.y + 85, 237, 358)

        shown = exercise_picture()
        self.desktop.move_mouse(viewer.x + 142 + 60, viewer.y + 425 + 10)
        self.desktop.run(["xdotool", "click", "5"])
        self.let_nothing_happen()
        self.assertEqual(exercise_picture(), shown)
        self.press(viewer, "Right")
        wait_until(lambda: exercise_picture() != shown, 10, "the next exercise")
        self.assertNotEqual(exercise_picture(), shown)
        # Its list, opened by a click, and the longest area chosen in it: both read whole.
        before = self.drawn(viewer)
        self.click_client(viewer, 142 + 60, 425 + 10)
        popup = wait_until(velk.menu, 10, "the body-area list")
        self.drawn(popup)
        self.screenshot("body-area-list", popup)
        self.desktop.key("Down", "Down", "Return")
        wait_until(lambda: velk.menu() is None, 10, "the body-area list to close")
        self.changed(viewer, before)
        self.desktop.move_mouse(viewer.x + 300, viewer.y + 8)
        self.drawn(viewer)
        self.screenshot("body-area-chosen", viewer)
        # The note along the bottom edge, right of the picture column.
        self.click_client(viewer, 275 + 120, 447 + 10)
        about = self.wait_for_window(ABOUT, velk)
        self.drawn(about)
        self.screenshot("note-opens-about")
        self.press(about, "Escape")
        velk.wait_for_no_window(ABOUT)
        self.assertEqual(len(velk.find_windows(EXERCISES)), 1)

    def test_workstation_setup_to_its_last_step(self):
        velk = self.ready_program()
        steps = len(ET.parse(velk.folder / "data" / "workstation.xml").getroot())
        velk.open_menu_entry("Workstation Setup")
        setup = self.wait_for_window(SETUP, velk)
        first = self.drawn(setup)
        self.screenshot("first", setup)
        self.press(setup, *(["Right"] * (steps - 1)))
        self.changed(setup, first)
        self.screenshot("last", setup)
        last = self.desktop.pixels(setup)
        # Past the last step there is nowhere to go.
        self.press(setup, "Right")
        self.let_nothing_happen()
        self.assertEqual(self.desktop.pixels(setup), last)
        self.press(setup, "Escape")
        velk.wait_for_no_window(SETUP)

    def test_options_end_and_ok_store_the_longest_interval(self):
        velk = self.ready_program()
        installed = (velk.folder / "data" / "options.xml").read_bytes()
        user_options = velk.config / "VELK" / "options.xml"
        self.assertFalse(user_options.exists())
        velk.open_menu_entry(OPTIONS)
        dialog = self.wait_for_window(OPTIONS, velk)
        before = self.drawn(dialog)
        # The focus starts on OK; the slider is two tabs on.
        # Centred as a person sees it: the frame, title bar included.
        frame = self.desktop.frame(dialog)
        self.assertGreater(frame.height, dialog.height)
        gaps = (frame.x - (SCREEN[0] - frame.x - frame.width),
                frame.y - (SCREEN[1] - frame.y - frame.height))
        self.assertTrue(all(abs(g) <= 1 for g in gaps), f"frame {frame} off centre by {gaps}")
        self.press(dialog, "Tab", "Tab", "End")
        self.changed(dialog, before)
        self.screenshot("slider-at-end", dialog)
        self.press(dialog, "Return")
        velk.wait_for_no_window(OPTIONS)
        # The user's own file gets the value; the installation's defaults stay as they were.
        wait_until(lambda: option_in(user_options, "TimeInterval") == "180", 10,
                   "TimeInterval 180 in the user's options.xml")
        self.assertEqual((velk.folder / "data" / "options.xml").read_bytes(), installed)
        # What the person did not set stays the installation's.
        self.assertIsNone(option_in(user_options, "RandLocation"))

    def test_new_user_sees_the_introduction_until_told_not_to(self):
        velk = self.start_program(new_user=True)
        conf = velk.config / "VELK" / "VELK.conf"

        def told_not_to():
            text = conf.read_text(encoding="utf-8") if conf.exists() else ""
            return re.search(r"^New(%20| )User=False$", text, re.M) is not None

        def restart():
            velk.open_menu_entry("Exit VELK")
            velk.wait_exit()
            velk.start()

        # The introduction follows the splash.
        self.wait_for_window("VELK", velk)
        intro = self.wait_for_window(INTRO, velk, timeout=20)
        velk.wait_ready()
        shown = self.drawn(intro)
        pages = []
        for page in range(1, INTRO_PAGES + 1):
            self.screenshot(f"page{page}", intro)
            pages.append(self.desktop.pixels(intro))
            if page < INTRO_PAGES:
                self.press(intro, "Right")
                shown = self.changed(intro, shown)
        self.assertEqual(len(set(pages)), INTRO_PAGES)
        self.press(intro, "Escape")
        velk.wait_for_no_window(INTRO)
        self.assertFalse(told_not_to())

        restart()
        intro = self.wait_for_window(INTRO, velk, timeout=20)
        velk.wait_ready()
        shown = self.drawn(intro)
        self.click_client(intro, 24 + 6, 437 + 6)
        self.changed(intro, shown)
        self.screenshot("box-cleared", intro)
        # The clicked box keeps the focus, and the arrows, which a box has no use for, still
        # page; back on the first page the box is as it was left.
        cleared = self.desktop.pixels(intro)
        self.press(intro, "Right")
        second = self.changed(intro, cleared)
        self.assertNotEqual(self.desktop.pixels(intro), cleared)
        self.press(intro, "Left")
        self.changed(intro, second)
        self.screenshot("box-cleared-again", intro)
        # Next five times, then Finish in the same place.
        shown = cleared
        for page in range(INTRO_PAGES):
            self.click_client(intro, 393 + 61, 432 + 13)
            if page < INTRO_PAGES - 1:
                shown = self.changed(intro, shown)
        velk.wait_for_no_window(INTRO)
        self.assertTrue(told_not_to())

        restart()
        velk.wait_ready()
        # The introduction would have opened by now, with the splash or right after it.
        self.let_nothing_happen(1.5)
        self.assertEqual(velk.find_windows(INTRO), [])
