#!/usr/bin/python3
"""Numvex as a screen reader sees it over the AT-SPI bus.

Run by scripts/test_x11.sh inside a D-Bus session with the accessibility bus up and Numvex
running with its accessibility on. Finds the window, lists its buttons by name, presses
"7", "plus", "2" and "equals" through their accessible actions and reads the result from the
display, listening for the change the display announces. Prints one "ok NAME" or "FAIL NAME"
line per check; the exit status is the number of failures.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

results = []


def check(name, condition, detail=""):
    results.append(bool(condition))
    line = ("ok   " if condition else "FAIL ") + name
    if not condition and detail:
        line += " (" + detail + ")"
    print(line, flush=True)


def pump(seconds):
    """Lets the bus deliver what it has for a while."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def find_window(timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None or app.name.lower() != "numvex":
                continue
            for window in app:
                if window is not None and window.name == "Numvex":
                    return window
        time.sleep(0.2)
    return None


def descendants(root):
    found = []
    stack = [root]
    while stack:
        node = stack.pop()
        for child in node:
            if child is not None:
                found.append(child)
                stack.append(child)
    return found


def press(button):
    action = button.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    index = names.index("press") if "press" in names else 0
    return action.doAction(index)


def display_text(window):
    for node in descendants(window):
        if node.name == "display":
            text = node.queryText()
            return text.getText(0, text.characterCount)
    return None


def main():
    window = find_window(30)
    check("the window is on the accessibility bus", window is not None)
    if window is None:
        return 1

    buttons = {}
    for node in descendants(window):
        if node.getRoleName() == "push button" and node.name:
            buttons.setdefault(node.name, node)
    wanted = ["7", "plus", "2", "equals", "square root", "clear entry"]
    missing = [name for name in wanted if name not in buttons]
    check("the window lists its buttons by name (%d named)" % len(buttons), not missing,
          "missing: " + ", ".join(missing))
    if missing:
        return 1

    announced = []

    def on_change(event):
        try:
            if event.source is not None and event.source.name == "display":
                announced.append(event)
        except Exception:  # a source gone meanwhile
            pass

    pyatspi.Registry.registerEventListener(on_change, "object:text-changed:insert",
                                           "object:property-change:accessible-value")
    pump(0.5)

    for name in ["7", "plus", "2"]:
        check("the action presses \"%s\"" % name, press(buttons[name]))
        pump(0.2)
    announced.clear()
    check("the action presses \"equals\"", press(buttons["equals"]))

    deadline = time.monotonic() + 10
    shown = None
    while time.monotonic() < deadline:
        pump(0.1)
        shown = display_text(window)
        if shown is not None and shown.split(",")[0] == "9" and announced:
            break
    check("the display reads 9", shown is not None and shown.split(",")[0] == "9",
          "read %r" % shown)
    check("the display announced the result", bool(announced))
    pyatspi.Registry.deregisterEventListener(on_change, "object:text-changed:insert",
                                             "object:property-change:accessible-value")
    return results.count(False)


if __name__ == "__main__":
    sys.exit(main())
