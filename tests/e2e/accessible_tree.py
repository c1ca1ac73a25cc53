"""A running program's accessible tree over AT-SPI, as the window tests read and work it: the
end-to-end run's reader (read_accessible.py) and the installed package's window tests.

Run with Debian's own interpreter, which has the gi bindings of the accessibility library.
"""

import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# Its successor's name in the bindings is taken by the accessible's own get_name.
warnings.filterwarnings("ignore", "Atspi.Action.get_action_name is deprecated", DeprecationWarning)


class Failed(Exception):
    """What the tree does not hold, or an action it refused."""


def application(pid):
    """The program of that process on the accessibility bus, or None while it is not there."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def programs():
    """Each program on the accessibility bus as "NAME (PID)", to say what was there instead."""
    desktop = Atspi.get_desktop(0)
    apps = (desktop.get_child_at_index(i) for i in range(desktop.get_child_count()))
    return [f"{app.get_name()} ({app.get_process_id()})" for app in apps if app is not None]


def descendants(node):
    # The rows of a list are its cells; nothing below them is needed.
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        if child.get_role() not in (Atspi.Role.TABLE_CELL, Atspi.Role.LIST_ITEM):
            yield from descendants(child)


def the_one(nodes, role, what, test):
    found = [n for n in nodes if n.get_role() == role and test(n)]
    if len(found) != 1:
        raise Failed(f"{len(found)} {what}")
    return found[0]


def do(node, action):
    names = [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    if action not in names:
        raise Failed(f"{node.get_name()} has no action {action}, only {', '.join(names) or 'none'}")
    if not Atspi.Action.do_action(node, names.index(action)):
        raise Failed(f"{action} on {node.get_name()} failed")


def enabled(node):
    return node.get_state_set().contains(Atspi.StateType.ENABLED)


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)
