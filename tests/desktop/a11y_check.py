#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as a screen reader meets it, through AT-SPI.

    a11y_check.py TITLE PROGRAM [ARGS...]

Run by a11y_test.sh inside a D-Bus session with a display and the
accessibility bus. Switches accessibility on as a screen reader does
(org.a11y.Status on the session bus), starts PROGRAM, finds it on the
desktop's accessible tree and checks, as a screen reader's user would meet
them: the window and its title; the page tab list and its tabs; on every tab,
selected through its action, that every control has a name of its own within
the tab; on the designer tabs, that every input's description holds its
text, follows what is typed into it and that a calculation's result
explains itself. Exit 0 when every check holds, 1 otherwise.
"""

import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

TABS = ["原边反馈PSR", "次边反馈SSR", "辅助计算", "磁芯与绕组", "波形"]
DESIGNERS = 3  # psr, ssr, aux: panels of fields whose inputs explain themselves
# The plots (custom widgets) each tab shows once it is selected.
PLOTS = {0: 0, 1: 0, 2: 0, 3: 1, 4: 2}
# The controls that must have a name of their own.
NAMED = {"text", "push button", "combo box", "check box", "radio button", "table", "list", "chart"}
# Typed into a tab's field before its names are checked, as a user would:
# the controls that show only for a text show.
BEFORE_NAMES = {3: ("磁芯搜索 (Core search)", "ETD29")}
# Typed into the first input of the PSR tab, one after the other: the
# description must follow each and drop the one before.
TYPED = ["213.7", "98.65"]
# A calculate button, the result it writes and what its description's formula
# starts with.
CALCULATIONS = [
    (0, "计算", "初次级匝比 (n)", "n = "),
    (1, "计算", "初次级匝比 (n)", "n = "),
    (2, "高频变压器线径计算 计算", None, " = "),
]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)
    return ok


def wait_for(condition, seconds, step=0.05):
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


# --- switching accessibility on, as a screen reader does --------------------


def status_property(bus, name, value=None):
    iface = "org.freedesktop.DBus.Properties"
    if value is None:
        reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", iface, "Get",
                              GLib.Variant("(ss)", ("org.a11y.Status", name)), None,
                              Gio.DBusCallFlags.NONE, 5000, None)
        return reply.unpack()[0]
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", iface, "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", name, GLib.Variant("b", value))), None,
                  Gio.DBusCallFlags.NONE, 5000, None)
    return value


# --- the tree ---------------------------------------------------------------


def children(node):
    out = []
    for i in range(node.get_child_count()):
        c = node.get_child_at_index(i)
        if c is not None:
            out.append(c)
    return out


def has_state(node, state):
    return node.get_state_set().contains(state)


def descendants(node):
    """Every control below node, not into a list's or a table's items nor a
    combo box's popup (a combo's own edit is kept)."""
    out = []
    for c in children(node):
        role = c.get_role_name()
        out.append(c)
        if role in ("list", "table", "page tab list"):
            continue
        if role == "combo box":
            out += [e for e in children(c) if e.get_role_name() == "text"]
            continue
        out += descendants(c)
    return out


def first_by_role(root, role):
    """Breadth first: the one nearest the root."""
    level = [root]
    while level:
        for n in level:
            if n.get_role_name() == role:
                return n
        level = [c for n in level for c in children(n)]
    return None


def labels_of(node):
    """The texts of the labels that label node (its buddy labels), the
    label a screen reader reads before a combo box's value."""
    names = []
    for r in node.get_relation_set():
        if r.get_relation_type() != Atspi.RelationType.LABELLED_BY:
            continue
        for i in range(r.get_n_targets()):
            t = r.get_target(i)
            if t is not None and t.get_role_name() == "label" and t.get_name():
                names.append(t.get_name())
    return names


def spoken_name(node):
    """What a screen reader calls the control. On Linux the toolkit gives a
    combo box its value as its name and its label as a relation."""
    if node.get_role_name() == "combo box":
        return " ".join(labels_of(node))
    return node.get_name() or ""


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def description_of(node):
    node.clear_cache()  # asked afresh, as the program makes it on request
    return node.get_description() or ""


def press(node):
    n = Atspi.Action.get_n_actions(node)
    with warnings.catch_warnings():  # the introspected name of atspi_action_get_name
        warnings.simplefilter("ignore", DeprecationWarning)
        names = [Atspi.Action.get_action_name(node, i) for i in range(n)]
    if not check(n > 0, f"{node.get_role_name()} {node.get_name()!r} has no action"):
        return False
    i = names.index("Press") if "Press" in names else 0
    return Atspi.Action.do_action(node, i)


# --- the checks -------------------------------------------------------------


def check_window(app, title):
    windows = children(app)
    check(len(windows) == 1, f"the program shows {len(windows)} windows, not one")
    if not windows:
        return None
    win = windows[0]
    check(win.get_role_name() in ("frame", "window"),
          f"the window's role is {win.get_role_name()!r}, not a frame (a screen reader does not take it for a window)")
    check(win.get_name() == title, f"the window is called {win.get_name()!r}, not {title!r}")
    check(has_state(win, Atspi.StateType.SHOWING), "the window is not showing")
    return win


def check_tab_list(win):
    tabs = first_by_role(win, "page tab list")
    if not check(tabs is not None, "no page tab list in the window"):
        return None, []
    pages = [c for c in children(tabs) if c.get_role_name() == "page tab"]
    names = [p.get_name() for p in pages]
    check(names == TABS, f"the page tabs are {names}, not {TABS}")
    return tabs, pages


def select(tab_list, page, index, pane):
    """The tab selected through its action, as a screen reader's user does."""
    press(page)
    # The current tab is selected; a toolkit that does not say so (Qt before
    # 6.5) marks it, and it alone, as focused.
    def current(p):
        return has_state(p, Atspi.StateType.SELECTED) or has_state(p, Atspi.StateType.FOCUSED)

    check(wait_for(lambda: [current(p) for p in children(tab_list) if p.get_role_name() == "page tab"] ==
                   [i == index for i in range(len(TABS))], 5),
          f"tab {TABS[index]} is not the one current tab after its action")
    check(wait_for(lambda: tab_list.get_name() == TABS[index], 5),
          f"the tab list names {tab_list.get_name()!r} as the current tab, not {TABS[index]!r}")
    sheets = children(pane)
    if not check(len(sheets) == len(TABS), f"the tab pages are {len(sheets)}, not {len(TABS)}"):
        return None
    sheet = sheets[index]
    # A page made when it is first shown fills in after the selection.
    wait_for(lambda: has_state(sheet, Atspi.StateType.SHOWING) and any(
        c.get_role_name() == "push button" for c in descendants(sheet)), 10, 0.1)
    return sheet


def check_names(index, controls):
    seen = {}
    plots = 0
    for c in controls:
        role = c.get_role_name()
        if role not in NAMED or not has_state(c, Atspi.StateType.SHOWING):
            continue
        plots += role == "chart"
        name = spoken_name(c).strip()
        where = f"tab {TABS[index]}: a {role}"
        if role == "combo box":
            check(name, f"{where} showing {c.get_name()!r} has no label of its own")
        else:
            check(name, f"{where} has no name" + (f" (its text {text_of(c)!r})" if role == "text" else ""))
        if name:
            seen.setdefault(name, []).append(role)
    for name, roles in seen.items():
        check(len(roles) == 1, f"tab {TABS[index]}: {len(roles)} controls ({', '.join(roles)}) are called {name!r}")
    check(plots == PLOTS[index], f"tab {TABS[index]}: {plots} plots, not {PLOTS[index]}")
    return sum(len(r) for r in seen.values())


def inputs_of(controls):
    return [c for c in controls if c.get_role_name() == "text" and has_state(c, Atspi.StateType.EDITABLE)]


def check_descriptions(index, controls):
    fields = inputs_of(controls)
    check(fields, f"tab {TABS[index]}: no input field")
    for f in fields:
        text, desc = text_of(f), description_of(f)
        check(desc.strip(), f"tab {TABS[index]}: input {f.get_name()!r} has no description")
        check(text in desc, f"tab {TABS[index]}: the description of {f.get_name()!r} does not hold its text {text!r}")
    return len(fields)


def type_into(index, controls, name, text):
    fields = [c for c in inputs_of(controls) if c.get_name() == name]
    if check(len(fields) == 1, f"tab {TABS[index]}: no one input {name!r}"):
        Atspi.EditableText.set_text_contents(fields[0], text)
        check(wait_for(lambda: text_of(fields[0]) == text, 2), f"tab {TABS[index]}: {name!r} took no text")


def check_typing(controls):
    field = inputs_of(controls)[0]
    name = field.get_name()
    before = text_of(field)
    for typed in TYPED:
        check(Atspi.EditableText.set_text_contents(field, typed), f"{name!r} took no text")
        check(wait_for(lambda: text_of(field) == typed, 2), f"{name!r} holds {text_of(field)!r} after typing {typed!r}")
        desc = description_of(field)
        check(typed in desc, f"after typing {typed!r} into {name!r} its description does not show it: {desc!r}")
        if before in TYPED:
            check(before not in desc, f"after typing {typed!r} into {name!r} its description still shows {before!r}")
        before = typed
    return name


def check_calculation(index, controls, button_name, result_name, formula):
    buttons = [c for c in controls if c.get_role_name() == "push button" and spoken_name(c) == button_name]
    if not check(len(buttons) == 1, f"tab {TABS[index]}: no one button {button_name!r}"):
        return
    results = [c for c in controls if c.get_role_name() == "text" and not has_state(c, Atspi.StateType.EDITABLE)
               and (result_name is None or c.get_name() == result_name)]
    if not check(results, f"tab {TABS[index]}: no result {result_name!r}"):
        return
    before = [text_of(r) for r in results]
    for r in results:  # read once before, as a user reading the tab would
        description_of(r)
    press(buttons[0])
    changed = wait_for(lambda: [r for r, b in zip(results, before) if text_of(r) != b], 5)
    if not check(changed, f"tab {TABS[index]}: {button_name!r} changed no result"):
        return
    result = changed[0]
    text, desc = text_of(result), description_of(result)
    check(text in desc and formula in desc,
          f"tab {TABS[index]}: after {button_name!r}, {result.get_name()!r} holds {text!r} and its description does "
          f"not explain it: {desc!r}")


def find_app(name, title):
    desktop = Atspi.get_desktop(0)

    def found():
        for app in children(desktop):
            if app.get_name() == name and any(w.get_name() == title for w in children(app)):
                return app
        return None

    return wait_for(found, 20, 0.1)


def main():
    title, program = sys.argv[1], sys.argv[2:]
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    for prop in ("IsEnabled", "ScreenReaderEnabled"):
        check(status_property(bus, prop) is False, f"org.a11y.Status {prop} is on before the test switches it on")
        status_property(bus, prop, True)
        check(status_property(bus, prop) is True, f"org.a11y.Status {prop} does not read true once set")
    started = time.monotonic()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    log = open(os.path.join(os.environ["XDG_RUNTIME_DIR"], "program.log"), "w+")
    proc = subprocess.Popen(program, env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        app = find_app(os.path.basename(program[0]), title)
        if not check(app is not None, f"no application {os.path.basename(program[0])!r} with a window {title!r} "
                     "on the desktop's accessible tree"):
            log.seek(0)
            print(log.read())
            return 1
        print(f"on the accessible tree after {time.monotonic() - started:.1f} s", flush=True)
        win = check_window(app, title)
        tab_list, pages = check_tab_list(win)
        pane = first_by_role(win, "layered pane")
        if tab_list is None or len(pages) != len(TABS) or not check(pane is not None, "no pages under the tabs"):
            return 1
        for index, page in enumerate(pages):
            sheet = select(tab_list, page, index, pane)
            if sheet is None:
                continue
            controls = descendants(sheet)
            if index in BEFORE_NAMES:
                type_into(index, controls, *BEFORE_NAMES[index])
                controls = descendants(sheet)
            named = check_names(index, controls)
            line = f"tab {TABS[index]}: {named} named controls"
            if index < DESIGNERS:
                line += f", {check_descriptions(index, controls)} input descriptions"
                if index == 0:
                    line += f"; typed into {check_typing(controls)!r}"
            print(line, flush=True)
        for index, button, result, formula in CALCULATIONS:
            sheet = select(tab_list, pages[index], index, pane)
            if sheet is not None:
                check_calculation(index, descendants(sheet), button, result, formula)
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
    print(f"{len(failures)} failed checks, {time.monotonic() - started:.1f} s" if failures else
          f"every check holds, {time.monotonic() - started:.1f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
