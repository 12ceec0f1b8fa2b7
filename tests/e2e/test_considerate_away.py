"""Considerate reminders while the person is away: a reminder that falls due behind
xscreensaver's lock waits for the unlock, and a person who has been away from the keyboard for
the natural break is not greeted by a reminder on return."""

import time

from harness import HeldReminderTestCase, set_option


class AwayTest(HeldReminderTestCase):
    def test_xscreensaver_lock_holds_the_reminder(self):
        velk, started = self.start_due_in_a_minute()
        # xscreensaver says it has locked the screen only on the root window.
        atoms = self.desktop.run(["xlsatoms", "-name", "LOCK"]).split()
        self.assertEqual(atoms[1:], ["LOCK"], "VELK names xscreensaver's LOCK")

        def status(first):
            self.desktop.run(["xprop", "-root", "-f", "_SCREENSAVER_STATUS", "32iii", "-set",
                              "_SCREENSAVER_STATUS", f"{first},{int(time.time())},0"])
        status(atoms[0])
        self.assert_no_character_until(velk, started + 68,
                                       "a reminder came behind xscreensaver's lock")
        self.screenshot("held")
        self.assert_comes_when_freed(velk, lambda: status(0))

    def test_time_away_is_a_break(self):
        velk = self.start_program()
        # Posture after two minutes (half of three, to the even neighbour); away after one
        # minute without input.
        set_option(velk.folder, "TimeInterval", 3)
        set_option(velk.folder, "NaturalBreakMinutes", 1)
        started = time.monotonic()
        velk.wait_ready()

        self.assert_no_character_until(velk, started + 135,
                                       "a reminder came while nobody was at the computer")
        self.desktop.move_mouse(300, 300)
        self.desktop.move_mouse(320, 310)
        back = time.monotonic()
        # The schedule starts afresh: nothing comes at once on return.
        self.assert_no_character_until(velk, back + 20, "a reminder greeted the person's return")
        self.screenshot("back")
        self.assertNotIn("VELK:", velk.output())
