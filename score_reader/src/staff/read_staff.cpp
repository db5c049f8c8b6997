#include "staff/read_staff.hpp"

#include <algorithm>
#include <set>

#include "pdf/note_glyphs.hpp"
#include "staff/accidentals.hpp"
#include "staff/bar_start.hpp"
#include "staff/stems.hpp"

namespace tolvarine::score_reader {

namespace {

void prepare_symbols(const StaffReadArgs& a, StaffWork& w) {
  const float s = a.geometry.space;
  w.percussion = percussion_test(a.symbols, a.read_percussion);
  std::vector<StaffSymbol> symbols(a.symbols.begin(), a.symbols.end());
  if (w.percussion.percussion_mode) {
    PercussionHeads p = convert_percussion_heads(symbols);
    symbols = std::move(p.symbols);
    w.drums = std::move(p.drums);
  }
  SplitNotes split = split_note_glyphs(symbols, a.strokes, s);
  w.merged_strokes = a.merge_stems ? join_split_stems(split.symbols, split.strokes, a.beams, s) : split.strokes;
  w.stems = filter_stems(w.merged_strokes, a.geometry, a.beams, a.bar_xs, a.short_beamed_stems);
  w.symbols = add_shared_heads(split.symbols, w.stems, a.beams, s);
}

void read_signs(const StaffReadArgs& a, StaffWork& w) {
  w.claimed.assign(w.symbols.size(), 0);
  w.clefs = read_clefs(w.symbols, a.geometry, w.claimed);
  w.meters = read_time_signatures(w.symbols, a.geometry, w.clefs.typical_head_height, w.claimed);
  if (a.read_partials) w.parenthesised = find_parenthesised_heads(w.symbols, a.geometry.space);
}

void attach_stems(const StaffReadArgs& a, StaffWork& w) {
  const float s = a.geometry.space;
  w.stems = add_short_stems(std::move(w.stems), w.merged_strokes, w.symbols, a.geometry, a.bar_xs,
                            w.clefs.typical_head_height);
  const auto twins = find_stem_twins(w.stems, s);
  w.stem_of = attach_heads_to_stems(w.symbols, w.stems, twins, a.beams, s, a.short_beamed_stems, a.beam_option);
}

void read_keys_and_accidentals(const StaffReadArgs& a, StaffWork& w) {
  w.first_note_x = first_note_x(w.symbols);
  w.ornament_accidentals = read_ornament_accidentals(w.symbols, a.geometry.space, w.first_note_x);
  KeyContext kc{a.geometry,
                a.bar_xs,
                w.clefs.marks,
                a.accidental_option,
                w.first_note_x,
                w.clefs.typical_head_height,
                &w.ornament_accidentals};
  w.keys = read_key_signatures(w.symbols, kc);
  AccidentalPlacementInput in{w.symbols,           a.geometry, a.bar_xs, w.first_note_x, w.clefs.typical_head_height,
                              a.accidental_option, {}};
  in.taken.insert(w.keys.accidentals.begin(), w.keys.accidentals.end());
  for (const auto& [index, ornament] : w.ornament_accidentals) in.taken.insert(index);
  w.accidentals = place_accidentals(in, w.claimed, w.marks);
}

void read_chords(const StaffReadArgs& a, StaffWork& w) {
  StemChordInput in{w.symbols,
                    a.geometry,
                    w.stems,
                    w.stem_of,
                    a.beams,
                    a.tuplets,
                    a.bar_xs,
                    w.merged_strokes,
                    a.read_partials ? &w.parenthesised : nullptr,
                    a.short_beamed_stems};
  w.chords = read_stem_chords(in, w.claimed, w.marks);
}

void read_other_events(const StaffReadArgs& a, StaffWork& w) {
  const float s = a.geometry.space;
  auto& events = w.chords.events;
  w.bracketed = apply_bracketed_tuplets(a.tuplets, w.chords.tuplet_links, events, s, w.marks);
  const DotContext dots{w.symbols, a.geometry, a.bar_xs, w.merged_strokes};
  const StemlessInput in{dots, w.stem_of, a.short_beamed_stems};
  read_stemless_chords_and_rests(in, w.claimed, events, w.marks);
  w.small_chords = take_out_cue_chords(events, w.chords, w.symbols, w.clefs.typical_head_height);
  apply_unbracketed_tuplets(a.tuplets, w.bracketed, events, s, a.beam_option, w.marks);
  const MultiBarRestInput rests{w.symbols, a.geometry, a.bar_xs, events, a.beams, w.stems};
  w.multi_bar_rests = find_multi_bar_rests(rests, w.claimed, w.marks);
  w.ornaments = place_ornaments(w.symbols, events, a.bar_xs, s, w.claimed);
  const LeftoverInput left{w.symbols,
                           w.claimed,
                           a.geometry,
                           a.bar_xs,
                           events,
                           w.small_chords,
                           a.ottava_lines,
                           w.clefs.typical_head_height,
                           a.short_beamed_stems,
                           a.read_partials,
                           a.voice_option};
  mark_leftovers(left, w.marks);
}

void read_staff_ties(const StaffReadArgs& a, StaffWork& w) {
  const StaffGeometry& g = a.geometry;
  const StaffLines lines{g.top, g.bottom, g.x0, g.x1, g.space, static_cast<std::uint8_t>(g.single_line ? 1 : 5)};
  w.ties = read_ties(lines, w.symbols, std::vector<TieCurve>(a.arcs.begin(), a.arcs.end()), a.arc_settings);
  w.ambiguous_heads = heads_after_slur_pieces(w.symbols, g.space);
  for (std::size_t h : w.parenthesised) w.ties.pairs.erase(h);
  w.ties.late = w.parenthesised;
  for (std::size_t h : w.ambiguous_heads)
    if (h < w.symbols.size()) {
      const PagePoint centre{w.symbols[h].centre_x(), w.symbols[h].y};
      w.marks.push_back({centre.x, Culprit::Ambiguous, centre});
    }
  w.incoming = std::move(w.ties.incoming);
  w.ties.incoming.clear();
}

// The walk over the bar lines.
class BarWalk {
 public:
  BarWalk(const StaffReadArgs& a, StaffWork& w, StaffReading& out) : a_(a), w_(w), out_(out) {}

  void run() {
    float left = a_.geometry.x0;
    for (float right : a_.bar_xs) {
      read_bar({left, right});
      left = right;
    }
  }

 private:
  void read_bar(BarRange bar) {
    const BarStartInput in{
        a_.geometry,    w_.symbols, w_.stems,          w_.chords.events,      w_.meters,
        w_.clefs.marks, w_.marks,   a_.system_context, pending_meter_change_, w_.percussion.unpitched};
    const BarStart start = start_bar(in, bar);
    Measure m;
    m.staff = a_.staff;
    m.x0 = bar.left / a_.scale_x;
    m.x1 = bar.right / a_.scale_x;
    m.clef = start.clef;
    m.expected = start.expected;
    m.music = tl::unexpected(Culprit::Empty);
    if (start.decision == BarStart::Decision::Refuse) {
      m.music = tl::unexpected(start.culprit);
      if (start.culprit_x) m.culprit_x = *start.culprit_x / a_.scale_x;
      pending_meter_change_ = start.meter_change;
    } else {
      pending_meter_change_ = false;
    }
    out_.measures.push_back(std::move(m));
  }

  const StaffReadArgs& a_;
  StaffWork& w_;
  StaffReading& out_;
  bool pending_meter_change_ = false;
};

}  // namespace

StaffWork prepare_staff(const StaffReadArgs& args) {
  StaffWork w;
  prepare_symbols(args, w);
  read_signs(args, w);
  attach_stems(args, w);
  read_keys_and_accidentals(args, w);
  read_chords(args, w);
  read_other_events(args, w);
  read_staff_ties(args, w);
  return w;
}

StaffReading read_staff(const StaffReadArgs& args) {
  StaffWork w = prepare_staff(args);
  StaffReading out;
  BarWalk(args, w, out).run();
  if (!w.meters.empty()) out.meter_at_end = w.meters.back().meter;
  return out;
}

}  // namespace tolvarine::score_reader
