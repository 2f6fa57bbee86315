"""One run of the program: read through the widget probe, worked with the mouse and the keyboard.

No input is ever repeated, so a click or a key that the program loses fails the test.
"""

import json
import re
import socket

from desktop import PATIENCE_SECONDS, wait_for

LEFT_BUTTON, RIGHT_BUTTON, WHEEL_DOWN = 1, 3, 5
BOX_TEXT = "qt_msgbox_label"


class Program:
    """A control is given by its object name, by values that the probe reports, or by both."""

    def __init__(self, desktop, executable, plugins):
        self.desktop = desktop
        self.controls = []
        self.probe, theirs = socket.socketpair()
        self.probe.settimeout(PATIENCE_SECONDS)
        self.answers = self.probe.makefile("rb")
        with theirs:
            self.process = desktop.start(
                [executable], cwd=executable.parent, pass_fds=[theirs.fileno()],
                environment={"QT_PLUGIN_PATH": str(plugins),
                             "QT_QPA_GENERIC_PLUGINS": f"WidgetProbe:{theirs.fileno()}",
                             "UBSAN_OPTIONS": "print_stacktrace=1"})

    # Reading

    def look(self):
        self.probe.sendall(b"?")
        answer = self.answers.readline()
        if not answer:
            raise ChildProcessError(f"the program ended with status {self.process.wait()}")
        self.controls = json.loads(answer)
        return self.controls

    def find(self, name=None, **values):
        wanted = values | ({"name": name} if name else {})
        return next((control for control in self.look() if wanted.items() <= control.items()), None)

    def see(self, name=None, **values):
        return wait_for(f"the control {name or ''} {values}", lambda: self.find(name, **values))

    def shown_texts(self):
        """What the last look found."""
        return sorted(f"{control['name']}: {control['text']}"
                      for control in self.controls if control["name"] and control["text"])

    def reach(self, name=None, **values):
        """The control, if it takes input now."""
        control = self.find(name, usable=True, **values)
        if control and not control["active"]:
            # Whether the window manager gives a new window the focus depends on timing.
            self.desktop.xdotool("windowactivate", control["window"], check=False)
            return None
        return control

    # The mouse

    def click(self, name=None, button=LEFT_BUTTON, **values):
        """Presses only once the program has seen the pointer arrive, wherever its window went."""
        def pointed():
            control = self.reach(name, **values)
            if control and not control["pointed"]:
                x, y = control["x"], control["y"]
                self.desktop.xdotool("mousemove", x + 1, y, "mousemove", x, y)
            return control and control["pointed"]

        wait_for(f"the pointer on {name or ''} {values}", pointed)
        self.desktop.xdotool("click", "--delay", 0, button)

    def choose(self, name=None, **values):
        self.click(name, kind="menu item", **values)

    def select(self, tree, text):
        """Scrolls down to the item if need be."""
        item = {"kind": "tree item", "text": text}
        self.see(tree, kind="widget", usable=True)
        while not (before := self.see(tree, **item))["usable"]:
            self.click(tree, WHEEL_DOWN, kind="widget")
            wait_for(f"{tree} to scroll", lambda: self.see(tree, **item)["y"] != before["y"])
        # A click on the selected item would start editing its label.
        if not before["selected"]:
            self.click(tree, **item)
        self.see(tree, selected=True, **item)

    def answer(self, text, button="okButton"):
        """Waits for a message box whose text begins with `text`, and closes it."""
        def box():
            label = self.find(BOX_TEXT, usable=True)
            return label and label["text"].startswith(text) and label

        self.click(button, window=wait_for(f"the box {text}", box)["window"])

    # The keyboard

    def press(self, name, *keys):
        wait_for(f"the focus on {name}", lambda: self.reach(name, focused=True))
        self.desktop.xdotool("key", *keys)

    def tab_to(self, name):
        while (before := self.see(focused=True)["name"]) != name:
            self.desktop.xdotool("key", "Tab")
            wait_for(f"the focus to leave {before}",
                     lambda: self.see(focused=True)["name"] != before)

    def type(self, name, text):
        """Replaces the text of the edit that has the focus. Only ASCII can be typed reliably."""
        self.press(name, "ctrl+a")
        self.desktop.xdotool("type", text)
        self.see(name, text=text)

    def fill(self, name, text):
        self.click(name)
        self.type(name, text)

    def pick_file(self, name):
        """Answers a file dialog with a name in the folder that it shows."""
        self.type("fileNameEdit", name)
        # The list of completions may have come up; it passes the key on.
        self.desktop.xdotool("key", "Return")
        wait_for("the file dialog to close", lambda: not self.find("fileNameEdit"))

    # The end

    def expect_end(self, status):
        wait_for("the program to end", lambda: self.process.poll() is not None)
        assert self.process.returncode == status, f"exit status {self.process.returncode}"
        assert not re.search("Sanitizer|runtime error", self.process.output()), "sanitizer report"
