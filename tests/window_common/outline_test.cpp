#include "tests/fixtures/gdi_region_rows.h"
#include "window_common/outline.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace orvane {
namespace {

// The outline's rows are GDI's own for its rounded rectangles, row by row,
// at the window's size and at twice it.
TEST(Outline, RowsAreGdis) {
  struct Case {
    int width, height, ellipseWidth, ellipseHeight;
    std::string fixture;
  };
  const Case cases[] = {
      {171, 240, 46, 44, "round-rect-172x241-46x44.txt"},
      {342, 480, 92, 88, "round-rect-343x481-92x88.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::vector<RowSpan> expected = test::GdiRegionRows(ORVANE_FIXTURES_DIR "/gdi-region/" + c.fixture);
    ASSERT_FALSE(expected.empty()) << "no fixture, or a bad one";
    const std::vector<RowSpan> rows = RoundedRectSpans(c.width, c.height, c.ellipseWidth, c.ellipseHeight);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t y = 0; y < rows.size(); ++y) {
      ASSERT_TRUE(rows[y] == expected[y]) << "row " << y << " is " << rows[y].left << ".." << rows[y].right - 1
                                          << ", GDI's " << expected[y].left << ".." << expected[y].right - 1;
    }
  }
}

}  // namespace
}  // namespace orvane
