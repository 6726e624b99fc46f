#pragma once

#include "window_common/outline.h"

#include <QFile>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace test {

// The rows of a region as GDI's GetRegionData gave its bands under Wine
// (tools/gdi-region-reference): "top bottom left right" per line.
inline std::vector<orvane::RowSpan> ReferenceRows(const QString& name) {
  QFile file(QStringLiteral(ORVANE_FIXTURES_DIR "/gdi-region/") + name);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) qFatal("no fixture %s", qPrintable(file.fileName()));
  std::vector<orvane::RowSpan> rows;
  while (!file.atEnd()) {
    const QString line = QString::fromLatin1(file.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QStringList band = line.split(' ', Qt::SkipEmptyParts);
    if (band.size() != 4) qFatal("bad fixture line %s", qPrintable(line));
    if (band[0].toInt() != static_cast<int>(rows.size())) qFatal("fixture bands not in row order");
    for (int y = band[0].toInt(); y < band[1].toInt(); ++y) rows.push_back({band[2].toInt(), band[3].toInt()});
  }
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
