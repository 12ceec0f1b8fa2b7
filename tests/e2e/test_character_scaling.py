"""Merlin at a reminder on high-density screens: the whole figure, crisp, with no box or
black mass around it, at fractional and whole scale factors."""

from harness import SCREEN, VelkTestCase, set_option, wait_until

LOGICAL_SIZE = 128


class CharacterScalingTest(VelkTestCase):
    def setUp(self):
        super().setUp()
        # A patterned desktop, so that a box or a black mass around the figure shows.
        self.desktop.patterned_background(self.tmp)

    def reminder_at(self, factor):
        size = round(LOGICAL_SIZE * float(factor))
        velk = self.start_program(env={"QT_SCALE_FACTOR": factor})
        # A posture reminder half a minute after start-up.
        set_option(velk.folder, "TimeInterval", 1)
        before = self.desktop.region(0, 0, *SCREEN)
        character = wait_until(lambda: velk.character((size, size)), 60,
                               f"Merlin's window of {size} pixels")
        velk.speaking(character, timeout=15)
        # The part of the window on the screen (see below).
        width = min(size, SCREEN[0] - character.x)
        height = min(size, SCREEN[1] - character.y)
        shown = self.desktop.region(character.x, character.y, width, height)
        self.screenshot(f"at-{factor}")
        self.screenshot_area(f"at-{factor}-merlin", character.x - size * 2,
                             character.y - size, size * 3, size * 2)

        # Within the screen, in the bottom-right corner. At a fractional factor Qt rounds the
        # screen's logical size up, so the window may reach one device pixel past the edge
        # (a transparent column).
        self.assertLessEqual(character.x + size, SCREEN[0] + 1)
        self.assertLessEqual(character.y + size, SCREEN[1] + 1)
        self.assertGreater(character.x, SCREEN[0] // 2)
        self.assertGreater(character.y, SCREEN[1] // 2)

        # The figure covers the desktop only where it is drawn.
        covered = set()
        dark = 0
        for y in range(height):
            row = ((character.y + y) * SCREEN[0] + character.x) * 3
            for x in range(width):
                i = (y * width + x) * 3
                pixel = shown[i:i + 3]
                if pixel != before[row + x * 3:row + x * 3 + 3]:
                    covered.add((x, y))
                    dark += max(pixel) < 24
        area = size * size
        self.assertGreater(len(covered), area // 20, "the figure is drawn")
        self.assertLess(len(covered), area * 3 // 4, "a box hides the desktop")
        corners = {(0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)}
        self.assertEqual(corners & covered, set(), "the corners show the desktop")
        # The whole figure, from the hat down to the feet, not cut off at two thirds.
        rows = [y for _, y in covered]
        self.assertLess(min(rows), size // 4, "the top of the figure")
        self.assertGreater(max(rows), size * 7 // 8, "the feet")
        # Only the thin outline is near black, never a mass of pixels.
        self.assertLess(dark, len(covered) // 8, f"{dark} near-black pixels")
        return velk

    def screenshot_area(self, name, x, y, width, height):
        """Keeps what the screen shows in a rectangle, balloon and desktop included."""
        x, y = max(0, x), max(0, y)
        width, height = min(width, SCREEN[0] - x), min(height, SCREEN[1] - y)
        path = self.screenshot(name)
        self.desktop.run(["convert", str(path), "-crop", f"{width}x{height}+{x}+{y}",
                          "+repage", str(path)])

    def test_merlin_at_scale_1_5(self):
        self.reminder_at("1.5")

    def test_merlin_at_scale_2(self):
        self.reminder_at("2")
