#pragma once

// The window classes of the calculator's windows. A program outside the
// calculator (the end-to-end test's reader) finds the windows by them.
namespace orvane::win {

inline constexpr wchar_t kMainWindowClass[] = L"OrvaneCalculator";
inline constexpr wchar_t kPictureClass[] = L"OrvanePicture";
inline constexpr wchar_t kReadoutClass[] = L"OrvaneReadout";

}  // namespace orvane::win
