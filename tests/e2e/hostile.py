#!/usr/bin/python3
"""Opens every hostile skin of the corpus in the real program, as a person would.

For each case the program is started afresh (with its own preferences folder, where a
preferences case put its damaged store), the skin is chosen in the Open dialog, every
message that comes up is closed with Return, and Quit is chosen from the menu: the
program must end within a few seconds. A case whose path is a folder is left out, since
the Open dialog goes into a folder rather than choosing it, and so are most damaged
preferences stores: each costs a start of the program, and tst_hostileskins reads them
all. One message is kept as a screenshot.

Usage: hostile.py <morvanta executable> <corpus list from make_hostile_skins> <screenshot folder>
"""

import os
import subprocess
import sys
import time

import pyatspi

from a11y import Failure, application, choose_from_menus, node, open_skin, program_output, screenshot, \
    screenshot_of_screen, start, visible_or_none, wait_for, xdotool

QUIT_WITHIN = 5  # seconds
MESSAGES_AT_MOST = 10
SCREENSHOT_OF = "picture: run-length 4096 x 4096 a hundred times"
PREFERENCES_TRIED = {"prefs: first offset past the end", "prefs: a huge entry count", "prefs: cut inside the table"}


def message_box():
    """The message box on screen, or None."""
    def is_message(candidate):
        return candidate is not None and candidate.getRoleName() == "alert"
    found = pyatspi.findDescendant(application(), is_message)
    return found if found is not None and visible_or_none(found) else None


def close_messages(editor, case, shots):
    """Closes each message with Return until the program rests: the skin shown, or the
    message about a refused file closed. Returns how many there were."""
    closed = 0
    while closed <= MESSAGES_AT_MOST:
        def settled():
            box = message_box()
            if box is not None:
                return box
            if editor.name != "Morvanta" or closed > 0:
                return "rests"
            return None
        found = wait_for("a message, or the skin shown", settled)
        if found == "rests":
            time.sleep(0.3)  # a message may follow the first page's
            if message_box() is None:
                return closed
            continue
        if case == SCREENSHOT_OF and closed == 0:
            time.sleep(0.3)
            screenshot(found, os.path.join(shots, "e2e-hostile-message.png"))
        print(f"message: {found.getChildAtIndex(0).name if found.childCount else ''}"[:300], flush=True)
        xdotool("key", "Return")
        wait_for("the message closed", lambda: not visible_or_none(found))
        closed += 1
    raise Failure(f"more than {MESSAGES_AT_MOST} messages")


def run_case(exe, case, path, folder, shots):
    os.environ["XDG_CONFIG_HOME"] = os.path.join(folder, "config")
    program = start(exe)
    try:
        editor = node("frame", "Morvanta")
        open_skin(path)
        messages = close_messages(editor, case, shots)
        choose_from_menus("Ablage", "Quit")
        try:
            status = program.wait(timeout=QUIT_WITHIN)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program still runs {QUIT_WITHIN} s after Quit")
        if status != 0:
            raise Failure(f"the program ended with status {status}")
        print(f"PASS: {case}: {messages} message(s), quit", flush=True)
    finally:
        if program.poll() is None:
            screenshot_of_screen(os.path.join(shots, f"e2e-hostile-failure-{os.getpid()}.png"))
            program.kill()


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    exe, corpus, shots = sys.argv[1:]
    with open(corpus, encoding="utf-8") as lines:
        cases = [line.rstrip("\n").split("\t") for line in lines if line.strip()]
    started = time.monotonic()
    for case, path, folder in cases:
        if os.path.isdir(path) or (case.startswith("prefs: ") and case not in PREFERENCES_TRIED):
            print(f"left out: {case}", flush=True)
            continue
        try:
            run_case(exe, case, path, folder, shots)
        except (Failure, subprocess.TimeoutExpired) as failure:
            print(f"FAIL: {case}: {failure}\nThe program's error output:\n{program_output()}", file=sys.stderr)
            return 1
    print(f"{len(cases)} cases in {time.monotonic() - started:.0f} s", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
