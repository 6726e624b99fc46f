"""How a real-display driver is written and run: unittest suites on one session.

A driver is a module of `DisplayCase` classes. Each test method is a group
of checks, each check a subTest, printed as it is made:

    PASS [drag] a drag on the picture moves the window by the drag
    FAIL [menu] the menu opens
           expected: a popup window
           seen:     None

`main` starts the session the driver makes, runs the groups in the order
they are written (or only those named on the command line), stops the
session, and turns the outcome into ctest's exit status: 0 when every check
passed, 77 (SKIP_RETURN_CODE) when the desktop cannot run here, 1 otherwise.
Its helpers are tied to this process (x_session.Session.spawn), so a driver
killed from outside by ctest's TIMEOUT takes them with it.
"""

import argparse
import os
import signal
import tempfile
import time
import unittest

from x_session import settle

# the exit status of a run that cannot be had on this machine (ctest's SKIP_RETURN_CODE)
SKIPPED = 77


class Unavailable(unittest.SkipTest):
    """The desktop a driver asked for cannot run on this machine, for a reason it names."""


class DisplayCase(unittest.TestCase):
    """Groups of checks on one session; `main` gives every test its `session` and `args`.

    A group named in `named_only` runs only when the command line names it,
    on a session made for it (a screen of another size, say).
    """

    named_only = ()
    longMessage = False
    session = None
    args = None

    @property
    def group(self):
        return self._testMethodName.removeprefix("test_")

    def check(self, what, ok, expected="", seen=""):
        """One check: passes when ok is true, otherwise shows what was expected
        (where the check says so in words) and what was seen."""
        with self.subTest(what):
            said = f"expected: {expected}\n       " if expected != "" else ""
            self.assertTrue(ok, f"{said}seen:     {seen}")
        return bool(ok)

    def eventually(self, what, probe, expected, timeout=3.0):
        """Checks that probe() comes to give `expected`: the window works
        through the input it has been sent in its own time."""
        seen = settle(timeout, probe, lambda value: value == expected, 0.1)
        return self.check(what, seen == expected, expected, seen)

    def skip_check(self, what, why):
        """A check that cannot be made here, for a reason of the desktop's, not the program's."""
        with self.subTest(what):
            self.skipTest(why)


class PrintedResult(unittest.TestResult):
    """Prints each check as it is made, under its group's name, and tallies them."""

    def __init__(self):
        super().__init__()
        # TestResult's own failures, errors and skipped hold the tests; these count checks
        self.passed = self.failed = self.skipped_checks = 0
        self.started = 0.0

    @staticmethod
    def label(test, what):
        return f"[{test.group}] {what}"

    def startTest(self, test):
        super().startTest(test)
        self.started = time.monotonic()

    def stopTest(self, test):
        super().stopTest(test)
        print(f"       [{test.group}] took {time.monotonic() - self.started:.1f} s", flush=True)

    def addSubTest(self, test, subtest, err):
        super().addSubTest(test, subtest, err)
        if err is None:
            self.passed += 1
            print(f"PASS {self.label(test, subtest._message)}", flush=True)
        else:
            self.failed += 1
            kind, value, _ = err
            said = str(value) if issubclass(kind, test.failureException) else \
                f"seen:     {kind.__name__}: {value}"
            print(f"FAIL {self.label(test, subtest._message)}\n       {said}", flush=True)

    def addSkip(self, test, reason):
        super().addSkip(test, reason)
        self.skipped_checks += 1
        what = test._message if isinstance(test, unittest.case._SubTest) else "all its checks"
        group = (test.test_case if isinstance(test, unittest.case._SubTest) else test).group
        print(f"SKIP [{group}] {what}\n       why:      {reason}", flush=True)

    def addError(self, test, err):
        # one broken group must not hide the others: the next group runs
        super().addError(test, err)
        self.failed += 1
        kind, value, _ = err
        print(f"FAIL [{getattr(test, 'group', 'set-up')}] ran to its end without an error\n"
              f"       expected: no error\n       seen:     {kind.__name__}: {value}", flush=True)

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self.failed += 1
        print(f"FAIL [{test.group}] {err[1]}", flush=True)


def run_folder(artefacts):
    """A folder of this run's own under the artefacts folder, named for when it
    started, and "latest" pointed at it: runs side by side never share one,
    and a run that failed by chance can be read after the runs that followed."""
    os.makedirs(artefacts, exist_ok=True)
    stamp = time.strftime("%Y%m%d-%H%M%S", time.gmtime())
    folder = tempfile.mkdtemp(prefix=f"run-{stamp}-", dir=artefacts)
    os.chmod(folder, 0o755)
    latest = os.path.join(artefacts, "latest")
    link = f"{latest}.{os.getpid()}"
    os.symlink(os.path.basename(folder), link)
    os.replace(link, latest)
    return folder


def groups_of(cases, named):
    """The tests to run, in the order their methods are written."""
    tests = []
    for case in cases:
        for name in vars(case):
            if not name.startswith("test_"):
                continue
            group = name.removeprefix("test_")
            if group in named or not (named or group in case.named_only):
                tests.append(case(name))
    unknown = set(named) - {t.group for t in tests}
    if unknown:
        raise SystemExit(f"no such group: {', '.join(sorted(unknown))}")
    return tests


def _stop_on_signal(signum, _frame):
    # KeyboardInterrupt is the one exception unittest lets through a test,
    # so the session is still stopped on the way out
    raise KeyboardInterrupt(f"signal {signum}")


def main(description, cases, make_session, add_arguments=None):
    """Parses --program, --artefacts, the driver's own options and the groups
    to run; runs them on the session make_session(args, folder) gives."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--program", required=True)
    parser.add_argument("--artefacts", required=True)
    if add_arguments:
        add_arguments(parser)
    parser.add_argument("groups", nargs="*", help="run only these groups")
    args = parser.parse_args()
    tests = groups_of(cases, args.groups)
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, _stop_on_signal)

    folder = run_folder(args.artefacts)
    result = PrintedResult()
    session = None
    try:
        session = make_session(args, folder)
        session.start()
        for test in tests:
            test.session, test.args = session, args
            test.run(result)
    except Unavailable as e:
        print(f"artefacts in {folder}\nskipped: {e}", flush=True)
        return SKIPPED
    except KeyboardInterrupt as e:
        result.failed += 1
        print(f"FAIL [run] the run finished\n"
              f"       expected: all groups\n       seen:     stopped by {e}", flush=True)
    except Exception as e:
        result.failed += 1
        print(f"FAIL [set-up] the session starts\n       expected: a working session\n"
              f"       seen:     {type(e).__name__}: {e}", flush=True)
    finally:
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(sig, signal.SIG_IGN)
        if session is not None:
            session.stop()
    print(f"artefacts in {folder}")
    print(f"{result.passed} passed, {result.failed} failed"
          + (f", {result.skipped_checks} skipped" if result.skipped_checks else ""), flush=True)
    return 1 if result.failed or not result.passed else 0
