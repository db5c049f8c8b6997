#pragma once
// What the reading corrections show of one page: the boxes of its text
// glyphs by font, its fonts with how they are read and how the user set
// them, and the handles between neighbouring staves that join two systems or
// split one. Also the corrections as the page reader takes them.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/markup/glyph_overlay.hpp"
#include "tolvarine/core/symbol_overrides/overrides.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::core {

// The glyph corrections as the page overlays take them.
std::vector<ScoreGlyphOverride> score_glyph_overrides(const SymbolOverrides& overrides);
// The glyph corrections of the score with `score_key` in the order the page
// reader wants them (every general one, then the score's own: the reader
// looks them up from the end) and every font correction.
std::vector<score_reader::GlyphOverride> effective_glyph_overrides(const SymbolOverrides& overrides,
                                                                   std::string_view score_key);
std::vector<score_reader::FontOverride> effective_font_overrides(const SymbolOverrides& overrides);
score_reader::ReaderOverrides reader_overrides_of(const SymbolOverrides& overrides, std::string_view score_key);

// Base font name (subset tag stripped) to the boxes of its visible text on
// the page, in the reader's order; empty for a PDF that does not open or a
// page past the end.
std::map<std::string, std::vector<base::Rect>> page_glyph_boxes_by_font(std::span<const std::uint8_t> pdf,
                                                                        std::uint64_t page,
                                                                        const SymbolOverrides& overrides);

enum class FontChoice : std::uint8_t { Music = 0, Text = 1, Auto = 2 };
enum class ReaderFontKind : std::uint8_t { Music = 0, Text = 1, None = 2 };

struct FontRow {
  std::string name;
  std::optional<std::string> note;
  bool draws_music = false;  // read with the corrections, its glyphs are music here
  FontChoice override_kind = FontChoice::Auto;
  ReaderFontKind reader_kind = ReaderFontKind::None;  // read without any font correction
  friend bool operator==(const FontRow&, const FontRow&) = default;
};

// The document's fonts, the page's music fonts and every corrected font,
// the page's music fonts first and then by name; empty for a PDF that does
// not open.
std::vector<FontRow> page_font_rows(std::span<const std::uint8_t> pdf, std::uint64_t page,
                                    const SymbolOverrides& overrides);

// A handle between two staves that follow each other down the page.
struct StaffGap {
  bool between_systems = false;  // a join handle; else a split handle
  std::uint64_t system = 0;      // of the upper staff
  std::uint64_t after = 0;       // a split's: the upper staff's place in its system
  float y = 0;
  float x0 = 0, x1 = 0;
  friend bool operator==(const StaffGap&, const StaffGap&) = default;
};

// Top to bottom; empty for a page past the end or with fewer than two staves.
std::vector<StaffGap> page_staff_gaps(const score_reader::Carried& reading, std::uint64_t page);

}  // namespace tolvarine::core
