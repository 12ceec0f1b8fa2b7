"""The history in the running program: a posture reminder, an exercise reminder and a click on
Merlin are found in the exported CSV; My Week opens from the command line; --forget empties it.
The history's commands on their own: the export writes only a new file of its own (or the
standard output), a damaged database is said and left where it is, and --forget takes the
damaged copies too."""

import csv
import os
import stat

from harness import (EXERCISES, MAGIC_SECONDS, WEEK, VelkTestCase, set_option,
                     wait_until)


class HistoryTest(VelkTestCase):
    def export(self, velk, name, *options):
        path = velk.workdir / name
        status, out, err, _ = velk.command("--export-history", str(path), *options)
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
        rows = wait_until(lambda: self.export(velk, "after-pause.csv", "--force") or None, 10,
                          "the pause in the history")
        self.assertEqual([r["event"] for r in rows], ["pause"])
        self.assertTrue(velk.running())

    def test_export_writes_only_a_file_of_its_own(self):
        data = self.tmp / "data-home"
        velk = self.prepare_program(env={"XDG_DATA_HOME": str(data)})
        header = "time,event,detail,origin,due,seconds\r\n"
        # A folder everyone may write to, as /tmp, where another person put things first.
        shared = self.tmp / "shared"
        shared.mkdir()
        os.chmod(shared, 0o1777)
        notes = velk.home / "notes.txt"
        notes.write_text("my notes")

        # Before any history exists: a FIFO without a reader is refused at once, not opened.
        fifo = shared / "fifo.csv"
        os.mkfifo(fifo)
        status, _, err, _ = velk.command("--export-history", str(fifo))
        self.assertEqual(status, 1, err)
        self.assertIn("FIFO", err)
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))

        # A link to the person's own file is not written through, forced or not.
        link = shared / "notes.csv"
        link.symlink_to(notes)
        for force in ((), ("--force",)):
            status, _, err, _ = velk.command("--export-history", str(link), *force)
            self.assertEqual(status, 1, err)
            self.assertIn("symbolic link", err)
        self.assertEqual(notes.read_text(), "my notes")
        self.assertTrue(link.is_symlink())

        status, out, err, _ = velk.command("--export-history", "-")
        self.assertEqual((status, out), (0, header), err)

        # A new file is the person's alone; an existing one is replaced only with --force.
        week = velk.workdir / "week.csv"
        status, _, err, _ = velk.command("--export-history", str(week))
        self.assertEqual(status, 0, err)
        self.assertEqual(stat.S_IMODE(week.stat().st_mode), 0o600)
        week.write_text("mine")
        status, _, err, _ = velk.command("--export-history", str(week))
        self.assertEqual(status, 1, err)
        self.assertIn("--force", err)
        self.assertEqual(week.read_text(), "mine")
        status, _, err, _ = velk.command("--force", "--export-history", str(week))
        self.assertEqual(status, 0, err)
        self.assertEqual(week.read_bytes().decode(), header)

    def test_damage_is_said_and_forgotten(self):
        data = self.tmp / "data-home"
        velk = self.prepare_program(env={"XDG_DATA_HOME": str(data)})
        folder = data / "VELK"
        folder.mkdir(parents=True)
        os.chmod(folder, 0o755)
        database = folder / "history.sqlite"
        database.write_bytes(b"this is no database at all" * 200)
        (folder / "history.sqlite.corrupt-2025-01-10").write_bytes(b"private-marker")

        # Reading leaves the damaged database where it is and says so.
        target = velk.workdir / "history.csv"
        status, _, err, _ = velk.command("--export-history", str(target))
        self.assertEqual(status, 1, err)
        self.assertIn("damaged", err)
        self.assertFalse(target.exists())
        self.assertEqual(sorted(p.name for p in folder.iterdir()),
                         ["history.sqlite", "history.sqlite.corrupt-2025-01-10"])

        # Forgetting takes the damaged database and every copy; what is left is private.
        status, out, err, _ = velk.command("--forget")
        self.assertEqual(status, 0, err)
        self.assertIn("cleared", out)
        self.assertEqual([p.name for p in folder.iterdir()], ["history.sqlite"])
        self.assertEqual(stat.S_IMODE(folder.stat().st_mode), 0o700)
        self.assertEqual(stat.S_IMODE(database.stat().st_mode), 0o600)
        rows = self.export(velk, "after-forget.csv")
        self.assertEqual(rows, [])
