#pragma once

#include <QMessageBox>

#include <string_view>

class QWidget;

namespace orvane {

// A modal box owned by `owner` with an OK button, above the owner even while
// that is topmost, which returns once the box is closed.
void RunMessageBox(QWidget& owner, QMessageBox::Icon icon, std::string_view text, std::string_view title);

}  // namespace orvane
