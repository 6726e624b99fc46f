#pragma once

#include "core/calculator.h"
#include "core/calculator_host.h"
#include "window_common/layout.h"
#include "windows/dpi_scale.h"
#include "windows/mouse_down.h"
#include "windows/picture_box.h"
#include "windows/popup_menu.h"
#include "windows/window_class.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvane {

// The calculator's only window: the skin, the keys and the readout, and the
// owner of the one Calculator. A key press enters here, runs exactly one of
// the calculator's handlers, and the readout then shows the calculator's text.
// Destroying the window posts the end of the message loop.
class MainWindow final : private CalculatorHost {
 public:
  // Control identifiers of the keys: the table's row plus this. Esc reaches
  // Command1 as IDCANCEL, Enter the focused key as IDOK.
  static constexpr int kFirstKeyId = 100;

  explicit MainWindow(HINSTANCE instance);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // nullptr once the window has gone, or if Windows could not make it.
  [[nodiscard]] HWND Handle() const { return hwnd_; }
  // Shows the window, active, with the focus on the first key.
  void Show();

  // Start-up: the calculator's half, then the window's (shape, topmost, the
  // check mark of On Top). C runs it again.
  void Form_Load();
  // Only -1 makes the window topmost; any other value ends that.
  void ApplyOnTop(std::int16_t onTop);

  void Command1_Click();
  // X and Y are in twips, as the mouse-down events report them; only Button
  // is used.
  void Picture1_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void Form_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void mnuTop_Click();
  void mnuH_Click();
  void mnuX_Click();

  [[nodiscard]] bool IsOnTopChecked() const { return menu_.IsOnTopChecked(); }
  [[nodiscard]] HWND Readout() const { return picture_->Readout().Handle(); }
  [[nodiscard]] HWND Picture1() const { return picture_->Handle(); }
  // A key by the caption it shows; nullptr for another caption.
  [[nodiscard]] HWND Key(std::string_view caption) const;

 private:
  friend MainWindow* win::OwnerOfWindow<MainWindow>(HWND hwnd, UINT message, LPARAM lParam);
  void AttachHandle(HWND hwnd) { hwnd_ = hwnd; }

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // CalculatorHost
  [[nodiscard]] std::string DecimalSeparator() const override;
  void ShowWarning(std::string_view text, std::string_view title) override;
  void ApplyWindowSetup() override;

  // At the start position, in the size of the window's density.
  void MoveToStart();
  void BuildControls(HINSTANCE instance);
  // Every key at its place and in its font at the window's density.
  void PlaceKeys();
  // Everything laid out, lettered, drawn and cut anew at another density.
  void Rescale(UINT dpi, const RECT& suggested);
  void OnCommand(int id, int code, HWND control);
  void RunKey(const layout::Control& key);
  void ShowReadout();
  void SetOnTopChecked(bool checked);
  // Runs a modal box owned by this window, and takes the focus back after.
  void RunBox(UINT icon, std::string_view text, std::string_view title);
  // What both mouse-down handlers do.
  void WindowMouseDown(std::int16_t Button);

  HWND hiddenOwner_ = nullptr;
  HWND hwnd_ = nullptr;
  Calculator calculator_;
  win::PopupMenu menu_;
  std::unique_ptr<win::PictureBox> picture_;
  std::array<HWND, layout::kControls.size()> keys_{};
  HBRUSH backBrush_ = nullptr;
  // The density the window is laid out for, and the keys' font at it.
  UINT dpi_ = win::kDesignDpi;
  HFONT keyFont_ = nullptr;
};

}  // namespace orvane
