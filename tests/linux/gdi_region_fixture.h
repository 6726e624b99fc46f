#pragma once

#include "tests/fixtures/gdi_region_rows.h"
#include "window_common/outline.h"

#include <QRect>
#include <QRegion>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace test {

// A fixture of tests/fixtures/gdi-region/ by its file name.
inline std::vector<orvane::RowSpan> ReferenceRows(const QString& name) {
  const QString path = QStringLiteral(ORVANE_FIXTURES_DIR "/gdi-region/") + name;
  std::vector<orvane::RowSpan> rows = GdiRegionRows(path.toStdString());
  if (rows.empty()) qFatal("no fixture, or a bad one: %s", qPrintable(path));
  return rows;
}

inline std::vector<orvane::RowSpan> RowsOf(const QRegion& region, int height) {
  std::vector<orvane::RowSpan> rows(static_cast<std::size_t>(height));
  for (const QRect& rect : region) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      orvane::RowSpan& row = rows.at(static_cast<std::size_t>(y));
      // One span per row: a second rectangle on a row shows as a bad span.
      row = row == orvane::RowSpan{} ? orvane::RowSpan{rect.left(), rect.right() + 1} : orvane::RowSpan{-1, -1};
    }
  }
  return rows;
}

}  // namespace test
