#pragma once

class QAction;
class QMenu;
class QWidget;

namespace orvane {

// The window's popup menu (menu::kItems), On Top with a check mark. The
// window connects the items to its handlers.
struct PopupMenu {
  QMenu* menu;
  QAction* onTop;
  QAction* info;
  QAction* exit;
};

// Owned by `owner`, as the widgets are.
[[nodiscard]] PopupMenu MakePopupMenu(QWidget& owner);

}  // namespace orvane
