#!/usr/bin/env python3
"""Holds calc-replay against the reference model on random key sequences.

    differential.py PATH/TO/calc-replay [--count N] [--random-state K] [--jobs J]
                    [--reference PATH/TO/OTHER/calc-replay]

Every sequence runs once with "." and once with "," as the separator, one
calc-replay process each, and every printed line is compared with the model's.
The first mismatch is printed with its keys and both outputs, and the exit
status is 1; otherwise a one-line summary is printed and the status is 0.
The same --random-state gives the same sequences again. With --reference,
every run is also made with that other calc-replay (one built for another
system), and the two must print the same bytes and end with the same status.

Where the model leaves a case open (a key that would convert a text holding
no number), that run is compared up to that key and counted in the summary.
"""

import argparse
import concurrent.futures
import os
import random
import subprocess
import sys

import calc_model

DIGITS = "0123456789"
OPERATORS = ("+", "-", "X", "/", "=")
SEPARATORS = (".", ",")


# --- sequences ---------------------------------------------------------------

def typed_number(rng, max_digits):
    keys = [rng.choice(DIGITS) for _ in range(rng.randint(1, max_digits))]
    if rng.random() < 0.35:
        keys.insert(rng.randint(0, len(keys)), ".")
    if rng.random() < 0.15:
        keys.append(".")   # a second point only sets fraction mode again
    return keys


def tie_number(rng):
    # Fifteen whole digits and a half: exactly halfway between two 15-digit
    # results, so the rounding direction shows.
    whole = [rng.choice("123456789")] + [rng.choice(DIGITS) for _ in range(14)]
    return whole + [".", "5", rng.choice(("X", "+", "-")), rng.choice(("1", "0")), "="]


def zero_divisor(rng):
    return ["/"] + rng.choice((["0"], ["0", "0"], [".", "0"], ["0", ".", "0", "0"])) + [rng.choice(OPERATORS)]


def huge_number(rng):
    return [rng.choice("123456789")] + [rng.choice(DIGITS) for _ in range(rng.randint(300, 330))]


def brink_number(rng):
    # Close below the largest double: products and sums of it leave the range,
    # and its 15-digit text reads back as beyond the range.
    head = list("1797693134862315") + [rng.choice(DIGITS) for _ in range(rng.randint(0, 3))]
    return head + ["0"] * (309 - len(head))


def wide_number(rng):
    return [rng.choice("123456789")] + [rng.choice(DIGITS) for _ in range(rng.randint(100, 170))]


# Each flavour: (weights of the kinds of chunk, longest typed number, longest sequence)
FLAVOURS = {
    "digits": ({"number": 6, "operator": 2, "percent": 0.4, "point": 0.8, "zero": 0.2, "ce": 0.3, "c": 0.15}, 8, 60),
    "operators": ({"number": 2, "operator": 6, "percent": 0.6, "point": 0.3, "zero": 0.4, "ce": 0.3, "c": 0.1}, 3, 60),
    "long": ({"number": 3, "operator": 2, "percent": 0.3, "point": 0.3, "tie": 0.5, "ce": 0.2, "c": 0.1}, 22, 60),
    "percent": ({"number": 3, "operator": 2, "percent": 4, "point": 0.3, "ce": 0.2, "c": 0.1}, 6, 60),
    "keys": ({"key": 1}, 0, 60),
    "range": ({"number": 1, "operator": 3, "percent": 1, "percent_run": 0.5, "huge": 0.6,
               "brink": 0.4, "wide": 1.2, "ce": 0.1, "c": 0.1}, 6, 900),
}
FLAVOUR_SHARE = {"digits": 25, "operators": 25, "long": 18, "percent": 15, "keys": 12, "range": 5}


def chunk(rng, kind, max_digits):
    if kind == "number":
        return typed_number(rng, max_digits)
    if kind == "operator":
        return [rng.choice(OPERATORS)]
    if kind == "percent":
        return ["%"]
    if kind == "percent_run":
        return ["%"] * rng.randint(20, 170)
    if kind == "point":
        return ["."]
    if kind == "ce":
        return ["CE"]
    if kind == "c":
        return ["C"]
    if kind == "zero":
        return zero_divisor(rng)
    if kind == "tie":
        return tie_number(rng)
    if kind == "huge":
        return huge_number(rng)
    if kind == "brink":
        return brink_number(rng)
    if kind == "wide":
        return wide_number(rng)
    return [rng.choice(calc_model.KEYS)]


def random_sequence(rng):
    flavour = rng.choices(list(FLAVOUR_SHARE), weights=list(FLAVOUR_SHARE.values()))[0]
    weights, max_digits, longest = FLAVOURS[flavour]
    length = rng.randint(1, longest)
    keys = []
    while len(keys) < length:
        kind = rng.choices(list(weights), weights=list(weights.values()))[0]
        keys.extend(chunk(rng, kind, max_digits))
    return keys[:length] if flavour != "range" else keys


def _spelled(text):
    return list(text)   # every key used here is a single character


# Boundaries that random keys seldom hit, run before the random sequences.
PINNED = [
    _spelled("999999999999999.5+0="),                    # rounds up into exponent form
    _spelled("-100000000000000.5X1="),                   # a tie below zero
    _spelled("100000000000002.5X1=") + ["%"],
    _spelled("17976931348623157" + "0" * 292) + _spelled("X1=+%"),    # the largest double
    _spelled("17976931348623158" + "0" * 292) + _spelled("+0="),      # still rounds to it
    _spelled("17976931348623159" + "0" * 292) + _spelled("+0=%"),     # past the range
    _spelled("1" + "0" * 308) + _spelled("X10=+1=%"),
    _spelled("1" + "%" * 162 + "X2="),                   # down through the subnormals to zero
    _spelled("1/" + "0" * 400 + "="),
    _spelled("5+-+3=5+-%3="),
    _spelled("5+2%%=5%%=-%%"),
]


# --- running and comparing -----------------------------------------------------

def model_lines(keys, separator):
    """The model's lines, each with the index of its key, and the index of the
    first key the model leaves undecided (None when it decides them all)."""
    calc = calc_model.Calculator(separator)
    lines = []
    for position, key in enumerate(keys):
        shown = len(calc.messages)
        try:
            calc.press(key)
        except calc_model.NoNumber:
            return lines, position
        lines.extend((position, "! " + text) for text, _ in calc.messages[shown:])
        lines.append((position, calc.readout))
    return lines, None


def run_core(program, keys, separator):
    # Keys go one per line for one separator and on one line for the other:
    # any white space separates them.
    script = ("\n" if separator == "," else " ").join(keys) + "\n"
    try:
        done = subprocess.run([program, "--decimal", separator], input=script.encode(),
                              capture_output=True, timeout=60)
    except subprocess.TimeoutExpired as stuck:
        done = subprocess.CompletedProcess(stuck.cmd, -1, b"", b"still running after 60 s")
    # Bytes as printed: a line end other than LF is a mismatch too.
    lines = done.stdout.decode("utf-8", "backslashreplace").split("\n")
    if lines[-1] == "":
        lines.pop()
    return lines, done


def check(program, keys, separator, reference=None):
    expected, undecided_at = model_lines(keys, separator)
    core, done = run_core(program, keys, separator)
    compared = core if undecided_at is None else core[:len(expected)]
    failed = done.returncode != 0 or compared != [line for _, line in expected]
    result = {"keys": keys, "separator": separator, "expected": expected, "core": core,
              "failed": failed, "undecided_at": undecided_at, "returncode": done.returncode,
              "stderr": done.stderr.decode("utf-8", "backslashreplace"), "reference": None}
    if reference and not failed:
        _, other = run_core(reference, keys, separator)
        if (other.stdout, other.returncode) != (done.stdout, done.returncode):
            result.update(failed=True, reference=(other.stdout, other.returncode, done.stdout))
    return result


def report_difference(result, program, reference):
    other_out, other_status, out = result["reference"]
    print("DIFFERENCE from %s with separator %r after %d keys" % (reference, result["separator"], len(result["keys"])))
    print("keys: " + " ".join(result["keys"]))
    print("exit status %d, reference %d" % (result["returncode"], other_status))
    at = next((i for i, (a, b) in enumerate(zip(out, other_out)) if a != b), min(len(out), len(other_out)))
    print("first differing byte at %d: %r (reference %r)" % (at, out[max(0, at - 20):at + 20],
                                                             other_out[max(0, at - 20):at + 20]))


def shorten(line, width=48):
    if len(line) <= width:
        return line
    return "%s…%s (%d chars)" % (line[:20], line[-12:], len(line))


def per_key(lines):
    """Splits calc-replay's lines into one group per key: its messages, then its readout."""
    groups, group = [], []
    for line in lines:
        group.append(line)
        if not line.startswith("! "):
            groups.append(group)
            group = []
    if group:
        groups.append(group)
    return groups


def report_mismatch(result, program):
    keys, sep = result["keys"], result["separator"]
    expected, core = result["expected"], result["core"]
    print("MISMATCH with separator %r after %d keys" % (sep, len(keys)))
    print("keys: " + " ".join(keys))
    print("replay: echo '%s' | %s --decimal '%s'" % (" ".join(keys), program, sep))
    if result["returncode"] != 0 or result["stderr"]:
        print("calc-replay exit status %d, stderr: %s" % (result["returncode"], result["stderr"].strip()))
    if result["undecided_at"] is not None:
        print("(the model decides only the first %d keys)" % result["undecided_at"])
    model_groups = [[line for at, line in expected if at == position]
                    for position in range(result["undecided_at"] or len(keys))]
    core_groups = per_key(core)
    first = 0
    while (first < len(model_groups) and first < len(core_groups)
           and model_groups[first] == core_groups[first]):
        first += 1
    print("%5s  %-4s %-50s %s" % ("key#", "key", "model", "calc-replay"))
    shown = lambda group: " / ".join(shorten(repr(line)) for line in group) if group is not None else "(no line)"
    last = min(max(len(model_groups), len(core_groups)), first + 10)
    for i in range(max(0, first - 3), last):
        model = model_groups[i] if i < len(model_groups) else None
        real = core_groups[i] if i < len(core_groups) else None
        key = keys[i] if i < len(keys) else "?"
        print("%s%4d  %-4s %-50s %s" % ("*" if model != real else " ", i + 1, key, shown(model), shown(real)))
    if first < len(model_groups) and first < len(core_groups):
        full = model_groups[first] + core_groups[first]
        if max(len(line) for line in full) > 48:
            print("key %d in full:\n  model: %r\n  core:  %r" % (first + 1, model_groups[first], core_groups[first]))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", help="path of calc-replay")
    parser.add_argument("--count", type=int, default=3000, help="number of key sequences (default 3000)")
    parser.add_argument("--random-state", type=int, default=1, help="starting state of the generator")
    parser.add_argument("--jobs", type=int, default=(os.cpu_count() or 2) * 2,
                        help="calc-replay processes at once")
    parser.add_argument("--reference", help="another calc-replay that must print the same bytes")
    args = parser.parse_args()

    rng = random.Random(args.random_state)
    sequences = PINNED + [random_sequence(rng) for _ in range(args.count)]
    tasks = [(keys, sep) for keys in sequences for sep in SEPARATORS]

    keys_run = 0
    undecided = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = pool.map(lambda task: check(args.program, *task, args.reference), tasks)
        for result in results:
            if result["failed"]:
                if result["reference"]:
                    report_difference(result, args.program, args.reference)
                else:
                    report_mismatch(result, args.program)
                pool.shutdown(wait=False, cancel_futures=True)
                return 1
            keys_run += len(result["keys"])
            if result["undecided_at"] is not None:
                undecided.append(result)

    note = ""
    if undecided:
        sample = undecided[0]
        at = sample["undecided_at"]
        core_tail = [line for line in sample["core"][len(sample["expected"]):]][:3]
        note = ("; %d runs reach a text that holds no number, compared up to that key"
                " (e.g. key %d %r, calc-replay then printed %r)"
                % (len(undecided), at + 1, sample["keys"][at], [shorten(line) for line in core_tail]))
    same = ", byte for byte as %s" % args.reference if args.reference else ""
    print("differential: %d sequences x %d separators, %d keys, 0 mismatches%s%s"
          % (len(sequences), len(SEPARATORS), keys_run, same, note))
    return 0


if __name__ == "__main__":
    sys.exit(main())
