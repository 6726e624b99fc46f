#!/usr/bin/env python3
"""The soak's presses and what each must show, from the independent model of
the calculator (tests/tools/model), never from the core the window runs.

    soak_presses.py COUNT RANDOM_STATE SEPARATOR

Prints one line a press, fields split by tabs: the key's caption (or mnuTop,
the menu's On Top), the readout after it, then the text of each warning it
raised. Keys come at random by weight; a key whose outcome the model leaves
undecided (a sum with a lone minus in it) is drawn again, so that every line
is the model's own answer.
"""

import copy
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "model"))
import calc_model  # noqa: E402

ON_TOP = "mnuTop"
# Digits most, then the operators; C and On Top now and then, so that long
# numbers and long chains both come up.
WEIGHTS = {
    **{digit: 8 for digit in "0123456789"},
    ".": 6, "/": 6, "+": 6, "X": 6, "-": 8, "=": 6, "%": 4, "CE": 2, "C": 1, ON_TOP: 1,
}


def presses(count, random_state, separator):
    rng = random.Random(random_state)
    keys, weights = list(WEIGHTS), list(WEIGHTS.values())
    calc = calc_model.Calculator(separator)
    while count:
        key = rng.choices(keys, weights)[0]
        if key == ON_TOP:
            yield key, calc.readout, []
            count -= 1
            continue
        trial = copy.copy(calc)
        trial.messages = []
        try:
            trial.press(key)
        except calc_model.NoNumber:
            continue
        calc = trial
        yield key, calc.readout, [text for text, _ in calc.messages]
        count -= 1


def main():
    count, random_state, separator = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    out = sys.stdout
    for key, readout, warnings in presses(count, random_state, separator):
        out.write("\t".join([key, readout, *warnings]) + "\n")


if __name__ == "__main__":
    main()
