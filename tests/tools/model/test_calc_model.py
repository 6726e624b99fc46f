"""Checks that the reference model itself agrees with the calculator's documented behaviour."""

import unittest

import calc_model as m

NINES_16 = "9 " * 16
HUGE = "9 " * 400        # a typed number far past the double range
BIG_200 = "9 " * 200     # its square is past the range


class NumberTextTest(unittest.TestCase):
    def test_format_zero(self):
        for sep, pattern, expected in [(".", "0.", "0."), (".", "-0.", "-0."), (".", ".", "."),
                                       (",", "0.", "0,"), (",", "-0.", "-0,"), (",", ".", ",")]:
            self.assertEqual(m.format_zero(pattern, sep), expected)

    def test_to_number(self):
        for text, sep, expected in [("12.", ".", 12), ("005.", ".", 5), ("-3.", ".", -3),
                                    ("-0.", ".", 0), ("12,5", ",", 12.5), (None, ".", 0),
                                    (0, ".", 0), ("1,5E+20", ",", 1.5e20),
                                    ("1E-400", ".", 0.0)]:
            self.assertEqual(m.to_number(text, sep), expected, text)

    def test_to_number_failures(self):
        for text, sep in [("-", "."), ("", "."), (".", "."), ("12,5", "."), ("1.5", ","),
                          ("1 2.", "."), ("1E5", ".")]:
            with self.assertRaises(m.NoNumber, msg=text):
                m.to_number(text, sep)
        for text in ["1" + "0" * 309 + ".", "1.79769313486232E+308", "-1E+309"]:
            with self.assertRaises(m.BeyondRange, msg=text):
                m.to_number(text, ".")

    def test_is_zero(self):
        for text, expected in [("-0.", True), ("0.000", True), ("000.", True),
                               ("0.5", False), ("1E-400", True)]:
            self.assertEqual(m.is_zero(text, "."), expected, text)

    def test_to_text(self):
        for value, sep, expected in [
                ("7.", ".", "7."), (None, ".", ""), (0, ".", "0"), (8.0, ".", "8"),
                (0.5, ".", "0.5"), (0.5, ",", "0,5"), (-15.0, ".", "-15"), (-0.0, ".", "0"),
                (1 / 3, ".", "0." + "3" * 15), (2 / 3, ".", "0." + "6" * 14 + "7"),
                (0.1 + 0.2, ".", "0.3"), (1e15, ".", "1E+15"),
                (float("9" * 16), ".", "1E+16"), (float("1234567890123456789"), ",", "1,23456789012346E+18"),
                (100000000000000.5, ".", "100000000000001"),   # a tie, away from zero
                (-100000000000000.5, ".", "-100000000000001"),
                (999999999999999.5, ".", "1E+15"),             # rounding carries into the exponent
                (0.0001, ".", "0.0001"), (0.00001, ".", "1E-05"), (-1.5e-7, ",", "-1,5E-07"),
                (1.7976931348623157e308, ".", "1.79769313486232E+308"),
                (5e-324, ".", "4.94065645841247E-324")]:
            self.assertEqual(m.to_text(value, sep), expected, repr(value))


def run(keys, separator="."):
    calc = m.Calculator(separator)
    lines = m.replay(keys.split(), separator)
    for key in keys.split():
        calc.press(key)
    return calc, lines


class KeySequenceTest(unittest.TestCase):
    # keys, and the lines calc-replay ends with after the last key
    CASES = [
        ("1 2 3", ["123."]), ("0 0 5", ["005."]), (". 5", ["0.5"]), ("1 . . 5", ["1.5"]),
        ("1 2 . 5 0", ["12.50"]), ("5 CE", ["0."]), ("5 CE 7", ["7."]),
        ("5 + 3 CE 4 =", ["9"]), ("- 5", ["-5."]), ("- . 5", ["-0.5"]),
        ("5 + 3 =", ["8"]), ("5 + 3 = + 2 =", ["10"]),
        ("5 + 3 +", ["8"]), ("5 + 3 + 2 =", ["10"]),
        ("5 + 3 = 4 + 1 =", ["5"]), ("5 + 3 = - 2 =", ["6"]),
        ("5 X - 3 =", ["-15"]), ("5 - - 3 =", ["8"]), ("5 + - 3 =", ["2"]),
        ("-", ["-0."]), ("- 5 + 2 =", ["-3"]), ("5 + =", ["5."]),
        ("7 / 0 =", ["! Can't divide by zero", "7."]), ("7 / 0 = 2 =", ["2"]),
        ("8 / 0 +", ["! Can't divide by zero", "8."]), ("8 / 0 + 2 =", ["10"]),
        ("2 0 0 + 1 0 %", ["0.1"]), ("2 0 0 + 1 0 % =", ["20"]),
        ("5 0 %", ["0.5"]), ("5 0 % X 2 =", ["1"]), ("5 0 % - 3 =", ["-1.5"]),
        ("1 / 3 =", ["0." + "3" * 15]), ("0 . 1 + 0 . 2 =", ["0.3"]),
        (NINES_16 + "X 1 0 =", ["1E+17"]),
        ("5 % % =", ["0"]),
        ("1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 . 5 X 1 =", ["100000000000001"]),
        # the count of operands stops at two
        ("5 + 2 % 3 =", ["15"]), ("5 + 2 % % =", ["0.001"]),
        # a lone minus is never taken as a number
        ("5 + - +", ["-"]), ("5 + - + 3 =", ["2"]), ("5 + - %", ["-"]), ("5 + - % 3 =", ["2"]),
        # numbers past the double range are refused
        (HUGE + "+", ["! Overflow", ""]), ("C " + HUGE + "+", ["! Overflow", "0"]),
        ("2 + " + HUGE + "=", ["! Overflow", "2."]), ("2 + " + HUGE + "/", ["! Overflow", "2."]),
        ("2 + " + HUGE + "= 3 =", ["3"]),
        (HUGE + "%", ["! Overflow", "9" * 400 + "."]),
        (BIG_200 + "X " + BIG_200 + "=", ["! Overflow", "9" * 200 + "."]),
        ("1 " + "% " * 170, ["0"]),   # underflow is no fault
    ]

    def test_sequences(self):
        for sep in (".", ","):
            for keys, tail in self.CASES:
                tail = [line if line.startswith("!") else line.replace(".", sep) for line in tail]
                _, lines = run(keys, sep)
                self.assertEqual(lines[-len(tail):], tail, (keys, sep))

    def test_start_up_and_clear(self):
        calc = m.Calculator()
        self.assertEqual((calc.readout, calc.entry_state, calc.accumulator), ("0.", "NONE", None))
        for keys in ["5 + 3 X", "7 / 0 = 4", "- -"]:
            calc, _ = run(keys + " C")
            self.assertEqual((calc.readout, calc.operand_count, calc.pending_op, calc.entry_state,
                              calc.accumulator, calc.operand, calc.window_loads),
                             ("0.", 0, " ", "NONE", 0, 0, 2), keys)

    def test_states(self):
        for keys, entry_state, pending_op in [("5 CE", "CE", " "), ("5 +", "OPS", "+"),
                                              ("5 %", "Ops", "%"), ("5 X -", "NEG", "X"),
                                              ("-", "NEG", " ")]:
            calc, _ = run(keys)
            self.assertEqual((calc.entry_state, calc.pending_op), (entry_state, pending_op), keys)

    def test_messages_are_titled(self):
        calc, _ = run("7 / 0 = " + HUGE + "%")
        self.assertEqual(calc.messages, [("Can't divide by zero", "Calculator"), ("Overflow", "Calculator")])

    def test_separator_changed_while_typing(self):
        calc = m.Calculator(".")
        for key in "12":
            calc.press(key)
        calc.separator = ","
        calc.press("3")
        self.assertEqual((calc.readout, calc.entry_state), ("3,", "NUMS"))

    def test_empty_readout_stands_for_no_number(self):
        # After a refused first operand the readout shows the accumulator never set.
        lines = m.replay((HUGE + "+ % + 5 X 2 =").split())
        self.assertEqual(lines[-8:], ["! Overflow", "", "", "", "5.", "5", "2.", "10"])


if __name__ == "__main__":
    unittest.main()
