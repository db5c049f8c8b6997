#pragma once
// The five themes' colours and texts: the constant palette every themed
// painter indexes by row and theme, and each theme's name and tagline as the
// theme pickers list them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tolvarine/client/toolkit/shapes.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::ui {

inline constexpr std::size_t kThemeCount = 5;

// Palette rows, in table order.
enum class PaletteRow : std::uint8_t {
  Window,
  CardSurface,
  Panel,
  DeepPanel,
  Accent,
  AccentHover,
  AccentTint,
  OnAccentText,
  StrongText,
  BodyText,
  MutedText,
  FaintText,
  Border,
  StrongBorder,
  Green,
  Red,
  Field,
};
inline constexpr std::size_t kPaletteRows = 17;

namespace detail {
// #RRGGBB as stored (opaque) and #RRGGBBAA as stored (alpha already applied).
constexpr toolkit::Color opaque(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), 255};
}
constexpr toolkit::Color stored(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v)};
}
using Row = std::array<toolkit::Color, kThemeCount>;
constexpr Row row(std::uint32_t dark, std::uint32_t ivory, std::uint32_t gold, std::uint32_t nocturn) {
  // Sonata Gold and Spruce share every colour.
  return {opaque(dark), opaque(ivory), opaque(gold), opaque(gold), opaque(nocturn)};
}
}  // namespace detail

// Rows by themes: ThemePalette[row][theme].
inline constexpr std::array<detail::Row, kPaletteRows> ThemePalette = {{
    detail::row(0x120F0C, 0xF2F2F4, 0xF4EEE4, 0xF0F5FA),  // window
    detail::row(0x1A1613, 0xFFFFFF, 0xFAF5ED, 0xF8FBFF),  // card surface
    detail::row(0x201B17, 0xEAEAED, 0xEFE6D8, 0xE8F0F8),  // panel
    detail::row(0x141110, 0xE2E2E6, 0xE5DAC8, 0xDEE8F2),  // deep panel
    detail::row(0xD2A05C, 0x56565A, 0x945517, 0x1C69C4),  // accent
    detail::row(0xE8B665, 0x76767C, 0xBA7728, 0x2D82E6),  // accent hover
    {detail::stored(0x56461124), detail::stored(0x1E1E2024), detail::stored(0x3A1E0424), detail::stored(0x3A1E0424),
     detail::stored(0x05274F24)},                         // accent tint, the one translucent row
    detail::row(0x261A0E, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF),  // on-accent text
    detail::row(0xF2DDB8, 0x121214, 0x1C150D, 0x0E1A2A),  // strong text
    detail::row(0xEDE4D6, 0x1C1C1F, 0x271F17, 0x142234),  // body text
    detail::row(0x968E84, 0x58585D, 0x635546, 0x4A5E76),  // muted text
    detail::row(0x736B62, 0x74747A, 0x7D6D5C, 0x6E829C),  // faint text
    detail::row(0x5A4A38, 0xD2D2D7, 0xD8C8B0, 0xCCDAEA),  // border
    detail::row(0x2E2721, 0xDEDEE3, 0xC8B69A, 0xBCCEE2),  // strong border
    detail::row(0xA7C878, 0x3D7828, 0x387522, 0x20844C),  // green
    detail::row(0xD66A54, 0xC03222, 0xB82E1E, 0xCC3434),  // red
    detail::row(0x141210, 0xE4E4E8, 0xE8DFD0, 0xE2ECF6),  // field
}};

// The theme's value as a table index; a value outside the enumeration reads
// as Sonata Gold.
constexpr std::size_t theme_index(core::AppTheme theme) {
  const auto i = static_cast<std::size_t>(theme);
  return i < kThemeCount ? i : static_cast<std::size_t>(core::AppTheme::SonataGold);
}

constexpr toolkit::Color palette(PaletteRow row, core::AppTheme theme) {
  return ThemePalette[static_cast<std::size_t>(row)][theme_index(theme)];
}

// Only Dark Rosewood is dark.
constexpr bool is_dark(core::AppTheme theme) { return theme == core::AppTheme::DarkRosewood; }

struct ThemeTexts {
  std::string_view name;
  std::string_view tagline;
};
// In the order the themes are listed.
inline constexpr std::array<ThemeTexts, kThemeCount> kThemeTexts = {{
    {"Dark Rosewood", "Luthier wood & warm brass"},
    {"Ivory White", "Piano keys & ebony ink"},
    {"Sonata Gold", "Smooth soundboard & walnut"},
    {"Spruce", "Quartersawn timber & amber"},
    {"Nocturn", "Pale azure paper & sapphire"},
}};
constexpr const ThemeTexts& theme_texts(core::AppTheme theme) { return kThemeTexts[theme_index(theme)]; }

}  // namespace tolvarine::client::ui
