/*
 * Runs StartPosition over a table of window rectangles and screen layouts and compares the
 * top-left point it returns with a literal one. Most cases use the window built from
 * design_facts.h, so a change to the start place or outline there needs new expected points here.
 * Screens are listed in order, and that order decides a tie.
 */
#include "window_common/start_position.h"
#include "tests/window_common/design_facts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <vector>

namespace orvane::start {

// Found by GoogleTest beside Point, for readable failures.
void PrintTo(const Point& point, std::ostream* out);
void PrintTo(const Point& point, std::ostream* out) { *out << "(" << point.x << ", " << point.y << ")"; }

namespace {

// The window's outline at its design place.
constexpr Rect kWindow{test::kStartPlace.x, test::kStartPlace.y, test::kOutline.width, test::kOutline.height};

TEST(StartPosition, KeepsItsPlaceWhereVisibleElseMovesJustEnough) {
  struct Case {
    std::string_view what;
    Rect window;
    std::vector<Rect> screens;
    // Index into screens, which decides the result only when the window touches none of them.
    std::size_t primary;
    Point expected;
  };
  // Right and bottom edges are exclusive: 188 + 171 = 359 and 166 + 240 = 406 just fit. In the
  // tie, 715 to 885 leaves 85 pixels either side of 800, so x becomes 800 - 170 = 630.
  const Case cases[] = {
      {"wholly on the screen", kWindow, {{0, 0, 800, 600}}, 0, {188, 166}},
      {"exactly fills its corner", kWindow, {{0, 0, 359, 406}}, 0, {188, 166}},
      {"a small screen: moved left and up, no further", kWindow, {{0, 0, 300, 300}}, 0, {129, 60}},
      {"one pixel out at the right", kWindow, {{0, 0, 358, 600}}, 0, {187, 166}},
      {"a panel along the top", {188, 10, 171, 240}, {{0, 24, 800, 576}}, 0, {188, 24}},
      {"a screen smaller than the window keeps its top left", kWindow, {{0, 0, 160, 200}}, 0, {0, 0}},
      {"wholly on the second screen", kWindow, {{-1024, 0, 1024, 768}, {0, 0, 800, 600}}, 0, {188, 166}},
      {"across two screens, most of it on the right one", {750, 100, 171, 240},
       {{0, 0, 800, 600}, {800, 0, 1280, 1024}}, 0, {800, 100}},
      {"across two screens, most of it on the left one", {680, 100, 171, 240},
       {{0, 0, 800, 600}, {800, 0, 1280, 1024}}, 1, {629, 100}},
      {"halfway across two screens of equal share: the first listed", {715, 100, 170, 240},
       {{0, 0, 800, 600}, {800, 0, 800, 600}}, 1, {630, 100}},
      {"the screen it was on has gone: onto the primary", kWindow, {{1920, 0, 1280, 1024}, {-1280, 0, 1280, 1024}},
       1, {-171, 166}},
      {"no screens known", kWindow, {}, 0, {188, 166}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartPosition(c.window, c.screens, c.primary), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace orvane::start
