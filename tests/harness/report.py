"""The tally of a harness's checks, printed one by one as they are made."""

import time


class Report:
    """Counts the checks and prints each one as it is made.

    With a group set, each check is printed under the name of the group of
    checks it belongs to. A failed check shows what was expected, where the
    check says so, and what was seen.
    """

    def __init__(self, group=None):
        self.passed = self.failed = self.skipped = 0
        self.group = group

    def label(self, what):
        return what if self.group is None else f"[{self.group}] {what}"

    def check(self, what, ok, expected="", seen=""):
        if ok:
            self.passed += 1
            print(f"PASS {self.label(what)}", flush=True)
        else:
            self.failed += 1
            # a check that states no expectation in words shows only what it saw
            said = f"\n       expected: {expected}" if expected != "" else ""
            print(f"FAIL {self.label(what)}{said}\n       seen:     {seen}", flush=True)
        return ok

    def skip(self, what, why):
        """A check that cannot be made here, for a reason of the desktop's, not the program's."""
        self.skipped += 1
        print(f"SKIP {self.label(what)}\n       why:      {why}", flush=True)

    def expect(self, what, probe, expected, timeout=3.0):
        """Checks that probe() comes to give `expected`: the window works
        through the input it has been sent in its own time."""
        end = time.monotonic() + timeout
        seen = probe()
        while seen != expected and time.monotonic() < end:
            time.sleep(0.1)
            seen = probe()
        return self.check(what, seen == expected, expected, seen)
