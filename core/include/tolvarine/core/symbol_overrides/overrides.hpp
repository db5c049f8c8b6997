#pragma once
// The user's corrections of how the score reader treats engraved scores: a
// glyph of a font read as a symbol role (in every score or in one), a font
// declared music or text, and systems split or joined on a page of a score.
// One set per account travels as compact JSON text with "glyphs", "fonts"
// and "systems"; the reader never fails (what does not read is dropped) and
// the writer gives the text back in its fixed form.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/score_map/system_overrides.hpp"

namespace tolvarine::core {

struct GlyphRoleOverride {
  std::string font;                  // the base font name, without a subset tag
  std::uint64_t print = 0;           // the glyph outline's print
  std::string target;                // the role's name ("head-black", ...)
  std::optional<std::string> score;  // the one score it is limited to
  friend bool operator==(const GlyphRoleOverride&, const GlyphRoleOverride&) = default;
};

enum class FontKind : std::uint8_t { Music = 0, Text = 1 };
struct FontRoleOverride {
  std::string font;
  FontKind kind = FontKind::Music;
  friend bool operator==(const FontRoleOverride&, const FontRoleOverride&) = default;
};

struct SymbolOverrides {
  std::vector<GlyphRoleOverride> glyphs;
  std::vector<FontRoleOverride> fonts;
  std::map<std::string, std::vector<SystemOverride>> systems;  // by score key
  bool empty() const { return glyphs.empty() && fonts.empty() && systems.empty(); }
  friend bool operator==(const SymbolOverrides&, const SymbolOverrides&) = default;
};

// The set a text holds: the empty set for a text that is not a JSON object;
// entries that do not read are dropped.
SymbolOverrides parse_symbol_overrides(std::string_view text);
// {"glyphs":[...],"fonts":[...]} with "systems" only when it has a score.
std::string write_symbol_overrides(const SymbolOverrides& overrides);

// "ABCDEF+Maestro" gives "Maestro"; any other name is kept whole.
std::string_view strip_font_subset_prefix(std::string_view name);

// Removes the score's last system edit of the page (and the score's key
// when none is left); whether one was removed.
bool remove_last_system_override(SymbolOverrides& overrides, const std::string& score_key, std::uint64_t page);

// What a score is known by in the set: the SHA-256 of its PDF in lower-case
// hexadecimal.
std::string score_key_of(std::span<const std::uint8_t> pdf);

}  // namespace tolvarine::core
