#include "linux/popup_menu.h"

#include "window_common/menu.h"

#include <QAction>
#include <QMenu>

namespace orvane {

PopupMenu MakePopupMenu(QWidget& owner) {
  auto* popup = new QMenu("Form", &owner);
  popup->setObjectName("mnuF");
  // The press that closes the menu does not reach a key: the menu is modal.
  popup->setAttribute(Qt::WA_NoMouseReplay);
  QAction* onTop = popup->addAction(QString::fromUtf8(menu::kOnTop.caption));
  onTop->setObjectName(QString::fromUtf8(menu::kOnTop.name));
  onTop->setCheckable(true);
  QAction* info = popup->addAction(QString::fromUtf8(menu::kInfo.caption));
  info->setObjectName(QString::fromUtf8(menu::kInfo.name));
  QAction* exit = popup->addAction(QString::fromUtf8(menu::kExit.caption));
  exit->setObjectName(QString::fromUtf8(menu::kExit.name));
  return {popup, onTop, info, exit};
}

}  // namespace orvane
