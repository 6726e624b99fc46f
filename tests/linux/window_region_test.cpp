#include "window_region.h"

#include <QRegion>
#include <QTest>

using orvane::RowSpan;

class WindowRegionTest : public QObject {
  Q_OBJECT

 private slots:
  void topLeftCornerRows();
  void fourCornersMirrorEachOther();
  void regionCoversTheWholeRectangleButTheCorners();
};

// The first rows of the window shape as the midpoint algorithm draws the
// 23 x 22 quarter ellipse: the top row already runs along the flat top of
// the ellipse, and the straight sides begin at row 22.
void WindowRegionTest::topLeftCornerRows() {
  const std::vector<RowSpan> rows = orvane::RoundedRectSpans(171, 240, 46, 44);
  QCOMPARE(rows.size(), std::size_t{240});
  const int expectedLeft[] = {19, 15, 13, 11, 10, 8, 7, 6, 5, 4, 4, 3, 3, 2, 2, 1, 1, 1, 0, 0, 0, 0, 0};
  for (int y = 0; y < static_cast<int>(std::size(expectedLeft)); ++y) {
    QCOMPARE(rows[static_cast<std::size_t>(y)].left, expectedLeft[y]);
  }
}

void WindowRegionTest::fourCornersMirrorEachOther() {
  const std::vector<RowSpan> rows = orvane::RoundedRectSpans(171, 240, 46, 44);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    const RowSpan& span = rows[y];
    QCOMPARE(span.right, 171 - span.left);       // left and right corners
    QCOMPARE(rows[rows.size() - 1 - y], span);   // top and bottom corners
  }
  for (std::size_t y = 22; y < 218; ++y) QCOMPARE(rows[y], (RowSpan{0, 171}));
}

void WindowRegionTest::regionCoversTheWholeRectangleButTheCorners() {
  const QRegion region = orvane::WindowRegionShape();
  QCOMPARE(region.boundingRect(), QRect(0, 0, 171, 240));
  QVERIFY(region.contains(QPoint(0, 120)));
  QVERIFY(region.contains(QPoint(170, 120)));
  QVERIFY(region.contains(QPoint(85, 0)));
  QVERIFY(region.contains(QPoint(85, 239)));
  for (const QPoint corner : {QPoint(0, 0), QPoint(170, 0), QPoint(0, 239), QPoint(170, 239)}) {
    QVERIFY(!region.contains(corner));
  }
  QVERIFY(region.contains(QPoint(19, 0)) && !region.contains(QPoint(18, 0)));
  QVERIFY(region.contains(QPoint(151, 239)) && !region.contains(QPoint(152, 239)));
}

QTEST_APPLESS_MAIN(WindowRegionTest)
#include "window_region_test.moc"
