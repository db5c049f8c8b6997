/*
 * Holds the palette's sections of notation symbols and lays them out as a panel beside an anchor
 * point on the board. The layout first picks a column count from the board's width, then flows
 * headers and cells downwards section by section, and finally sizes and places the panel from the
 * resulting height. Headers, cells and boxes are measured from the grid's own top left corner,
 * while the panel and content rectangles are in board coordinates.
 */
#include "tolvarine/core/markup/notation_palette.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tolvarine/core/markup/notation_symbols.hpp"
#include "tolvarine/core/markup/placement.hpp"

namespace tolvarine::core {

namespace {

using S = NotationSymbol;

constexpr S kAccidentals[] = {S::Sharp, S::Flat, S::Natural, S::DoubleSharp, S::DoubleFlat};
constexpr S kNotesUp[] = {S::WholeNote,       S::HalfNoteUp,         S::QuarterNoteUp,    S::EighthNoteUp,
                          S::SixteenthNoteUp, S::ThirtySecondNoteUp, S::SixtyFourthNoteUp};
constexpr S kNotesDown[] = {S::HalfNoteDown,      S::QuarterNoteDown,      S::EighthNoteDown,
                            S::SixteenthNoteDown, S::ThirtySecondNoteDown, S::SixtyFourthNoteDown};
constexpr S kDotted[] = {S::DottedWholeNote,      S::DottedHalfNoteUp,      S::DottedHalfNoteDown,
                         S::DottedQuarterNoteUp,  S::DottedQuarterNoteDown, S::DottedEighthNoteUp,
                         S::DottedEighthNoteDown, S::DottedSixteenthNoteUp, S::DottedSixteenthNoteDown,
                         S::DottedHalfRest,       S::DottedQuarterRest,     S::DottedEighthRest};
constexpr S kRests[] = {S::WholeRest,     S::HalfRest,         S::QuarterRest,    S::EighthRest,
                        S::SixteenthRest, S::ThirtySecondRest, S::SixtyFourthRest};
constexpr S kDynamics[] = {S::DynamicPPP, S::DynamicPP,   S::DynamicP,  S::DynamicMP, S::DynamicMF,  S::DynamicF,
                           S::DynamicFF,  S::DynamicFFF,  S::DynamicFP, S::DynamicSF, S::DynamicSFZ, S::DynamicRFZ,
                           S::Crescendo,  S::Decrescendo, S::CrescText, S::DimText};
constexpr S kTempo[] = {S::Ritardando, S::Rallentando, S::Accelerando, S::ATempo, S::Rubato,    S::PocoAPoco,
                        S::Molto,      S::Dolce,       S::Espressivo,  S::Legato, S::Cantabile, S::Simile};
constexpr S kArticulations[] = {S::Accent,        S::Marcato, S::Tenuto,  S::Staccato,
                                S::Staccatissimo, S::Fermata, S::Harmonic};
constexpr S kOrnaments[] = {S::Trill, S::Mordent, S::LowerMordent, S::Turn, S::Arpeggio};
constexpr S kBreaths[] = {S::Caesura, S::BreathMark};
constexpr S kRepeats[] = {S::RepeatStart, S::RepeatEnd,    S::Segno,          S::Coda, S::DaCapo,
                          S::DalSegno,    S::DaCapoAlFine, S::DalSegnoAlCoda, S::Fine, S::ToCoda};
constexpr S kClefs[] = {S::TrebleClef, S::BassClef, S::AltoClef, S::CommonTime, S::CutTime};
constexpr S kOctave[] = {S::OttavaAlta, S::OttavaBassa, S::QuindicesimaAlta, S::QuindicesimaBassa, S::Loco};

// The position here is the section id, and it matches the group number in the symbol table and the
// order of the group names. Moving a section means changing all three.
constexpr std::array<std::span<const S>, kNotationSectionCount> kSections{
    kAccidentals,   kNotesUp,   kNotesDown, kDotted,  kRests, kDynamics, kTempo,
    kArticulations, kOrnaments, kBreaths,   kRepeats, kClefs, kOctave};

std::size_t code_points(std::string_view text) {
  // Counts the bytes that are not UTF-8 continuation bytes, so a three-byte sharp sign counts as
  // one.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The smaller or larger of two values; a value that is not a number yields
// the other.
float lesser(float a, float b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::min(a, b); }
float greater(float a, float b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::max(a, b); }

// One axis of the panel: beside the anchor (after it unless it does not
// fit there), kept before `limit` and not before `least`.
float panel_edge(float anchor, float offset, float size, float limit, float least) {
  // With offset 10, size 300 and limit 690, an anchor at 100 puts the edge at 110; an anchor at
  // 900 would give 910, so the panel flips to the other side at 590.
  const float preferred = limit < anchor + offset ? anchor - offset - size : anchor + offset;
  // The lower bound is applied last, so a panel too large for the board keeps its leading edge in
  // view and overruns at the far end.
  return greater(lesser(preferred, limit), least);
}

}  // namespace

std::span<const NotationSymbol> notation_section_symbols(std::uint8_t section) {
  if (section >= kSections.size()) return {};
  return kSections[section];
}

std::uint32_t notation_cell_span(NotationSymbol symbol) {
  const NotationSymbolInfo& info = notation_symbol_info(symbol);
  // Only the italic entries are words that may need more room; the others fit one cell.
  if (info.font != NotationFont::Italic) return 1;
  const std::size_t n = code_points(info.glyph);
  // "rit." has 4 characters and takes one cell, "dolce" has 5 and takes two, "poco a poco" has 11
  // and takes three.
  return n < 5 ? 1 : n < 10 ? 2 : 3;
}

std::vector<NotationSymbol> notation_toolbar_symbols(const std::optional<std::string>& text) {
  // Without stored text the toolbar gets this default set; stored text, even if empty, goes to the
  // list parser instead.
  if (!text) return {S::Staccato, S::Natural, S::Sharp, S::Flat};
  return notation_symbols_of_list(*text, kNotationToolbarLimit, true);
}

PaletteLayout layout_notation_palette(base::Rect board, base::Point anchor, const PaletteLayoutParams& p,
                                      std::span<const NotationSymbol> recent) {
  // The clamp below needs its upper bound to be at least 3, otherwise its behaviour is undefined.
  if (p.max_columns < 3) {
    std::fputs("layout_notation_palette: fewer than 3 columns\n", stderr);
    std::abort();
  }
  PaletteLayout out;
  // Each column needs a cell and a gap except the last, which has no gap, so one gap is added to
  // the free width. A board 400 wide with margin 10, inset 10, cell 40 and gap 5 gives 365 / 45,
  // hence 8 columns, taking 355 of the 360 available.
  const float fitting = std::floor((board.width() - 2 * p.screen_margin - 2 * p.inset + p.gap) / (p.gap + p.cell));
  const float columns = std::isnan(fitting) ? 0.0f : std::max(fitting, 0.0f);
  // Three columns are kept even on a board too narrow for them, which also leaves room for the
  // widest cell span.
  out.columns = static_cast<std::uint32_t>(std::clamp(columns, 3.0f, static_cast<float>(p.max_columns)));
  const float grid = static_cast<float>(out.columns) * p.cell + static_cast<float>(out.columns - 1) * p.gap;
  out.grid_width = grid;

  struct Section {
    std::uint8_t id;
    std::span<const NotationSymbol> symbols;
  };
  std::vector<Section> sections;
  // The recent section leads when there is something to show, with at most 8 symbols. The min also
  // keeps first() within the span's size.
  if (!recent.empty()) sections.push_back({kRecentSection, recent.first(std::min<std::size_t>(recent.size(), 8))});
  for (std::uint8_t s = 0; s < kSections.size(); ++s) sections.push_back({s, kSections[s]});

  float y = 0;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Section& section = sections[i];
    if (i > 0) y += p.section_gap;
    const float start = y;
    // Only section 0, the accidentals, is framed. Its header moves down by the overhang so that
    // the frame's top edge lies at the section's start.
    const bool boxed = section.id == 0;
    const float header_y = boxed ? y + p.box_overhang : y;
    out.headers.push_back({{0, header_y, grid, header_y + p.header_height}, section.id});
    float row_y = header_y + p.header_height;
    float x = 0;
    for (const NotationSymbol symbol : section.symbols) {
      const auto span = static_cast<float>(std::min(notation_cell_span(symbol), out.columns));
      // A wide cell also covers the gaps it spans: two cells of 40 with gap 5 make 85.
      const float width = span * p.cell + (span - 1) * p.gap;
      // A cell at the start of a row is never wrapped, which would leave an empty row. The 0.01
      // absorbs rounding, so a cell that exactly fills the row stays on it.
      if (x > 0 && x + width > grid + 0.01f) {
        row_y += p.cell + p.gap;
        x = 0;
      }
      // The flag tells a recent cell from the same symbol's cell in its regular section, since
      // both can be present.
      out.cells.push_back({{x, row_y, x + width, row_y + p.cell}, symbol, section.id == kRecentSection});
      x += width + p.gap;
    }
    // row_y is the top of the last row, so its cell height is still to be added. A section without
    // symbols would therefore still take up one row.
    float end = row_y + p.cell;
    if (boxed) {
      end += p.box_overhang;
      out.boxes.push_back({{-p.box_overhang, start, grid + p.box_overhang, end}, 0});
    }
    y = end;
  }
  out.content_height = y;

  const float width = grid + 2 * p.inset;
  // The panel is capped at a fraction of the board's height. When the cap applies, content_height
  // is larger than the content rectangle, and the difference is what has to be scrolled.
  const float height = lesser(y + p.top_bar + p.inset, p.max_height_fraction * board.height());
  // The limit passed here is the furthest left edge at which the panel still ends inside the right
  // margin; the call for the top does the same with the bottom margin.
  const float left = panel_edge(anchor.x, p.anchor_offset, width, board.right - p.screen_margin - width,
                                board.left + p.screen_margin);
  const float top = panel_edge(anchor.y, p.anchor_offset, height, board.bottom - p.screen_margin - height,
                               board.top + p.screen_margin);
  out.panel = {left, top, left + width, top + height};
  out.content = {left + p.inset, top + p.top_bar, left + p.inset + grid, top + height - p.inset};
  return out;
}

}  // namespace tolvarine::core
