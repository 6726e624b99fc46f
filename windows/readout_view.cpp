#include "windows/readout_view.h"

#include "window_common/readout_fit.h"
#include "windows/class_names.h"
#include "windows/dpi_scale.h"
#include "windows/readout_accessible.h"
#include "windows/skin_colour.h"
#include "windows/skin_picture.h"
#include "windows/wide_text.h"

namespace orvane::win {
namespace {

// GDI draws a right-aligned text's last glyph up to the end of its advance,
// flush against the border: the text keeps this clear of the border on
// either side, in pixels at 96 dpi and scaled at any other density, so that
// the finer font sizes of a dense screen never fill the readout from border
// to border.
constexpr int kTextMargin = 1;

}  // namespace

ReadoutView::ReadoutView(HWND parent, const RECT& placement, const SkinPicture& picture, UINT dpi)
    : picture_(picture), fonts_(dpi), margin_(Scaled(kTextMargin, dpi)) {
  auto* instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  RegisterWindowClass(instance, kReadoutClass, &ReadoutView::WindowProc);
  hwnd_ = CreateWindowExW(0, kReadoutClass, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, placement.left, placement.top,
                          placement.right - placement.left, placement.bottom - placement.top, parent, nullptr,
                          instance, this);
}

ReadoutView::~ReadoutView() {
  // The window may already be gone, destroyed along with its parent.
  if (hwnd_ != nullptr && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void ReadoutView::SetText(std::string_view text) {
  // Compared before text_ is overwritten. Setting "5" twice repaints twice but announces one
  // change at most.
  const bool changed = text != text_;
  text_ = std::string(text);
  SetWindowTextW(hwnd_, Widen(text_).c_str());
  InvalidateRect(hwnd_, nullptr, FALSE);
  // Comes after SetWindowTextW, so a screen reader that asks at once gets the new number.
  if (changed) AnnounceNameChange(hwnd_);
}

void ReadoutView::Rescale(const RECT& placement, UINT dpi) {
  fonts_.SetDpi(dpi);
  margin_ = Scaled(kTextMargin, dpi);
  MoveWindow(hwnd_, placement.left, placement.top, placement.right - placement.left, placement.bottom - placement.top,
             TRUE);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT CALLBACK ReadoutView::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* view = OwnerOfWindow<ReadoutView>(hwnd, message, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_GETOBJECT:
      if (const LRESULT answer = AnswerGetObject(hwnd, wParam, lParam); answer != 0) return answer;
      break;
    case WM_PAINT:
      // Without a view the message goes on to DefWindowProcW, which validates the window; left
      // unvalidated, it would be sent WM_PAINT again and again.
      if (view != nullptr) {
        view->Paint();
        return 0;
      }
      break;
    case WM_GETFONT:
      if (view != nullptr) return reinterpret_cast<LRESULT>(view->fonts_.AtPixelSize(view->fonts_.Sizes().normal));
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void ReadoutView::Paint() {
  PAINTSTRUCT paint{};
  HDC target = BeginPaint(hwnd_, &paint);
  RECT client{};
  GetClientRect(hwnd_, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;

  // Drawn off screen first, so that a new number never flickers over the old.
  HDC canvas = CreateCompatibleDC(target);
  HBITMAP surface = CreateCompatibleBitmap(target, width, height);
  HGDIOBJ previousSurface = SelectObject(canvas, surface);

  POINT origin{0, 0};
  MapWindowPoints(hwnd_, GetParent(hwnd_), &origin, 1);
  picture_.Draw(canvas, client, origin.x, origin.y);

  RECT textArea = client;
  InflateRect(&textArea, -margin_, 0);
  const readout::Fit fit = readout::FitReadout(
      text_, textArea.right - textArea.left,
      [this](std::string_view text, int pixelSize) { return fonts_.Measure(text, pixelSize); }, fonts_.Sizes());
  const std::wstring shown = Widen(fit.text);
  HGDIOBJ previousFont = SelectObject(canvas, fonts_.AtPixelSize(fit.pixelSize));
  SetBkMode(canvas, TRANSPARENT);
  SetTextColor(canvas, ColourOf(skin::kReadoutText));
  DrawTextW(canvas, shown.c_str(), static_cast<int>(shown.size()), &textArea,
            DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(canvas, previousFont);

  BitBlt(target, 0, 0, width, height, canvas, 0, 0, SRCCOPY);
  SelectObject(canvas, previousSurface);
  DeleteObject(surface);
  DeleteDC(canvas);
  EndPaint(hwnd_, &paint);
}

}  // namespace orvane::win
