#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Walks the accessible tree of the running ombrava through the accessibility
bus (AT-SPI, pyatspi) and prints one line a node: depth, role, name, value or
text, and the states that matter (checked, selected, read-only, checkable).
The windows to walk are named on the command line (default: Ombrava)."""

import sys

import pyatspi


def value_of(node):
    try:
        v = node.queryValue()
        return "%g" % v.currentValue
    except NotImplementedError:
        pass
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return None


def states_of(node):
    s = node.getState()
    names = []
    for state, name in ((pyatspi.STATE_CHECKABLE, "checkable"), (pyatspi.STATE_CHECKED, "checked"),
                        (pyatspi.STATE_SELECTED, "selected"), (pyatspi.STATE_FOCUSED, "focused")):
        if s.contains(state):
            names.append(name)
    if node.getRoleName() in ("text", "label") and not s.contains(pyatspi.STATE_EDITABLE):
        names.append("read-only")
    return names


def walk(node, depth, out):
    if node is None or depth > 30:
        return
    value = value_of(node)
    line = "%s%s \"%s\"" % ("  " * depth, node.getRoleName(), node.name)
    if value not in (None, ""):
        line += " = \"%s\"" % value
    states = states_of(node)
    if states:
        line += " [%s]" % ", ".join(states)
    out.append(line)
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth + 1, out)


def main():
    wanted = sys.argv[1:] or ["Ombrava"]
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [a for a in desktop if a is not None and a.name.startswith("ombrava")]
    if not apps:
        print("ombrava is not on the accessibility bus", file=sys.stderr)
        return 1
    found = 0
    for app in apps:
        for window in app:
            if window is not None and window.name in wanted:
                out = []
                walk(window, 0, out)
                print("\n".join(out))
                found += 1
    return 0 if found == len(wanted) else 1


if __name__ == "__main__":
    sys.exit(main())
