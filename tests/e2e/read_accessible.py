#!/usr/bin/python3
"""Reads a running program's main window over AT-SPI, as a screen reader does.

read_accessible.py PID first-row
    prints "X Y NAME": the screen centre of the movie list's first row and its file name
read_accessible.py PID values
    prints one tab-separated line for each label, drive list and selected row of the movie list:
    "label NAME DESCRIPTION", "combo NAME DESCRIPTION", "selected ROW FILE-NAME"

One attempt: exits with 1, saying what it saw, if the program or its movie list is not (yet) there.
Run it with Debian's own interpreter, which has the gi bindings.
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

MOVIE_LIST = "ムービー一覧"


def application(pid):
    desktop = Atspi.get_desktop(0)
    seen = []
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None:
            continue
        if app.get_process_id() == pid:
            return app
        seen.append(f"{app.get_name()} ({app.get_process_id()})")
    sys.exit(f"no program with process {pid} on the accessibility bus; seen: {', '.join(seen) or 'none'}")


def descendants(node):
    # The rows of a list are its cells; nothing below them is needed.
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        if child.get_role() not in (Atspi.Role.TABLE_CELL, Atspi.Role.LIST_ITEM):
            yield from descendants(child)


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in ("first-row", "values"):
        sys.exit(__doc__)
    nodes = list(descendants(application(int(sys.argv[1]))))
    lists = [n for n in nodes if n.get_role() == Atspi.Role.TREE and n.get_name() == MOVIE_LIST]
    if len(lists) != 1:
        sys.exit(f"{len(lists)} movie lists named {MOVIE_LIST}")
    movies = lists[0]

    if sys.argv[2] == "first-row":
        if Atspi.Table.get_n_rows(movies) < 1:
            sys.exit("the movie list has no rows")
        cell = Atspi.Table.get_accessible_at(movies, 0, 0)
        box = Atspi.Component.get_extents(cell, Atspi.CoordType.SCREEN)
        print(box.x + box.width // 2, box.y + box.height // 2, cell.get_name())
        return

    kinds = {Atspi.Role.LABEL: "label", Atspi.Role.COMBO_BOX: "combo"}
    for node in nodes:
        kind = kinds.get(node.get_role())
        if kind:
            print(kind, node.get_name(), node.get_description(), sep="\t")
    for row in Atspi.Table.get_selected_rows(movies):
        print("selected", row, Atspi.Table.get_accessible_at(movies, row, 0).get_name(), sep="\t")


if __name__ == "__main__":
    main()
