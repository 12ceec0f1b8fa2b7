"""VELK installed under a prefix as a package installs it, started from the home folder."""

import shutil
import subprocess

from harness import OPTIONS, VelkTestCase, option_in, wait_until


class InstalledTest(VelkTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # Installed once, as on a machine; no scenario changes the installed files (one
        # checks that).
        cls.installation = cls.install_once()

    def test_lays_out_the_file_system_standard(self):
        installation = self.installation
        files = installation.files()
        for path in ["bin/velk", "bin/velk-content",
                     "share/velk/data/options.xml", "share/velk/data/exercise.xml",
                     "share/velk/Merlin.acs", "share/velk/User Manual.pdf",
                     "share/velk/images/splash.gif", "share/velk/images/splash@2x.gif",
                     "share/velk/images/titles.txt", "share/velk/images/intro.txt",
                     "share/velk/fonts/OpenSans-Regular.ttf",
                     "share/applications/velk.desktop",
                     "share/metainfo/org.velk.velk.metainfo.xml",
                     "share/icons/hicolor/48x48/apps/velk.png",
                     "share/icons/hicolor/48x48@2/apps/velk.png",
                     "share/icons/hicolor/scalable/apps/velk.svg",
                     "share/man/man1/velk.1.gz", "share/man/man1/velk-content.1.gz"]:
            self.assertIn(path, files)
        # Nothing of the program lands beside the programs on the PATH.
        self.assertEqual([f for f in files if f.startswith("bin/")],
                         ["bin/velk", "bin/velk-content"])
        entry = (installation.prefix / "share/applications/velk.desktop").read_text()
        self.assertIn(f"\nExec={installation.prefix}/bin/velk\n", entry)
        self.assertIn(f"\nExec={installation.prefix}/bin/velk --quit\n", entry)

    def test_starts_from_the_home_folder(self):
        installation = self.installation
        velk = self.start_program(installed=installation.prefix)
        self.assertEqual(velk.cwd, velk.home)
        velk.wait_ready()
        self.assertTrue(velk.running(), velk.output())
        self.assertNotIn("installation folder", velk.output())

    def test_first_start_sets_it_to_start_at_login(self):
        installation = self.installation
        velk = self.start_program(installed=installation.prefix)
        velk.wait_ready()
        entry = velk.config / "autostart" / "velk.desktop"
        wait_until(entry.exists, 10, "the autostart entry")
        text = entry.read_text()
        self.assertIn(f"\nExec={installation.prefix}/bin/velk\n", text)
        self.assertIn("\nX-GNOME-Autostart-enabled=true\n", text)
        if shutil.which("desktop-file-validate"):
            check = subprocess.run(["desktop-file-validate", str(entry)], capture_output=True,
                                   text=True)
            self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        # The command line turns it off for good: a later start leaves it off.
        status, out, err, _ = velk.command("--autostart", "off")
        self.assertEqual(status, 0, err)
        self.assertFalse(entry.exists())
        self.assertIn("will not start", out)

    def test_build_folder_run_writes_no_autostart_entry(self):
        velk = self.start_program()
        velk.wait_ready()
        self.assertFalse((velk.config / "autostart").exists())

    def test_saves_options_for_the_person_and_keeps_the_defaults(self):
        installation = self.installation
        defaults = installation.prefix / "share/velk/data/options.xml"
        before = defaults.read_bytes()
        velk = self.start_program(installed=installation.prefix)
        velk.wait_ready()

        velk.open_menu_entry(OPTIONS)
        dialog = velk.wait_for_window(OPTIONS)
        self.desktop.activate(dialog)
        # The focus starts on OK; the slider is two tabs on.
        self.desktop.key("Tab", "Tab", "End", "Return")
        velk.wait_for_no_window(OPTIONS)
        own = velk.config / "VELK" / "options.xml"
        wait_until(lambda: own.exists() and option_in(own, "TimeInterval") == "180", 10,
                   "TimeInterval 180 in the person's options.xml")
        self.assertTrue(velk.running(), velk.output())
        self.assertNotIn("could not be saved", velk.output())
        self.assertEqual(defaults.read_bytes(), before, "the installed defaults changed")
