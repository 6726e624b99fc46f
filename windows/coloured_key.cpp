/*
 * Paints an owner-drawn button in layers, each over the one before: the system's frame, the
 * coloured face, the caption and last the focus rectangle.
 */
#include "windows/coloured_key.h"

#include <array>

namespace orvane::win {

void DrawColouredKey(const DRAWITEMSTRUCT& item, COLORREF face) {
  HDC target = item.hDC;
  RECT area = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;

  DrawFrameControl(target, &area, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0U));
  RECT faceArea = area;
  // The frame call paints a grey face as well; filling 2 px further in covers that but leaves the
  // raised or sunken edge visible.
  InflateRect(&faceArea, -2, -2);
  HBRUSH brush = CreateSolidBrush(face);
  FillRect(target, &faceArea, brush);
  DeleteObject(brush);

  // Holds 15 characters and the terminating null; a longer caption is cut.
  std::array<wchar_t, 16> caption{};
  const int length = GetWindowTextW(item.hwndItem, caption.data(), static_cast<int>(caption.size()));
  RECT textArea = area;
  // A pressed key's caption moves with its face, as on the standard keys.
  if (pressed) OffsetRect(&textArea, 1, 1);
  // Without this the text would be drawn on a box of the background colour instead of the face.
  SetBkMode(target, TRANSPARENT);
  SetTextColor(target, GetSysColor(COLOR_BTNTEXT));
  DrawTextW(target, caption.data(), length, &textArea, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (focused && (item.itemState & ODS_NOFOCUSRECT) == 0) {
    RECT focusArea = area;
    InflateRect(&focusArea, -3, -3);
    DrawFocusRect(target, &focusArea);
  }
}

}  // namespace orvane::win
