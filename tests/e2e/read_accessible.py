#!/usr/bin/python3
"""Reads and works a running program's main window over AT-SPI, as a screen reader does.

read_accessible.py PID rows
    prints "X Y NAME" for each row of the movie list: the screen centre of its first cell and its
    file name
read_accessible.py PID values
    prints one tab-separated line for each label, drive list, button, row of the movie list,
    selected row and file of the destination's file list: "label NAME DESCRIPTION",
    "combo NAME DESCRIPTION", "button NAME enabled|disabled", "row ROW FILE-NAME",
    "selected ROW FILE-NAME", "file NAME", and "folder NAME" for each folder of the destination's
    folder list
read_accessible.py PID press NAME
    presses the enabled button of that name
read_accessible.py PID open-drives HEADING
    opens the drop-down list of the side's drive list (HEADING 転送元 or 転送先)
read_accessible.py PID where button|menu-item NAME
    prints "X Y", the screen centre of the one showing button or menu entry of that name, for a
    click; a button that opens a dialog is clicked, not pressed, as the press would wait for it
read_accessible.py PID window TITLE
    prints "label NAME" and "button NAME" for each label and button of the showing window of that
    title

One attempt: exits with 1, saying what it saw, if the program or what it looks for is not (yet)
there. Run it with Debian's own interpreter, which has the gi bindings.
"""

import sys

sys.dont_write_bytecode = True  # nothing is written into the source tree
from accessible_tree import Atspi, Failed, application, descendants, do, enabled, programs, showing, the_one  # noqa: E402

MOVIE_LIST = "ムービー一覧"
DESTINATION_FILES = "転送先 ファイル"
DESTINATION_FOLDERS = "転送先 フォルダー"
ROLES = {"button": Atspi.Role.PUSH_BUTTON, "menu-item": Atspi.Role.MENU_ITEM}


def list_items(nodes, name):
    found = the_one(nodes, Atspi.Role.LIST, f"lists named {name}", lambda n: n.get_name() == name)
    items = (found.get_child_at_index(i) for i in range(found.get_child_count()))
    return [item.get_name() for item in items if item is not None]


def read(pid, command):
    app = application(pid)
    if app is None:
        raise Failed(f"no program with process {pid} on the accessibility bus; seen: {', '.join(programs()) or 'none'}")
    nodes = list(descendants(app))

    if command == "press":
        name = sys.argv[3]
        button = the_one(nodes, Atspi.Role.PUSH_BUTTON, f"buttons named {name}", lambda n: n.get_name() == name)
        if not enabled(button):
            sys.exit(f"the button {name} is disabled")
        do(button, "Press")
        return

    if command == "where":
        role, name = ROLES.get(sys.argv[3]), sys.argv[4]
        if role is None:
            sys.exit(__doc__)
        node = the_one(nodes, role, f"showing {sys.argv[3]}s named {name}", lambda n: n.get_name() == name and showing(n))
        box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
        if box.width <= 0 or box.height <= 0:
            sys.exit(f"{name} has no place on the screen yet")
        print(box.x + box.width // 2, box.y + box.height // 2)
        return

    if command == "window":
        title = sys.argv[3]
        windows = [n for n in nodes if n.get_name() == title and showing(n)
                   and n.get_role() in (Atspi.Role.DIALOG, Atspi.Role.FRAME, Atspi.Role.WINDOW)]
        if len(windows) != 1:
            sys.exit(f"{len(windows)} showing windows titled {title}")
        for node in descendants(windows[0]):
            if node.get_role() == Atspi.Role.LABEL:
                print("label", node.get_name(), sep="\t")
            elif node.get_role() == Atspi.Role.PUSH_BUTTON:
                print("button", node.get_name(), sep="\t")
        return

    if command == "open-drives":
        side = sys.argv[3] + " ドライブ"
        drives = the_one(nodes, Atspi.Role.COMBO_BOX, f"drive lists for {side}", lambda n: n.get_description() == side)
        do(drives, "ShowMenu")
        # The list opens within the action; the keys that follow go to it.
        popup = drives.get_child_at_index(0)
        if popup is None or not popup.get_state_set().contains(Atspi.StateType.SHOWING):
            sys.exit(f"the drop-down list of {side} did not open")
        return

    movies = the_one(nodes, Atspi.Role.TREE, f"movie lists named {MOVIE_LIST}", lambda n: n.get_name() == MOVIE_LIST)
    rows = Atspi.Table.get_n_rows(movies)
    if command == "rows":
        if rows < 1:
            sys.exit("the movie list has no rows")
        for row in range(rows):
            cell = Atspi.Table.get_accessible_at(movies, row, 0)
            box = Atspi.Component.get_extents(cell, Atspi.CoordType.SCREEN)
            print(box.x + box.width // 2, box.y + box.height // 2, cell.get_name())
        return

    kinds = {Atspi.Role.LABEL: "label", Atspi.Role.COMBO_BOX: "combo"}
    for node in nodes:
        kind = kinds.get(node.get_role())
        if kind:
            print(kind, node.get_name(), node.get_description(), sep="\t")
        elif node.get_role() == Atspi.Role.PUSH_BUTTON:
            print("button", node.get_name(), "enabled" if enabled(node) else "disabled", sep="\t")
    for row in range(rows):
        print("row", row, Atspi.Table.get_accessible_at(movies, row, 0).get_name(), sep="\t")
    for row in Atspi.Table.get_selected_rows(movies):
        print("selected", row, Atspi.Table.get_accessible_at(movies, row, 0).get_name(), sep="\t")
    for name in list_items(nodes, DESTINATION_FILES):
        print("file", name, sep="\t")
    for name in list_items(nodes, DESTINATION_FOLDERS):
        print("folder", name, sep="\t")


def main():
    commands = {"rows": 3, "values": 3, "press": 4, "open-drives": 4, "where": 5, "window": 4}
    if commands.get(sys.argv[2] if len(sys.argv) > 2 else None) != len(sys.argv):
        sys.exit(__doc__)
    try:
        read(int(sys.argv[1]), sys.argv[2])
    except Failed as problem:
        sys.exit(str(problem))


if __name__ == "__main__":
    main()
