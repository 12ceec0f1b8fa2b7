"""The screens on high-density displays: the whole program at QT_SCALE_FACTOR 1.5 and 2.

At 2 every picture is shown from its "@2x" file pixel for pixel; at 1.5 the same files are drawn
down. The screenshots are kept for a person to look at: text whole, pictures crisp."""

import subprocess
from pathlib import Path

import harness
from harness import ABOUT, EXERCISES, INTRO, VelkTestCase
WINDOW = (526, 471)
SPLASH = (391, 191)
BUTTON = (123, 27)
# Where the windows put the buttons compared below, in logical pixels.
EXERCISE_CLOSE = (10, 419)
INTRO_NEXT = (393, 432)
# The body-area box with its label above it: left, top, width, height.
BODY_AREA_BOX = (140, 406, 130, 42)


def picture_pixels(path):
    """A picture file's pixels as raw RGB bytes, row by row (ImageMagick, as the harness)."""
    return subprocess.run(["convert", str(path), "-depth", "8", "rgb:-"], capture_output=True,
                          timeout=30, check=True).stdout


class ScreenScalingTest(VelkTestCase):
    # A screen large enough for a 526 x 471 window at twice the size, so that nothing is off it.
    screen = (2048, 1536)

    def setUp(self):
        saved = harness.SCREEN
        harness.SCREEN = self.screen
        self.addCleanup(setattr, harness, "SCREEN", saved)
        super().setUp()

    def start_scaled(self, scale, new_user):
        return self.start_program(new_user=new_user, env={"QT_SCALE_FACTOR": str(scale)})

    def assert_scaled_size(self, window, scale, size=WINDOW):
        # Qt rounds halves up: 471 at 1.5 is 707 pixels.
        self.assertEqual((window.width, window.height),
                         (int(size[0] * scale + 0.5), int(size[1] * scale + 0.5)))

    def assert_shows_picture(self, window, place, size, file, scale):
        """The window shows the picture file pixel for pixel at `place` (logical pixels)."""
        shown = self.desktop.region(window.x + place[0] * scale, window.y + place[1] * scale,
                                    size[0] * scale, size[1] * scale)  # whole numbers at 2
        expected = picture_pixels(self.tree / "images" / file)
        self.assertEqual(len(shown), len(expected), file)
        self.assertTrue(shown == expected, f"{file} is not shown pixel for pixel")

    @property
    def tree(self):
        return Path(harness.CONFIG["tree"])

    def splash(self, velk, scale):
        """The splash, while it lasts its two seconds: at 2 it shows its 2x picture."""
        splash = self.wait_for_window("VELK", velk, timeout=20)
        self.assertEqual(self.desktop.window_type(splash), "SPLASH")
        self.assert_scaled_size(splash, scale, SPLASH)
        # From the screen, not the window, which may go while it is read; a picture taken as
        # it went proves nothing and is not compared.
        path = self.screenshot_path("splash")
        self.desktop.run(["import", "-window", "root", "-crop",
                          f"{splash.width}x{splash.height}+{splash.x}+{splash.y}", "+repage",
                          str(path)])
        if scale == 2 and velk.find_windows("VELK"):
            self.assertTrue(picture_pixels(path) ==
                            picture_pixels(self.tree / "images" / "splash@2x.gif"),
                            "the splash is not its 2x picture pixel for pixel")

    def introduction_and_viewer(self, scale):
        velk = self.start_scaled(scale, new_user=True)
        self.splash(velk, scale)
        intro = self.wait_for_window(INTRO, velk, timeout=30)
        page1 = self.drawn(intro)
        self.assert_scaled_size(intro, scale)
        self.screenshot("intro-page1", intro)
        if scale == 2:
            self.assert_shows_picture(intro, INTRO_NEXT, BUTTON, "intro_next@2x.gif", scale)
        self.press(intro, "Right")
        page2 = self.changed(intro, page1)
        self.screenshot("intro-page2", intro)
        # Back on the first page, the check box clicked: it shows the focus, and Esc still
        # ends the introduction.
        self.press(intro, "Left")
        shown = self.changed(intro, page2)
        self.desktop.click(intro.x + round(30 * scale), intro.y + round(443 * scale))
        self.changed(intro, shown)
        self.screenshot("intro-box-focused", intro)
        self.press(intro, "Escape")
        velk.wait_for_no_window(INTRO)

        velk.command("--about")
        about = self.wait_for_window(ABOUT, velk, timeout=20)
        self.drawn(about)
        self.screenshot("about", about)
        self.press(about, "Escape")
        velk.wait_for_no_window(ABOUT)

        self.open_menu_entry(velk, "Exercise Now")
        viewer = self.wait_for_window(EXERCISES, velk, timeout=20)
        page1 = self.drawn(viewer)
        self.assert_scaled_size(viewer, scale)
        self.screenshot("exercises", viewer)
        if scale == 2:
            self.assert_shows_picture(viewer, EXERCISE_CLOSE, BUTTON, "close@2x.gif", scale)
        self.press(viewer, "Right")
        page2 = self.changed(viewer, page1)
        self.screenshot("exercises-page2", viewer)
        # The longest body area chosen in the box, kept for a person to see it reads whole.
        self.press(viewer, "Tab", "Down", "Down")
        self.changed(viewer, page2)
        x, y, width, height = (round(v * scale) for v in BODY_AREA_BOX)
        self.desktop.run(["import", "-window", "root", "-crop",
                          f"{width}x{height}+{viewer.x + x}+{viewer.y + y}", "+repage",
                          str(self.screenshot_path("body-area-box"))])
        # The box has the keys now; the window's close control still closes it.
        self.desktop.close_window(viewer)
        velk.wait_for_no_window(EXERCISES)
        self.screenshot("tray-icon", velk.tray_icon())
        self.assertTrue(velk.running())

    def test_screens_at_scale_2(self):
        self.introduction_and_viewer(2)

    def test_screens_at_scale_1_5(self):
        self.introduction_and_viewer(1.5)
