/*
 * Shifts one markup item by a drag distance inside a write transaction and moves it to a
 * neighbouring page when it leaves its own. move_markup_in_doc chooses the record map and the part
 * to move from the target's variant, and the templates edit that record through
 * edit_record_in_doc. Stamps carry their single position. Items with several points answer one
 * reference height, which alone decides the page, and the resulting shift is then applied to the
 * rest so that the shape survives the carry. Some kinds go on to move functions of their own.
 */
#include "tolvarine/core/markup/doc/moves.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/core/markup/doc/drag.hpp"

namespace tolvarine::core {

namespace m = markup_maps;

namespace {

// An absent map, an absent key and a value that does not decode as T all give nullopt, so callers
// cannot tell these cases apart.
template <class T>
std::optional<T> read_plain(const crdt::Transaction& txn, std::string_view map_name, std::string_view key) {
  auto map = txn.find_map(map_name);
  if (!map) return std::nullopt;
  const crdt::Value* v = map->get(txn, key);
  return v ? stored_record_from_value<T>(*v) : std::nullopt;
}

template <class T>
void move_stamp(crdt::WriteTransaction& txn, std::string_view map_name, RecordMap<T>& stamps, std::string_view id,
                float dx, float dy, std::uint16_t page_count) {
  // Position and page index change in the same edit, because y only has meaning together with the
  // page it is measured on. x is not limited here.
  edit_record_in_doc(txn, map_name, stamps, id, [&](T& record) {
    record.pos.x += dx;
    record.pos.y += dy;
    carry_across_pages(record.pos.y, record.page_index, page_count);
  });
}

// Moves by `move`, which answers the reference y; the carry's shift then
// goes to every y through `shift`.
template <class T, class Move, class Shift>
void move_and_carry(crdt::WriteTransaction& txn, std::string_view map_name, RecordMap<T>& state, std::string_view id,
                    std::uint16_t page_count, Move&& move, Shift&& shift) {
  // `move` must answer the height after the drag, since that is what gets carried. The carry works
  // on a copy of it but changes page_index in place. The difference y - reference is then the page
  // shift: 0 if the item stays, minus one kPageStride if it went one page down.
  edit_record_in_doc(txn, map_name, state, id, [&](T& record) {
    const float reference = move(record);
    float y = reference;
    carry_across_pages(y, record.page_index, page_count);
    shift(record, y - reference, y);
  });
}

// Heights 10, 20 and 60 give 30. With no points the divisor becomes 1, so the result is 0 instead
// of NaN and the carry leaves the page alone.
float mean_y(const std::vector<Point>& points) {
  float sum = 0;
  for (Point p : points) sum += p.y;
  return sum / static_cast<float>(points.empty() ? 1 : points.size());
}

// The mean height decides the page, so the item changes page when the average of its points
// crosses over, not when its first point does. Single points may therefore lie beyond the page's
// own range.
template <class T>
void move_points(crdt::WriteTransaction& txn, std::string_view map_name, RecordMap<T>& state, std::string_view id,
                 float dx, float dy, std::uint16_t page_count) {
  move_and_carry(
      txn, map_name, state, id, page_count,
      [&](T& r) {
        for (Point& p : r.points) p = {p.x + dx, p.y + dy};
        return mean_y(r.points);
      },
      [](T& r, float shift, float) {
        // Without a page change the shift is exactly 0 and the second pass over the points is
        // skipped.
        if (shift != 0)
          for (Point& p : r.points) p.y += shift;
      });
}

// Start and end both shift with the carry.
template <class T, class Move>
void move_ends(crdt::WriteTransaction& txn, std::string_view map_name, RecordMap<T>& state, std::string_view id,
               std::uint16_t page_count, Move&& move) {
  // Both ends get the same relative shift, so the height difference between them is kept even when
  // `move` changed only one of them.
  move_and_carry(txn, map_name, state, id, page_count, move, [](T& r, float shift, float) {
    r.start.y += shift;
    r.end.y += shift;
  });
}

}  // namespace

std::optional<BeamOverrides> read_beam_overrides(const crdt::Transaction& txn, std::string_view ruler_id) {
  return read_plain<BeamOverrides>(txn, m::metric_ruler_beams, ruler_id);
}

std::optional<CustomRhythm> read_custom_rhythm(const crdt::Transaction& txn, std::string_view ruler_id) {
  return read_plain<CustomRhythm>(txn, m::metric_ruler_rhythms, ruler_id);
}

// Rewrites y and page_index together so that they still name the same place. With a stride of S
// and three pages, y = 2S + 5 on page 0 becomes 5 on page 2. From page 1 it stops at S + 5 on page
// 2, as there is no further page. A page count of 0 is treated like a single page.
void carry_across_pages(float& y, std::uint16_t& page_index, std::uint16_t page_count) {
  const std::uint16_t last = page_count == 0 ? 0 : static_cast<std::uint16_t>(page_count - 1);
  while (y > kPageStride && page_index < last) {
    y -= kPageStride;
    ++page_index;
  }
  // Going up starts only beyond the gap above the page, so a y between -kPageGap and 0 stays where
  // it is. The first page keeps any negative y.
  while (y < -kPageGap && page_index > 0) {
    y += kPageStride;
    --page_index;
  }
}

void move_piano_stamp_in_doc(crdt::WriteTransaction& txn, RecordMap<PianoStampData>& stamps, std::string_view id,
                             float dx, float dy, std::uint16_t page_count) {
  move_stamp(txn, m::piano_stamps, stamps, id, dx, dy, page_count);
}

void move_violin_stamp_in_doc(crdt::WriteTransaction& txn, RecordMap<ViolinStampData>& stamps, std::string_view id,
                              float dx, float dy, std::uint16_t page_count) {
  move_stamp(txn, m::violin_stamps, stamps, id, dx, dy, page_count);
}

// The deltas are relative to the stored position, so each call adds to the one before. `pointer`
// and `page_points` are used for the hairpin opening alone.
void move_markup_in_doc(crdt::WriteTransaction& txn, SidecarState& st, const MarkupKind& target, float dx, float dy,
                        std::uint16_t pages, std::optional<Point> pointer, Point page_points) {
  using V = MarkupVariant;
  // A view into `target`, which the lambdas below capture by reference, so neither may be kept
  // beyond this call.
  const std::string_view id = target.id;
  auto barre = [&](auto&& move) { move_ends(txn, m::barres, st.barres, id, pages, move); };
  auto ligado = [&](auto&& move) { move_ends(txn, m::ligados, st.ligados, id, pages, move); };
  auto tape = [&](bool start, bool end) {
    move_ends(txn, m::masks, st.masks, id, pages, [&](MaskingTapeData& t) {
      if (start) t.start = {t.start.x + dx, t.start.y + dy};
      if (end) t.end = {t.end.x + dx, t.end.y + dy};
      // The upper edge is the reference, whichever end it belongs to: with heights 700 and 650 the
      // tape is carried by 650. If the end height is NaN, the start decides.
      return std::isnan(t.end.y) ? t.start.y : std::min(t.start.y, t.end.y);
    });
  };
  // A ruler stays level: both ends take the carried height of its start.
  auto ruler = [&](bool start, bool end) {
    // The new height is only answered by the first lambda. The second one stores it, after the
    // carry, in both ends, which is why it takes the absolute y and ignores the shift. Dragging
    // either end thus raises or lowers the whole ruler, while x moves for the chosen end only.
    move_and_carry(
        txn, m::metric_rulers, st.metric_rulers, id, pages,
        [&](MetricRulerData& r) {
          if (start) r.start.x += dx;
          if (end) r.end.x += dx;
          return r.start.y + dy;
        },
        [](MetricRulerData& r, float, float y) { r.start.y = r.end.y = y; });
  };
  switch (target.variant) {
    case V::Stroke: return move_points(txn, m::strokes, st.strokes, id, dx, dy, pages);
    case V::VoiceHighlight: return move_points(txn, m::voice_highlights, st.voice_highlights, id, dx, dy, pages);
    case V::Text: return move_stamp(txn, m::texts, st.texts, id, dx, dy, pages);
    case V::Comment: return move_stamp(txn, m::comments, st.comments, id, dx, dy, pages);
    case V::Audio: return move_stamp(txn, m::audios, st.audios, id, dx, dy, pages);
    case V::ZelkStamp: return move_stamp(txn, m::zelk_stamps, st.zelk_stamps, id, dx, dy, pages);
    case V::LhStamp: return move_stamp(txn, m::lh_stamps, st.lh_stamps, id, dx, dy, pages);
    case V::StringStamp: return move_stamp(txn, m::string_stamps, st.string_stamps, id, dx, dy, pages);
    case V::AccidentalStamp: return move_stamp(txn, m::accidental_stamps, st.accidental_stamps, id, dx, dy, pages);
    case V::NotationStamp: return move_stamp(txn, m::notation_stamps, st.notation_stamps, id, dx, dy, pages);
    case V::FretboardDiagram: return move_stamp(txn, m::fretboard_diagrams, st.fretboard_diagrams, id, dx, dy, pages);
    // A barre keeps its height difference: the dragged end moves freely and the other follows in y
    // only. Start (10, 100) and end (50, 140) dragged by (5, 20) at the start become (15, 120) and
    // (50, 160).
    case V::BarreStart:
      return barre([&](BarreData& b) {
        b.start = {b.start.x + dx, b.start.y + dy};
        b.end.y += dy;
        return b.start.y;
      });
    // Here the dragged end gives the reference height, so the page follows the end under the drag
    // and not the start.
    case V::BarreEnd:
      return barre([&](BarreData& b) {
        b.end = {b.end.x + dx, b.end.y + dy};
        b.start.y += dy;
        return b.end.y;
      });
    case V::Barre:
      return barre([&](BarreData& b) {
        b.start = {b.start.x + dx, b.start.y + dy};
        b.end = {b.end.x + dx, b.end.y + dy};
        return b.start.y;
      });
    case V::LigadoStart:
      return ligado([&](LigadoData& l) {
        l.start = {l.start.x + dx, l.start.y + dy};
        return l.start.y;
      });
    // The ends of a ligado move independently, yet the start remains the reference. Dragging the
    // end far down stretches the shape and does not by itself take it to the next page.
    case V::LigadoEnd:
      return ligado([&](LigadoData& l) {
        l.end = {l.end.x + dx, l.end.y + dy};
        return l.start.y;
      });
    // Only the vertical drag counts for the bow, which is stored apart from the end points and is
    // left alone by a page shift.
    case V::LigadoBow:
      return ligado([&](LigadoData& l) {
        l.bow += dy;
        return l.start.y;
      });
    case V::Ligado:
      return ligado([&](LigadoData& l) {
        l.start = {l.start.x + dx, l.start.y + dy};
        l.end = {l.end.x + dx, l.end.y + dy};
        return l.start.y;
      });
    case V::MetricRulerStart: return ruler(true, false);
    case V::MetricRulerEnd: return ruler(false, true);
    case V::MetricRuler: return ruler(true, true);
    case V::MaskingTapeStart: return tape(true, false);
    case V::MaskingTapeEnd: return tape(false, true);
    case V::MaskingTape: return tape(true, true);
    case V::ViolinStamp: return move_violin_stamp_in_doc(txn, st.violin_stamps, id, dx, dy, pages);
    // The part codes are not shared between the guide functions. The whole violin guide is 2,
    // while the whole hairpin or piano guide is 3 and 2 stands for a piano guide's notch.
    case V::ViolinGuideStart: return move_violin_guide_part_in_doc(txn, st.violin_guides, id, 0, dx, dy);
    case V::ViolinGuideEnd: return move_violin_guide_part_in_doc(txn, st.violin_guides, id, 1, dx, dy);
    case V::ViolinGuide: return move_violin_guide_part_in_doc(txn, st.violin_guides, id, 2, dx, dy);
    case V::ViolinFingerboard: return move_violin_fingerboard_in_doc(txn, st.violin_fingerboards, id, dx, dy);
    case V::ViolinHarmonic: return move_violin_harmonic_in_doc(txn, st.violin_harmonics, id, dx, dy);
    case V::ChordStamp: return move_chord_stamp_in_doc(txn, st.chord_stamps, id, dx, dy, pages);
    case V::StaffBar: return move_staff_bar_in_doc(txn, st.staff_bars, id, dx, dy, pages);
    case V::PianoStamp: return move_piano_stamp_in_doc(txn, st.piano_stamps, id, dx, dy, pages);
    case V::HairpinGuideStart: return move_hairpin_guide_part_in_doc(txn, st.hairpin_guides, id, 0, dx, dy);
    case V::HairpinGuideEnd: return move_hairpin_guide_part_in_doc(txn, st.hairpin_guides, id, 1, dx, dy);
    case V::HairpinGuide: return move_hairpin_guide_part_in_doc(txn, st.hairpin_guides, id, 3, dx, dy);
    case V::HairpinGuideOpening:
      // The opening is set from the absolute pointer position instead of the deltas. With no
      // pointer the record stays unchanged.
      if (pointer)
        set_hairpin_opening_in_doc(txn, st.hairpin_guides, id, pointer->x, pointer->y, page_points.x, page_points.y);
      return;
    case V::PianoGuideStart: return move_piano_guide_part_in_doc(txn, st.piano_guides, id, 0, 0, dx, dy);
    case V::PianoGuideEnd: return move_piano_guide_part_in_doc(txn, st.piano_guides, id, 1, 0, dx, dy);
    case V::PianoGuide: return move_piano_guide_part_in_doc(txn, st.piano_guides, id, 3, 0, dx, dy);
    // `target.notch` tells which notch to move; the other piano guide parts pass 0 in its place.
    case V::PianoGuideNotch: return move_piano_guide_part_in_doc(txn, st.piano_guides, id, 2, target.notch, dx, dy);
    case V::PianoMark: return move_piano_mark_in_doc(txn, st.piano_marks, id, dx, dy, pages);
    case V::PianoKeyboard: return move_piano_keyboard_in_doc(txn, st.piano_keyboards, id, dx, dy);
  }
}

}  // namespace tolvarine::core
