/*
 * Finds which music font the note heads among a page's shapes were drawn from, and answers smaller
 * questions that depend on fonts or shapes. For the head font, each shape is first given a staff,
 * whose space sets the scale; shapes that may be heads are then matched to templates, the matches
 * are tallied by source, and the leading source is returned only if it holds a large enough share.
 * The other functions stand alone: head offsets, legacy font names, the engraver for slurs and the
 * removal of repeated shapes. All results come from the arguments and constant tables.
 */
#include "scene/scene_fonts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "page/page_pass.hpp"
#include "pdf/name_text.hpp"
#include "symbols/outline_glyphs.hpp"
#include "symbols/shown_glyphs.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/score_reader/engraver/profile.hpp"
#include "voices/ties.hpp"

namespace tolvarine::score_reader {
namespace {

using name_text::contains;
using name_text::lower;
using name_text::starts;

// Names are compared whole and with their case, so a size must be written as it is here. Being
// listed does not ease the share a winning font needs; it only means that the producer is asked
// about it.
constexpr std::string_view kEngraverFonts[] = {
    "Gootville",     "Leland",        "FinaleBroadway", "Petaluma",  "Emmentaler-11", "Emmentaler-13", "Emmentaler-16",
    "Emmentaler-18", "Emmentaler-20", "Emmentaler-23",  "MScore",    "MuseJazz",      "FinaleMaestro", "Leipzig",
    "Gonville",      "abcm2ps",       "tuxguitar",      "guitarpro", "score"};

bool in_engraver_tables(std::string_view name) {
  for (std::string_view f : kEngraverFonts)
    if (f == name) return true;
  return false;
}

}  // namespace

// Scores each candidate by the counts of all reference names that equal it once the size suffix is
// stripped, and returns it under its full name. If two sizes of one font count 3 and 4, both total
// 7 and beat another font's 6, and the size with 4 is returned. `start` is the result to beat, and
// comes back unchanged when there are no candidates.
std::optional<NameTotal> most_common_base_name(std::span<const NameCount> candidates,
                                               std::span<const NameCount> reference, std::optional<NameTotal> start) {
  std::optional<NameTotal> best = std::move(start);
  for (const NameCount& c : candidates) {
    unsigned total = 0;
    for (const NameCount& r : reference)
      if (strip_size_suffix(r.name) == strip_size_suffix(c.name)) total += r.count;
    // On equal totals and equal counts the later candidate replaces the earlier one, and `start`
    // too, so the order of the candidates matters.
    if (!best || total > best->total || (total == best->total && c.count >= best->count))
      best = NameTotal{c.name, total, c.count};
  }
  return best;
}

// Gives one entry per shape in the order of the shapes, empty where no staff is found. The point
// looked up is the left edge at mid-height, scaled by `sx` and `sy`.
std::vector<std::optional<std::size_t>> shape_staves(std::span<const ShapeRecord> shapes, float sx, float sy,
                                                     const std::vector<StaffLines>& staves,
                                                     const std::vector<bool>& eligible) {
  std::vector<std::optional<std::size_t>> out;
  out.reserve(shapes.size());
  for (const ShapeRecord& shape : shapes)
    out.push_back(
        staff_near_masked(staves, shape.box.left * sx, (shape.box.top + shape.box.bottom) / 2 * sy, 6, 3, 2, eligible));
  return out;
}

// Works out the staves and passes them on; a caller that already has them can use the other
// overload and save that pass.
std::optional<std::string> outline_head_font(std::span<const ShapeRecord> shapes, float sx, float sy,
                                             const std::vector<StaffLines>& staves, const std::vector<bool>& eligible,
                                             std::pair<float, float> head_min, const EngraverProfile& engraver,
                                             const TemplateFilter& options) {
  return outline_head_font(shapes, shape_staves(shapes, sx, sy, staves, eligible), sx, sy, staves, head_min, engraver,
                           options);
}

// Two filters take part: the producer's helps decide whether a shape may be a head, and `options`
// decides which source gets the vote. A candidate without a source still counts against the
// winner.
std::optional<std::string> outline_head_font(std::span<const ShapeRecord> shapes,
                                             std::span<const std::optional<std::size_t>> shape_staves, float sx,
                                             float sy, const std::vector<StaffLines>& staves,
                                             std::pair<float, float> head_min, const EngraverProfile& engraver,
                                             const TemplateFilter& options) {
  const TemplateFilter producer_filter = producer_template_filter(engraver);
  std::vector<NameCount> tally;
  unsigned candidates = 0;
  // Of each form of shape: whether it may be a head, and the source of the
  // head template it matches.
  struct HeadAnswer {
    bool candidate = false;
    std::optional<std::string_view> source;
  };
  FormAnswers<HeadAnswer> kept(shapes.size());
  // Stops at the shorter list, so `shape_staves` must run parallel to `shapes` or the shapes at
  // the end are left out.
  for (std::size_t i = 0; i < shapes.size() && i < shape_staves.size(); ++i) {
    const ShapeRecord& s = shapes[i];
    const std::optional<std::size_t> staff = shape_staves[i];
    if (!staff) continue;
    const float sp = staves[*staff].space;
    // The answer is shared by shapes of one form, so it may depend only on the form, the space and
    // values fixed for the whole call, not on where the shape lies.
    const HeadAnswer& answer = kept.of(s, sp, [&] {
      const float w = s.box.width() * sx / sp, h = s.box.height() * sy / sp;
      // These are the size limits `outline_rule` sets for a head. The template match below is
      // tried only for shapes that fail them.
      bool head = s.curved && head_min.first <= w && w <= 2.2f && head_min.second <= h && h <= 1.6f &&
                  (s.parts >= 2 || w <= 1.8f);
      if (!head) {
        const auto m = match_outline_templates(s, sx, sy, sp, producer_filter);
        head = m && m->symbol.kind == SymbolKind::Head;
      }
      if (!head) return HeadAnswer{};
      const auto m = match_outline_templates(s, sx, sy, sp, options);
      if (!m || m->symbol.kind != SymbolKind::Head) return HeadAnswer{true, std::nullopt};
      return HeadAnswer{true, m->source};
    });
    if (!answer.candidate) continue;
    ++candidates;
    if (!answer.source) continue;
    const std::string_view source = *answer.source;
    auto e = std::find_if(tally.begin(), tally.end(), [&](const NameCount& x) { return x.name == source; });
    if (e == tally.end()) tally.push_back({std::string(source), 1});
    else ++e->count;
  }
  if (tally.empty()) return std::nullopt;
  const std::optional<NameTotal> best = most_common_base_name(tally, tally, std::nullopt);
  if (!best) return std::nullopt;
  const NameTotal& winner = *best;
  // The winner needs at least 3 matches and more than half of the candidates, or more than a third
  // when the font agrees with the producer. With 4 matches, 7 candidates pass and 8 fail; with the
  // divisor at 3, up to 11 pass.
  unsigned divisor = 2;
  if (in_engraver_tables(winner.name)) {
    if (template_source_matches_producer(winner.name, engraver)) ++divisor;
  } else if (winner.name == "Bravura" && engraver.ships_bravura()) {
    ++divisor;
  }
  if (winner.total > 2 && candidates < winner.total * divisor) return winner.name;
  return std::nullopt;
}

// The font name must equal one of the two names apart from case; a name with anything added gives
// none. The override marker is applied first, so the kind tested is the one it leaves.
std::optional<float> head_centre_offset(const TextGlyph& glyph) {
  const GlyphSymbol s = apply_override_marker(glyph);
  if (s.kind != SymbolKind::Head || (s.head != HeadKind::Black && s.head != HeadKind::Half)) return std::nullopt;
  const bool black = s.head == HeadKind::Black;
  const std::string font = lower(glyph.font);
  if (font == "opusstd") return black ? 0.341f : 0.352f;
  if (font == "helsinkistd") return black ? 0.310f : 0.309f;
  return std::nullopt;
}

bool is_legacy_symbol_font(std::string_view font_name) {
  const std::string n = lower(font_name);
  // Must come before the word list, where "jazz" would match this name as well.
  if (contains(n, "musejazz")) return false;
  for (std::string_view w : {"finale", "maestro", "petrucci", "engraver", "jazz", "broadway", "sonata"})
    if (contains(n, w)) return true;
  return false;
}

// The tie style decides first, if it points to a known engraver; then a head font of the Feta
// family; the profile answers only when both say nothing.
Engraver choose_slur_engraver(const TieStyle& style, const EngraverProfile& engraver,
                              std::optional<std::string_view> head_font) {
  bool feta = false;
  if (head_font) {
    const std::string f = lower(*head_font);
    feta = contains(f, "emmentaler") || starts(f, "feta");
  }
  const Engraver e = engraver_of_tie_style(style);
  if (e != Engraver::Other) return e;
  if (feta) return Engraver::LilyPond;
  return engraver.slur_engraver();
}

// Keeps the first of the shapes whose boxes agree within 0.0001 on all four edges, in the order
// given. Only boxes are compared, not contours, and only kept shapes hide later ones: with left
// edges at 0, 0.00008 and 0.00016 and the rest equal, the second is dropped but the third stays,
// being too far from the first.
std::vector<ShapeRecord> drop_duplicate_shapes(std::span<const ShapeRecord> shapes) {
  auto same_box = [](const ShapeRecord& k, const ShapeRecord& s) {
    return std::fabs(k.box.left - s.box.left) < 0.0001f && std::fabs(k.box.top - s.box.top) < 0.0001f &&
           std::fabs(k.box.right - s.box.right) < 0.0001f && std::fabs(k.box.bottom - s.box.bottom) < 0.0001f;
  };
  // The shapes with a finite left edge, in order of it (and of their place
  // among the shapes): a shape is compared only with the shapes kept before
  // it whose left edge lies near its own, twice the tolerance away at most
  // (the rounding of the bound never hides one). They lie next to it in that
  // order, so they are found by walking out from its own place there, not
  // by a search. A shape without a finite left edge is like no other.
  std::vector<std::pair<float, std::uint32_t>> by_left;
  by_left.reserve(shapes.size());
  // Leaving out non-finite edges also keeps NaN out of the sort, which needs a consistent order.
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (std::isfinite(shapes[i].box.left)) by_left.emplace_back(shapes[i].box.left, static_cast<std::uint32_t>(i));
  base::sort_keyed(by_left);
  // The inverse of the sorted order: from a shape's index to its position there. Entries of shapes
  // left out of the sort stay 0 and mean nothing, so they may be read only after the finite test
  // below.
  std::vector<std::uint32_t> place(shapes.size());
  for (std::size_t p = 0; p < by_left.size(); ++p) place[by_left[p].second] = static_cast<std::uint32_t>(p);
  std::vector<std::uint8_t> kept_at(shapes.size(), 0);
  std::vector<ShapeRecord> kept;
  kept.reserve(shapes.size());
  const auto same_kept = [&](std::size_t i, std::size_t p) {
    const std::uint32_t j = by_left[p].second;
    return j < i && kept_at[j] && same_box(shapes[j], shapes[i]);
  };
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const ShapeRecord& s = shapes[i];
    const float left = s.box.left;
    bool seen = false;
    if (std::isfinite(left)) {
      const std::size_t at = place[i];
      // The walk down tests `p` before lowering it, so it ends at the first entry without wrapping
      // round. Both walks stop at the first left edge out of reach or at the first match.
      for (std::size_t p = at; p-- > 0 && by_left[p].first >= left - 0.0002f && !seen;) seen = same_kept(i, p);
      for (std::size_t p = at + 1; p < by_left.size() && by_left[p].first <= left + 0.0002f && !seen; ++p)
        seen = same_kept(i, p);
    }
    if (seen) continue;
    kept_at[i] = 1;
    kept.push_back(s);
  }
  return kept;
}

}  // namespace tolvarine::score_reader
