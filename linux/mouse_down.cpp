/*
 * Translates a Qt mouse event into the button code, modifier mask and twip position that
 * MainWindow::PressOn hands to its mouse-down handlers.
 */
#include "linux/mouse_down.h"

#include "window_common/mouse_down_args.h"

#include <QMouseEvent>

namespace orvane {
namespace {

std::int16_t ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return mouse::kLeftButton;
    case Qt::RightButton:
      return mouse::kRightButton;
    case Qt::MiddleButton:
      return mouse::kMiddleButton;
    // Extra buttons, such as back and forward, all come out as 0.
    default:
      return 0;
  }
}

// Modifiers add up, so Shift with Ctrl sets both masks; Meta and keypad are dropped.
std::int16_t ShiftOf(Qt::KeyboardModifiers modifiers) {
  std::int16_t shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= mouse::kShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= mouse::kCtrlMask;
  if (modifiers & Qt::AltModifier) shift |= mouse::kAltMask;
  return shift;
}

}  // namespace

MouseDown MouseDownOf(const QMouseEvent& event) {
  // The position counts from the corner of the widget that got the event, so a press on the
  // picture is not in window coordinates.
  return {ButtonOf(event.button()), ShiftOf(event.modifiers()),
          static_cast<float>(event.position().x()) * mouse::kTwipsPerPixel,
          static_cast<float>(event.position().y()) * mouse::kTwipsPerPixel};
}

}  // namespace orvane
