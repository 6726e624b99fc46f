#include "linux/message_box.h"

#include "linux/keep_unminimised.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QStyle>
#include <QWidget>

namespace orvane {

void RunMessageBox(QWidget& owner, QMessageBox::Icon icon, std::string_view text, std::string_view title) {
  QMessageBox box(icon, QString::fromUtf8(title), QString::fromUtf8(text), QMessageBox::Ok, &owner);
  box.setTextFormat(Qt::PlainText);
  // QMessageBox::setWindowModality sets the box's flags anew: it comes first.
  box.setWindowModality(Qt::ApplicationModal);
  // A title and a close button only.
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  if (owner.windowFlags() & Qt::WindowStaysOnTopHint) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // A box fits its text, and a short text would leave the title bar too
  // narrow for its title: room for the title, the window icon and three
  // title-bar buttons. A box sizes itself from its layout, so the room is
  // a spacer there.
  QFont titleFont = box.font();
  titleFont.setBold(true);
  const int titleRoom = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) +
                        4 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(titleRoom, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  // Some window managers offer to minimise a dialog whatever its hints say,
  // and take its owner with it: the box comes straight back.
  box.installEventFilter(MakeUnminimiser(box));
  box.exec();
}

}  // namespace orvane
