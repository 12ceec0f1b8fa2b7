#!/usr/bin/env python3
"""A minimal StatusNotifierWatcher and host on the session bus, for the whole-program tests.

It takes the watcher's name, says that a host is registered, records the items that register
and forgets those whose owner leaves the bus. It is driven through its standard input: one
JSON object per line ({"cmd": ...}), answered with one JSON line on standard output. Its first
line is {"ready": true}, once the watcher's name is taken.

Commands: items; get (prop, of the first item); layout (the first item's menu, separators
included); click (id, a menu entry); activate; secondary.
"""

import json
import os
import sys
import zlib

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"


def plain(value):
    """A D-Bus value as JSON can carry it; byte arrays become their length and a checksum, so
    that two pictures of one size still compare by what they show."""
    if isinstance(value, dbus.Array) and value.signature == "y":
        return f"{len(value)} bytes, crc {zlib.crc32(bytes(value)):08x}"
    if isinstance(value, (dbus.Array, dbus.Struct, list, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, (dbus.Dictionary, dict)):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (int, float)):
        return value
    return str(value)


# Qt reads the watcher's properties through its introspection data, which dbus-python does
# not write for properties: the whole description is given here.
INTROSPECTION = """<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg direction="out" type="s"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get">
      <arg direction="in" type="s"/><arg direction="in" type="s"/>
      <arg direction="out" type="v"/>
    </method>
    <method name="GetAll">
      <arg direction="in" type="s"/><arg direction="out" type="a{sv}"/>
    </method>
  </interface>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" direction="in" type="s"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" direction="in" type="s"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>
"""


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/StatusNotifierWatcher")
        self.bus = bus
        self.items = []  # "service/path"
        bus.add_signal_receiver(self.owner_changed, "NameOwnerChanged",
                                "org.freedesktop.DBus")

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # An item names its bus name, or only its object path on the caller's connection.
        item = sender + service if service.startswith("/") else service + "/StatusNotifierItem"
        if item not in self.items:
            self.items.append(item)
            self.StatusNotifierItemRegistered(item)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemUnregistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="")
    def StatusNotifierHostRegistered(self):
        pass

    def properties(self):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }

    @dbus.service.method(dbus.INTROSPECTABLE_IFACE, in_signature="", out_signature="s")
    def Introspect(self):
        return INTROSPECTION

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.properties()[name]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties()

    def owner_changed(self, name, old, new):
        if new:
            return
        for item in [i for i in self.items if i.split("/", 1)[0] in (name, old)]:
            self.items.remove(item)
            self.StatusNotifierItemUnregistered(item)


class Commands:
    def __init__(self, bus, watcher):
        self.bus = bus
        self.watcher = watcher

    def item(self, interface):
        service, path = self.watcher.items[0].split("/", 1)
        return dbus.Interface(self.bus.get_object(service, "/" + path), interface)

    def property(self, name):
        return self.item(dbus.PROPERTIES_IFACE).Get(ITEM, name)

    def menu(self):
        service = self.watcher.items[0].split("/", 1)[0]
        return dbus.Interface(self.bus.get_object(service, self.property("Menu")), MENU)

    def run(self, cmd, **args):
        if cmd == "items":
            return list(self.watcher.items)
        if cmd == "get":
            return plain(self.property(args["prop"]))
        if cmd == "layout":
            menu = self.menu()
            menu.AboutToShow(0)
            _, (_, _, children) = menu.GetLayout(0, -1, dbus.Array([], signature="s"))

            def entries(children):
                return [{"id": int(c[0]), "label": str(c[1].get("label", "")),
                         "type": str(c[1].get("type", "standard")),
                         "enabled": bool(c[1].get("enabled", True)),
                         "visible": bool(c[1].get("visible", True)),
                         "submenu": entries(c[2]) if c[1].get("children-display") == "submenu"
                         else []} for c in children]

            return entries(children)
        if cmd == "click":
            # Without waiting for the reply: the program may call the watcher meanwhile.
            self.menu().Event(args["id"], "clicked", dbus.Int32(0, variant_level=1),
                              dbus.UInt32(0), ignore_reply=True)
            return True
        if cmd == "activate":
            self.item(ITEM).Activate(0, 0, ignore_reply=True)
            return True
        if cmd == "secondary":
            self.item(ITEM).SecondaryActivate(0, 0, ignore_reply=True)
            return True
        raise ValueError(f"unknown command {cmd}")


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus)
    names = [dbus.service.BusName(WATCHER, bus),
             dbus.service.BusName(f"org.kde.StatusNotifierHost-{os.getpid()}", bus)]
    commands = Commands(bus, watcher)
    loop = GLib.MainLoop()

    def answer(line):
        try:
            request = json.loads(line)
            reply = {"ok": commands.run(request.pop("cmd"), **request)}
        except Exception as error:  # the test reads the failure
            reply = {"error": f"{type(error).__name__}: {error}"}
        sys.stdout.write(json.dumps(reply) + "\n")
        sys.stdout.flush()

    def readable(channel, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        answer(line)
        return True

    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, readable)
    sys.stdout.write(json.dumps({"ready": True}) + "\n")
    sys.stdout.flush()
    loop.run()
    del names


if __name__ == "__main__":
    main()
