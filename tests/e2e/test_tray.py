"""The tray icon and its menu, used as a person uses them."""

import os

from harness import EXERCISES, VelkTestCase, wait_until


class TrayTest(VelkTestCase):
    def normal_windows(self, program):
        return program.windows("NORMAL", "DIALOG")

    def test_startup_shows_splash_then_icon(self):
        velk = self.start_program()
        splash = self.wait_for_window("VELK", velk)
        self.assertEqual(self.desktop.window_type(splash), "SPLASH")
        self.screenshot("splash")
        velk.tray_icon()
        velk.wait_for_no_window("VELK", timeout=10)
        self.screenshot("tray")
        # A known user gets no introduction: nothing but the icon is left on screen.
        self.assertEqual(self.normal_windows(velk), [])

    def test_menu_opens_on_right_button_and_other_clicks_do_nothing(self):
        velk = self.start_program()
        icon = velk.wait_ready()
        self.desktop.click(*icon.centre, button=1)
        self.let_nothing_happen()
        self.desktop.click(*icon.centre, button=2)
        self.let_nothing_happen()
        self.assertIsNone(velk.menu())
        self.assertEqual(self.normal_windows(velk), [])

        menu = velk.open_menu()
        self.screenshot("menu")
        # Eight entries and three separators, opened next to the icon.
        self.assertGreater(menu.height, 8 * 16)
        self.assertLess(abs(menu.x - icon.x), 400)
        velk.close_menu()
        self.assertTrue(velk.running())

    def test_pause_and_resume_change_icon_tip_and_caption(self):
        velk = self.start_program()
        icon = velk.wait_ready()

        def state(name):
            # The icon's pixels, the tip shown on hover and the menu, as the user sees them.
            self.desktop.hover(icon)
            tip = wait_until(velk.tooltip, 10, "the icon's tip")
            tip_pixels = self.desktop.pixels(tip)
            icon_pixels = self.desktop.pixels(icon)
            self.screenshot(f"{name}-tip")
            menu = velk.open_menu()
            menu_pixels = self.desktop.pixels(menu)
            self.screenshot(f"{name}-menu")
            velk.close_menu()
            self.desktop.move_mouse(10, 400)
            wait_until(lambda: velk.tooltip() is None, 10, "the tip to go")
            return icon_pixels, tip_pixels, menu_pixels

        started = state("started")
        velk.open_menu_entry("Disable")
        paused = state("paused")
        velk.open_menu_entry("Enable")
        resumed = state("resumed")

        icon_start, tip_start, menu_start = started
        icon_paused, tip_paused, menu_paused = paused
        icon_resumed, tip_resumed, menu_resumed = resumed
        self.assertNotEqual(icon_paused, icon_start, "the disabled icon shows while paused")
        self.assertNotEqual(icon_resumed, icon_paused, "the enabled icon shows after resuming")
        # Three different tips: "VELK - Enabled", "VELK - Disabled", "VELK Enabled".
        self.assertEqual(len({tip_start, tip_paused, tip_resumed}), 3)
        # "Disable" becomes "Enable" and back; nothing else in the menu changes.
        self.assertNotEqual(menu_paused, menu_start)
        self.assertEqual(menu_resumed, menu_start)
        self.assertTrue(velk.running())

    def test_exercise_now_and_double_click_open_the_viewer(self):
        velk = self.start_program()
        velk.wait_ready()
        velk.open_menu_entry("Exercise Now")
        viewer = self.wait_for_window(EXERCISES, velk)
        self.screenshot("from-menu")
        self.desktop.close_window(viewer)
        velk.wait_for_no_window(EXERCISES)

        velk.double_click_icon()
        self.wait_for_window(EXERCISES, velk)
        self.screenshot("from-double-click")
        # A second double-click while the viewer is open opens no second one.
        velk.double_click_icon()
        self.let_nothing_happen()
        self.assertEqual(len(velk.find_windows(EXERCISES)), 1)

    def test_exit_ends_the_program_and_removes_the_icon(self):
        velk = self.start_program()
        velk.wait_ready()
        velk.open_menu_entry("Exit VELK")
        self.assertEqual(velk.wait_exit(), 0)
        self.assertEqual(self.desktop.tray_icons(velk.pid), [])
        self.assertEqual(self.desktop.tray_icons(), [])
        self.screenshot("after-exit")

    def test_help_without_manual_shows_nothing(self):
        velk = self.start_program()
        (velk.folder / "User Manual.pdf").unlink(missing_ok=True)
        velk.wait_ready()
        velk.open_menu_entry("Help")
        wait_until(lambda: "User Manual.pdf" in velk.output(), 10, "a warning on stderr")
        self.assertEqual(self.normal_windows(velk), [])
        self.assertTrue(velk.running())

    def test_help_without_a_pdf_viewer_names_the_manual(self):
        # No program is set for any type of file: the desktop's lists of programs are empty.
        empty = self.tmp / "no-programs"
        (empty / "applications").mkdir(parents=True)
        velk = self.start_program(env={"XDG_DATA_HOME": str(empty), "XDG_DATA_DIRS": str(empty),
                                       "BROWSER": ""})
        velk.wait_ready()
        velk.open_menu_entry("Help")
        box = self.wait_for_window("VELK", velk)
        self.drawn(box)
        self.screenshot("no-pdf-viewer", box)
        self.assertIn("User Manual.pdf", velk.output())
        self.desktop.activate(box)
        self.desktop.key("Return")
        velk.wait_for_no_window("VELK")
        self.assertTrue(velk.running())

    def test_second_start_hands_over_to_the_first(self):
        first = self.start_program()
        first_icon = first.wait_ready()
        # Started again, from another copy even, VELK hands over to the one that runs: the
        # exercise browser opens there and the new process ends at once.
        second = self.start_program()
        self.assertEqual(second.wait_exit(5), 0)
        viewer = self.wait_for_window(EXERCISES, first)
        # The tray may lay its icons out again meanwhile: the same window, wherever it now sits.
        self.assertEqual([icon.id for icon in self.desktop.tray_icons()], [first_icon.id])
        self.screenshot("handed-over")
        self.desktop.close_window(viewer)
        first.wait_for_no_window(EXERCISES)
        self.assertTrue(first.running())

        # After Exit, a new start begins a new VELK.
        first.open_menu_entry("Exit VELK")
        self.assertEqual(first.wait_exit(), 0)
        third = self.start_program()
        third.wait_ready()
        self.assertTrue(third.running())

    def test_without_a_private_folder_only_a_plain_start_runs(self):
        # No runtime folder, and the one in the temporary folder planted by someone else, open
        # to all: no start can reach another. A plain start runs VELK and says so; a request
        # fails rather than becoming a second VELK.
        shared = self.tmp / "shared-tmp"
        planted = shared / f"velk-{os.getuid()}"
        planted.mkdir(parents=True)
        planted.chmod(0o777)
        env = {"XDG_RUNTIME_DIR": "", "TMPDIR": str(shared)}
        first = self.start_program(env=env)
        icon = first.wait_ready()
        wait_until(lambda: "cannot be reached by later starts" in first.output(), 10,
                   "the warning that later starts cannot reach this VELK")

        for option in ("--pause", "--quit"):
            status, _, err, _ = first.command(option)
            self.assertNotEqual(status, 0, option)
            self.assertIn(f"{option} was not carried out", err)
            self.assertIn("no private folder", err)
        self.assertEqual([i.id for i in self.desktop.tray_icons()], [icon.id])
        self.assertTrue(first.running())
        self.assertEqual(planted.stat().st_mode & 0o777, 0o777)


class LateTrayTest(VelkTestCase):
    with_tray = False

    def test_icon_appears_when_a_tray_starts_later(self):
        velk = self.start_program()
        self.wait_for_window("VELK", velk)
        velk.wait_for_no_window("VELK", timeout=10)
        # Time to give up for want of a tray, which it must not do.
        self.let_nothing_happen(1)
        self.assertTrue(velk.running(), "VELK runs on without a tray")
        self.desktop.start_tray()
        velk.tray_icon()
        self.screenshot("icon-after-tray-started")
