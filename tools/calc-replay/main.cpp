// calc-replay [--decimal SEP]
// Reads key names from standard input and prints the readout after each key,
// preceded by "! MESSAGE" when the key raised a warning.
#include "core/calculator.h"
#include "tools/calc-replay/arguments.h"
#include "tools/calc-replay/binary_streams.h"
#include "tools/calc-replay/key_reader.h"
#include "tools/calc-replay/user_locale.h"
#include "window_common/key_press.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kUsageError = 2;

class ReplayHost final : public orvane::CalculatorHost {
 public:
  // Without a separator of its own, the host asks the user's locale at every
  // use, as a window does.
  explicit ReplayHost(std::optional<std::string> separator) : separator_(std::move(separator)) {}

  std::string DecimalSeparator() const override {
    return separator_ ? *separator_ : orvane::replay::UserDecimalSeparator();
  }

  void ShowWarning(std::string_view text, std::string_view /*title*/) override {
    std::string line = "! ";
    line += text;
    PrintLine(line);
  }

  void ApplyWindowSetup() override {}

  static void PrintLine(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }

 private:
  std::optional<std::string> separator_;
};

// A word from the input as it can be shown on one line of a terminal.
std::string Printable(std::string_view word) {
  std::string out;
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      out += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out;
}

// A separator must not be mistaken for any other part of a number text.
bool IsUsableSeparator(std::string_view separator) {
  if (separator.empty()) return false;
  for (const char c : separator) {
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'E' || byte <= 0x20) return false;
  }
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "calc-replay: %s\n", message.c_str());
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  orvane::replay::UseBinaryStreams();
  std::optional<std::string> separator;
  const std::vector<std::string> args = orvane::replay::Utf8Arguments(argc, argv);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--decimal" && i + 1 < args.size()) {
      separator = args[++i];
      if (!IsUsableSeparator(*separator)) return Fail("unusable decimal separator '" + Printable(*separator) + "'");
    } else if (arg == "--decimal") {
      return Fail("option '--decimal' needs a separator");
    } else {
      return Fail("unknown option '" + Printable(arg) + "' (usage: calc-replay [--decimal SEP])");
    }
  }
  ReplayHost host(separator);
  orvane::Calculator calculator(host);
  calculator.ResetCalculator();

  orvane::replay::KeyReader reader(stdin);
  while (const auto word = reader.Next()) {
    if (word->cut || !orvane::PressKey(calculator, word->text)) {
      return Fail("unknown key '" + Printable(word->text) + (word->cut ? "...'" : "'"));
    }
    ReplayHost::PrintLine(calculator.Readout());
  }
  return 0;
}
