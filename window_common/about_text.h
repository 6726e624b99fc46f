#pragma once

#include <string>
#include <string_view>

namespace orvane::about {

inline constexpr std::string_view kTitle = "Orvane Calculator";
inline constexpr std::string_view kContactEmail = "orvane-calculator@example.com";
inline constexpr std::string_view kPlayerName = "Orvane Media Player";
inline constexpr std::string_view kPlayerUrl = "https://orvane.example.com/media-player/";
// The theme of the skin's picture, as assets/make_assets.py draws it.
inline constexpr std::string_view kSkinTheme = "Nightfall Harbour";

// Five sentences in one paragraph, one space apart. The fourth is empty, so
// two spaces stand before the last, which ends without a full stop.
inline std::string InfoText() {
  std::string text = "Thanks for downloading the ''Orvane'' calculator v1.0.";
  text += " If you have any questions or comments please E-mail me at ";
  text += kContactEmail;
  text += ".";
  text += " Please check out my ";
  text += kPlayerName;
  text += " at ";
  text += kPlayerUrl;
  text += ".";
  text += " ";
  text += " I'm in no way associated with anyone who owns the rights to ";
  text += kSkinTheme;
  return text;
}

}  // namespace orvane::about
