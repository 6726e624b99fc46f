#include "windows/main_window.h"

#include "window_common/about_text.h"
#include "window_common/key_press.h"
#include "window_common/mouse_down_args.h"
#include "windows/class_names.h"
#include "windows/coloured_key.h"
#include "windows/default_key_look.h"
#include "windows/dpi_scale.h"
#include "windows/key_font.h"
#include "windows/message_box.h"
#include "windows/monitor_start_position.h"
#include "windows/resource_ids.h"
#include "windows/scaled_layout.h"
#include "windows/skin_colour.h"
#include "windows/user_decimal_separator.h"
#include "windows/wide_text.h"
#include "windows/window_region.h"

#include <vector>

namespace orvane {
namespace {

HICON ProgramIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(ORVANE_ICON), IMAGE_ICON,
                                       GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), LR_SHARED));
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance) : calculator_(*this), backBrush_(CreateSolidBrush(win::ColourOf(skin::kBackColour))) {
  // A dialog box's class, whose messages fall through to the dialog manager:
  // it moves the focus for Tab and the arrows and keeps the focused key while
  // another window is active.
  win::RegisterWindowClass(instance, win::kMainWindowClass, &MainWindow::WindowProc, CS_DBLCLKS,
                           ProgramIcon(instance, SM_CXICON, SM_CYICON), ProgramIcon(instance, SM_CXSMICON, SM_CYSMICON),
                           DLGWINDOWEXTRA);
  const std::wstring title = win::Widen(about::kTitle);
  // Owned by a window never shown, as a tool window is owned by the program
  // it serves. Windows keeps an owned window out of the taskbar anyway; under
  // Wine it also makes the window a dialog for the X window manager, and
  // openbox gives the keyboard at start only to a dialog among the windows
  // without a taskbar entry (Wine sets no X focus on a managed window itself).
  hiddenOwner_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  // Wine keeps an owned window above its owner by putting it right above
  // that: were the owner the first window below the topmost ones, the window
  // could never stop being topmost.
  SetWindowPos(hiddenOwner_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Made at the design position first: the monitor there gives the window
  // its density, and the layout follows from that.
  CreateWindowExW(WS_EX_TOOLWINDOW, win::kMainWindowClass, title.c_str(), WS_POPUP | WS_CLIPCHILDREN, layout::kFirstX,
                  layout::kFirstY, layout::kClientWidth, layout::kClientHeight, hiddenOwner_, nullptr, instance, this);
  if (hwnd_ == nullptr) return;
  dpi_ = win::WindowDpi(hwnd_);
  MoveToStart();
  BuildControls(instance);
  Form_Load();
}

MainWindow::~MainWindow() {
  picture_.reset();  // its windows go before the window that holds them
  if (hwnd_ != nullptr && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  if (hiddenOwner_ != nullptr && IsWindow(hiddenOwner_)) DestroyWindow(hiddenOwner_);
  DeleteObject(backBrush_);
  if (keyFont_ != nullptr) DeleteObject(keyFont_);
}

void MainWindow::MoveToStart() {
  // The outline is what must be seen; the client area beyond it is not drawn.
  const RECT outline = win::scaled::Outline(dpi_);
  const POINT start = win::VisibleStartPosition({outline.left, outline.top},
                                                {outline.right - outline.left, outline.bottom - outline.top});
  // A borderless popup's window is its client area.
  const SIZE size = win::scaled::Client(dpi_);
  SetWindowPos(hwnd_, nullptr, start.x, start.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::BuildControls(HINSTANCE instance) {
  const std::vector<std::size_t> tabOrder = TabOrder();
  for (std::size_t row = 0; row < layout::kControls.size(); ++row) {
    const layout::Control& control = layout::kControls[row];
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    style |= control.handler == layout::Handler::CancelEntry_Click ? BS_OWNERDRAW : BS_PUSHBUTTON;
    if (TakesFocus(control)) style |= WS_TABSTOP;
    // The dialog manager's arrows step through every visible window of a
    // group, tab stop or not: the keys are one group, opened by the first in
    // Tab's order and closed by Command1, which lies right after the last key
    // (and the picture after it), so the arrows never reach either.
    if ((!tabOrder.empty() && row == tabOrder.front()) || !TakesFocus(control)) style |= WS_GROUP;
    const int id = control.handler == layout::Handler::Command1_Click ? IDCANCEL : kFirstKeyId + static_cast<int>(row);
    const std::wstring caption = win::Widen(control.caption);
    keys_[row] = CreateWindowExW(0, L"BUTTON", caption.c_str(), style, 0, 0, 0, 0, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (TakesFocus(control)) win::FollowFocusWithDefaultLook(keys_[row]);
  }
  PlaceKeys();
  // Tab follows the order of the windows: each key goes right after the one
  // before it in the table's tab order.
  HWND previous = HWND_TOP;
  for (std::size_t row : tabOrder) {
    SetWindowPos(keys_[row], previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = keys_[row];
  }

  picture_ = std::make_unique<win::PictureBox>(
      hwnd_, win::scaled::Picture(dpi_), win::scaled::Readout(dpi_), dpi_,
      [this](const win::MouseDown& press) { Picture1_MouseDown(press.button, press.shift, press.x, press.y); });
  // The keys lie above the picture.
  SetWindowPos(picture_->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MainWindow::PlaceKeys() {
  HFONT previousFont = keyFont_;
  keyFont_ = win::CreateKeyFont(dpi_);
  for (std::size_t row = 0; row < layout::kControls.size(); ++row) {
    const RECT place = win::scaled::Key(layout::kControls[row], dpi_);
    SetWindowPos(keys_[row], nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(keys_[row], WM_SETFONT, reinterpret_cast<WPARAM>(keyFont_), FALSE);
  }
  if (previousFont != nullptr) DeleteObject(previousFont);
}

void MainWindow::Rescale(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  // Before the controls are made (the start position lay on a monitor of
  // another density) only the window's size has to follow.
  if (picture_ != nullptr) {
    PlaceKeys();
    picture_->Rescale(win::scaled::Picture(dpi_), win::scaled::Readout(dpi_), dpi_);
    SetWindowRgn(hwnd_, win::BuildWindowRegion(dpi_), FALSE);
  }
  // At the place the system suggests, in the layout's own size: the system
  // scales the old size by the ratio of the densities, which can round to a
  // pixel off the scaled layout.
  const SIZE size = win::scaled::Client(dpi_);
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

HWND MainWindow::Key(std::string_view caption) const {
  for (std::size_t row = 0; row < layout::kControls.size(); ++row) {
    if (layout::kControls[row].caption == caption) return keys_[row];
  }
  return nullptr;
}

void MainWindow::Show() {
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  // The dialog passes the focus on to the first key in Tab's order.
  SetFocus(hwnd_);
  UpdateWindow(hwnd_);
}

void MainWindow::Form_Load() {
  calculator_.ResetCalculator();
  ShowReadout();
  ApplyWindowSetup();
}

void MainWindow::ApplyWindowSetup() {
  SetWindowRgn(hwnd_, win::BuildWindowRegion(dpi_), -1);
  ApplyOnTop(kTrue);
  SetOnTopChecked(true);
}

void MainWindow::ApplyOnTop(std::int16_t onTop) {
  SetWindowPos(hwnd_, onTop == kTrue ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void MainWindow::SetOnTopChecked(bool checked) { menu_.SetOnTopChecked(checked); }

void MainWindow::ShowReadout() { picture_->Readout().SetText(calculator_.Readout()); }

std::string MainWindow::DecimalSeparator() const { return win::UserDecimalSeparator(); }

void MainWindow::ShowWarning(std::string_view text, std::string_view title) {
  RunBox(MB_ICONWARNING, text, title);
}

void MainWindow::RunBox(UINT icon, std::string_view text, std::string_view title) {
  win::RunMessageBox(hwnd_, icon, text, title);
  // A window manager need not hand the focus back to a window without a
  // taskbar entry once the box is gone; the window asks for it.
  SetForegroundWindow(hwnd_);
}

void MainWindow::RunKey(const layout::Control& key) {
  if (key.handler == layout::Handler::Command1_Click) {
    Command1_Click();
    return;
  }
  RunCalculatorHandler(calculator_, key);
  ShowReadout();
}

void MainWindow::OnCommand(int id, int code, HWND control) {
  if (id == IDCANCEL) {
    Command1_Click();
    return;
  }
  if (id == IDOK && control == nullptr) {
    // Enter, from the dialog manager: it presses the focused key.
    HWND focus = GetFocus();
    for (std::size_t row = 0; row < keys_.size(); ++row) {
      if (keys_[row] == focus && TakesFocus(layout::kControls[row])) RunKey(layout::kControls[row]);
    }
    return;
  }
  if (code != BN_CLICKED || id < kFirstKeyId) return;
  const auto row = static_cast<std::size_t>(id - kFirstKeyId);
  if (row < layout::kControls.size()) RunKey(layout::kControls[row]);
}

void MainWindow::Command1_Click() { DestroyWindow(hwnd_); }

void MainWindow::Picture1_MouseDown(std::int16_t Button, std::int16_t /*Shift*/, float /*X*/, float /*Y*/) {
  WindowMouseDown(Button);
}

void MainWindow::Form_MouseDown(std::int16_t Button, std::int16_t /*Shift*/, float /*X*/, float /*Y*/) {
  WindowMouseDown(Button);
}

void MainWindow::WindowMouseDown(std::int16_t Button) {
  if (Button == mouse::kLeftButton) {
    // The system moves the window as it would by a title bar, for as long
    // as the button stays down. A press already let go (a tap on a touchpad)
    // has nothing to move: under Wine the window manager would take the
    // request as a move waiting for the button and keep the window on the
    // pointer until the next click.
    if (!win::IsLeftButtonStillDown()) return;
    LONG none = 0;
    ReleaseCapture();
    SendMessageA(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, reinterpret_cast<LPARAM>(&none));
  } else if (Button == mouse::kRightButton) {
    switch (menu_.Track(hwnd_)) {
      case win::PopupMenu::kOnTop:
        mnuTop_Click();
        break;
      case win::PopupMenu::kInfo:
        mnuH_Click();
        break;
      case win::PopupMenu::kExit:
        mnuX_Click();
        break;
      case win::PopupMenu::kNone:
        break;
    }
  }
}

void MainWindow::mnuTop_Click() {
  if (IsOnTopChecked()) {
    SetOnTopChecked(false);
    ApplyOnTop(kFalse);
  } else {
    SetOnTopChecked(true);
    ApplyOnTop(kTrue);
  }
}

void MainWindow::mnuH_Click() { RunBox(MB_ICONINFORMATION, about::InfoText(), about::kTitle); }

void MainWindow::mnuX_Click() { DestroyWindow(hwnd_); }

LRESULT CALLBACK MainWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* window = win::OwnerOfWindow<MainWindow>(hwnd, message, lParam);
  if (window == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return window->OnMessage(message, wParam, lParam);
}

LRESULT MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      win::DrawColouredKey(item, win::ColourOf(skin::kCancelEntryFace));
      return TRUE;
    }
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(hwnd_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, backBrush_);
      return 1;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
      const win::MouseDown press = win::MouseDownOf(message, wParam, lParam);
      Form_MouseDown(press.button, press.shift, press.x, press.y);
      return 0;
    }
    case WM_DPICHANGED:
      // The window went to a monitor of another density, or the user changed
      // the scale.
      Rescale(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      HWND gone = hwnd_;
      SetWindowLongPtrW(gone, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      return DefDlgProcW(gone, message, wParam, lParam);
    }
    default:
      break;
  }
  return DefDlgProcW(hwnd_, message, wParam, lParam);
}

}  // namespace orvane
