#!/usr/bin/python3
"""The installed program's window, worked over AT-SPI as a screen reader works it.

installed_window.py close
    starts zelvorn on a card folder as c:, waits for its window titled Zelvorn, presses 閉じる and
    requires the program to end with status 0 within 10 seconds
installed_window.py copy
    starts it on an empty card as c: and a computer folder as d: holding one pair, chooses d: as
    the source, selects the pair, presses コピー and requires the pair on the card byte for byte

Runs inside an X server and a session bus of its own (xvfb-run, dbus-run-session), with no window
manager. ZELVORN names the program, /usr/bin/zelvorn unless set. Nothing but this program's
Python, the gi bindings of the accessibility library and the source tree's reader of the
accessible tree (tests/e2e/accessible_tree.py) is needed: the card is written here.
"""

import os
import subprocess
import sys
import tempfile
import time

# The end-to-end run's reader of the accessible tree, from the source tree the tests run in.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from accessible_tree import Atspi, Failed, application, descendants, do, enabled, showing, the_one  # noqa: E402
from gi.repository import GLib  # noqa: E402

PROGRAM = os.environ.get("ZELVORN", "/usr/bin/zelvorn")
CARD_INDEX = "PALM/PROGRAMS/RadavUzavod/100MQV01"
CARD_MOVIE = "MQ_ROOT/100MQV01"
MOVIE_LIST = "ムービー一覧"
SOURCE_DRIVES = "転送元 ドライブ"
# A source name with a character of the vendor rows, which only CP932 has.
SOURCE_NAME = "旅行② 2004"


def index_file(source_name):
    """An index file as the handheld writes it: the source name in Shift-JIS after its marker,
    within a header of 2048 bytes, and the two numbers that say where the name lies."""
    name = source_name.encode("cp932")
    marker = 0x11F
    start = marker + 1
    data = bytearray(max(2048, start + len(name)))
    data[marker] = 0xD9
    data[start:start + len(name)] = name
    data[88:90] = start.to_bytes(2, "big")
    data[96:98] = (start + len(name) + 1).to_bytes(2, "big")
    return bytes(data)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def wait_for(what, check, seconds, program=None):
    """Polls check until it returns something true; fails naming what was awaited."""
    deadline = time.monotonic() + seconds
    last = None
    while True:
        try:
            found = check()
            if found:
                return found
        except (Failed, GLib.Error) as problem:
            last = problem
        if program is not None and program.poll() is not None:
            raise Failed(f"the program ended with status {program.returncode} while waiting for {what}")
        if time.monotonic() > deadline:
            raise Failed(f"no {what} within {seconds} s" + (f": {last}" if last else ""))
        time.sleep(0.2)


def mapped_window(title):
    """Whether the X server shows a top-level window of that title with the program's class: with
    no window manager, the program's own windows are the root's children."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True).stdout
    for line in tree.splitlines():
        words = line.split()
        if f'"{title}": ("zelvorn"' in line and words and words[0].startswith("0x"):
            shown = subprocess.run(["xwininfo", "-id", words[0]], capture_output=True, text=True).stdout
            if "IsViewable" in shown:
                return True
    return False


def button(app, name):
    return the_one(descendants(app), Atspi.Role.PUSH_BUTTON, f"buttons named {name}", lambda n: n.get_name() == name)


def click(node):
    """A click of the first button at the centre of the node, through the accessibility registry."""
    box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
    if box.width <= 0 or box.height <= 0:
        raise Failed(f"{node.get_name()} has no place on the screen")
    Atspi.generate_mouse_event(box.x + box.width // 2, box.y + box.height // 2, "b1c")


def error_boxes(app):
    return [n.get_name() for n in descendants(app)
            if n.get_role() in (Atspi.Role.DIALOG, Atspi.Role.ALERT) and showing(n)]


def movie_rows(app):
    movies = the_one(descendants(app), Atspi.Role.TREE, f"movie lists named {MOVIE_LIST}",
                     lambda n: n.get_name() == MOVIE_LIST)
    return movies, [Atspi.Table.get_accessible_at(movies, row, 0) for row in range(Atspi.Table.get_n_rows(movies))]


def start(folder, drives):
    runtime = os.path.join(folder, "runtime")
    home = os.path.join(folder, "home")
    os.makedirs(runtime, mode=0o700)
    os.makedirs(os.path.join(home, ".local", "share"))
    env = dict(os.environ, ZELVORN_DRIVES=drives, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               XDG_RUNTIME_DIR=runtime, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local", "share"))
    log = open(os.path.join(folder, "zelvorn.log"), "wb")
    # From the card, as a user starts it there; both sides show the card's movie folders.
    return subprocess.Popen([PROGRAM], cwd=drives.split(";")[0][2:], env=env, stdout=log, stderr=subprocess.STDOUT)


def open_window(program):
    wait_for("window titled Zelvorn", lambda: mapped_window("Zelvorn"), 30, program)
    app = wait_for("program on the accessibility bus", lambda: application(program.pid), 30, program)
    # Shown once its list is there: the window is built.
    wait_for("movie list", lambda: movie_rows(app), 30, program)
    return app


def close(program, app):
    press_close = button(app, "閉じる")
    pressed = time.monotonic()
    try:
        do(press_close, "Press")
    except GLib.Error:
        pass  # the program may end before it answers the press
    try:
        status = program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        raise Failed("the program did not end within 10 s of 閉じる") from None
    if status != 0:
        raise Failed(f"the program ended with status {status} on 閉じる")
    return time.monotonic() - pressed


def card(folder):
    os.makedirs(os.path.join(folder, CARD_INDEX))
    os.makedirs(os.path.join(folder, CARD_MOVIE))


def test_close(work):
    c = os.path.join(work, "c")
    card(c)
    program = start(work, f"c={c}")
    try:
        app = open_window(program)
        if error_boxes(app):
            raise Failed(f"messages showed before the window: {error_boxes(app)}")
        seconds = close(program, app)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    print(f"window: Zelvorn opened on a card, and ended with status 0 {seconds:.1f} s after 閉じる")


def test_copy(work):
    c, d = os.path.join(work, "c"), os.path.join(work, "d")
    card(c)
    index, movie = index_file(SOURCE_NAME), os.urandom(3 * 1024 * 1024 + 7)
    write(os.path.join(d, "M0001.MAI"), index)
    write(os.path.join(d, "M0001.MQV"), movie)
    program = start(work, f"c={c};d={d}")
    try:
        app = open_window(program)
        drives = the_one(descendants(app), Atspi.Role.COMBO_BOX, f"drive lists for {SOURCE_DRIVES}",
                         lambda n: n.get_description() == SOURCE_DRIVES)
        # Its drop-down list opened, d: is clicked there: with no window manager, no window has the
        # keyboard, and the pointer goes where it is sent.
        do(drives, "ShowMenu")

        def item_d():
            popup = drives.get_child_at_index(0)
            items = (popup.get_child_at_index(i) for i in range(popup.get_child_count())) if popup else ()
            return next((item for item in items if item is not None and item.get_name().startswith("d:")), None)
        click(wait_for("drive d: in the source's drop-down list", item_d, 20, program))
        wait_for("source on d:", lambda: drives.get_name().startswith("d:"), 20, program)

        def row_of_pair():
            _, rows = movie_rows(app)
            return next((row for row in rows if row.get_name() == "M0001.MAI"), None)
        row = wait_for("row M0001.MAI in the movie list", row_of_pair, 20, program)
        # The source name, read from the index file's Shift-JIS: the converter the program relies
        # on is installed.
        movies, rows = movie_rows(app)
        at = [r.get_name() for r in rows].index("M0001.MAI")
        cells = [Atspi.Table.get_accessible_at(movies, at, column).get_name()
                 for column in range(Atspi.Table.get_n_columns(movies))]
        if SOURCE_NAME not in cells:
            raise Failed(f"the row of M0001.MAI does not show its source name {SOURCE_NAME}: {cells}")
        # A click, as a user selects: only the mouse lifts the guard against a selection by mistake.
        click(row)

        def copy_ready():
            movies, rows = movie_rows(app)
            selected = [rows[r].get_name() for r in Atspi.Table.get_selected_rows(movies)]
            return selected == ["M0001.MAI"] and enabled(button(app, "コピー"))
        wait_for("selection of M0001.MAI with コピー enabled", copy_ready, 20, program)
        do(button(app, "コピー"), "Press")

        copied = (os.path.join(c, CARD_INDEX, "M0001.MAI"), os.path.join(c, CARD_MOVIE, "M0001.MQV"))
        wait_for("pair on the card", lambda: all(os.path.exists(p) for p in copied), 20, program)
        if error_boxes(app):
            raise Failed(f"the copy showed messages: {error_boxes(app)}")
        for path, expected in zip(copied, (index, movie)):
            if read(path) != expected:
                raise Failed(f"{path} is not the same as its source")
        for folder, name in ((CARD_INDEX, "M0001.MAI"), (CARD_MOVIE, "M0001.MQV")):
            left = sorted(os.listdir(os.path.join(c, folder)))
            if left != [name]:
                raise Failed(f"the card's {folder} holds {left}, not {name} alone")
        if read(os.path.join(d, "M0001.MAI")) != index or read(os.path.join(d, "M0001.MQV")) != movie:
            raise Failed("the source pair changed")
        close(program, app)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    print(f"copy: M0001.MAI and M0001.MQV ({len(movie)} bytes) copied from d: onto the card, byte for byte")


def main():
    tests = {"close": test_close, "copy": test_copy}
    if len(sys.argv) != 2 or sys.argv[1] not in tests:
        sys.exit(__doc__)
    # The accessibility bus is asked for before the program starts, so that it publishes its
    # window there from the start.
    Atspi.get_desktop(0)
    with tempfile.TemporaryDirectory(dir=os.environ.get("AUTOPKGTEST_TMP")) as work:
        try:
            tests[sys.argv[1]](work)
        except Failed as problem:
            log = os.path.join(work, "zelvorn.log")
            said = read(log).decode(errors="replace") if os.path.exists(log) else ""
            sys.exit(f"{sys.argv[1]}: {problem}\nthe program's output:\n{said}")


if __name__ == "__main__":
    main()
