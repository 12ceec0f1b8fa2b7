"""A start-up that cannot go on: the person is told what failed, and the program ends."""

import re

from harness import CONFIG, Program, VelkTestCase, wait_until


class StartupErrorTest(VelkTestCase):
    def test_unreadable_interval_is_reported_and_ends_the_program(self):
        velk = Program(self.desktop, CONFIG["tree"], self.tmp / "copy")
        self.addCleanup(velk.stop)
        options = velk.folder / "data" / "options.xml"
        text = options.read_text(encoding="utf-8")
        options.write_text(re.sub(r"<OptionValue>30</OptionValue>",
                                  "<OptionValue>soon</OptionValue>", text), encoding="utf-8")
        velk.start()

        box = wait_until(lambda: next(iter(velk.windows("DIALOG")), None), 20,
                         "the error report")
        self.screenshot("report")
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
