"""A desktop without any notification area: VELK is reached through its command line, and a
second start hands its request to the VELK that runs."""

import os
import signal
import subprocess
import time

from harness import (ABOUT, EXERCISES, VelkTestCase, assert_never_during, set_option,
                     wait_until)

# A handed-over request ends its process as soon as the running VELK has taken it.
HANDOVER_SECONDS = 3.0


class NoTrayTest(VelkTestCase):
    with_tray = False

    def start_ready(self, *options, interval=None):
        velk = self.prepare_program()
        if interval is not None:
            set_option(velk.folder, "TimeInterval", interval)
        velk.start(*options)
        self.wait_for_window("VELK", velk)
        velk.wait_for_no_window("VELK", timeout=10)
        return velk

    def handed_over(self, velk, *options):
        status, _, err, took = velk.command(*options)
        self.assertEqual(status, 0, err)
        self.assertLess(took, HANDOVER_SECONDS, "the second start ends at once")
        return err

    def test_says_once_how_to_reach_it(self):
        velk = self.start_ready()
        wait_until(lambda: "notification area" in velk.output(), 5, "the note on stderr")
        self.assertEqual(velk.output().count("notification area"), 1)
        self.assertIn("velk --", velk.output())

    def test_about_shows_the_running_velks_about_box(self):
        velk = self.start_ready()
        self.handed_over(velk, "--about")
        about = self.wait_for_window(ABOUT, velk)
        self.assertEqual(self.desktop.window_pid(about.id), velk.pid)
        self.screenshot("about")

    def test_plain_second_start_opens_the_browser(self):
        velk = self.start_ready()
        self.handed_over(velk)
        self.wait_for_window(EXERCISES, velk)
        # Every VELK window on the display belongs to the first one.
        owners = {self.desktop.window_pid(w.id) for w in self.desktop.windows()
                  if w.name.startswith("VELK")}
        self.assertEqual(owners, {velk.pid})
        # A second plain start while the browser is open leaves the one browser.
        self.handed_over(velk)
        self.let_nothing_happen()
        self.assertEqual(len(velk.find_windows(EXERCISES)), 1)
        self.assertTrue(velk.running())

    def test_pause_then_resume_change_the_schedule(self):
        # Unpaused, a posture reminder comes half a minute after start-up. Started with
        # --pause, none comes until half a minute after the resume.
        velk = self.start_ready("--pause", interval=1)
        # Longer than the half minute after which it would come unpaused.
        assert_never_during(self, velk.character, 35, "no reminder while paused")
        self.handed_over(velk, "--resume")
        resumed = time.monotonic()
        wait_until(velk.character, 45, "the reminder after resuming")
        self.assertGreater(time.monotonic() - resumed, 25, "half a minute after the resume")
        self.screenshot("resumed")

    def test_quit_ends_it_and_does_nothing_without_velk(self):
        velk = self.start_ready()
        self.handed_over(velk, "--quit")
        self.assertEqual(velk.wait_exit(10), 0)
        # With none running, --quit starts nothing (a started VELK would not end by itself).
        status, out, err, took = velk.command("--quit")
        self.assertEqual((status, out, err), (0, "", ""))
        self.assertLess(took, HANDOVER_SECONDS)

    def test_request_at_start_waits_for_the_start(self):
        velk = self.prepare_program()
        velk.start("--about")
        self.wait_for_window(ABOUT, velk, timeout=20)
        self.assertTrue(velk.running())

    def test_socket_left_by_a_crash_is_taken_over(self):
        first = self.start_ready()
        os.killpg(first.pid, signal.SIGKILL)
        first.wait_exit(5)
        second = self.prepare_program()
        second.start("--about")
        self.wait_for_window(ABOUT, second, timeout=20)
        self.assertTrue(second.running())

    def test_starts_at_the_same_instant_make_one_velk(self):
        first = self.prepare_program()
        # The second start uses the same folder, home and desktop: it is the same person.
        err = open(first.workdir / "second-stderr.txt", "w+", encoding="utf-8")
        self.addCleanup(err.close)
        second = subprocess.Popen([str(first.program)], env=first._env(), cwd=first.cwd,
                                  stdout=subprocess.DEVNULL, stderr=err,
                                  start_new_session=True)
        self.addCleanup(lambda: second.poll() is None and os.killpg(second.pid, signal.SIGKILL))
        first.start()
        # One of them hands its plain start over and ends with status 0; the other is VELK and
        # opens its exercise browser for it.
        ended = wait_until(lambda: first.proc.poll() is not None or second.poll() is not None,
                           15, "one of the two starts to end")
        self.assertTrue(ended)
        handed, velk = (first.proc, second) if first.proc.poll() is not None else (second,
                                                                                   first.proc)
        self.assertEqual(handed.returncode, 0)
        browser = wait_until(
            lambda: next((w for w in self.desktop.windows() if w.name == EXERCISES), None), 20,
            "the exercise browser")
        self.assertEqual(self.desktop.window_pid(browser.id), velk.pid)
        # Time for a second browser, which must not come.
        self.let_nothing_happen(1)
        self.assertEqual(len([w for w in self.desktop.windows() if w.name == EXERCISES]), 1)
        self.assertIsNone(velk.poll(), "VELK runs on")

    def test_session_manager_arguments_are_qts(self):
        # An X session manager restores programs with Qt's own "-session ID".
        velk = self.start_ready("-session", "10abcdef_2")
        self.assertTrue(velk.running())
        self.handed_over(velk, "-session", "10abcdef_2", "--about")
        self.wait_for_window(ABOUT, velk)

    def test_bad_option_prints_the_usage(self):
        velk = self.prepare_program()
        status, out, err, _ = velk.command("--frobnicate")
        self.assertEqual(status, 2)
        self.assertEqual(out, "")
        self.assertIn("--frobnicate", err)
        self.assertIn("--exercise-now", err)
        status, out, _, _ = velk.command("--help")
        self.assertEqual(status, 0)
        self.assertIn("--quit", out)
