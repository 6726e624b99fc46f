#include "linux/platform/platform_window.h"

#include <QGuiApplication>

namespace orvane::platform {

bool CutsWindowsToShape() {
  // Every Wayland plug-in of Qt ("wayland", "wayland-egl", ...) starts so.
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace orvane::platform
