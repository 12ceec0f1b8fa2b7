"""A start-up that cannot go on: the person is told what failed, and the program ends."""

import re

from harness import CONFIG, Program, VelkTestCase, set_option, wait_until


class StartupErrorTest(VelkTestCase):
    def start_with_interval(self, value):
        velk = Program(self.desktop, CONFIG["tree"], self.tmp / "copy")
        self.addCleanup(velk.stop)
        options = velk.folder / "data" / "options.xml"
        text = options.read_text(encoding="utf-8")
        options.write_text(re.sub(r"<OptionValue>30</OptionValue>",
                                  f"<OptionValue>{value}</OptionValue>", text), encoding="utf-8")
        velk.start()
        box = wait_until(lambda: next(iter(velk.windows("DIALOG")), None), 20,
                         "the error report")
        self.screenshot("report")
        return velk, box

    def test_interval_under_a_minute_is_reported_and_ends_the_program(self):
        velk, box = self.start_with_interval("0")
        line = velk.output()
        self.assertIn("Run-time error 5: Invalid procedure call or argument", line)
        self.assertIn("options.xml", line)
        self.assertIn("TimeInterval", line)
        self.assertIn("0 minutes", line)
        self.assertEqual(self.desktop.tray_icons(velk.pid), [])
        self.desktop.activate(box)
        self.desktop.key("Return")
        self.assertNotEqual(velk.wait_exit(), 0)

    def test_unreadable_interval_is_reported_and_ends_the_program(self):
        velk, box = self.start_with_interval("soon")
        line = velk.output()
        self.assertIn("Run-time error 13: Type mismatch", line)
        self.assertIn("options.xml", line)
        self.assertIn("TimeInterval", line)
        # The program's files were found: no advice about the installation folder.
        self.assertNotIn("installation folder", line)
        self.assertEqual(self.desktop.tray_icons(velk.pid), [])

        self.desktop.activate(box)
        self.desktop.key("Return")
        self.assertNotEqual(velk.wait_exit(), 0)

    def test_broken_character_file_is_reported_once_and_ends_the_program(self):
        velk = Program(self.desktop, CONFIG["tree"], self.tmp / "copy")
        self.addCleanup(velk.stop)
        # A number that is not a number: it used to get through and stop the program with a
        # floating-point exception at the first reminder.
        merlin = velk.folder / "Merlin.acs"
        text = merlin.read_bytes()
        self.assertIn(b'fps="30"', text)
        merlin.write_bytes(text.replace(b'fps="30"', b'fps="nan"', 1))
        line = text[:text.index(b'fps="30"')].count(b"\n") + 1
        # Half a minute after start-up: a reminder, and Merlin.
        set_option(velk.folder, "TimeInterval", 1)
        velk.start()

        box = wait_until(lambda: next(iter(velk.windows("DIALOG")), None), 60,
                         "the error report")
        self.screenshot("broken-character")
        output = velk.output()
        self.assertEqual(output.count("Run-time error"), 1, output)
        self.assertIn("Run-time error 31000", output)
        self.assertIn(f'Merlin.acs:{line}: <character>: fps="nan" is out of range', output)

        self.desktop.activate(box)
        self.desktop.key("Return")
        # Ended as a start-up error ends it, with a failure status, not by a signal.
        status = velk.wait_exit()
        self.assertGreater(status, 0)
        self.assertEqual(velk.output().count("Run-time error"), 1)
