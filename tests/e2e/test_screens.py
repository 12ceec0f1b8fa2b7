"""The program's windows and the character, reached as a person reaches them."""

import re
import time
import xml.etree.ElementTree as ET

from harness import SCREEN, VelkTestCase, wait_until

ABOUT = "About VELK"
EXERCISES = "VELK - Exercises"
SETUP = "VELK - Workstation Setup"
OPTIONS = "Options"
INTRO = "VELK - Getting Started"

CHARACTER_SIZE = (128, 128)
BOTTOM_MARGIN = 20
CHARACTER_LIFETIME = 25
# From a click during the invitation until the character has gone, with room for a slow
# machine: the magic and the hiding take under five seconds.
MAGIC_SECONDS = 10
INTRO_PAGES = 6


def set_option(folder, name, value):
    path = folder / "data" / "options.xml"
    tree = ET.parse(path)
    for option in tree.getroot().iter("Option"):
        if option.findtext("OptionName") == name:
            option.find("OptionValue").text = str(value)
    tree.write(path, encoding="UTF-8", xml_declaration=True)


def option(folder, name):
    return option_in(folder / "data" / "options.xml", name)


def option_in(path, name):
    """The option's value in one options file, or None when the file or option is absent."""
    if not path.exists():
        return None
    root = ET.parse(path).getroot()
    return next((o.findtext("OptionValue") for o in root.iter("Option")
                 if o.findtext("OptionName") == name), None)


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
    def settle(self, seconds=0.6):
        time.sleep(seconds)

    def click_client(self, window, x, y):
        """Clicks a point given in the window's own coordinates."""
        self.desktop.click(window.x + x, window.y + y)

    def press(self, window, *keys):
        self.desktop.activate(window)
        self.desktop.key(*keys)

    def ready_program(self, **kwargs):
        velk = self.start_program(**kwargs)
        velk.wait_ready()
        return velk

    def test_about_box_from_the_tray(self):
        velk = self.ready_program()
        velk.open_menu_entry(ABOUT)
        about = self.wait_for_window(ABOUT, velk)
        self.settle()
        self.screenshot("about", about)
        self.assertEqual((about.width, about.height), (388, 463))
        # The disclaimer's text is drawn: inside the text box (its frame and scroll bar left
        # out) dark text stands on the light box, line under line.
        lines = dark_lines(self.desktop.region(about.x + 24, about.y + 240, 320, 160), 320)
        self.assertGreaterEqual(len(lines), 4, f"text lines seen at rows {lines}")

        velk.open_menu_entry(ABOUT)
        self.settle()
        self.assertEqual(len(velk.find_windows(ABOUT)), 1)

        self.press(velk.wait_for_window(ABOUT), "Escape")
        velk.wait_for_no_window(ABOUT)
        self.assertTrue(velk.running())

    def test_exercise_viewer_pages_and_its_note(self):
        velk = self.ready_program()
        velk.open_menu_entry("Exercise Now")
        viewer = self.wait_for_window(EXERCISES, velk)
        self.settle()
        first = self.desktop.pixels(viewer)
        self.screenshot("page1", viewer)
        self.press(viewer, "Right")
        self.settle()
        self.screenshot("page2", viewer)
        self.assertNotEqual(self.desktop.pixels(viewer), first)
        self.press(viewer, "Escape")
        velk.wait_for_no_window(EXERCISES)

        velk.open_menu_entry("Exercise Now")
        viewer = self.wait_for_window(EXERCISES, velk)
        self.settle()
        # A wheel turn over the body-area box, not clicked: the exercise stays, and the arrow
        # keys and Esc still go to the viewer.
        def exercise_picture():
            return self.desktop.region(viewer.x + 277, viewer.y + 85, 237, 358)

        shown = exercise_picture()
        self.desktop.move_mouse(viewer.x + 142 + 60, viewer.y + 425 + 10)
        self.desktop.run(["xdotool", "click", "5"])
        self.settle()
        self.assertEqual(exercise_picture(), shown)
        self.press(viewer, "Right")
        self.settle()
        self.assertNotEqual(exercise_picture(), shown)
        # Its list, opened by a click, and the longest area chosen in it: both read whole.
        self.click_client(viewer, 142 + 60, 425 + 10)
        popup = wait_until(velk.menu, 10, "the body-area list")
        self.settle()
        self.screenshot("body-area-list", popup)
        self.desktop.key("Down", "Down", "Return")
        wait_until(lambda: velk.menu() is None, 10, "the body-area list to close")
        self.settle()
        self.desktop.move_mouse(viewer.x + 300, viewer.y + 8)
        self.settle()
        self.screenshot("body-area-chosen", viewer)
        # The note along the bottom edge, right of the picture column.
        self.click_client(viewer, 275 + 120, 447 + 10)
        about = self.wait_for_window(ABOUT, velk)
        self.settle()
        self.screenshot("note-opens-about")
        self.press(about, "Escape")
        velk.wait_for_no_window(ABOUT)
        self.assertEqual(len(velk.find_windows(EXERCISES)), 1)

    def test_workstation_setup_to_its_last_step(self):
        velk = self.ready_program()
        steps = len(ET.parse(velk.folder / "data" / "workstation.xml").getroot())
        velk.open_menu_entry("Workstation Setup")
        setup = self.wait_for_window(SETUP, velk)
        self.settle()
        self.screenshot("first", setup)
        self.press(setup, *(["Right"] * (steps - 1)))
        self.settle()
        self.screenshot("last", setup)
        last = self.desktop.pixels(setup)
        # Past the last step there is nowhere to go.
        self.press(setup, "Right")
        self.settle()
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
        self.settle()
        # The focus starts on OK; the slider is two tabs on.
        # Centred as a person sees it: the frame, title bar included.
        frame = self.desktop.frame(dialog)
        self.assertGreater(frame.height, dialog.height)
        gaps = (frame.x - (SCREEN[0] - frame.x - frame.width),
                frame.y - (SCREEN[1] - frame.y - frame.height))
        self.assertTrue(all(abs(g) <= 1 for g in gaps), f"frame {frame} off centre by {gaps}")
        self.press(dialog, "Tab", "Tab", "End")
        self.settle()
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
        self.settle()
        pages = []
        for page in range(1, INTRO_PAGES + 1):
            self.screenshot(f"page{page}", intro)
            pages.append(self.desktop.pixels(intro))
            if page < INTRO_PAGES:
                self.press(intro, "Right")
                self.settle()
        self.assertEqual(len(set(pages)), INTRO_PAGES)
        self.press(intro, "Escape")
        velk.wait_for_no_window(INTRO)
        self.assertFalse(told_not_to())

        restart()
        intro = self.wait_for_window(INTRO, velk, timeout=20)
        velk.wait_ready()
        self.settle()
        self.click_client(intro, 24 + 6, 437 + 6)
        self.settle()
        self.screenshot("box-cleared", intro)
        # The clicked box keeps the focus, and the arrows, which a box has no use for, still
        # page; back on the first page the box is as it was left.
        cleared = self.desktop.pixels(intro)
        self.press(intro, "Right")
        self.settle()
        self.assertNotEqual(self.desktop.pixels(intro), cleared)
        self.press(intro, "Left")
        self.settle()
        self.screenshot("box-cleared-again", intro)
        # Next five times, then Finish in the same place.
        for _ in range(INTRO_PAGES):
            self.click_client(intro, 393 + 61, 432 + 13)
            self.settle()
        velk.wait_for_no_window(INTRO)
        self.assertTrue(told_not_to())

        restart()
        velk.wait_ready()
        self.settle(1.5)
        self.assertEqual(velk.find_windows(INTRO), [])


class CharacterTest(VelkTestCase):
    def setUp(self):
        super().setUp()
        # A patterned desktop: a box of any one colour around the figure would show.
        pattern = self.tmp / "desktop.png"
        self.desktop.run(["convert", "-size", "x".join(map(str, SCREEN)),
                          "pattern:checkerboard", str(pattern)])
        # display reports failure once it has set the root window's background and gone.
        self.desktop.run(["display", "-window", "root", str(pattern)], check=False)

    def character(self, velk):
        return next((w for w in velk.windows() if (w.width, w.height) == CHARACTER_SIZE), None)

    def wait_for_character(self, velk, timeout):
        character = wait_until(lambda: self.character(velk), timeout, "the character")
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
        width = CHARACTER_SIZE[0]
        return {(i // 3 % width, i // 3 // width) for i in range(0, len(shown), 3)
                if shown[i:i + 3] != background[i:i + 3]}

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

    def balloon(self, velk, character):
        """The speech balloon: like the character, a window beside the window manager."""
        return next((w for w in velk.windows() if w.id != character.id and w.width > 20
                     and w.height > 10 and self.desktop.override_redirect(w)), None)

    def wait_for_balloon(self, velk, character):
        return wait_until(lambda: self.balloon(velk, character), 10, "the balloon")

    def test_after_a_save_a_changed_installation_default_is_followed(self):
        velk = self.start_program()
        velk.wait_ready()
        user_options = velk.config / "VELK" / "options.xml"
        velk.open_menu_entry(OPTIONS)
        dialog = self.wait_for_window(OPTIONS, velk)
        time.sleep(0.6)
        self.desktop.activate(dialog)
        # The focus starts on OK; the slider is two tabs on.
        self.desktop.key("Tab", "Tab", "End")
        time.sleep(0.6)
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
        self.wait_for_balloon(velk, character)
        self.let_speak()
        self.screenshot("posture-speaking")
        self.assert_placed_without_box(character, background)
        wait_until(lambda: self.character(velk) is None,
                   CHARACTER_LIFETIME + 3 - (time.monotonic() - appeared),
                   "the character to go")
        self.screenshot("posture-gone")

        character, appeared = self.wait_for_character(velk, 60)
        self.assertGreater(appeared - started, 110, "exercise reminder after two minutes")
        self.wait_for_balloon(velk, character)
        self.let_speak()
        self.screenshot("exercise-speaking")
        covered = self.assert_placed_without_box(character, background)
        # A point well inside the figure, nearest the robe's middle.
        inner = [p for p in covered if all((p[0] + dx, p[1] + dy) in covered
                                           for dx in (-4, 0, 4) for dy in (-4, 0, 4))]
        x, y = min(inner, key=lambda p: (p[0] - 64) ** 2 + (p[1] - 88) ** 2)
        speaking = self.desktop.region(character.x, character.y, *CHARACTER_SIZE)
        self.desktop.click(character.x + x, character.y + y)
        clicked = time.monotonic()
        # The rest of the invitation is dropped: he does his magic where he stands, the
        # balloon gone, while the exercises open.
        time.sleep(1.0)
        self.screenshot("magic")
        self.assertIsNotNone(self.character(velk), "the character stays for his magic")
        self.assertIsNone(self.balloon(velk, character), "the invitation ends at the click")
        self.assertNotEqual(
            self.desktop.region(character.x, character.y, *CHARACTER_SIZE), speaking,
            "the magic moves him")
        viewer = self.wait_for_window(EXERCISES, velk, timeout=20)
        # Then he goes, a few seconds after the click, long before his 25 seconds are up.
        wait_until(lambda: self.character(velk) is None,
                   MAGIC_SECONDS - (time.monotonic() - clicked), "the character to go")
        time.sleep(0.6)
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
        balloon = self.wait_for_balloon(velk, character)
        self.let_speak()
        self.screenshot("posture-above-the-panel")
        # Standing 20 pixels above the panel, at the right edge; the balloon clear of it too.
        self.assertEqual((character.x, character.y),
                         (area[2] - CHARACTER_SIZE[0],
                          area[1] + area[3] - BOTTOM_MARGIN - CHARACTER_SIZE[1]))
        balloon = self.balloon(velk, character) or balloon
        self.assertLessEqual(balloon.y + balloon.height, area[1] + area[3])

    @staticmethod
    def let_speak():
        # The balloon fills word by word: a few words in, the picture shows what it says.
        time.sleep(2.5)
