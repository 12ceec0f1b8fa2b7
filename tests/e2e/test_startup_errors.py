"""A start-up that cannot go on: the person is told what failed, and the program ends."""

import re

from harness import CONFIG, Program, VelkTestCase, wait_until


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
