/*
 * Starts Qt, names the application, then shows the calculator window and runs the event loop,
 * whose exit status the process returns.
 */
#include "about_text.h"
#include "main_window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
  // Every widget needs a living QApplication, so it precedes the window.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(orvane::about::kTitle.data(),
                                                     static_cast<qsizetype>(orvane::about::kTitle.size())));
  QGuiApplication::setDesktopFileName("orvane-calculator");
  QApplication::setWindowIcon(QIcon(":/orvane/icon.png"));

  orvane::MainWindow window;
  window.show();
  return QApplication::exec();
}
