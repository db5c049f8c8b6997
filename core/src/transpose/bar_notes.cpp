// The notes of one redrawn bar: each head whited out with its printed
// accidental, stem, flags, dots and ledger lines, and drawn again at its
// transposed height with the accidentals the new key asks for.

#include <algorithm>
#include <cmath>
#include <optional>

#include "tolvarine/base/total_order.hpp"
#include "tolvarine/core/score_map/detection/page.hpp"
#include "tolvarine/score_reader/keys/key_alters.hpp"
#include "tolvarine/score_reader/keys/key_arithmetic.hpp"
#include "tolvarine/score_reader/page/note_groups.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"
#include "transpose/render_steps.hpp"

namespace tolvarine::core::transpose {

using base::total_less;
namespace {

namespace sr = score_reader;
using sr::PageSegment;

constexpr std::uint32_t kNoteheadWhole = 0xE0A2, kNoteheadHalf = 0xE0A3, kNoteheadBlack = 0xE0A4;
constexpr std::uint32_t kAugmentationDot = 0xE1E7;

// SMuFL lists flags in pairs, up before down, so two flags on a down stem give 0xE240 + 2 + 1 =
// 0xE243. A count of 0 is drawn as one flag, and counts above 4 as four.
std::uint32_t flag_code(std::uint8_t flags, bool up) {
  const std::uint32_t pair = flags <= 1 ? 0 : flags == 2 ? 1 : flags == 3 ? 2 : 3;
  return 0xE240 + pair * 2 + (up ? 0 : 1);
}

// Alterations beyond two are drawn as a double flat or double sharp, and 0 gives an explicit
// natural sign.
std::uint32_t accidental_code(std::int32_t alter) {
  if (alter <= -2) return 0xE264;
  if (alter == -1) return 0xE260;
  if (alter == 0) return 0xE261;
  if (alter == 1) return 0xE262;
  return 0xE263;
}

bool upright(const PageSegment& seg) { return std::fabs(seg.x0 - seg.x1) < 1e-6f; }

OverlayRect widened(OverlayRect r, float dx, float dy) { return {r[0] - dx, r[1] - dy, r[2] + dx, r[3] + dy}; }

void add_line(TransposedOverlay& o, float x0, float y0, float x1, float y1, float width) {
  o.lines.push_back({x0, y0, x1, y1, width});
}

// The horizontal extent and height of an accidental already drawn in this bar, which later ones
// must stay clear of.
struct PlacedAccidental {
  float left = 0, y = 0, right = 0;
};

// The white patch and, with flags, the new stem and flag of a printed note
// glyph that carries its own stem.
void redraw_flagged_note(TransposedOverlay& o, const PageItem& item, base::Point p, float reading_x, float new_y,
                         bool up, std::uint8_t flags, float w, float s, float a, float g, float width) {
  // The printed stem is taken to be 3.5 staff spaces, shrunk by g for a grace note, with 0.3 of a
  // space added for the patch.
  const float reach = 0.3f * s + 3.5f * s * g;
  const float stem_x = up ? p.x + w / 2 : p.x - w / 2;
  const float y0 = up ? p.y - reach : p.y + 0.3f * s;
  const float y1 = up ? p.y - 0.3f * s : p.y + reach;
  float x0 = std::min(stem_x, item.x0) - 0.1f * s / a, x1 = stem_x + 0.1f * s / a;
  // A flag stands to the right of its stem whichever way the stem points, so the patch grows on
  // that side only.
  if (flags > 0) x1 += 1.2f * s / a;
  if (!up) x0 = stem_x - 0.1f * s / a;
  o.whiteouts.push_back({x0, y0 - 0.1f * s, x1, y1 + 0.1f * s});
  // Without flags the caller draws one glyph that holds both head and stem, so only the patch is
  // needed here.
  if (flags == 0) return;
  // Moves the stem's centre line half its width inward, so that its outer side is flush with the
  // edge of the head.
  const float new_stem_x = up ? reading_x + w / 2 - width / (2 * a) : reading_x - w / 2 + width / (2 * a);
  const float end = up ? new_y - 3.5f * s * g : new_y + 3.5f * s * g;
  add_line(o, new_stem_x, std::min(new_y, end), new_stem_x, std::max(new_y, end), width);
  o.glyphs.push_back({static_cast<char32_t>(flag_code(flags, up)), new_stem_x - width / 2 / a, end, s, g});
}

// A printed note's ink up and down (its head with its plain stem or the
// stem of its note glyph) and how far the transposition moves it.
struct NoteReach {
  // Page y grows downward, so top is the smaller value and a negative move means the note went up.
  float x = 0, half_width = 0, top = 0, bottom = 0, move = 0;
};

// The ornaments over (or under) the bar's notes that a moved note would run
// into: each is whited out and drawn again as far from its note as it was
// printed, or half a staff space where the engraver left more room than
// that, lifted (or lowered) only as far as that asks.
void lift_ornaments(TransposedOverlay& o, const PageGeometry& geo, const sr::Measure& bar, float s, float a,
                    const std::vector<NoteReach>& reaches) {
  const float clear = 0.5f * s;
  for (const OrnamentBox& box : geo.ornament_boxes) {
    const float cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    if (box.staff != bar.staff || cx <= bar.x0 || cx >= bar.x1) continue;
    float up = 0, down = 0;
    for (const NoteReach& n : reaches) {
      // Only notes under or over the ornament count: their widths must overlap and their centres
      // lie less than one staff space apart.
      if (box.x1 < n.x - n.half_width || box.x0 > n.x + n.half_width || std::fabs(cx - n.x) * a >= s) continue;
      if (cy < n.top && n.top - box.y1 < 6 * s) {
        const float printed = n.top - box.y1;
        // The wanted gap less the gap left after the move. An ornament printed 1 space above a
        // note that rises 0.8 has 0.2 left and wants 0.5, so it is lifted by 0.3. Ink that already
        // overlapped counts as a printed gap of 0.
        up = std::max(up, std::clamp(printed, 0.0f, clear) - (printed + n.move));
      } else if (cy > n.bottom && box.y0 - n.bottom < 6 * s) {
        const float printed = box.y0 - n.bottom;
        down = std::max(down, std::clamp(printed, 0.0f, clear) - (printed - n.move));
      }
    }
    // An ornament pushed both ways, between a note above and one below, stays as printed, and so
    // does one that would hardly move.
    if ((up > 0 && down > 0) || std::max(up, down) < 0.01f * s) continue;
    const std::uint32_t code = ornament_code(box.kind);
    const auto sign = sr::smufl_glyph_data(code);
    // This must come before the whiteout, or an ornament with no glyph data would be erased and
    // not drawn again.
    if (!sign) continue;
    const float sw = ((*sign)[2] - (*sign)[0]) * s / a, sh = ((*sign)[3] - (*sign)[1]) * s;
    // Fits the new sign to the size of the printed one, within limits that keep an odd box from
    // making it tiny or huge.
    const float scale = std::clamp(std::min((box.x1 - box.x0) / sw, (box.y1 - box.y0) / sh), 0.5f, 1.5f);
    o.whiteouts.push_back(widened({box.x0, box.y0, box.x1, box.y1}, 0.15f * s / a, 0.15f * s));
    const float x = cx - ((*sign)[0] + (*sign)[2]) / 2 * s * scale / a;
    // Glyph boxes have y growing upward from the origin. A lifted sign is placed by its bottom
    // edge, a lowered one by its top edge, so the edge facing the note lands exactly where the gap
    // asks.
    const float y = up > 0 ? box.y1 - up + (*sign)[1] * s * scale : box.y0 + down + (*sign)[3] * s * scale;
    o.glyphs.push_back({static_cast<char32_t>(code), x, y, s, scale});
  }
}

}  // namespace

// Finds the printed stems that can belong to a head centred at x, y. Horizontal distances are
// multiplied by a before they are compared with s, because x and y are fractions of different page
// sides.
std::vector<StemRecord> covered_items(const sr::PageSymbolLists& lists, const std::vector<PageSegment>& segments,
                                      float x, float y, float s, float a) {
  std::vector<StemRecord> out;
  for (const PageSegment& seg : segments) {
    if (!upright(seg)) continue;
    const float top = std::min(seg.y0, seg.y1), bottom = std::max(seg.y0, seg.y1);
    // Upright strokes shorter than one and a half staff spaces are not taken as stems.
    if (bottom - top < 1.5f * s) continue;
    // A stem stands at the side of its head and reaches it.
    const float dx = std::fabs(seg.x0 - x) * a;
    if (dx < 0.3f * s || dx > 0.9f * s) continue;
    if (y < top - 0.6f * s || y > bottom + 0.6f * s) continue;
    // The head sits at one end, so a stem with more of its length above the head points up.
    StemRecord stem{seg.x0, top, bottom, (y - top) > (bottom - y)};
    const float end = stem.end();
    for (const sr::FracQuad& beam : lists.beam_quads) {
      // The beam is tested by its bounding box, which for a slanted beam is taller than the ink
      // itself.
      float bx0 = beam.p[0].x, bx1 = beam.p[0].x, by0 = beam.p[0].y, by1 = beam.p[0].y;
      for (const base::Point& c : beam.p) {
        bx0 = std::min(bx0, c.x), bx1 = std::max(bx1, c.x), by0 = std::min(by0, c.y), by1 = std::max(by1, c.y);
      }
      if (stem.x >= bx0 - 0.2f * s / a && stem.x <= bx1 + 0.2f * s / a && end >= by0 - 0.6f * s &&
          end <= by1 + 0.6f * s) {
        stem.beamed = true;
        break;
      }
    }
    // Flags are looked for only on stems without a beam, near the free end: within 0.4 of a space
    // sideways and 1.5 up or down.
    if (!stem.beamed)
      for (const sr::ListedFlag& flag : lists.flags)
        if (std::fabs(flag.x - stem.x) * a < 0.4f * s && std::fabs(flag.y - end) < 1.5f * s) {
          stem.has_flag = true;
          stem.flags = flag.count;
          break;
        }
    out.push_back(stem);
  }
  return out;
}

// Draws one stem for all the heads on it. For a beamed stem, d is how far its beam end moves; for
// other stems d is not used, since the free end follows the nearest head.
void draw_note_stem(TransposedOverlay& o, const StemRecord& stem, const std::vector<AttachedNote>& notes, float s,
                    float a, float g, float width, float d) {
  if (notes.empty()) return;
  float reach = notes[0].y + notes[0].move;
  // The stem must reach the head farthest from its free end, which is the lowest one on an up stem
  // and the highest on a down stem, judged after the move.
  for (const AttachedNote& n : notes) reach = stem.up ? std::max(reach, n.y + n.move) : std::min(reach, n.y + n.move);
  float end = stem.end();
  if (!stem.beamed) {
    o.whiteouts.push_back({stem.x - 0.25f * s / a, stem.y0 - 0.25f * s, stem.x + 0.25f * s / a, stem.y1 + 0.25f * s});
    const AttachedNote* nearest = &notes[0];
    for (const AttachedNote& n : notes)
      if (std::fabs(n.y - end) < std::fabs(nearest->y - end)) nearest = &n;
    // Keeps the printed length beyond the nearest head. With the free end at 6.5, heads at 10 and
    // 12 and moves of -1 and -1.5, the end goes to 5.5 and the line runs down to 10.5.
    end += nearest->move;
  } else {
    end += d;
  }
  add_line(o, stem.x, std::min(reach, end), stem.x, std::max(reach, end), g * width);
  if (!stem.beamed && stem.has_flag)
    o.glyphs.push_back({static_cast<char32_t>(flag_code(stem.flags, stem.up)), stem.x - width / 2 / a, end, s, g});
}

// Works through the notes in a fixed order: new heights and accidentals for the whole bar first,
// then each note's patches, head, dots, ledger lines, stems and accidental, and ornaments last. It
// changes the shared segment pools as it goes, so a later head sees only what earlier ones left.
void draw_bar_notes(RenderContext& ctx, const RedrawnMeasure& measure, const std::vector<TransposedNote>& notes) {
  const sr::PageNotation& page = ctx.page;
  const PageGeometry& geo = ctx.geometry;
  TransposedOverlay& o = ctx.overlay;
  const sr::Measure& bar = page.measures[measure.measure];
  const sr::Staff& staff = page.staves[bar.staff];
  // Staff spaces are measured along y; dividing by the aspect turns such a length into a
  // horizontal one.
  const float s = staff_space(staff), a = ctx.aspect;
  const float stem_w = stem_width(geo, s), ledger_w = ledger_width(geo, s);
  // A reference, so what this bar removes is gone for the next bar on the same staff too.
  std::vector<PageSegment>& pool = ctx.pools[bar.staff];

  std::vector<base::Point> new_heads;
  // One step is half a staff space, and a higher step means a smaller y: two steps up take one
  // whole space off. The heights are worked out before the loop because dots and stems look at
  // neighbouring heads.
  for (const TransposedNote& t : notes)
    new_heads.push_back({t.note.reading_x, t.note.reading_y - static_cast<float>(t.new_step - t.note.step) * s / 2});

  // Which notes need an accidental against the new key.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < notes.size(); ++i)
    if (notes[i].note.attacked) order.push_back(i);
  // Puts the notes in reading order, left to right and then top to bottom, since an accidental
  // depends on what came before it in the bar.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
    const PlacedNote &a0 = notes[i].note, &b0 = notes[j].note;
    if (a0.reading_x != b0.reading_x) return total_less(a0.reading_x, b0.reading_x);
    return total_less(a0.reading_y, b0.reading_y);
  });
  std::vector<sr::NoteStep> pairs;
  for (std::size_t i : order) pairs.push_back({notes[i].new_step, notes[i].new_alter});
  const auto key = sr::key_alters_from_fifths(measure.shift.fifths);
  const auto decided = sr::mark_needed_accidentals(pairs, key);
  std::vector<bool> needs(notes.size(), false);
  // The decisions follow the sorted order, so they are carried back to each note's own index.
  // Notes that are not attacked keep false and get no accidental.
  for (std::size_t k = 0; k < order.size(); ++k) needs[order[k]] = decided[k].first;

  // The printed accidentals of the bar's notes.
  for (const sr::AccidentalBox& box : geo.symbol_boxes) {
    const float cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    if (box.staff != bar.staff || cx <= bar.x0 || cx >= bar.x1) continue;
    // A printed accidental is erased only when a note of this bar stands at its height, within
    // half a space, and to its right, less than three spaces away. Others stay on the page.
    const bool owned = std::any_of(notes.begin(), notes.end(), [&](const TransposedNote& t) {
      const PlacedNote& n = t.note;
      return n.on_page && std::fabs(n.page_y - cy) < s / 2 && n.page_x > box.x0 && (n.page_x - box.x1) * a < 3 * s;
    });
    if (owned) o.whiteouts.push_back(widened({box.x0, box.y0, box.x1, box.y1}, 0.2f * s / a, 0.2f * s));
  }

  std::vector<PlacedAccidental> placed;
  std::vector<StemRecord> handled;
  std::vector<NoteReach> reaches;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const PlacedNote& n = notes[i].note;
    const base::Point p{n.point_x(), n.point_y()};
    const float new_y = new_heads[i].y;
    const float move = new_y - n.reading_y;
    const float g = n.grace ? 0.65f : 1.0f;

    const InsertedNoteMark* inserted = nullptr;
    // A note that was not printed is matched to its mark by position. The mark supplies the head
    // glyph and the stems.
    if (!n.on_page)
      for (const InsertedNoteMark& mark : ctx.fixes.inserted_note_marks)
        if (same_point(mark.head_x, mark.head_y, n.reading_x, n.reading_y, 0.0001f)) inserted = &mark;

    const PageItem* combined = nullptr;
    const PageItem* slash = nullptr;
    for (const PageItem& item : geo.page_items) {
      if (item.staff != bar.staff || !n.on_page) continue;
      // A printed glyph that holds head and stem in one piece; the stem is then not among the line
      // segments and needs its own patch.
      if (!combined && item.symbol.kind == sr::SymbolKind::Note &&
          std::fabs((item.x0 + item.x1) / 2 - p.x) < 0.6f * s / a && std::fabs(item.y - p.y) < 0.3f * s)
        combined = &item;
      if (n.grace && !slash && item.symbol.kind == sr::SymbolKind::GraceSlash &&
          std::fabs(item.x0 - p.x) < 1.5f * s / a && std::fabs(item.y - p.y) < 3 * s)
        slash = &item;
    }
    std::optional<OverlayRect> slash_patch;
    bool slash_up = false;
    if (slash) {
      // A slash sign above the head belongs to an up stem. The patch stops 0.3 of a space short of
      // the head's centre, where the head's own patch takes over.
      slash_up = p.y > slash->y;
      const float x0 = std::min(slash->x0, p.x) - 0.1f * s / a, x1 = slash->x1 + 0.1f * s / a;
      slash_patch = slash_up ? OverlayRect{x0, slash->y - 1.2f * s, x1, p.y - 0.3f * s}
                             : OverlayRect{x0, p.y + 0.3f * s, x1, slash->y + 1.2f * s};
    }

    std::vector<StemRecord> stems;
    // Combined and slashed notes get their stem with their glyph, so looking for one here would
    // draw it twice. The search must also come before the pool is trimmed below, while this head's
    // stem is still in it.
    if (n.on_page && !combined && !slash) {
      for (const StemRecord& st : covered_items(geo.symbol_positions, pool, p.x, p.y, s, a))
        if (p.y >= st.y0 - 0.75f * s && p.y <= st.y1 + 0.75f * s) stems.push_back(st);
    }

    // What of the printed drawing belongs to this head alone.
    if (n.on_page) {
      // Upright strokes close by that do not reach this head's height are held back from the
      // analysis and returned afterwards, so this head cannot take a stem that belongs to another.
      std::vector<PageSegment> near_stems, rest;
      for (const PageSegment& seg : pool) {
        const float top = std::min(seg.y0, seg.y1), bottom = std::max(seg.y0, seg.y1);
        const bool near = upright(seg) && std::fabs(seg.x0 - p.x) * a <= 1.2f * s &&
                          !(p.y >= top - 0.75f * s && p.y <= bottom + 0.75f * s);
        (near ? near_stems : rest).push_back(seg);
      }
      const sr::NoteFrame frame{p.x, p.y, bar.x0, bar.x1, staff.top, staff.bottom, s, a};
      sr::NoteGroupMarks marks = sr::analyse_note_group(
          geo.symbol_positions, combined ? std::vector<PageSegment>{} : rest, frame, ctx.redrawn_heads);
      // The stem of a combined note is part of its glyph, so the pool stays whole and the analysis
      // is given no segments.
      std::vector<PageSegment> staying = combined ? pool : marks.kept_segments;
      if (!combined) staying.insert(staying.end(), near_stems.begin(), near_stems.end());
      std::vector<OverlayRect> patches;
      for (const PageSegment& b : marks.erase_boxes) patches.push_back({b.x0, b.y0, b.x1, b.y1});
      if (slash_patch) {
        const OverlayRect& sp = *slash_patch;
        // The slash patch covers its stem as well, so upright strokes under it must leave the
        // pool.
        std::erase_if(staying, [&](const PageSegment& seg) {
          return upright(seg) && seg.x0 >= sp[0] && seg.x0 <= sp[2] && std::max(seg.y0, seg.y1) >= sp[1] - 0.3f * s &&
                 std::min(seg.y0, seg.y1) <= sp[3] + 0.3f * s;
        });
        patches.push_back(sp);
      }
      // The pool loses what this head took; other staves sharing a segment
      // lose it too.
      std::vector<PageSegment> left, added;
      for (const PageSegment& seg : pool)
        if (std::find(staying.begin(), staying.end(), seg) == staying.end()) left.push_back(seg);
      // Segments the analysis returned that were not in the pool before, which stand in for some
      // of those it took.
      for (const PageSegment& seg : staying)
        if (std::find(pool.begin(), pool.end(), seg) == pool.end()) added.push_back(seg);
      // Both differences must be taken before this line, because it replaces the old pool that
      // they compare against.
      pool = std::move(staying);
      if (!left.empty())
        for (std::size_t k = 0; k < ctx.pools.size(); ++k) {
          if (k == bar.staff) continue;
          auto& other = ctx.pools[k];
          const bool shares = std::any_of(left.begin(), left.end(), [&](const PageSegment& seg) {
            return std::find(other.begin(), other.end(), seg) != other.end();
          });
          if (!shares) continue;
          std::erase_if(other,
                        [&](const PageSegment& seg) { return std::find(left.begin(), left.end(), seg) != left.end(); });
          other.insert(other.end(), added.begin(), added.end());
        }
      o.whiteouts.insert(o.whiteouts.end(), patches.begin(), patches.end());
    }

    // The head glyph.
    std::uint32_t code = kNoteheadBlack;
    bool chosen = false;
    if (inserted) code = inserted->glyph, chosen = true;
    if (!chosen)
      for (const ReplacedGlyph& r : ctx.fixes.replaced_glyphs)
        if (same_point(r.head_x, r.head_y, p.x, p.y, 0.0001f)) {
          code = r.glyph, chosen = true;
          break;
        }
    if (!chosen && combined)
      code = combined->symbol.head == sr::HeadKind::Black ? kNoteheadBlack : kNoteheadHalf, chosen = true;
    if (!chosen && std::any_of(geo.item_positions.begin(), geo.item_positions.end(), [&](base::Point c) {
          return std::fabs(c.y - p.y) < s / 4 && std::fabs(c.x - p.x) * a < s;
        }))
      code = stems.empty() ? kNoteheadWhole : kNoteheadHalf;
    const auto box = sr::smufl_glyph_data(code);
    if (!box) continue;
    const float w = ((*box)[2] - (*box)[0]) * s * g / a;
    const float h = ((*box)[3] - (*box)[1]) * s * g;

    if (combined)
      redraw_flagged_note(o, *combined, p, n.reading_x, new_y, combined->symbol.up, combined->symbol.number, w, s, a, g,
                          stem_w);
    if (n.on_page)
      o.whiteouts.push_back(
          {p.x - w / 2 - 0.2f * s / a, p.y - h / 2 - 0.2f * s, p.x + w / 2 + 0.2f * s / a, p.y + h / 2 + 0.2f * s});
    if (inserted)
      for (const auto& st : inserted->stems) add_line(o, st[0], st[1] + move, st[2], st[3] + move, stem_w);
    std::uint32_t drawn = code;
    // Shifts the glyph so that the middle of its box, not its origin, falls on the note's x.
    float offset = ((*box)[0] + (*box)[2]) / 2 * s * g / a;
    float scale = g;
    if (combined && combined->symbol.number == 0) {
      const bool black = combined->symbol.head == sr::HeadKind::Black;
      // SMuFL notes with their stem built in, which is why redraw_flagged_note adds no stem when
      // there are no flags.
      drawn = black ? (combined->symbol.up ? 0xE1D5 : 0xE1D6) : (combined->symbol.up ? 0xE1D3 : 0xE1D4);
    }
    if (slash) {
      drawn = slash_up ? 0xE560 : 0xE561;
      // This glyph is already of grace size, so shrinking it by g would make it too small.
      scale = 1;
      offset = w / 2;
    }
    o.glyphs.push_back({static_cast<char32_t>(drawn), n.reading_x - offset, new_y, s, scale});
    if (n.on_page) {
      NoteReach reach{p.x, w / 2, p.y - h / 2, p.y + h / 2, new_y - p.y};
      // Only stems without a beam widen the reach; a beamed stem ends at a beam, which moves by
      // its own amount.
      for (const StemRecord& st : stems)
        if (!st.beamed) reach.top = std::min(reach.top, st.y0), reach.bottom = std::max(reach.bottom, st.y1);
      if (combined) {
        const float stem = 0.3f * s + 3.5f * s * g;
        if (combined->symbol.up) reach.top = std::min(reach.top, p.y - stem);
        else reach.bottom = std::max(reach.bottom, p.y + stem);
      }
      reaches.push_back(reach);
    }

    // Augmentation dots follow the head into a space.
    const bool dots_elsewhere = n.dotted == 0 && std::any_of(notes.begin(), notes.end(), [&](const TransposedNote& t) {
                                  return t.note.dotted == 1 && std::fabs(t.note.point_x() - p.x) < s / a &&
                                         std::fabs(t.note.point_y() - p.y) < s;
                                });
    if (inserted == nullptr && n.on_page && !dots_elsewhere) {
      // Tells whether a dot at this place would touch a head, stand beside an undotted neighbour
      // half a space off and seem to belong to it, or run into a rest.
      auto taken = [&](float x, float y) {
        for (std::size_t k = 0; k < notes.size(); ++k) {
          if (std::fabs(new_heads[k].x - n.reading_x) < s / a && std::fabs(new_heads[k].y - y) < 0.25f * s) return true;
          if (k != i && notes[k].note.dotted == 0 && std::fabs(new_heads[k].x - n.reading_x) < s / a &&
              std::fabs(std::fabs(new_heads[k].y - y) - s / 2) < s / 8)
            return true;
        }
        return std::any_of(geo.page_items.begin(), geo.page_items.end(), [&](const PageItem& item) {
          return item.staff == bar.staff && item.symbol.kind == sr::SymbolKind::Rest && item.x1 > p.x - s / a &&
                 item.x0 < x + s / a && std::fabs(item.y - y) < s;
        });
      };
      for (const sr::ListedDot& dot : geo.symbol_positions.dots) {
        if (!(dot.x > p.x + w / 2 && dot.x < p.x + w / 2 + 2 * s / a && std::fabs(dot.y - p.y) < 0.75f * s)) continue;
        // Counts half spaces from the top line, so an even result means the head is on a line and
        // an odd one that it is in a space, where the dot can stay level with it.
        const long half_steps = std::lround((new_y - staff.top) / (s / 2));
        float y = new_y;
        if (half_steps % 2 == 0) {
          const float above = new_y - s / 2, below = new_y + s / 2;
          // The space above is preferred, then the one below; when both are taken, the dot goes
          // above all the same.
          y = !taken(dot.x, above) ? above : (!taken(dot.x, below) ? below : above);
        }
        // Several heads of a chord can claim the same printed dot, and it must appear once.
        const bool drawn_already = std::any_of(o.glyphs.begin(), o.glyphs.end(), [&](const OverlayGlyph& gl) {
          return gl.code_point == kAugmentationDot && same_point(gl.x, gl.y, dot.x, y, 0.00001f);
        });
        if (!drawn_already) o.glyphs.push_back({static_cast<char32_t>(kAugmentationDot), dot.x, y, s, g});
      }
    }

    // Ledger lines at whole spaces outside the staff.
    const int above = std::max(0, static_cast<int>(std::floor((staff.top - new_y) / s + 0.05f)));
    const int below = std::max(0, static_cast<int>(std::floor((new_y - staff.bottom) / s + 0.05f)));
    const float lx0 = n.reading_x - w / 2 - 0.3f * s / a, lx1 = n.reading_x + w / 2 + 0.3f * s / a;
    auto ledger = [&](float y) {
      // Heads of a chord at the same x ask for the same lines, which are drawn once.
      const bool present = std::any_of(o.lines.begin(), o.lines.end(), [&](const OverlayLine& l) {
        return std::fabs(l.x0 - lx0) < 0.05f * s && std::fabs(l.y0 - y) < 0.05f * s &&
               std::fabs(l.x1 - lx1) < 0.05f * s && std::fabs(l.y1 - y) < 0.05f * s;
      });
      if (!present) add_line(o, lx0, y, lx1, y, ledger_w);
    };
    for (int k = 1; k <= above; ++k) ledger(staff.top - static_cast<float>(k) * s);
    for (int k = 1; k <= below; ++k) ledger(staff.bottom + static_cast<float>(k) * s);

    // The stems this head hangs on, each drawn once for all its heads.
    for (const StemRecord& st : stems) {
      // The free end identifies a stem, so a chord's second head finds it already done.
      const bool done = std::any_of(handled.begin(), handled.end(), [&](const StemRecord& h0) {
        return same_point(h0.x, h0.end(), st.x, st.end(), 0.00001f);
      });
      if (done) continue;
      std::vector<AttachedNote> attached;
      for (std::size_t k = 0; k < notes.size(); ++k) {
        const float px = notes[k].note.point_x(), py = notes[k].note.point_y();
        // Gathers the heads beside the stem and along its length, with a little slack at both
        // ends, so that the stem fits their new heights together.
        if (std::fabs(px - st.x) < s / a && py >= st.y0 - 0.4f * s && py <= st.y1 + 0.4f * s)
          attached.push_back({px, py, new_heads[k].y - py});
      }
      if (attached.empty()) continue;
      handled.push_back(st);
      // A beamed stem cannot be drawn yet, as its end depends on how the whole beam moves. It is
      // stored with its heads, and the others are drawn at once.
      if (st.beamed) ctx.beam_members.push_back({st, std::move(attached), s, a, g});
      else draw_note_stem(o, st, attached, s, a, g, stem_w, 0);
    }

    NoteMark mark{p.x, p.y, n.reading_x, new_y, 0, StemDir::None};
    if (!stems.empty()) {
      // When a head has several stems, the mark keeps the last one found.
      mark.stem_x = stems.back().x;
      mark.stem_dir = stems.back().up ? StemDir::Up : StemDir::Down;
    }
    o.note_marks.push_back(mark);
    o.head_moves.push_back({n.reading_x, n.reading_y, n.reading_x, new_y});

    // The accidental, left of the chord's heads and clear of the others.
    if (!needs[i]) continue;
    const std::uint32_t acc = accidental_code(notes[i].new_alter);
    const auto acc_box = sr::smufl_glyph_data(acc);
    if (!acc_box) continue;
    const float acc_w = ((*acc_box)[2] - (*acc_box)[0]) * s * g / a;
    const float gap = 0.2f * s / a;
    float right = n.reading_x - w / 2;
    // Starts from the leftmost head of the chord, so that a head displaced to the left is not
    // struck by the accidental.
    for (const TransposedNote& t : notes)
      if (std::fabs(t.note.reading_x - n.reading_x) < 1.5f * s / a) right = std::min(right, t.note.reading_x - w / 2);
    right -= gap;
    // Each clash moves the accidental left by its own width and the gap, then all placed ones are
    // tested again, as the new spot can meet another. Those 2.5 spaces or more away in height do
    // not clash.
    for (bool clash = true; clash;) {
      clash = std::any_of(placed.begin(), placed.end(), [&](const PlacedAccidental& pa) {
        return std::fabs(pa.y - new_y) < 2.5f * s && right - acc_w < pa.right && right > pa.left;
      });
      if (clash) right -= acc_w + gap;
    }
    placed.push_back({right - acc_w, new_y, right});
    // The origin is set so that the right edge of the glyph's box lands on the chosen edge.
    o.glyphs.push_back({static_cast<char32_t>(acc), right - (*acc_box)[2] * s * g / a, new_y, s, g});
  }
  // Runs after the loop because an ornament can be near several notes and needs the moves of them
  // all.
  lift_ornaments(o, geo, bar, s, a, reaches);
}

}  // namespace tolvarine::core::transpose
