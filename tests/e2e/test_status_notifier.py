"""The tray of KDE Plasma, Xfce and GNOME's AppIndicator extension: a StatusNotifierItem host
on the session bus, played here by sni_host.py. The icon, its tip and its menu travel over
D-Bus; a left click arrives as the item's Activate."""

from harness import ABOUT, EXERCISES, MENU_ENTRIES, VelkTestCase, wait_until


class StatusNotifierTest(VelkTestCase):
    with_tray = False  # no XEmbed tray: only the D-Bus one

    def setUp(self):
        super().setUp()
        self.host = self.desktop.start_status_notifier_host()

    def start_registered(self):
        velk = self.start_program()
        wait_until(lambda: self.host.ask("items"), 20, "VELK's item to register")
        wait_until(lambda: not velk.windows("SPLASH"), 15, "the splash to close")
        return velk

    def tip(self):
        # (icon name, icon pictures, title, text): Qt puts the tip in the title.
        _, _, title, text = self.host.ask("get", prop="ToolTip")
        return " ".join(t for t in (title, text) if t)

    def menu(self):
        return self.host.ask("layout")

    def labels(self):
        return [e["label"] for e in self.menu() if e["type"] != "separator" and e["visible"]]

    def choose(self, label):
        entry = next(e for e in self.menu() if e["label"] == label)
        self.host.ask("click", id=entry["id"])

    def test_icon_tip_and_menu_over_d_bus(self):
        velk = self.start_registered()
        self.assertEqual(self.host.ask("get", prop="Status"), "Active")
        pictures = self.host.ask("get", prop="IconPixmap")
        self.assertTrue(pictures or self.host.ask("get", prop="IconName"), "an icon is shown")
        enabled_icon = pictures
        self.assertEqual(self.tip(), "VELK - Enabled")
        # A tray is there, so VELK says nothing about reaching it otherwise.
        self.assertNotIn("notification area", velk.output())

        menu = [e for e in self.menu() if e["visible"]]
        self.assertEqual(self.labels(), MENU_ENTRIES)
        self.assertEqual([i for i, e in enumerate(menu) if e["type"] == "separator"], [3, 7, 10])

        self.choose("Disable")
        wait_until(lambda: self.tip() == "VELK - Disabled", 10, "the tip to say Disabled")
        self.assertEqual(self.labels()[MENU_ENTRIES.index("Disable")], "Enable")
        self.assertNotEqual(self.host.ask("get", prop="IconPixmap"), enabled_icon)
        self.choose("Enable")
        wait_until(lambda: self.tip() == "VELK Enabled", 10, "the tip to say Enabled")
        self.assertEqual(self.labels(), MENU_ENTRIES)

        # The quiet entries are a submenu, chosen like any other entry.
        quiet = next(e for e in self.menu() if e["label"] == "Quiet")["submenu"]
        self.assertEqual([e["label"] for e in quiet if e["type"] != "separator"],
                         ["For 30 Minutes", "For 1 Hour", "For 2 Hours", "Until Tomorrow",
                          "End Quiet"])
        self.assertFalse(quiet[-1]["enabled"])
        self.host.ask("click", id=quiet[0]["id"])
        wait_until(lambda: self.tip().startswith("VELK - Quiet until "), 10, "a quiet tip")
        quiet = next(e for e in self.menu() if e["label"] == "Quiet")["submenu"]
        self.assertTrue(quiet[-1]["enabled"])
        self.host.ask("click", id=quiet[-1]["id"])
        wait_until(lambda: self.tip() == "VELK - Enabled", 10, "the quiet to end")

        self.choose("About VELK")
        about = self.wait_for_window(ABOUT, velk)
        self.screenshot("about", about)

        self.choose("Exit VELK")
        self.assertEqual(velk.wait_exit(), 0)
        wait_until(lambda: not self.host.ask("items"), 10, "the item to leave the watcher")
        self.assertEqual(velk.windows(), [])

    def test_activate_opens_the_browser_and_the_middle_click_nothing(self):
        velk = self.start_registered()
        self.host.ask("secondary")
        self.let_nothing_happen()
        self.assertEqual(velk.windows("NORMAL", "DIALOG"), [])

        self.host.ask("activate")
        viewer = self.wait_for_window(EXERCISES, velk)
        self.screenshot("activated", viewer)
        # Activated again while the browser is open: still the one browser.
        self.host.ask("activate")
        self.let_nothing_happen()
        self.assertEqual(len(velk.find_windows(EXERCISES)), 1)


class LaterHostTest(VelkTestCase):
    """A host that starts after VELK (a panel started later, GNOME's AppIndicator extension
    switched on while VELK runs): VELK moves its icon there and behaves as with a host that
    was there from the start."""

    with_tray = False

    def new_host(self):
        host = self.desktop.start_status_notifier_host()
        wait_until(lambda: host.ask("items"), 20, "VELK's item to register with the new host")
        return host

    def assert_used_through(self, host, velk):
        _, _, title, _ = host.ask("get", prop="ToolTip")
        self.assertEqual(title, "VELK - Enabled")
        self.assertTrue(host.ask("get", prop="IconPixmap"), "an icon is shown")
        menu = host.ask("layout")
        self.assertEqual([e["label"] for e in menu if e["type"] != "separator"], MENU_ENTRIES)
        # A left click on the host opens the exercise browser.
        host.ask("activate")
        viewer = self.wait_for_window(EXERCISES, velk)
        self.desktop.activate(viewer)
        self.desktop.key("Escape")
        velk.wait_for_no_window(EXERCISES)

        def choose(label):
            entry = next(e for e in host.ask("layout") if e["label"] == label)
            host.ask("click", id=entry["id"])

        choose("Disable")
        wait_until(lambda: host.ask("get", prop="ToolTip")[2] == "VELK - Disabled", 10,
                   "the tip to say Disabled")
        self.assertIn("Enable", [e["label"] for e in host.ask("layout")])
        choose("Exit VELK")
        self.assertEqual(velk.wait_exit(), 0)
        wait_until(lambda: not host.ask("items"), 10, "the item to leave the watcher")

    def test_no_tray_then_a_host(self):
        velk = self.start_program()
        self.wait_for_window("VELK", velk)
        velk.wait_for_no_window("VELK", timeout=10)
        host = self.new_host()
        self.screenshot("registered")
        self.assert_used_through(host, velk)


class EmbeddedThenHostTest(VelkTestCase):
    """An XEmbed tray first, then a host: the icon leaves the XEmbed tray for the host."""

    def test_embedded_then_a_host(self):
        velk = self.start_program()
        velk.wait_ready()
        host = LaterHostTest.new_host(self)
        wait_until(lambda: self.desktop.tray_icons(velk.pid) == [], 10,
                   "the icon to leave the XEmbed tray")
        LaterHostTest.assert_used_through(self, host, velk)
