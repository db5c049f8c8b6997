#!/usr/bin/env python3
"""The file chooser of a desktop portal, played for the tests on a private
session bus. Each OpenFile or SaveFile is answered with what the test wrote
into $TOLVARINE_FAKE_PORTAL_DIR/answer: "cancel", "fail", "vanish" (the
portal leaves the bus without answering) or the address of the chosen file.
What the portal was asked is written to asked.json beside it."""
import json
import os

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DESKTOP = "/org/freedesktop/portal/desktop"


def plain(value):
    """A D-Bus value as plain JSON: byte strings as text without their NUL."""
    if isinstance(value, dbus.Array) and value.signature == "y":
        return bytes(value).rstrip(b"\0").decode()
    if isinstance(value, (dbus.Array, dbus.Struct, list, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, dbus.Dictionary):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.UInt32, dbus.Int32)):
        return int(value)
    return str(value)


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass


class Chooser(dbus.service.Object):
    def __init__(self, bus, folder):
        super().__init__(bus, DESKTOP)
        self.bus = bus
        self.folder = folder

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return dbus.UInt32(3, variant_level=1)

    @dbus.service.method("org.freedesktop.portal.FileChooser", in_signature="ssa{sv}", out_signature="o",
                         sender_keyword="sender")
    def OpenFile(self, parent, title, options, sender=None):
        return self.ask("OpenFile", title, options, sender)

    @dbus.service.method("org.freedesktop.portal.FileChooser", in_signature="ssa{sv}", out_signature="o",
                         sender_keyword="sender")
    def SaveFile(self, parent, title, options, sender=None):
        return self.ask("SaveFile", title, options, sender)

    def ask(self, method, title, options, sender):
        token = str(options.get("handle_token", "request"))
        path = "%s/request/%s/%s" % (DESKTOP, sender[1:].replace(".", "_"), token)
        asked = {"method": method, "title": str(title), "options": plain(options)}
        with open(os.path.join(self.folder, "asked.json"), "w") as f:
            json.dump(asked, f, sort_keys=True)
        with open(os.path.join(self.folder, "answer")) as f:
            answer = f.read().strip()
        request = Request(self.bus, path)

        def respond():
            if answer == "vanish":
                os._exit(0)
            if answer == "cancel":
                request.Response(dbus.UInt32(1), dbus.Dictionary({}, signature="sv"))
            elif answer == "fail":
                request.Response(dbus.UInt32(2), dbus.Dictionary({}, signature="sv"))
            else:
                uris = dbus.Array([answer], signature="s")
                request.Response(dbus.UInt32(0), dbus.Dictionary({"uris": uris}, signature="sv"))
            request.remove_from_connection()
            return False

        GLib.timeout_add(20, respond)
        return dbus.ObjectPath(path)


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
    chooser = Chooser(bus, os.environ["TOLVARINE_FAKE_PORTAL_DIR"])
    GLib.MainLoop().run()
    del name, chooser


if __name__ == "__main__":
    main()
