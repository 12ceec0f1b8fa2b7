"""The history in the running program: a posture reminder, an exercise reminder and a click on
Merlin are found in the exported CSV; My Week opens from the command line; --forget empties it."""

import csv

from harness import (EXERCISES, MAGIC_SECONDS, WEEK, VelkTestCase, set_option,
                     wait_until)


class HistoryTest(VelkTestCase):
    def export(self, velk, name):
        path = velk.workdir / name
        status, out, err, _ = velk.command("--export-history", str(path))
        self.assertEqual(status, 0, err)
        with open(path, newline="", encoding="utf-8") as f:
            return list(csv.DictReader(f))

    def test_reminders_and_a_click_are_exported(self):
        data = self.tmp / "data-home"
        velk = self.prepare_program(env={"XDG_DATA_HOME": str(data)})
        # Posture after one minute, exercises after two; nobody counts as away meanwhile.
        set_option(velk.folder, "TimeInterval", 2)
        set_option(velk.folder, "NaturalBreakMinutes", 0)
        velk.start()
        velk.wait_ready()

        wait_until(velk.character, 75, "the posture reminder")
        wait_until(lambda: velk.character() is None, 30, "the posture reminder to end")
        character = wait_until(velk.character, 75, "the exercise reminder")
        velk.speaking(character)
        # The middle of the robe.
        self.desktop.click(character.x + 64, character.y + 88)
        viewer = velk.wait_for_window(EXERCISES, timeout=20)
        wait_until(lambda: velk.character() is None, MAGIC_SECONDS, "the character to go")
        self.drawn(viewer)
        self.screenshot("viewer-after-click", viewer)

        self.assertTrue((data / "VELK" / "history.sqlite").exists())
        rows = self.export(velk, "history.csv")
        events = [(r["event"], r["detail"], r["origin"]) for r in rows]
        self.assertEqual(events[0], ("start", "", ""))
        self.assertIn(("reminder", "posture", ""), events)
        self.assertIn(("reminder", "exercise", ""), events)
        self.assertIn(("click", "", ""), events)
        self.assertTrue(any(e == "exercise" and o == "reminder" for e, _, o in events),
                        f"no exercise shown from the reminder in {events}")
        posture = events.index(("reminder", "posture", ""))
        self.assertLess(posture, events.index(("reminder", "exercise", "")))
        self.assertLess(events.index(("reminder", "exercise", "")), events.index(("click", "", "")))
        # Times in ISO 8601 with their offset.
        for row in rows:
            self.assertRegex(row["time"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$")

        # My Week from the command line, in the running VELK.
        status, _, err, _ = velk.command("--week")
        self.assertEqual(status, 0, err)
        week = velk.wait_for_window(WEEK)
        self.drawn(week)
        self.assertEqual((week.width, week.height), (526, 471))
        self.screenshot("my-week", week)

        # --forget empties the history while VELK runs, and VELK goes on recording.
        status, _, err, _ = velk.command("--forget")
        self.assertEqual(status, 0, err)
        self.assertEqual(self.export(velk, "after-forget.csv"), [])
        velk.command("--pause")
        rows = wait_until(lambda: self.export(velk, "after-pause.csv") or None, 10,
                          "the pause in the history")
        self.assertEqual([r["event"] for r in rows], ["pause"])
        self.assertTrue(velk.running())
