/*
 * Makes the caption font by rescaling the stock one: a height of -11 at 96 dpi becomes -22 at 192.
 */
#include "windows/key_font.h"

#include "windows/dpi_scale.h"

namespace orvane::win {

HFONT CreateKeyFont(UINT dpi) {
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
  return CreateFontIndirectW(&font);
}

}  // namespace orvane::win
