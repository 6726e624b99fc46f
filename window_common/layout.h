#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orvane::layout {

// The handler that a key's click runs.
enum class Handler : std::uint8_t {
  Number_Click,
  Decimal_Click,
  CancelEntry_Click,
  Cancel_Click,
  Operator_Click,
  Percent_Click,
  Command1_Click,
};

// One control of the window, in pixels of the window's client area. Every key
// is made, placed, wired and put in the focus chain from this one row, so
// that the three cannot drift apart.
struct Control {
  std::string_view name;     // the control's name, and its object name
  std::string_view caption;
  std::int16_t index;        // Index within the Number or Operator array, else -1
  int x, y, width, height;
  int tabIndex;
  Handler handler;
  std::string_view accessibleName;
};

// The columns are not on one grid ("6" stands one pixel right of "3" and "9",
// "+" and "C" one right of "X" and "="): that is the calculator's look.
inline constexpr std::array<Control, 20> kControls = {{
    {"Number(7)", "7", 7, 14, 72, 21, 23, 0, Handler::Number_Click, "Seven"},
    {"Number(8)", "8", 8, 43, 72, 21, 23, 1, Handler::Number_Click, "Eight"},
    {"Number(9)", "9", 9, 72, 72, 21, 23, 2, Handler::Number_Click, "Nine"},
    {"Cancel", "C", -1, 103, 72, 21, 23, 3, Handler::Cancel_Click, "Clear"},
    {"CancelEntry", "CE", -1, 133, 72, 28, 23, 4, Handler::CancelEntry_Click, "Clear entry"},
    {"Number(4)", "4", 4, 14, 109, 21, 23, 5, Handler::Number_Click, "Four"},
    {"Number(5)", "5", 5, 43, 109, 21, 23, 6, Handler::Number_Click, "Five"},
    {"Number(6)", "6", 6, 73, 109, 21, 23, 7, Handler::Number_Click, "Six"},
    {"Operator(1)", "+", 1, 103, 109, 21, 23, 8, Handler::Operator_Click, "Plus"},
    {"Operator(3)", "-", 3, 133, 109, 21, 23, 9, Handler::Operator_Click, "Minus"},
    {"Number(1)", "1", 1, 14, 143, 21, 23, 10, Handler::Number_Click, "One"},
    {"Number(2)", "2", 2, 43, 143, 21, 23, 11, Handler::Number_Click, "Two"},
    {"Number(3)", "3", 3, 72, 143, 21, 23, 12, Handler::Number_Click, "Three"},
    {"Operator(2)", "X", 2, 102, 143, 21, 23, 13, Handler::Operator_Click, "Multiply"},
    {"Operator(0)", "/", 0, 133, 143, 21, 23, 14, Handler::Operator_Click, "Divide"},
    {"Number(0)", "0", 0, 15, 178, 52, 23, 15, Handler::Number_Click, "Zero"},
    {"Decimal", ".", -1, 72, 177, 21, 23, 16, Handler::Decimal_Click, "Decimal point"},
    {"Operator(4)", "=", 4, 102, 177, 21, 23, 17, Handler::Operator_Click, "Equals"},
    {"Percent", "%", -1, 133, 177, 21, 23, 18, Handler::Percent_Click, "Percent"},
    // Below the window's shape, so never seen: Esc is its only way in.
    {"Command1", "Command1", -1, 114, 250, 20, 15, 22, Handler::Command1_Click, "Close"},
}};

inline constexpr int kClientWidth = 179;
inline constexpr int kClientHeight = 267;
inline constexpr int kFirstX = 188;
inline constexpr int kFirstY = 166;

// Picture1 leaves the window's rightmost column inside the shape (x = 170)
// uncovered; its own leftmost column falls outside the window.
inline constexpr int kPictureX = -1;
inline constexpr int kPictureY = 0;
inline constexpr int kPictureWidth = 171;
inline constexpr int kPictureHeight = 240;

// Relative to Picture1.
inline constexpr int kReadoutX = 16;
inline constexpr int kReadoutY = 23;
inline constexpr int kReadoutWidth = 141;
inline constexpr int kReadoutHeight = 21;

}  // namespace orvane::layout
