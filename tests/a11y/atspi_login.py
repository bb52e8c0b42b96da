"""Reads the login screen of the running program (its process id is the argument) over AT-SPI and
checks what a screen reader gets: each field, the switch and the buttons with their role and their
Arabic name, the fields reachable by the keyboard. Exits 1 saying what is missing."""
import sys
import time

import pyatspi

# What the desktop layout shows, each with the roles a reader may be given for it.
TEXT = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY}
WANTED = [
    (TEXT, "الايميل"),
    ({pyatspi.ROLE_PASSWORD_TEXT}, "كلمة السر"),
    ({pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON}, "عرض كلمه السر"),
    ({pyatspi.ROLE_PUSH_BUTTON}, "تسجيل الدخول"),
    ({pyatspi.ROLE_PUSH_BUTTON}, "تحميل التطبيق"),
]


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def nodes(node, depth=0):
    """The nodes shown on screen, depth first."""
    if node is None or depth > 60:
        return
    if depth > 0 and not node.getState().contains(pyatspi.STATE_SHOWING):
        return
    yield node
    for child in node:
        yield from nodes(child, depth + 1)


def describe(found):
    return "\n".join(f"  {n.getRoleName()} {n.name!r}" for n in found)


def main():
    pid = int(sys.argv[1])
    deadline = time.monotonic() + 90
    found, missing = [], WANTED
    while time.monotonic() < deadline:
        app = application(pid)
        if app is not None:
            found = [n for n in nodes(app) if n.name or n.getRole() != pyatspi.ROLE_FILLER]
            missing = [(roles, name) for roles, name in WANTED
                       if not any(n.name == name and n.getRole() in roles for n in found)]
            if not missing:
                break
        time.sleep(0.5)
    if missing:
        print("missing from the AT-SPI tree:", ", ".join(f"{name!r}" for _, name in missing))
        print("the tree holds:\n" + describe(found))
        return 1
    for _, name in WANTED[:2]:
        field = next(n for n in found if n.name == name)
        state = field.getState()
        if not (state.contains(pyatspi.STATE_FOCUSABLE) and state.contains(pyatspi.STATE_EDITABLE)):
            print(f"the field {name!r} cannot take the focus or the typing")
            return 1
    kashida = [n.name for n in found if "\u0640" in (n.name or "")]
    if kashida:
        print("names with a kashida:", kashida)
        return 1
    print("the login screen's AT-SPI tree is complete")
    return 0


if __name__ == "__main__":
    sys.exit(main())
