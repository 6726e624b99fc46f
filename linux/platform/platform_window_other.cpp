#include "platform_window.h"

// Qt::Tool keeps the window off the taskbar on Windows; elsewhere there is no
// portable way and nothing is done.
namespace orvane::platform {

void ChooseWindowSystem() {}

void PrepareForMap(QWindow& /*window*/) {}

void SetDeviceShape(QWindow& /*window*/, const std::vector<RowSpan>& /*rows*/) {}

void EndSystemMove(QWindow& /*window*/) {}

std::jthread ReadFontConfigurationAhead() { return {}; }

}  // namespace orvane::platform
