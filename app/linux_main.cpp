#include "linux/main_window.h"
#include "linux/platform/platform_window.h"
#include "window_common/about_text.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
  orvane::platform::ChooseWindowSystem();
  std::jthread fontConfiguration = orvane::platform::ReadFontConfigurationAhead();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(orvane::about::kTitle));
  QGuiApplication::setDesktopFileName(ORVANE_DESKTOP_ID);
  QApplication::setWindowIcon(QIcon(":/orvane/icon.png"));

  orvane::MainWindow window;
  window.show();
  // The window manager takes some milliseconds to map the window; the first
  // frame's fonts load in that time instead of after it.
  if (fontConfiguration.joinable()) fontConfiguration.join();
  window.LoadFirstFrameFonts();
  return QApplication::exec();
}
