/*
 * Shows what the score reader makes of one PDF page under the user's corrections: glyph boxes by
 * font, a row per font, and the gaps between staves. The corrections are first turned into the
 * reader's own types, picked out for the document by its score key. read_with installs them on the
 * open score before reading, and they stay installed, so the order of readings matters.
 * page_font_rows compares several such readings, whereas page_staff_gaps works on a finished
 * reading and opens nothing.
 */
#include "tolvarine/core/symbol_overrides/page_inspection.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <set>
#include <string>
#include <variant>

#include "tolvarine/score_reader/fonts/document_fonts.hpp"
#include "tolvarine/score_reader/pdf/font_overrides.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::core {
namespace {

namespace sr = score_reader;

constexpr char kTextDrawsMusic[] =
    " draws the music on this page. Marked Text, none of its notes are read or heard. Choose Auto to read them "
    "again.";

// Returns a copy, so the name stays valid after the glyph or box it came from is gone.
std::string stripped(std::string_view name) { return std::string(strip_font_subset_prefix(name)); }

// The page read with the given corrections installed; none for a page past
// the end or one that does not read.
std::optional<sr::PagePrimitives> read_with(sr::PdfScore& score, std::uint64_t page,
                                            std::vector<sr::GlyphOverride> glyphs,
                                            std::vector<sr::FontOverride> fonts) {
  // Replaces whatever was installed before, and happens even when the page number turns out to be
  // past the end.
  sr::set_page_reader_fonts(score, {std::move(glyphs), std::move(fonts), {}});
  if (page >= score.page_ids.size()) return std::nullopt;
  auto read = sr::read_pdf_page(score, page);
  if (!read) return std::nullopt;
  return std::move(*read);
}

// The fonts behind the page's glyphs, without their subset tags, so two subsets of one font count
// once. A page that was not read gives an empty set.
std::set<std::string> music_fonts_of(const std::optional<sr::PagePrimitives>& page) {
  std::set<std::string> out;
  if (page)
    for (const sr::TextGlyph& g : page->glyphs) out.insert(stripped(g.font));
  return out;
}

// A key whose signed order is the total order of floats.
std::int32_t total_order_key(float v) {
  const auto bits = std::bit_cast<std::int32_t>(v);
  // For a negative number the shift gives all ones, and the mask flips every bit but the sign, so
  // a larger magnitude sorts lower. -0.0 becomes -1 and sorts just before +0.0, which stays 0.
  // Positive values are unchanged.
  return bits ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 31) >> 1);
}

// The smaller (or larger) of two edges, a value that is not a number
// passed over for the other.
float edge(float a, float b, bool smaller) {
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return smaller ? std::min(a, b) : std::max(a, b);
}

}  // namespace

// Keeps the order of the corrections and carries each one's optional score along, so the choice by
// document can be made later.
std::vector<ScoreGlyphOverride> score_glyph_overrides(const SymbolOverrides& overrides) {
  std::vector<ScoreGlyphOverride> out;
  for (const GlyphRoleOverride& o : overrides.glyphs)
    out.push_back({{o.font, o.print, sr::parse_role_name(o.target)}, o.score});
  return out;
}

std::vector<sr::GlyphOverride> effective_glyph_overrides(const SymbolOverrides& overrides, std::string_view score_key) {
  return glyph_overrides_for_document(score_glyph_overrides(overrides), score_key);
}

std::vector<sr::FontOverride> effective_font_overrides(const SymbolOverrides& overrides) {
  sr::ReaderOverrides out;
  // Added one by one in stored order through set_override, with true meaning the font is to be
  // read as text.
  for (const FontRoleOverride& f : overrides.fonts) sr::set_override(out, f.font, f.kind == FontKind::Text);
  return std::move(out.fonts);
}

sr::ReaderOverrides reader_overrides_of(const SymbolOverrides& overrides, std::string_view score_key) {
  sr::ReaderOverrides out{effective_glyph_overrides(overrides, score_key), effective_font_overrides(overrides), {}};
  // The key must be the one score_key_of gives for this PDF; with another, only the system edits
  // stored under that key are found.
  const auto systems = overrides.systems.find(std::string(score_key));
  if (systems == overrides.systems.end()) return out;
  // Edits are passed on in stored order. A split carries the system and the staff position after
  // which it falls; a merge needs only the system, so its second number is 0.
  for (const SystemOverride& o : systems->second) {
    sr::SystemEdit edit;
    if (const auto* split = std::get_if<SystemSplit>(&o.edit))
      edit = {sr::SystemEdit::Kind::Split, static_cast<std::size_t>(split->system),
              static_cast<std::size_t>(split->after)};
    else edit = {sr::SystemEdit::Kind::Merge, static_cast<std::size_t>(std::get<SystemMerge>(o.edit).system), 0};
    out.systems.emplace_back(static_cast<std::size_t>(o.page), edit);
  }
  return out;
}

// Boxes are gathered from the text boxes of the corrected reading. An unreadable document or page
// gives an empty map.
std::map<std::string, std::vector<base::Rect>> page_glyph_boxes_by_font(std::span<const std::uint8_t> pdf,
                                                                        std::uint64_t page,
                                                                        const SymbolOverrides& overrides) {
  auto score = sr::open_pdf_document(pdf);
  if (!score) return {};
  const auto read = read_with(*score, page, effective_glyph_overrides(overrides, score_key_of(pdf)),
                              effective_font_overrides(overrides));
  std::map<std::string, std::vector<base::Rect>> out;
  if (!read) return out;
  for (const sr::TextBox& box : read->text_boxes) {
    std::string name = stripped(box.font);
    // Subsets of one font share an entry because the key has no tag. Boxes without a font name are
    // left out.
    if (!name.empty()) out[std::move(name)].push_back(box.box);
  }
  return out;
}

// Builds one row per font from up to three readings of the page. The first, with all corrections,
// tells which fonts draw music now. The second leaves out the Text marks and shows which would
// draw it without them. The third has no font corrections and gives the reader's own judgement.
std::vector<FontRow> page_font_rows(std::span<const std::uint8_t> pdf, std::uint64_t page,
                                    const SymbolOverrides& overrides) {
  auto score = sr::open_pdf_document(pdf);
  if (!score) return {};
  const std::vector<sr::GlyphOverride> glyphs = effective_glyph_overrides(overrides, score_key_of(pdf));
  const std::vector<sr::FontOverride> fonts = effective_font_overrides(overrides);
  const std::set<std::string> set_a = music_fonts_of(read_with(*score, page, glyphs, fonts));
  std::set<std::string> set_b;
  // The second reading is made only when some font is marked Text, as its result serves only the
  // note on such fonts.
  if (std::any_of(fonts.begin(), fonts.end(), [](const sr::FontOverride& f) { return f.is_text; })) {
    std::vector<sr::FontOverride> without_text;
    std::copy_if(fonts.begin(), fonts.end(), std::back_inserter(without_text),
                 [](const sr::FontOverride& f) { return !f.is_text; });
    set_b = music_fonts_of(read_with(*score, page, glyphs, std::move(without_text)));
  }
  // Glyph corrections stay in force here; only the font corrections are taken away.
  const std::optional<sr::PagePrimitives> plain = read_with(*score, page, glyphs, {});
  // The reader is left as the corrections have it.
  sr::set_page_reader_fonts(*score, {glyphs, fonts, {}});

  // Names come from the document, the corrected reading and the corrections, so a corrected font
  // gets a row even if this page does not use it. Sorting first lets unique remove all repeats.
  std::vector<std::string> names = sr::list_document_fonts(*score);
  names.insert(names.end(), set_a.begin(), set_a.end());
  for (const FontRoleOverride& f : overrides.fonts) names.push_back(f.font);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());

  std::vector<FontRow> rows;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    FontRow row;
    row.name = name;
    row.draws_music = set_a.contains(name);
    const std::string base = stripped(name);
    // Searched from the back, so the latest correction for a font decides.
    for (auto f = overrides.fonts.rbegin(); f != overrides.fonts.rend(); ++f)
      if (f->font == base) {
        row.override_kind = f->kind == FontKind::Text ? FontChoice::Text : FontChoice::Music;
        break;
      }
    if (plain) {
      auto same = [&base](const std::string& font) { return stripped(font) == base; };
      // Music is tested first: a font with both glyphs and text boxes on the page counts as music.
      // One with neither keeps the row's default kind.
      if (std::any_of(plain->glyphs.begin(), plain->glyphs.end(), [&](const sr::TextGlyph& g) { return same(g.font); }))
        row.reader_kind = ReaderFontKind::Music;
      else if (std::any_of(plain->text_boxes.begin(), plain->text_boxes.end(),
                           [&](const sr::TextBox& b) { return same(b.font); }))
        row.reader_kind = ReaderFontKind::Text;
    }
    // The note warns only where the Text mark is what silences the font, that is, where it draws
    // music once the marks are lifted.
    if (row.override_kind == FontChoice::Text && set_b.contains(name)) row.note = name + kTextDrawsMusic;
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const FontRow& a, const FontRow& b) {
    if (a.draws_music != b.draws_music) return a.draws_music;
    return a.name < b.name;
  });
  return rows;
}

// Lists the gaps between vertically neighbouring staves, one fewer than there are staves. A page
// past the end or with fewer than two staves has none.
std::vector<StaffGap> page_staff_gaps(const sr::Carried& reading, std::uint64_t page) {
  if (page >= reading.pages.size()) return {};
  const std::vector<sr::Staff>& staves = reading.pages[page].staves;
  if (staves.size() < 2) return {};
  std::vector<std::size_t> order(staves.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&staves](std::size_t a, std::size_t b) {
    // Comparing with < on raw floats would break the sort if a top were NaN; the integer keys give
    // every value a fixed place.
    return total_order_key(staves[a].top) < total_order_key(staves[b].top);
  });
  std::vector<StaffGap> gaps;
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    const sr::Staff& upper = staves[order[i]];
    const sr::Staff& lower = staves[order[i + 1]];
    StaffGap gap;
    gap.between_systems = upper.system != lower.system;
    gap.system = upper.system;
    // Halfway between the staves: a bottom at 100 and the next top at 140 give 120.
    gap.y = (upper.bottom + lower.top) / 2;
    gap.x0 = edge(upper.x0, lower.x0, true);
    gap.x1 = edge(upper.x1, lower.x1, false);
    if (!gap.between_systems)
      gap.after = static_cast<std::uint64_t>(
          std::count_if(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(i),
                        [&](std::size_t k) { return staves[k].system == upper.system; }));
    gaps.push_back(gap);
  }
  return gaps;
}

}  // namespace tolvarine::core
