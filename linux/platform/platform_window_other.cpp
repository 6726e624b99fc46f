#include "linux/platform/platform_window.h"

#include <QWindow>

// A Qt without X11 support: there is no portable way to keep a window off
// the taskbar or to shape it in device pixels, and nothing is done.
namespace orvane::platform {

void ChooseWindowSystem() {}

void PrepareForMap(QWindow& /*window*/) {}

void SetDeviceShape(QWindow& /*window*/, const std::vector<RowSpan>& /*rows*/) {}

bool StartSystemMove(QWindow& window, QPointF /*press*/) { return window.startSystemMove(); }

void EndSystemMove(QWindow& /*window*/) {}

void ResumeHeldFocus(QWindow& /*window*/) {}

std::jthread ReadFontConfigurationAhead() { return {}; }

}  // namespace orvane::platform
