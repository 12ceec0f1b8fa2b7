"""Merlin under a compositing manager (xcompmgr): soft edges blended with what lies below,
clicks on his transparent pixels reach the window below, and nothing of him stays on the
screen after he moves and hides."""

import sys
import time

from harness import (BOTTOM_MARGIN, CHARACTER_SIZE, SCREEN, VelkTestCase, _spawn, set_option,
                     wait_until)

SIZE = CHARACTER_SIZE[0]
# Where Merlin stands at a reminder: the bottom-right corner, 20 pixels above the bottom.
PLACE = (SCREEN[0] - SIZE, SCREEN[1] - BOTTOM_MARGIN - SIZE)
GREEN = b"\x00\xff\x00"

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


class CompositorTest(VelkTestCase):
    with_compositor = True

    def start_window_below(self):
        log = self.tmp / "below.txt"
        out = open(log, "w", encoding="utf-8")
        self.addCleanup(out.close)
        proc = _spawn([sys.executable, "-c", BELOW, str(PLACE[0]), str(PLACE[1]), str(SIZE)],
                      self.desktop.env, stdout=out)
        self.addCleanup(lambda: (proc.kill(), proc.wait()))
        wait_until(lambda: self.desktop.region(*PLACE, SIZE, SIZE) == GREEN * SIZE * SIZE, 15,
                   "the green window below")
        return log

    def test_soft_edges_clicks_through_and_no_stale_pixels(self):
        below = self.start_window_below()
        aside = (PLACE[0] - 300, PLACE[1] - 200)
        desktop_aside = self.desktop.region(*aside, SIZE, SIZE)
        velk = self.start_program()
        # A posture reminder half a minute after start-up.
        set_option(velk.folder, "TimeInterval", 1)
        merlin = wait_until(velk.character, 60, "Merlin")
        self.assertEqual((merlin.x, merlin.y), PLACE)
        info = self.desktop.run(["xwininfo", "-id", hex(merlin.id)])
        self.assertIn("Depth: 32", info, "a window with an alpha channel")
        velk.speaking(merlin)
        self.screenshot("speaking")

        # Soft edges: pixels where his colours and the green below are blended.
        shown = self.desktop.region(*PLACE, SIZE, SIZE)
        pixels = [shown[i:i + 3] for i in range(0, len(shown), 3)]
        covered = [i for i, p in enumerate(pixels) if p != GREEN]
        blended = [p for p in pixels if p != GREEN and p[1] - max(p[0], p[2]) > 40]
        self.assertGreater(len(covered), SIZE * SIZE // 20, "the figure is drawn")
        self.assertGreater(len(blended), 40, "soft edges over the window below")

        # A click on a transparent pixel beside him reaches the window below.
        self.desktop.click(PLACE[0] + 3, PLACE[1] + 3)
        wait_until(lambda: "press 3 3" in below.read_text(), 10,
                   "the press to reach the window below")

        # He follows a drag (the figure takes the pointer), and leaves no trace behind.
        inner = set(covered)
        grab = min((i for i in inner
                    if all(i + dx + dy * SIZE in inner for dx in (-3, 0, 3) for dy in (-3, 0, 3))),
                   key=lambda i: (i % SIZE - 64) ** 2 + (i // SIZE - 90) ** 2)
        start = (PLACE[0] + grab % SIZE, PLACE[1] + grab // SIZE)
        self.desktop.move_mouse(*start)
        self.desktop.run(["xdotool", "mousedown", "1"])
        for step in range(1, 11):
            self.desktop.move_mouse(start[0] - 30 * step, start[1] - 20 * step)
            time.sleep(0.05)
        self.desktop.run(["xdotool", "mouseup", "1"])
        moved = wait_until(lambda: next((w for w in [velk.character()]
                                         if w and w.x < PLACE[0] - 200), None), 10,
                           "Merlin to follow the drag")
        self.assertEqual((moved.x, moved.y), aside)
        wait_until(lambda: self.desktop.region(*PLACE, SIZE, SIZE) == GREEN * SIZE * SIZE, 10,
                   "his old place to show only the window below")
        self.screenshot("moved")
        presses = below.read_text().count("press")
        self.assertEqual(presses, 1, "the press on his figure stays his")

        wait_until(lambda: velk.character() is None, 40, "Merlin to hide")
        wait_until(lambda: self.desktop.region(*PLACE, SIZE, SIZE) == GREEN * SIZE * SIZE
                   and self.desktop.region(*aside, SIZE, SIZE) == desktop_aside, 10,
                   "no stale pixels where he stood")
        self.screenshot("gone")
        self.assertEqual(self.desktop.region(*PLACE, SIZE, SIZE), GREEN * SIZE * SIZE)
        self.assertEqual(self.desktop.region(*aside, SIZE, SIZE), desktop_aside,
                         "no stale pixels where he stood last")
