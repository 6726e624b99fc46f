// calc-replay [--decimal SEP]
// Reads key names from standard input and prints the readout after each key,
// preceded by "! MESSAGE" when the key raised a warning.
#include "core/calculator.h"
#include "core/number_text.h"
#include "tools/calc-replay/arguments.h"
#include "tools/calc-replay/key_reader.h"
#include "tools/calc-replay/line_output.h"
#include "tools/calc-replay/standard_streams.h"
#include "tools/calc-replay/user_locale.h"
#include "window_common/key_press.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kInputOutputError = 1;
constexpr int kUsageError = 2;

class ReplayHost final : public orvane::CalculatorHost {
 public:
  // Without a separator of its own, the host asks the user's locale at every
  // use, as a window does.
  ReplayHost(std::optional<std::string> separator, orvane::replay::LineOutput& output)
      : separator_(std::move(separator)), output_(output) {}

  std::string DecimalSeparator() const override {
    return separator_ ? *separator_ : orvane::replay::UserDecimalSeparator();
  }

  void ShowWarning(std::string_view text, std::string_view /*title*/) override {
    std::string line = "! ";
    line += text;
    output_.Print(line);
  }

  void ApplyWindowSetup() override {}

 private:
  std::optional<std::string> separator_;
  orvane::replay::LineOutput& output_;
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

int Fail(const std::string& message) {
  std::fprintf(stderr, "calc-replay: %s\n", message.c_str());
  return kUsageError;
}

int FailInputOutput(const char* what, int error) {
  std::fprintf(stderr, "calc-replay: cannot %s: %s\n", what, std::strerror(error));
  return kInputOutputError;
}

}  // namespace

int main(int argc, char** argv) {
  orvane::replay::PrepareStandardStreams();
  std::optional<std::string> separator;
  const std::vector<std::string> args = orvane::replay::Utf8Arguments(argc, argv);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--decimal" && i + 1 < args.size()) {
      separator = args[++i];
      if (!orvane::IsUsableSeparator(*separator)) return Fail("unusable decimal separator '" + Printable(*separator) + "'");
    } else if (arg == "--decimal") {
      return Fail("option '--decimal' needs a separator");
    } else {
      return Fail("unknown option '" + Printable(arg) + "' (usage: calc-replay [--decimal SEP])");
    }
  }
  if (!orvane::replay::HasStandardOutput()) return FailInputOutput("write standard output", EBADF);
  orvane::replay::LineOutput output(stdout);
  ReplayHost host(separator, output);
  orvane::Calculator calculator(host);
  calculator.ResetCalculator();

  orvane::replay::KeyReader reader(stdin);
  while (!output.Failed()) {
    const auto word = reader.Next();
    // A read that failed may have cut the last word short: it is no key.
    if (!word || reader.Error() != 0) break;
    if (word->cut || !orvane::PressKey(calculator, word->text)) {
      return Fail("unknown key '" + Printable(word->text) + (word->cut ? "...'" : "'"));
    }
    output.Print(calculator.Readout());
  }
  output.Close();
  // A reader that stopped reading (head) wants no more lines: none that
  // anybody would read was lost.
  if (output.ReaderGone()) return 0;
  if (output.Failed()) return FailInputOutput("write standard output", output.Error());
  if (reader.Error() != 0) return FailInputOutput("read standard input", reader.Error());
  return 0;
}
