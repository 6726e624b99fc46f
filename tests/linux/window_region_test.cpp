#include "linux/device_region.h"
#include "linux/window_region.h"
#include "tests/linux/gdi_region_fixture.h"
#include "tests/window_common/design_facts.h"

#include <QRegion>
#include <QTest>

#include <cstddef>
#include <vector>

using orvane::RowSpan;
using test::ReferenceRows;
using test::RowsOf;

class WindowRegionTest : public QObject {
  Q_OBJECT

 private slots:
  void theWindowsShapeIsGdisToThePixel();
  void denseScreensGetGdisRowsAtTheirOwnPixels();
};

// What the window hands to setMask, not only the rows it is made from.
void WindowRegionTest::theWindowsShapeIsGdisToThePixel() {
  const QRegion region = orvane::BuildWindowRegion();
  QCOMPARE(region.boundingRect(), QRect(0, 0, test::kOutline.width, test::kOutline.height));
  QVERIFY(RowsOf(region, test::kOutline.height) == ReferenceRows("round-rect-172x241-46x44.txt"));
}

// On a dense screen the outline is GDI's rule at device pixels (at 2x the
// region GDI makes for the doubled rectangle), never the 1x rows doubled;
// at 1.5 the corners still step by single device pixels.
void WindowRegionTest::denseScreensGetGdisRowsAtTheirOwnPixels() {
  QVERIFY(orvane::DeviceWindowRows(1.0) == ReferenceRows("round-rect-172x241-46x44.txt"));
  QVERIFY(orvane::DeviceWindowRows(2.0) == ReferenceRows("round-rect-343x481-92x88.txt"));
  const std::vector<RowSpan> rows = orvane::DeviceWindowRows(1.5);
  QCOMPARE(rows.size(), std::size_t{360});
  QCOMPARE(rows[180], (RowSpan{0, 257}));
  // Where the curve is flat its inset shrinks at every device row; rows
  // scaled up from 1x would come in equal runs there.
  for (std::size_t y = 1; y < 8; ++y) QVERIFY2(rows[y].left < rows[y - 1].left, qPrintable(QString::number(y)));
}

QTEST_APPLESS_MAIN(WindowRegionTest)
#include "window_region_test.moc"
