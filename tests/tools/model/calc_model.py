"""An independent model of the calculator core, for holding calc-replay against.

Values a CalcValue can hold are plain Python values, each kind its own type:
None is "nothing", int is the whole number, str is readout text, float is the
double.  Python's float arithmetic is IEEE 754 binary64, as the core's is.
"""

import decimal
import functools
import math
import re

OPERATOR_CAPTIONS = ("/", "+", "X", "-", "=")

MESSAGE_TITLE = "Calculator"
DIVIDE_BY_ZERO = "Can't divide by zero"
OVERFLOW = "Overflow"


class NoNumber(ValueError):
    """The text holds no number at all (empty text, the lone minus, ...)."""


class BeyondRange(ValueError):
    """The text names a number that rounds beyond the double range."""


# --- number text -----------------------------------------------------------

def format_zero(pattern, separator):
    # The point in a pattern is the decimal placeholder; everything else is literal.
    return pattern.replace(".", separator)


@functools.lru_cache(maxsize=None)
def _number_pattern(separator):
    sep = re.escape(separator)
    return re.compile(r"-?[0-9]+(?:" + sep + r"[0-9]*)?(?:E[+-][0-9]+)?")


def to_number(value, separator):
    if value is None:
        return 0.0
    if isinstance(value, (int, float)):
        return float(value)
    if not _number_pattern(separator).fullmatch(value):
        raise NoNumber(value)
    # float() of a decimal text rounds correctly and gives inf past the range.
    number = float(value.replace(separator, "."))
    if math.isinf(number):
        raise BeyondRange(value)
    return number


def is_zero(value, separator):
    return to_number(value, separator) == 0


_FIFTEEN_DIGITS = decimal.Context(prec=15, rounding=decimal.ROUND_HALF_UP)


def double_to_text(number, separator):
    if number == 0:
        return "0"  # negative zero too
    # Decimal(number) is the exact binary value, so ties are true ties.
    rounded = _FIFTEEN_DIGITS.plus(decimal.Decimal(number))
    sign, digits, exponent = rounded.normalize(_FIFTEEN_DIGITS).as_tuple()
    digits = "".join(map(str, digits))
    lead = "-" if sign else ""
    magnitude = exponent + len(digits) - 1
    if magnitude < -4 or magnitude >= 15:
        mantissa = digits[0] + (separator + digits[1:] if len(digits) > 1 else "")
        return "%s%sE%s%02d" % (lead, mantissa, "-" if magnitude < 0 else "+",
                                abs(magnitude))
    if exponent >= 0:
        return lead + digits + "0" * exponent
    whole_digits = len(digits) + exponent
    if whole_digits <= 0:
        return lead + "0" + separator + "0" * -whole_digits + digits
    return lead + digits[:whole_digits] + separator + digits[whole_digits:]


def to_text(value, separator):
    if value is None:
        return ""
    if isinstance(value, str):
        return value
    if isinstance(value, int):
        return str(value)
    return double_to_text(value, separator)


def beyond_range(text, separator):
    try:
        to_number(text, separator)
    except BeyondRange:
        return True
    except NoNumber:
        return False
    return False


# --- the calculator --------------------------------------------------------

class Calculator:
    """One calculator, as the window owns it, with a fake window around it.

    The separator is an attribute so that tests can change the locale while a
    number is typed; every use reads it afresh.
    """

    def __init__(self, separator="."):
        self.separator = separator
        self.messages = []   # (text, title) in the order they were shown
        self.window_loads = 0
        self.accumulator = None
        self.operand = None
        self.fraction_mode = 0
        self.operand_count = 0
        self.entry_state = None
        self.pending_op = None
        self.readout_copy = None
        self.readout = ""
        self.form_load()

    # The window's half of start-up; all the core can see of it is that it ran.
    def form_load(self):
        self.reset_calculator()
        self.window_loads += 1

    def show_message(self, text):
        self.messages.append((text, MESSAGE_TITLE))

    def reset_calculator(self):
        self.fraction_mode = 0
        self.operand_count = 0
        self.entry_state = "NONE"
        self.pending_op = " "
        self.readout = format_zero("0.", self.separator)

    def number_click(self, index):
        digit = str(index)
        s = format_zero(".", self.separator)
        # A readout without the current separator (the locale changed while
        # typing) cannot be extended, so the digit begins a fresh number.
        if self.entry_state != "NUMS" or s not in self.readout:
            self.readout = s
            self.fraction_mode = 0
        if self.fraction_mode:
            self.readout += digit
        else:
            n = self.readout.find(s)
            self.readout = self.readout[:n] + digit + s
        if self.entry_state == "NEG":
            self.readout = "-" + self.readout
        self.entry_state = "NUMS"

    def decimal_click(self):
        if self.entry_state == "NEG":
            self.readout = format_zero("-0.", self.separator)
        elif self.entry_state != "NUMS":
            self.readout = format_zero("0.", self.separator)
        self.fraction_mode = -1
        self.entry_state = "NUMS"

    def cancel_entry_click(self):
        self.readout = format_zero("0.", self.separator)
        self.fraction_mode = 0
        self.entry_state = "CE"

    def cancel_click(self):
        self.readout = format_zero("0.", self.separator)
        self.accumulator = 0
        self.operand = 0
        self.form_load()

    def _refuse(self, message, key):
        # A refused evaluation still finishes the press: the accumulator is
        # shown and the key becomes the pending operator.
        self.show_message(message)
        self.readout = to_text(self.accumulator, self.separator)
        self.operand_count = 1
        self.entry_state = "OPS"
        self.pending_op = key

    def _evaluate(self):
        """Apply the pending operator; returns the message that refuses it, or None."""
        sep = self.separator
        op = self.pending_op
        try:
            if op == "=":
                self.accumulator = to_number(self.operand, sep)
                return None
            if op == "/" and is_zero(self.operand, sep):
                return DIVIDE_BY_ZERO
            if op not in ("+", "-", "X", "/", "%"):
                return None
            a = to_number(self.accumulator, sep)
            b = to_number(self.operand, sep)
        except BeyondRange:
            return OVERFLOW
        if op == "+":
            result = a + b
        elif op == "-":
            result = a - b
        elif op == "/":
            result = a / b
        else:
            result = a * b
        if math.isinf(result):
            return OVERFLOW
        self.accumulator = result
        return None

    def operator_click(self, index):
        k = OPERATOR_CAPTIONS[index]
        self.readout_copy = self.readout
        if self.entry_state == "NUMS" and self.operand_count < 2:
            self.operand_count += 1
        a = self.operand_count
        if a == 0:
            if k == "-" and self.entry_state != "NEG":
                self.readout = "-" + self.readout
                self.entry_state = "NEG"
        elif a == 1:
            # A lone minus is a sign still waiting for its digits, and the empty
            # text shows an accumulator never set: neither is a number to take.
            if self.readout not in ("-", ""):
                if beyond_range(self.readout, self.separator):
                    self._refuse(OVERFLOW, k)
                    return
                self.accumulator = self.readout
            if k == "-" and self.entry_state != "NUMS" and self.pending_op != "=":
                self.readout = "-"
                self.entry_state = "NEG"
        elif a == 2:
            self.operand = self.readout_copy
            if self.readout_copy != "-":
                message = self._evaluate()
                if message:
                    self._refuse(message, k)
                    return
            self.readout = to_text(self.accumulator, self.separator)
            self.operand_count = 1
        if self.entry_state != "NEG":
            self.entry_state = "OPS"
            self.pending_op = k

    def percent_click(self):
        if self.readout in ("-", ""):
            return
        try:
            value = to_number(self.readout, self.separator)
        except BeyondRange:
            self.show_message(OVERFLOW)
            return
        self.readout = to_text(value / 100, self.separator)
        self.entry_state = "Ops"
        self.pending_op = "%"
        if self.operand_count < 2:
            self.operand_count += 1
        self.fraction_mode = -1

    def press(self, key):
        """Press the key with this caption ("0".."9", ".", an operator, "%", "C", "CE")."""
        if key in ("0", "1", "2", "3", "4", "5", "6", "7", "8", "9"):
            self.number_click(int(key))
        elif key == ".":
            self.decimal_click()
        elif key in OPERATOR_CAPTIONS:
            self.operator_click(OPERATOR_CAPTIONS.index(key))
        elif key == "%":
            self.percent_click()
        elif key == "CE":
            self.cancel_entry_click()
        elif key == "C":
            self.cancel_click()
        else:
            raise KeyError(key)


KEYS = tuple("0123456789") + (".", "+", "-", "X", "/", "=", "%", "C", "CE")


def replay(keys, separator="."):
    """The lines calc-replay prints for these keys: "! message" lines, then the readout.

    Raises NoNumber when a key would convert a text that holds no number, a
    case the model does not decide; the lines up to that key are in the
    exception's `lines` attribute.
    """
    calc = Calculator(separator)
    lines = []
    for position, key in enumerate(keys):
        shown = len(calc.messages)
        try:
            calc.press(key)
        except NoNumber as failure:
            failure.lines = lines
            failure.key_index = position
            raise
        lines.extend("! " + text for text, _ in calc.messages[shown:])
        lines.append(calc.readout)
    return lines
