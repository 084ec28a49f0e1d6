"""Answers for the accessibility bus on a session bus that had none: owns
org.a11y.Bus there and gives the address of one that runs elsewhere, as the
bus launcher would. A program on that session bus whose window is up already
finds its accessibility bus only now, as on a desktop whose bus answers late.
Prints "answering" once it owns the name.
    a11y_bus_stand_in.py SESSION_BUS_ADDRESS A11Y_BUS_ADDRESS"""

import sys

from gi.repository import Gio, GLib

INTERFACES = """<node>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="read"/>
    <property name="ScreenReaderEnabled" type="b" access="read"/>
  </interface>
</node>"""


def main():
    session, a11y = sys.argv[1], sys.argv[2]
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
             | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    bus = Gio.DBusConnection.new_for_address_sync(session, flags, None, None)

    def call(_bus, _sender, _path, _interface, _method, _args, invocation):
        invocation.return_value(GLib.Variant("(s)", (a11y,)))

    def get(*_):
        return GLib.Variant("b", True)

    for interface in Gio.DBusNodeInfo.new_for_xml(INTERFACES).interfaces:
        bus.register_object("/org/a11y/bus", interface, call, get, None)
    loop = GLib.MainLoop()
    Gio.bus_own_name_on_connection(bus, "org.a11y.Bus", Gio.BusNameOwnerFlags.NONE,
                                   lambda *_: print("answering", flush=True),
                                   lambda *_: loop.quit())
    loop.run()


if __name__ == "__main__":
    main()
