#include "staff/read_staff.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <compare>
#include <cstring>
#include <limits>
#include <set>
#include <tuple>
#include <type_traits>
#include <unordered_map>

#include "reading/bar_cover.hpp"
#include "staff/accidentals.hpp"
#include "staff/bar_consensus.hpp"
#include "staff/bar_pitches.hpp"
#include "staff/bar_split.hpp"
#include "staff/bar_start.hpp"
#include "staff/columns.hpp"
#include "staff/grace_notes.hpp"
#include "staff/harmonics.hpp"
#include "staff/head_list.hpp"
#include "staff/heads_in_order.hpp"
#include "staff/left_out_notes.hpp"
#include "staff/list_ops.hpp"
#include "staff/note_glyphs.hpp"
#include "staff/repeat_cuts.hpp"
#include "staff/stems.hpp"
#include "staff/unmarked_triplets.hpp"
#include "staff/written_form.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/thread_room.hpp"
#include "voices/assign.hpp"
#include "voices/entries.hpp"
#include "voices/layout.hpp"
#include "voices/placing.hpp"
#include "voices/remembered.hpp"
#include "voices/timeline.hpp"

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
  } else if (!w.percussion.unpitched) {
    symbols = pitched_shaped_heads(std::move(symbols));
  }
  SplitNotes split = add_missing_stems(std::move(symbols), reach_slash_heads(a.strokes, a.symbols, s), s);
  w.merged_strokes = a.merge_stems ? join_split_stems(split.symbols, split.strokes, a.beams, s)
                                   : std::move(split.strokes);
  w.stems = drop_accidental_strokes(
      filter_stems(w.merged_strokes, a.geometry, a.beams, a.bar_xs, a.short_beamed_stems, split.symbols), split.symbols,
      s);
  w.symbols = add_shared_heads(std::move(split.symbols), w.stems, a.beams, s);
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

StemChordInput stem_chord_input(const StaffReadArgs& a, const StaffWork& w, bool dots_to_line_heads) {
  return {w.symbols,
          a.geometry,
          w.stems,
          w.stem_of,
          a.beams,
          a.tuplets,
          a.bar_xs,
          w.merged_strokes,
          a.read_partials ? &w.parenthesised : nullptr,
          a.short_beamed_stems,
          a.shared_heads_of_one_value,
          dots_to_line_heads,
          a.shared_head,
          a.dots_to_left_heads};
}

// The stem chords: a copy of `earlier`'s where it is given, their heads
// claimed as the reading claims them, else read (and into `record`, where it
// is given, with the marks the reading left), their shared dots then settled.
void read_chords(const StaffReadArgs& a, StaffWork& w, const StaffStemReading* earlier, StaffStemReading* record) {
  const StemChordInput in = stem_chord_input(a, w, a.dots_to_line_heads);
  if (earlier) {
    w.chords = earlier->chords;
    for (const ChordEvent& e : w.chords.events)
      if (e.heads)
        for (std::size_t h : *e.heads)
          if (h < w.claimed.size()) w.claimed[h] = 1;
    w.marks.insert(w.marks.end(), earlier->marks.begin(), earlier->marks.end());
  } else if (record) {
    const std::size_t marks_before = w.marks.size();
    w.chords = read_stems(in, w.claimed, w.marks);
    record->dots_to_line_heads = a.dots_to_line_heads;
    record->dots_to_left_heads = a.dots_to_left_heads;
    for (const TupletMark* t : a.tuplets) record->tuplets.push_back(t ? std::optional<TupletMark>(*t) : std::nullopt);
    record->marks.assign(w.marks.begin() + static_cast<std::ptrdiff_t>(marks_before), w.marks.end());
    record->chords = w.chords;
  } else {
    w.chords = read_stems(in, w.claimed, w.marks);
  }
  settle_shared_heads(in, w.chords);
}

void read_other_events(const StaffReadArgs& a, StaffWork& w) {
  const float s = a.geometry.space;
  auto& events = w.chords.events;
  w.bracketed = apply_bracketed_tuplets(a.tuplets, w.chords.tuplet_links, events, s, w.marks);
  DotEdges edges;
  const DotContext dots{w.symbols, a.geometry,          a.bar_xs, w.merged_strokes, a.dots_to_line_heads,
                        &edges,    a.dots_to_left_heads};
  const StemlessInput in{dots, w.stem_of};
  read_stemless_chords_and_rests(in, w.claimed, events, w.marks);
  take_rests_into_beamed_tuplets(a.tuplets, w.bracketed, events, s);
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

// The slur reader is handed, per symbol, the end of its stem away from it,
// the staff's tuplet numbers, and each curve with the heights of its ends
// (only the curves that have them).
void read_staff_slurs(const StaffReadArgs& a, StaffWork& w, const StaffLines& lines) {
  std::vector<SlurCurve> curves;
  for (std::size_t i = 0; i < a.arcs.size() && i < a.arc_links.size(); ++i)
    curves.push_back({a.arcs[i], a.arc_links[i].y_left, a.arc_links[i].y_right});
  // A staff without curves has no slurs: its stem tips are not looked for.
  if (curves.empty()) {
    w.slurs.clear();
    return;
  }
  std::vector<std::optional<StemEnd>> tips(w.symbols.size());
  for (std::size_t i = 0; i < w.symbols.size() && i < w.stem_of.size(); ++i) {
    if (!w.stem_of[i] || *w.stem_of[i] >= w.stems.size()) continue;
    const StemLine& k = w.stems[*w.stem_of[i]];
    const float y = w.symbols[i].y;
    tips[i] = StemEnd{k.x, std::fabs(k.top - y) > std::fabs(k.bottom - y) ? k.top : k.bottom};
  }
  std::vector<PagePoint> numbers;
  for (const TupletMark* t : a.tuplets)
    if (t) numbers.push_back({t->cx, t->cy});
  for (const StaffSymbol& y : w.symbols)
    if (y.symbol.kind == SymbolKind::TupletDigit) numbers.push_back({y.centre_x(), y.y});
  const SlurStaff staff(lines, w.symbols, tips, a.arc_settings, a.scale_x, a.scale_y);
  w.slurs = read_slur_pieces(staff, curves, numbers);
}

// Where the staff's music ends: its last bar line when only signs stand
// after it (the next system's key, meter or clef shown ahead), where a tie
// into the next system ends.
float music_end(const StaffReadArgs& a, const StaffWork& w) {
  const StaffGeometry& g = a.geometry;
  const auto before_end = std::find_if(a.bar_xs.rbegin(), a.bar_xs.rend(), [&](float x) { return x < g.x1 - g.space; });
  if (before_end == a.bar_xs.rend()) return g.x1;
  const float last = *before_end;
  const bool music_after = std::any_of(w.symbols.begin(), w.symbols.end(), [&](const StaffSymbol& y) {
    return (is_notehead(y.symbol) || y.symbol.kind == SymbolKind::Rest) && y.x > last;
  });
  return music_after ? g.x1 : last;
}

void read_staff_ties(const StaffReadArgs& a, StaffWork& w) {
  const StaffGeometry& g = a.geometry;
  const StaffLines lines{g.top, g.bottom, g.x0, g.x1, g.space, static_cast<std::uint8_t>(g.single_line ? 1 : 5)};
  StaffLines tie_lines = lines;
  tie_lines.x1 = music_end(a, w);
  w.ties = read_ties(tie_lines, w.symbols, std::vector<TieCurve>(a.arcs.begin(), a.arcs.end()), a.arc_settings,
                     a.tie_space);
  read_staff_slurs(a, w, lines);
  w.ambiguous_heads = heads_with_slur_piece(w.symbols, g.space);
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
  BarWalk(const StaffReadArgs& a, StaffWork& w, StaffReading& out)
      : a_(a),
        w_(w),
        out_(out),
        head_position_(symbol_centre_scaled(w.symbols, a.scale_x, a.scale_y)),
        clefs_by_x_(w.clefs.marks) {
    // A head is pitched once: the staff's tables are made room for at once.
    staff_pitches_.reserve(w.symbols.size());
    head_steps_.reserve(w.symbols.size());
    w.ties.head_steps.reserve(w.ties.head_steps.size() + w.symbols.size());
    base::sort_stable(clefs_by_x_.begin(), clefs_by_x_.end(),
                      [](const ClefMark& l, const ClefMark& r) { return std::strong_order(l.x, r.x) < 0; });
    // A resolved ottava line moves the heads under it by its octaves; the
    // others refuse their bars (leftover marks) and move nothing.
    for (const OttavaLine* line : a_.ottava_lines)
      if (line && line->resolved) ottava_spans_.push_back({line->x0, line->x1, true, line->shift});
  }

  void run() {
    out_.measures.reserve(a_.bar_xs.size());  // a bar at most between two bar lines
    out_.signature_start_flags.reserve(a_.bar_xs.size());
    out_.lone_heads_flags.reserve(a_.bar_xs.size());
    float left = a_.geometry.x0;
    for (std::size_t i = 0; i < a_.bar_xs.size(); ++i) {
      if (i + 1 == a_.bar_xs.size()) read_bar({left, a_.bar_xs[i]});
      else if (read_across_plain_line({left, a_.bar_xs[i]}, a_.bar_xs[i + 1])) ++i;
      left = a_.bar_xs[i];
      // No later bar changes those read so far unless a first half waits for it.
      if (left / a_.scale_x >= a_.walk_until && !cut_.pending) break;
    }
    if (cut_.pending) resplit(cut_.measure);
    out_.pending = std::move(runs_.pending);
    out_.notes_at_end = staff_end_notes(out_.measures, &w_.ties.outgoing, staff_pitches_, head_steps_);
  }

 private:
  // What reading a bar may change of the staff's state.
  struct Checkpoint {
    StaffTies ties;
    std::vector<IncomingTie> incoming;
    HeadPitches staff_pitches;
    HeadSteps head_steps;
    PartialCounters counters;
    CutBarState cut;
    FragmentRuns runs;
    PickupState pickup;
    PickupState carried_pickup;
  };

  Checkpoint checkpoint() const {
    return {w_.ties,
            w_.incoming,
            staff_pitches_,
            head_steps_,
            a_.partial_counters ? *a_.partial_counters : PartialCounters{},
            cut_,
            runs_,
            a_.pickup_state ? *a_.pickup_state : PickupState{},
            out_.carried_pickup};
  }

  void restore(Checkpoint c) {
    w_.ties = std::move(c.ties);
    w_.incoming = std::move(c.incoming);
    staff_pitches_ = std::move(c.staff_pitches);
    head_steps_ = std::move(c.head_steps);
    if (a_.partial_counters) *a_.partial_counters = c.counters;
    if (a_.pickup_state) *a_.pickup_state = c.pickup;
    out_.carried_pickup = c.carried_pickup;
    runs_ = std::move(c.runs);
    // The bar is refused: a first half waiting for it is handed over.
    cut_ = c.cut;
    handed_ = hand_over_cut_bar(cut_);
  }

  // All that reading a bar may change, to read it again another way.
  struct WalkState {
    Checkpoint saved;
    StaffReading out;
    std::pair<float, std::vector<const ChordEvent*>> opening_cues;
    bool pending_meter_change = false;
    std::vector<PagePoint> gathered;
    std::optional<std::size_t> handed;
    std::unordered_map<std::size_t, Ornamentation> ornament_neighbours;
  };

  WalkState walk_state() const {
    return {checkpoint(), out_, opening_cues_, pending_meter_change_, gathered_, handed_, ornament_neighbours_};
  }

  void restore_walk(WalkState s) {
    restore(std::move(s.saved));
    out_ = std::move(s.out);
    opening_cues_ = std::move(s.opening_cues);
    pending_meter_change_ = s.pending_meter_change;
    gathered_ = std::move(s.gathered);
    handed_ = s.handed;
    ornament_neighbours_ = std::move(s.ornament_neighbours);
    second_.reset();
  }

  // A single line at x on a staff alone in its system, with no repeat dots
  // beside it and no meter after it up to `next`: a line that may stand
  // inside a bar. (Where staves share a system, a bar that falls short on
  // each side of a line is a staff change's: its other notes are on the
  // other staff.)
  bool line_inside_bar_at(float x, float next) const {
    if (!a_.alone_in_system) return false;
    const StaffGeometry& g = a_.geometry;
    const float s = g.space, top = g.top + 0.3f * s, bottom = g.bottom - 0.3f * s;
    // A double or final bar line keeps its rightmost stroke: another stroke
    // stands close before it.
    if (std::any_of(a_.strokes.begin(), a_.strokes.end(), [&](const StemLine& k) {
          return k.top <= top && k.bottom >= bottom && k.x < x - 0.1f * s && k.x > x - 1.5f * s;
        }))
      return false;
    if (std::any_of(w_.meters.begin(), w_.meters.end(), [&](const MeterMark& k) { return k.x > x && k.x < next; }))
      return false;
    const RepeatCutInput in{g, a_.strokes, w_.symbols, a_.bar_xs, w_.small_chords, {x, next}, std::nullopt, {}, 0};
    return !repeat_dots_between(in, x - 2 * s, x + 2 * s, true);
  }

  // Reads the bar. A plain line inside a bar (LilyPond's \bar "|" where no
  // bar ends) looks like a bar line, and only the time tells: where the bar
  // up to such a line and the bar after it both fall short of their meter,
  // and the two read as one bar fill it, the line is no bar line and they
  // are taken as one: true then. Otherwise the bar stays as read.
  bool read_across_plain_line(BarRange bar, float next) {
    std::optional<WalkState> before;
    if (line_inside_bar_at(bar.right, next)) before = walk_state();
    const std::size_t count = out_.measures.size();
    read_bar(bar);
    if (!before || out_.measures.size() != count + 1 || !does_not_fill(out_.measures.back().music)) return false;
    WalkState after = walk_state();
    read_bar({bar.right, next});
    const bool second_short = out_.measures.size() == count + 2 && does_not_fill(out_.measures.back().music);
    restore_walk(std::move(*before));
    if (second_short) {
      read_bar({bar.left, next});
      if (out_.measures.size() == count + 1 && out_.measures.back().music) return true;
    }
    restore_walk(std::move(after));
    return false;
  }

  // A bar whose length is not trusted after all: refused as DoesNotFill,
  // keeping what fits its expected length.
  void resplit(std::size_t index) {
    if (index < out_.measures.size()) mark_bar_not_filling(out_.measures[index]);
  }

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
    handed_.reset();
    bar_key_doubt_ = false;
    if (start.decision == BarStart::Decision::Refuse) {
      handed_ = hand_over_cut_bar(cut_);
      gathered_.clear();
      second_.reset();
      m.music = tl::unexpected(start.culprit);
      if (start.culprit_x) m.culprit_x = *start.culprit_x / a_.scale_x;
      pending_meter_change_ = start.meter_change;
    } else {
      gathered_.clear();
      second_.reset();
      std::optional<Checkpoint> saved;
      if (start.decision == BarStart::Decision::ReadFromCheckpoint) saved = checkpoint();
      read_music(bar, start, m);
      if (saved) give_up(m, start, std::move(*saved));
    }
    flag_bar(bar, m);
    read_multi_bar_rest_bar(m.music, w_.multi_bar_rests, bar, meter_in_force(bar));
    if (m.music)
      fill_written_form(*m.music, {w_.chords.events, w_.keys.keys, w_.clefs.marks, a_.scale_x}, bar,
                        meter_in_force(bar));
    m.key_in_doubt = m.music && bar_key_doubt_;
    LeftOut left_out = a_.filled_bars_only ? LeftOut{} : left_out_points(bar, m);
    m.left_out = std::move(left_out.points);
    if (!m.music && !a_.filled_bars_only) {
      const Culprit c = m.music.error();
      const bool by_eye = left_out.beyond ||
                          (c != Culprit::Empty && c != Culprit::Unpitched && (!m.partial || m.partial->notes.empty()));
      if (by_eye) m.by_eye = read_by_eye(bar);
      else if (m.partial && !m.partial->notes.empty() && m.expected && !m.left_out.empty())
        m.left_out_notes = left_out_notes(bar, m);
    }
    if (opens_start_repeat(bar, m)) {
      second_.reset();
      return;
    }
    if (second_) out_.second_readings.emplace_back(out_.measures.size(), std::move(*second_));
    second_.reset();
    if (m.music && w_.percussion.percussion_mode) {
      std::vector<DrumNotehead> drums;
      for (const DrumMark& d : w_.drums)
        if (bar.holds(d.x))
          drums.push_back({d.x / a_.scale_x, d.y / a_.scale_y, static_cast<HeadShape>(std::min<int>(d.code, 5))});
      m.music->written.drums = std::move(drums);
    }
    out_.measures.push_back(std::move(m));
    if (handed_) resplit(*handed_);
  }

  // The clef, key and meter a staff opens with before a start repeat: an
  // empty stretch from the staff's start to a bar line with repeat dots
  // right of it, no bar of the music.
  bool opens_start_repeat(BarRange bar, const Measure& m) const {
    if (!out_.measures.empty() || bar.left != a_.geometry.x0 || m.music || m.music.error() != Culprit::Empty)
      return false;
    const RepeatCutInput in{a_.geometry, a_.strokes, w_.symbols, a_.bar_xs, w_.small_chords, bar, std::nullopt, {}, 0};
    return repeat_dots_between(in, bar.right, bar.right + 2 * a_.geometry.space, true);
  }

  // The meter of the last time signature left of the bar's end, else the one
  // carried in.
  std::optional<WrittenMeter> meter_in_force(BarRange bar) const {
    const MeterMark* k = meter_mark_in_force(w_.meters, bar, w_.chords.events);
    return k ? k->meter : a_.system_context;
  }

  // The bar is refused with its first mark's culprit; what was read stays as
  // its partial reading, and the staff's state goes back to the bar's start.
  void give_up(Measure& m, const BarStart& start, Checkpoint saved) {
    MeasureOutcome music = std::exchange(m.music, tl::unexpected(start.culprit));
    if (start.culprit_x) m.culprit_x = *start.culprit_x / a_.scale_x;
    if (music) {
      if (m.expected) m.partial = split_bar_at_onset(std::move(*music), m.expected);
      else m.partial.reset();
    }
    second_.reset();
    restore(std::move(saved));
  }

  // The heads of the grace notes standing after the staff's last bar line
  // with no other note or rest there, in x order: LilyPond sets the graces
  // that open a system's first bar so, at the end of the system before. They
  // stand past the last bar, or make a last stretch of their own (`alone`:
  // the bar holds no other note or rest). They take their pitches there and
  // go to the next system.
  std::vector<std::size_t> trailing_grace_heads(BarRange bar, bool alone) const {
    std::vector<std::size_t> out;
    if (a_.bar_xs.empty() || bar.right != a_.bar_xs.back()) return out;
    const float from = alone ? bar.left : bar.right;
    const auto& events = w_.chords.events;
    if (std::any_of(events.begin(), events.end(), [&](const ChordEvent& e) { return e.x >= from; })) return out;
    std::vector<const ChordEvent*> cues;
    for (const ChordEvent& e : w_.small_chords)
      if (e.heads && e.x >= from) cues.push_back(&e);
    base::sort_stable(cues.begin(), cues.end(),
                      [](const ChordEvent* l, const ChordEvent* r) { return std::strong_order(l->x, r->x) < 0; });
    for (const ChordEvent* e : cues) out.insert(out.end(), e->heads->begin(), e->heads->end());
    return out;
  }

  void hand_on_graces(std::span<const std::size_t> heads, const BarPitching& pitching) {
    out_.graces_at_end.clear();
    if (!pitching.pitched) return;
    for (std::size_t h : heads)
      if (const auto p = pitching.head_pitches.find(h); p != pitching.head_pitches.end())
        out_.graces_at_end.push_back(p->second);
  }

  void read_music(BarRange bar, const BarStart& start, Measure& m) {
    // A reading is kept for the bar being read only.
    kept_reading_.wanted = read_again_freely(bar);
    kept_reading_.music.reset();
    read_bar_music(bar, start, m);
    kept_reading_.wanted = false;
    kept_reading_.music.reset();
  }

  void read_bar_music(BarRange bar, const BarStart& start, Measure& m) {
    const auto in_bar = [&](const ChordEvent& e) { return bar.holds(e.x); };
    const auto& events = w_.chords.events;
    if (!start.clef &&
        std::any_of(events.begin(), events.end(), [&](const ChordEvent& e) { return !e.is_rest() && in_bar(e); })) {
      m.music = tl::unexpected(Culprit::NoClef);
      pending_meter_change_ = start.meter_change;
      handed_ = hand_over_cut_bar(cut_);
      return;
    }
    // The bar's lists, in room kept from the bars before.
    std::vector<const ChordEvent*>& bar_events = bar_events_;
    bar_events.clear();
    for (const ChordEvent& e : events)
      if (in_bar(e)) bar_events.push_back(&e);
    // Small chords alone in a bar, one of them a half or longer (no grace
    // is), are the bar's notes at another size.
    const bool small_alone = bar_events.empty() &&
                             std::any_of(w_.small_chords.begin(), w_.small_chords.end(), [&](const ChordEvent& e) {
                               return in_bar(e) && e.heads && static_cast<std::uint64_t>(e.dur.num) * 2 >= e.dur.den;
                             });
    if (small_alone)
      for (const ChordEvent& e : w_.small_chords)
        if (in_bar(e)) bar_events.push_back(&e);
    if (bar_events.empty()) {
      // Graces alone between two bar lines open the next bar: LilyPond sets
      // them so before a bar line drawn at their moment (a double bar, a
      // repeat's) after the bar's own.
      opening_cues_ = {bar.right, {}};
      if (!a_.bar_xs.empty() && bar.right < a_.bar_xs.back())
        for (const ChordEvent& e : w_.small_chords)
          if (in_bar(e) && e.heads) opening_cues_.second.push_back(&e);
      if (start.clef) {
        const std::vector<std::size_t> trailing = trailing_grace_heads(bar, true);
        if (!trailing.empty())
          hand_on_graces(trailing, pitch_bar(pitch_context(), trailing, head_steps_, ornament_neighbours_));
      }
      handed_ = hand_over_cut_bar(cut_);
      return;
    }
    pending_meter_change_ = false;
    std::vector<const ChordEvent*> carried_cues;
    if (opening_cues_.first == bar.left) carried_cues = std::move(opening_cues_.second);
    opening_cues_ = {NAN, {}};
    const auto cue_of_bar = [&](const ChordEvent& e) {
      if (small_alone) return false;
      return in_bar(e) || std::find(carried_cues.begin(), carried_cues.end(), &e) != carried_cues.end();
    };
    const bool meter_start = start.meter_change ||
                             (a_.first_meter_option && !w_.meters.empty() && bar.holds(w_.meters.front().x));

    bool only_square = true;
    for (const ChordEvent* e : bar_events) {
      if (e->is_rest()) {
        only_square = false;
        break;
      }
      only_square = std::all_of(e->heads->begin(), e->heads->end(), [&](std::size_t h) {
        return h < w_.symbols.size() && w_.symbols[h].symbol == GlyphSymbol::head_of(HeadKind::Square);
      });
      if (!only_square) break;
    }
    const std::optional<WrittenMeter> meter = meter_in_force(bar);
    m.expected = meter && !only_square ? std::optional(meter->len) : std::nullopt;
    const bool cut = m.expected && meter->cut;

    std::vector<std::size_t>& heads = bar_heads_;
    heads.clear();
    std::size_t head_count = 0;
    for (const ChordEvent* e : bar_events)
      if (!e->is_rest()) head_count += e->heads->size();
    heads.reserve(head_count);
    for (const ChordEvent* e : bar_events)
      if (!e->is_rest()) heads.insert(heads.end(), e->heads->begin(), e->heads->end());
    for (const ChordEvent& e : w_.small_chords)
      if (cue_of_bar(e) && e.heads) heads.insert(heads.end(), e.heads->begin(), e.heads->end());
    const std::vector<std::size_t> trailing = trailing_grace_heads(bar, false);
    heads.insert(heads.end(), trailing.begin(), trailing.end());
    base::sort_stable(heads.begin(), heads.end(), [&](std::size_t l, std::size_t r) {
      return std::strong_order(w_.symbols[l].x, w_.symbols[r].x) < 0;
    });

    const PitchContext pc = pitch_context();
    BarPitching& pitching = bar_pitching_;
    pitch_bar(pc, heads, head_steps_, ornament_neighbours_, pitching);
    if (!w_.keys.doubts.empty()) {
      std::vector<std::pair<std::size_t, std::int32_t>> stepped;
      for (std::size_t h : heads)
        if (const auto step = head_steps_.find(h); step != head_steps_.end()) stepped.emplace_back(h, step->second);
      bar_key_doubt_ = reads_doubtful_key(w_.keys.doubts, stepped, w_.symbols, w_.accidentals);
    }
    carry_tied_pitches(pitching, w_.symbols, w_.accidentals.beside, w_.ties, w_.incoming, a_.extra_list, head_steps_,
                       staff_pitches_);
    // The steps of the heads before the bar were handed on with their bars.
    for (std::size_t h : heads)
      if (const auto step = head_steps_.find(h); step != head_steps_.end()) w_.ties.head_steps[h] = step->second;
    for (const auto& [h, o] : ornament_neighbours_) w_.ties.head_ornaments[h] = o;

    const HeadPitches& pitches = pitching.head_pitches;
    if (bar.right == a_.bar_xs.back()) hand_on_graces(trailing, pitching);
    // The bar's request, taken by one reference: the call then fits in the
    // function object itself, with nothing allocated for it.
    const struct {
      const std::optional<Frac>& expected;
      const HeadPitches& pitches;
      bool meter_start;
    } request{m.expected, pitches, meter_start};
    const AssignBarVoices assign = [this, &request](std::span<const ChordEvent* const> list) {
      return assign_bar_voices(list, request.expected, request.pitches, request.meter_start);
    };
    if (!pitching.pitched) {
      m.music = tl::unexpected(Culprit::NoClef);
    } else if (pitching.ambiguous_accidental) {
      m.music = tl::unexpected(Culprit::Ambiguous);
    } else {
      m.music = read_with_splits(bar, bar_events, assign);
      if (does_not_fill(m.music)) read_whole_rests_as_wholes(m, bar_events, assign);
      if (does_not_fill(m.music) && a_.whole_rests_to_bar_end) read_whole_rests_to_bar_end(m, bar_events, assign);
      read_crossed_dots_again(m, bar, bar_events, assign);
      read_crossed_third_dots_again(m, bar_events, assign);
      read_beams_of_other_staves_again(m, bar_events, assign);
    }
    std::vector<const ChordEvent*>& cues = bar_cues_;
    cues.clear();
    for (const ChordEvent& e : w_.small_chords)
      if (cue_of_bar(e)) cues.push_back(&e);
    count_small_notes(m, bar_events, cues, assign, meter_start || bar.left == a_.geometry.x0);
    retry_hollow_diamonds(m.music, bar_events, w_.symbols, assign);
    retry_circled_crosses(m.music, bar_events, w_.symbols, w_.drums, bar.right, assign);
    const bool reread = fall_back(m, bar, bar_events, pitches, pitching.pitched, cut);
    read_short_bar(m, bar, bar_events, pitches, assign, reread, cut);
    read_at_opening_pickup(m, bar_events, pitches, meter_start);
    if (meter_start && a_.pickup_state && update_pickup(m.music, m.expected, start.meter_change, *a_.pickup_state) &&
        start.meter_change)
      out_.carried_pickup = *a_.pickup_state;

    const GraceStep graces = attach_grace_notes(
        m.music, {cues, pitching.head_pitches, w_.symbols, a_.geometry.space, a_.scale_x, a_.scale_y});
    if (graces.culprit_x) m.culprit_x = graces.culprit_x;
    gathered_ = graces.cue_heads;
    keep_items(m, bar_events, pitches);
    // A bar that does not fill now is refused whatever follows.
    if (!a_.filled_bars_only || !does_not_fill(m.music)) m.partial = partial_reading(m, graces, bar_events, pitches);
    read_second_reading(bar, bar_events, graces, pitching.bar_accidentals, pitches);
  }

  // A bar that does not fill without its small chords, read again with them
  // counted as its notes, taken where it then fills: notes set smaller than
  // the staff's (LilyPond's \tiny, MuseScore's small notes) count in the
  // bar. A grace or cue note stands where the bar is full without it (a cue
  // in a voice of its own), so a bar full without them keeps them as graces.
  // Where only some of them fill the bar, the others are its graces: of the
  // sets that fill it, the one whose graces stand nearest the notes after
  // them (a grace is set close before its note), taken only where no other
  // set does as well. A small chord set closer than two spaces before the
  // next chord is a grace however the bar then reads (graces stand close
  // before their note; a bar misread elsewhere would fill with them), and so,
  // in a staff's first bar or one a meter opens, which may be a pickup short
  // of its meter, is one of no beam closer than two and a half (a pickup's
  // grace note would fill it). The small chords left are handed back in
  // `cues`.
  bool count_small_notes(Measure& m, const std::vector<const ChordEvent*>& bar_events,
                         std::vector<const ChordEvent*>& cues, const AssignBarVoices& assign,
                         bool may_be_pickup) const {
    if (!m.expected || !does_not_fill(m.music)) return false;
    std::vector<const ChordEvent*> small;
    for (const ChordEvent* e : cues)
      if (e->heads) small.push_back(e);
    // Past six small chords only all of them together are tried: the sets
    // grow too many to read each.
    constexpr std::size_t kMostSearched = 6;
    if (small.empty() || small.size() > 31) return false;
    const std::uint32_t all = (1u << small.size()) - 1;
    // How far each small chord stands before the next chord of the bar (the
    // last one as far as a page is wide).
    std::vector<float> gaps;
    for (const ChordEvent* c : small) {
      float gap = 1e6f;
      for (const ChordEvent* e : bar_events)
        if (e->x > c->x) gap = std::fmin(gap, e->x - c->x);
      for (const ChordEvent* e : small)
        if (e->x > c->x) gap = std::fmin(gap, e->x - c->x);
      gaps.push_back(gap);
    }
    std::uint32_t graces = 0;
    for (std::size_t k = 0; k < small.size(); ++k)
      if (gaps[k] < 2 * a_.geometry.space ||
          (may_be_pickup && small[k]->beams == 0 && gaps[k] < 2.5f * a_.geometry.space))
        graces |= 1u << k;
    std::optional<MeasureOutcome> best;
    std::uint32_t best_set = 0;
    float best_gaps = 0;
    bool tied = false;
    std::vector<const ChordEvent*> list;
    for (std::uint32_t set = small.size() > kMostSearched ? all : 1; set <= all; ++set) {
      if (set & graces) continue;
      list = bar_events;
      float left = 0;
      for (std::size_t k = 0; k < small.size(); ++k) {
        if (set >> k & 1u) list.push_back(small[k]);
        else left += gaps[k];
      }
      MeasureOutcome r = assign(list);
      if (!r || !(r->length == *m.expected)) continue;
      if (best && std::fabs(left - best_gaps) < 0.01f) tied = true;
      if (!best || left < best_gaps - 0.01f) {
        best = std::move(r), best_set = set, best_gaps = left;
        tied = false;
      }
    }
    if (!best || tied) return false;
    m.music = std::move(*best);
    cues.clear();
    for (std::size_t k = 0; k < small.size(); ++k)
      if (!(best_set >> k & 1u)) cues.push_back(small[k]);
    return true;
  }

  // A bar longer than a whole note that does not fill, read again with its
  // whole rests resting a whole note rather than the bar: beside other
  // notes or rests of their voice LilyPond sets a whole note's rest so.
  void read_whole_rests_as_wholes(Measure& m, const std::vector<const ChordEvent*>& bar_events,
                                  const AssignBarVoices& assign) const {
    if (!m.expected || !frac_ops::less(Frac{1, 1}, *m.expected) || bar_events.size() < 2) return;
    std::vector<ChordEvent> copies;
    copies.reserve(bar_events.size());
    bool changed = false;
    for (const ChordEvent* e : bar_events) {
      copies.push_back(*e);
      if (e->is_rest() && e->full_bar && e->dur == Frac{1, 1}) {
        copies.back().full_bar = false;
        changed = true;
      }
    }
    if (!changed) return;
    std::vector<const ChordEvent*> list;
    list.reserve(copies.size());
    for (const ChordEvent& e : copies) list.push_back(&e);
    if (MeasureOutcome r = assign(list)) m.music = std::move(r);
  }

  // A bar that does not fill, read again with its one whole rest set after
  // a note resting from where its voice stands to the bar's end: abcm2ps
  // draws a voice's rest that lasts to the end of the bar as a whole rest,
  // whatever its length, in the middle of the space it rests over, so that
  // it may stand beside a later note of another voice than the one it starts
  // with. The rest is given each note value (plain or dotted) shorter than
  // the bar, where it stands and then in each column of notes left of it,
  // nearest first (there only where a voice's notes end at the rest's
  // start), and the reading is taken where one value alone fills the bar at
  // the first place any fills.
  void read_whole_rests_to_bar_end(Measure& m, const std::vector<const ChordEvent*>& bar_events,
                                   const AssignBarVoices& assign) const {
    if (!m.expected) return;
    std::optional<std::size_t> rest;
    for (std::size_t k = 0; k < bar_events.size(); ++k) {
      const ChordEvent* e = bar_events[k];
      if (!e->is_rest() || !e->full_bar || !(e->dur == Frac{1, 1})) continue;
      if (rest) return;
      rest = k;
    }
    if (!rest || std::none_of(bar_events.begin(), bar_events.end(),
                              [&](const ChordEvent* e) { return !e->is_rest() && e->x < bar_events[*rest]->x; }))
      return;
    std::vector<ChordEvent> copies;
    copies.reserve(bar_events.size());
    for (const ChordEvent* e : bar_events) copies.push_back(*e);
    copies[*rest].full_bar = false;
    std::vector<const ChordEvent*> list;
    list.reserve(copies.size());
    for (const ChordEvent& e : copies) list.push_back(&e);
    std::vector<float> places{copies[*rest].x};
    for (const ChordEvent* e : bar_events)
      if (!e->is_rest() && e->x < places.front()) places.push_back(e->x);
    std::sort(places.begin() + 1, places.end(), std::greater<>());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    // Where the rest stands a value that fills is the rest's; set left of
    // where it stands it must also start where a voice's last note ends.
    const auto rests_to_end = [](const MeasureMusic& music, Frac value) {
      if (frac_ops::less(music.length, value)) return false;
      const Frac start = frac_ops::sub(music.length, value);
      std::array<Frac, 256> ends{};
      for (const NoteEvent& n : music.notes)
        if (const Frac end = frac_ops::add(n.onset, n.dur); frac_ops::less(ends[n.voice], end)) ends[n.voice] = end;
      return std::any_of(ends.begin(), ends.end(), [&](Frac e) { return frac_ops::same(e, start); });
    };
    for (const float x : places) {
      copies[*rest].x = x;
      std::optional<MeasureOutcome> filled;
      for (std::uint32_t den = 1; den <= 16; den *= 2)
        for (const Frac value : {Frac{1, den}, Frac{3, 2 * den}}) {
          if (!frac_ops::less(value, *m.expected)) continue;
          copies[*rest].dur = value;
          MeasureOutcome r = assign(list);
          if (!r || (x != places.front() && !rests_to_end(*r, value))) continue;
          if (filled) return;
          filled = std::move(r);
        }
      if (filled) {
        m.music = std::move(*filled);
        return;
      }
    }
  }

  // Two voices crossed a second apart, the upper voice's note the lower one
  // on a line with its stem up, set right of the other voice's head in the
  // space above it: the engravers draw the line note's dot after both heads
  // in that space, where the other head's dot would stand, so the bar may
  // fill whichever head takes it, but a voice then turns its stems both
  // ways, or a note starts before one left of it. A bar read so, or not
  // filling, is read again with the dots of such pairs given to the heads on
  // the lines, and takes that reading where it fills, each voice keeps its
  // stems one way and its notes start in the order they stand. A bar may
  // cross so more than once, and not every pair's dot moved: two dotted
  // heads a second apart whose dots fall on one place in the space show one
  // dot. Where the dots of all pairs given to the line heads do not make
  // such a reading, the pairs are tried fewer at a time, a reading taken only
  // where one choice of pairs alone makes it.
  void read_crossed_dots_again(Measure& m, BarRange bar, const std::vector<const ChordEvent*>& bar_events,
                               const AssignBarVoices& assign) {
    if ((!m.music && !does_not_fill(m.music)) || a_.dots_to_line_heads) return;
    // A bar read in one voice is kept as read (its stems turn only one
    // way): let go before its chords are looked at.
    if (m.music && fewer_than_two_voices(*m.music)) return;
    const std::vector<const ChordEvent*> crossed = crossed_seconds(bar_events);
    if (crossed.empty()) return;
    const auto& splits = w_.chords.splits;
    if (std::any_of(splits.begin(), splits.end(), [&](const DotSplit& d) {
          return d.event < w_.chords.events.size() && bar.holds(w_.chords.events[d.event].x);
        }))
      return;
    if (m.music) {
      const StemTurns turns = stem_turns(*m.music, bar_events);
      if (turns.voices < 2 || (!turns.mixed && in_x_order(*m.music))) return;
    }
    if (!line_dot_chords_) {
      std::vector<std::uint8_t> claimed(w_.symbols.size(), 0);
      std::vector<CulpritMark> marks;
      line_dot_chords_ = read_stem_chords(stem_chord_input(a_, w_, true), claimed, marks).events;
    }
    std::vector<ChordEvent> copies;
    copies.reserve(bar_events.size());
    std::vector<std::size_t> moved;
    for (const ChordEvent* e : bar_events) {
      copies.push_back(*e);
      if (std::find(crossed.begin(), crossed.end(), e) == crossed.end()) continue;
      const auto again = std::find_if(line_dot_chords_->begin(), line_dot_chords_->end(),
                                      [&](const ChordEvent& o) { return o.heads == e->heads && o.up == e->up; });
      if (again == line_dot_chords_->end() || again->dots == e->dots) continue;
      copies.back().dur = again->dur;
      copies.back().dots = again->dots;
      moved.push_back(copies.size() - 1);
    }
    // A whole note has no stem to be read again with: where the line head
    // beside it takes the one dot after the two, the whole loses it.
    const auto at = [&](const ChordEvent* e) {
      return static_cast<std::size_t>(std::find(bar_events.begin(), bar_events.end(), e) - bar_events.begin());
    };
    for (std::size_t k = 0; k + 1 < crossed.size(); k += 2) {
      const std::size_t whole = at(crossed[k]), line = at(crossed[k + 1]);
      if (crossed[k]->up != Stem::None || crossed[k]->dots != 1 || copies[whole].dots != 1 ||
          copies[line].dots <= crossed[k + 1]->dots)
        continue;
      copies[whole].dots = 0;
      copies[whole].dur = frac_ops::mul(crossed[k]->dur, Frac{2, 3});
      moved.push_back(whole);
    }
    if (moved.empty() || take_if_stems_one_way(m, copies, assign)) return;
    const std::size_t pairs = crossed.size() / 2;
    if (pairs < 2 || pairs > 4) return;
    std::optional<MeasureOutcome> found;
    for (std::uint32_t mask = 1; mask + 1 < (1u << pairs); ++mask) {
      std::vector<ChordEvent> some;
      some.reserve(copies.size());
      for (std::size_t i = 0; i < copies.size(); ++i) {
        bool in_mask = false;
        for (std::size_t k = 0; k < pairs; ++k)
          in_mask |= ((mask >> k) & 1u) && (crossed[2 * k] == bar_events[i] || crossed[2 * k + 1] == bar_events[i]);
        some.push_back(in_mask && std::find(moved.begin(), moved.end(), i) != moved.end() ? copies[i] : *bar_events[i]);
      }
      MeasureOutcome r = stems_one_way_reading(some, assign);
      if (!r) continue;
      if (found) return;
      found = std::move(r);
    }
    if (found) m.music = std::move(*found);
  }

  // The bar read with `copies` of its chords, taken where each voice keeps
  // its stems one way and its notes start in the order they stand (and,
  // with `rest_sides`, leaves no rest on the other voice's side).
  bool take_if_stems_one_way(Measure& m, const std::vector<ChordEvent>& copies, const AssignBarVoices& assign,
                             bool rest_sides = false) const {
    MeasureOutcome r = stems_one_way_reading(copies, assign, rest_sides);
    if (!r) return false;
    m.music = std::move(r);
    return true;
  }

  // The bar read with `copies`, or an error where that reading fails the
  // tests above.
  MeasureOutcome stems_one_way_reading(const std::vector<ChordEvent>& copies, const AssignBarVoices& assign,
                                       bool rest_sides = false) const {
    std::vector<const ChordEvent*> list;
    list.reserve(copies.size());
    for (const ChordEvent& e : copies) list.push_back(&e);
    MeasureOutcome r = assign(list);
    if (r && (stem_turns(*r, list).mixed || !in_x_order(*r) || (rest_sides && rests_on_wrong_side(*r, list))))
      return tl::unexpected(Culprit::Ambiguous);
    return r;
  }

  // Two voices crossed a third apart on lines in one column, the lower head
  // stem up and the upper stem down, one of them dotted: abcm2ps sets the
  // dot in the space between them, where either head's would stand, so the
  // bar may fill whichever head takes it. A musician gives it to the head
  // whose voice then keeps its stems one way and its notes in the order they
  // stand: a bar read with a voice whose stems turn both ways, or a note
  // starting before one left of it, is read again with the dot on the other
  // head and takes that reading where it mends both. The height of a rest
  // tells too: where two voices share a staff, the upper voice's rests are
  // set high and the lower voice's low, so a bar that gives a rest set high
  // to the voice of stems down (the voice of stems up sounding through the
  // bar) is read again so, and takes the reading that gives it to the
  // voice of stems up, where that one keeps its stems one way and its order.
  void read_crossed_third_dots_again(Measure& m, const std::vector<const ChordEvent*>& bar_events,
                                     const AssignBarVoices& assign) {
    // Such a pair holds a dotted chord with a stem: most bars hold none.
    if (!m.music || std::none_of(bar_events.begin(), bar_events.end(), [](const ChordEvent* e) {
          return e->dots == 1 && (e->up == Stem::Up || e->up == Stem::Down);
        }))
      return;
    // Nor does a bar read in one voice: it is kept as read.
    if (fewer_than_two_voices(*m.music)) return;
    const float s = a_.geometry.space;
    const auto lone_head = [&](const ChordEvent* e) -> const StaffSymbol* {
      if (e->is_rest() || e->heads->size() != 1 || (*e->heads)[0] >= w_.symbols.size()) return nullptr;
      const StaffSymbol& h = w_.symbols[(*e->heads)[0]];
      return on_staff_line(a_.geometry, h.y, s) ? &h : nullptr;
    };
    // Calls `each` with the chords `i` (stem up) and `j` (stem down) of
    // `events` crossed so, the dotted one first, until it returns false.
    const auto for_each_pair = [&](auto&& events, auto&& each) {
      for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].up != Stem::Up) continue;
        const StaffSymbol* low = lone_head(bar_events[i]);
        if (!low) continue;
        for (std::size_t j = 0; j < events.size(); ++j) {
          if (events[j].up != Stem::Down) continue;
          const StaffSymbol* high = lone_head(bar_events[j]);
          if (!high || std::fabs(high->x - low->x) > 0.75f * s || std::fabs(low->y - high->y - s) > 0.25f * s) continue;
          auto &a = events[i], &b = events[j];
          auto& dotted = a.dots == 1 ? a : b;
          auto& plain = a.dots == 1 ? b : a;
          if (dotted.dots != 1 || plain.dots != 0 || compare_frac(dotted.dur, dotted_value(plain.dur, 1)) != 0)
            continue;
          if (!each(dotted, plain)) return;
        }
      }
    };
    // Most bars hold no such pair: they are let go before their voices'
    // stems are looked at.
    struct Events {
      const std::vector<const ChordEvent*>& list;
      std::size_t size() const { return list.size(); }
      const ChordEvent& operator[](std::size_t i) const { return *list[i]; }
    };
    bool any = false;
    for_each_pair(Events{bar_events}, [&](const ChordEvent&, const ChordEvent&) { return !(any = true); });
    if (!any) return;
    const StemTurns turns = stem_turns(*m.music, bar_events);
    if (turns.voices < 2) return;
    const bool in_order = !turns.mixed && in_x_order(*m.music);
    if (in_order && !rests_on_wrong_side(*m.music, bar_events)) return;
    std::vector<ChordEvent> copies;
    copies.reserve(bar_events.size());
    for (const ChordEvent* e : bar_events) copies.push_back(*e);
    for_each_pair(copies, [](ChordEvent& dotted, ChordEvent& plain) {
      std::swap(dotted.dur, plain.dur);
      std::swap(dotted.dots, plain.dots);
      return true;
    });
    take_if_stems_one_way(m, copies, assign, in_order);
  }

  // Whether a reading of two voices, one of stems up and one of stems down,
  // leaves a rest on the other voice's side: a rest set high (its centre
  // three quarters of a space or more above the middle line) where the
  // voice of stems up sounds through the bar, so the rest is the other
  // voice's, or one set as low where the voice of stems down does.
  bool rests_on_wrong_side(const MeasureMusic& music, std::span<const ChordEvent* const> list) const {
    const StaffGeometry& g = a_.geometry;
    const float middle = 0.5f * (g.top + g.bottom), reach = 0.75f * g.space;
    bool high = false, low = false;
    for (const ChordEvent* e : list) {
      if (!e->is_rest() || e->full_bar) continue;
      high = high || e->y < middle - reach;
      low = low || e->y > middle + reach;
    }
    if (!high && !low) return false;
    const std::map<std::uint8_t, std::uint8_t> ways = voice_ways(music, list);
    const auto sounds_through = [&](std::uint8_t way) {
      const auto v = std::find_if(ways.begin(), ways.end(), [&](const auto& w) { return w.second == way; });
      return v != ways.end() && covers_bar(music, v->first);
    };
    return (high && sounds_through(1)) || (low && sounds_through(2));
  }

  // A voice's last note whose stem ends at a beam no other chord of the
  // staff hangs on, the voice then stopping short of the bar's end (or the
  // bar not filling): the beam is another staff's, whose stems reach it
  // from across the gap, and the stem only runs onto it (abcm2ps sets a
  // lower voice's stem down onto a beam of the staff below). The bar is
  // read again with the note unbeamed and takes that reading where the
  // voice then reaches the bar's end and every other note stays as it was
  // (where the bar did not fill, where it fills so with each voice's stems
  // one way and its notes in their order). A beam the cross-staff reader
  // takes as joining the two staves is theirs, and its notes keep it.
  void read_beams_of_other_staves_again(Measure& m, const std::vector<const ChordEvent*>& bar_events,
                                        const AssignBarVoices& assign) const {
    if (!m.music && !does_not_fill(m.music)) return;
    const std::vector<ChordEvent>& events = w_.chords.events;
    // Most staves have no beam that one chord alone hangs on.
    const std::vector<std::uint8_t>& lone_links = lone_beam_links();
    if (lone_links.empty()) return;
    const auto lone_beam = [&](const ChordEvent* e) {
      if (e < events.data() || e >= events.data() + events.size() ||
          !lone_links[static_cast<std::size_t>(e - events.data())] || e->is_rest() || e->beams == 0 || e->flags != 0 ||
          e->numbered != 0 || e->up == Stem::None ||
          compare_frac(e->dur, dotted_value(Frac{1, 4u << std::min<std::uint8_t>(e->beams, 6)}, e->dots)) != 0)
        return false;
      for (std::size_t h : *e->heads) {
        if (h >= w_.symbols.size()) return false;
        const StaffSymbol& head = w_.symbols[h];
        if (std::any_of(a_.cross_staff_heads.begin(), a_.cross_staff_heads.end(), [&](const PagePoint& p) {
              return std::fabs(p.x - head.x) < 0.01f && std::fabs(p.y - head.y) < 0.01f;
            }))
          return false;
      }
      return true;
    };
    // The note of `e`'s first head in a reading, none where it holds none.
    const auto note_of = [&](const MeasureMusic& r, const ChordEvent* e) -> const NoteEvent* {
      const PagePoint at = head_position_((*e->heads)[0]);
      for (std::size_t i = 0; i < r.heads.size() && i < r.notes.size(); ++i)
        if (r.heads[i].x == at.x && r.heads[i].y == at.y) return &r.notes[i];
      return nullptr;
    };
    const auto voice_end = [](const MeasureMusic& r, std::uint8_t voice) {
      Frac end{0, 1};
      for (const auto* list : {&r.notes, &r.held})
        for (const NoteEvent& o : *list)
          if (o.voice == voice && frac_ops::less(end, frac_ops::add(o.onset, o.dur)))
            end = frac_ops::add(o.onset, o.dur);
      return end;
    };
    // Whether `n` of `r` ends its voice, and at the bar's end.
    const auto ends_bar = [&](const MeasureMusic& r, const NoteEvent& n) {
      const Frac end = voice_end(r, n.voice);
      return frac_ops::same(end, frac_ops::add(n.onset, n.dur)) && frac_ops::same(end, r.length);
    };
    for (std::size_t k = 0; k < bar_events.size(); ++k) {
      const ChordEvent* e = bar_events[k];
      if (!lone_beam(e)) continue;
      const NoteEvent* n = m.music ? note_of(*m.music, e) : nullptr;
      // A read bar: the voice ends with the note short of the bar's end.
      if (m.music && (!n || !frac_ops::same(voice_end(*m.music, n->voice), frac_ops::add(n->onset, n->dur)) ||
                      !frac_ops::less(voice_end(*m.music, n->voice), m.music->length)))
        continue;
      std::vector<ChordEvent> copies;
      copies.reserve(bar_events.size());
      for (const ChordEvent* o : bar_events) copies.push_back(*o);
      copies[k].beams = 0;
      copies[k].dur = dotted_value(Frac{1, 4}, e->dots);
      std::vector<const ChordEvent*> list;
      list.reserve(copies.size());
      for (const ChordEvent& c : copies) list.push_back(&c);
      MeasureOutcome r = assign(list);
      const NoteEvent* again = r ? note_of(*r, &copies[k]) : nullptr;
      if (!again || !ends_bar(*r, *again)) continue;
      if (m.music) {
        const MeasureMusic& music = *m.music;
        if (r->notes.size() != music.notes.size() || r->heads != music.heads ||
            !frac_ops::same(r->length, music.length))
          continue;
        bool same = true;
        for (std::size_t i = 0; i < r->notes.size() && same; ++i) {
          const NoteEvent &a = r->notes[i], &b = music.notes[i];
          same = a.midi == b.midi && a.voice == b.voice && frac_ops::same(a.onset, b.onset) &&
                 (&b == n || frac_ops::same(a.dur, b.dur));
        }
        if (!same) continue;
      } else if (stem_turns(*r, list).mixed || !in_x_order(*r)) {
        continue;
      }
      m.music = std::move(r);
      return;
    }
  }

  // For each stem chord of the staff, whether its first beam link names a
  // beam no other chord hangs on (an empty list where none does): worked out
  // for the staff once, when a bar first asks.
  const std::vector<std::uint8_t>& lone_beam_links() const {
    if (lone_beam_links_) return *lone_beam_links_;
    const std::size_t count = w_.chords.events.size();
    std::vector<EventLink> by_beam = w_.chords.beam_links;
    std::sort(by_beam.begin(), by_beam.end(), [](const EventLink& l, const EventLink& r) {
      return std::tie(l.second, l.first) < std::tie(r.second, r.first);
    });
    // The chord a beam's links all name, none where they name more than one.
    constexpr std::size_t kShared = std::numeric_limits<std::size_t>::max();
    const auto owner = [&](std::size_t beam) {
      auto l = std::lower_bound(by_beam.begin(), by_beam.end(), beam,
                                [](const EventLink& k, std::size_t b) { return k.second < b; });
      const std::size_t first = l->first;
      for (; l != by_beam.end() && l->second == beam; ++l)
        if (l->first != first) return kShared;
      return first;
    };
    std::vector<std::uint8_t> lone(count, 0), seen(count, 0);
    bool any = false;
    for (const EventLink& l : w_.chords.beam_links) {
      if (l.first >= count || seen[l.first]) continue;
      seen[l.first] = 1;
      lone[l.first] = owner(l.second) == l.first ? 1 : 0;
      any = any || lone[l.first];
    }
    if (!any) lone.clear();
    return *(lone_beam_links_ = std::move(lone));
  }

  // Whether no note of a reading starts before a note standing more than a
  // space left of it.
  bool in_x_order(const MeasureMusic& music) const {
    const float gap = a_.geometry.space / a_.scale_x;
    const std::size_t n = std::min(music.notes.size(), music.heads.size());
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j)
        if (frac_ops::less(music.notes[i].onset, music.notes[j].onset) && music.heads[i].x > music.heads[j].x + gap)
          return false;
    return true;
  }

  // The chords of a bar that cross another voice's a second apart: a stem
  // down, or a stemless head (a whole note), whose head stands left of, and
  // a step above, the head of a stem up.
  std::vector<const ChordEvent*> crossed_seconds(const std::vector<const ChordEvent*>& bar_events) const {
    const float s = a_.geometry.space;
    const auto heads_of = [&](const ChordEvent* e) {
      return e->is_rest() ? std::span<const std::size_t>{} : std::span(*e->heads);
    };
    const auto cross = [&](const ChordEvent* down, const ChordEvent* up) {
      for (std::size_t l : heads_of(down))
        for (std::size_t r : heads_of(up)) {
          if (l >= w_.symbols.size() || r >= w_.symbols.size()) continue;
          const StaffSymbol &h = w_.symbols[l], &k = w_.symbols[r];
          const float dy = k.y - h.y, dx = k.x - h.x;
          if (0.3f * s < dy && dy < 0.7f * s && 0 < dx && dx < 2 * s) return true;
        }
      return false;
    };
    std::vector<const ChordEvent*> out;
    for (const ChordEvent* down : bar_events) {
      if (down->up == Stem::Up) continue;
      for (const ChordEvent* up : bar_events)
        if (up->up == Stem::Up && cross(down, up)) {
          out.push_back(down);
          out.push_back(up);
        }
    }
    return out;
  }

  // Whether a voice of a reading has notes of stems up and of stems down
  // (told by the chords their heads belong to), and how many voices it has.
  struct StemTurns {
    bool mixed = false;
    std::size_t voices = 0;
  };

  StemTurns stem_turns(const MeasureMusic& music, std::span<const ChordEvent* const> list) const {
    const std::map<std::uint8_t, std::uint8_t> ways = voice_ways(music, list);
    StemTurns out;
    out.voices = ways.size();
    out.mixed = std::any_of(ways.begin(), ways.end(), [](const auto& v) { return v.second == 3; });
    return out;
  }

  // Whether the notes and held notes of a reading that have heads (those
  // voice_ways looks at) are in one voice or none.
  static bool fewer_than_two_voices(const MeasureMusic& music) {
    std::optional<std::uint8_t> voice;
    const auto one = [&](const std::vector<NoteEvent>& notes, std::size_t count) {
      for (std::size_t i = 0; i < notes.size() && i < count; ++i) {
        if (voice && *voice != notes[i].voice) return false;
        voice = notes[i].voice;
      }
      return true;
    };
    return one(music.notes, music.heads.size()) && one(music.held, music.held_heads.size());
  }

  // The stem directions of each voice of a reading: 1 stems up, 2 stems
  // down, 3 both, 0 none (told by the chords their heads belong to).
  std::map<std::uint8_t, std::uint8_t> voice_ways(const MeasureMusic& music,
                                                  std::span<const ChordEvent* const> list) const {
    std::map<std::uint8_t, std::uint8_t> ways;
    // A head two voices share, with a stem each way, tells neither voice's.
    const auto way_at = [&](const PagePoint& p) -> std::uint8_t {
      std::uint8_t way = 0;
      for (const ChordEvent* e : list) {
        if (e->is_rest() || e->up == Stem::None) continue;
        for (std::size_t h : *e->heads) {
          const PagePoint q = head_position_(h);
          if (q.x == p.x && q.y == p.y) way |= e->up == Stem::Up ? 1 : 2;
        }
      }
      return way == 3 ? 0 : way;
    };
    for (std::size_t i = 0; i < music.notes.size() && i < music.heads.size(); ++i)
      ways[music.notes[i].voice] |= way_at(music.heads[i]);
    for (std::size_t i = 0; i < music.held.size() && i < music.held_heads.size(); ++i)
      ways[music.held[i].voice] |= way_at(music.held_heads[i]);
    return ways;
  }

  // The bar read with its dotted chords split first, unsplit when that fails.
  MeasureOutcome read_with_splits(BarRange bar, const std::vector<const ChordEvent*>& bar_events,
                                  const AssignBarVoices& assign) const {
    const auto& events = w_.chords.events;
    std::vector<const DotSplit*> splits;
    for (const DotSplit& d : w_.chords.splits)
      if (d.event < events.size() && bar.holds(events[d.event].x)) splits.push_back(&d);
    if (splits.empty()) return assign(bar_events);
    std::vector<ChordEvent> parts;
    std::vector<std::pair<std::size_t, std::size_t>> order;  // (0, event) or (1, part)
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (!bar.holds(events[i].x)) continue;
      const auto split = std::find_if(splits.begin(), splits.end(), [&](const DotSplit* d) { return d->event == i; });
      if (split == splits.end()) {
        order.emplace_back(0, i);
        continue;
      }
      for (const ChordPart* p : {&(*split)->dotted, &(*split)->undotted}) {
        ChordEvent e;
        e.heads = HeadList(p->heads);
        e.dur = p->dur;
        e.numbered = p->numbered, e.flags = p->flags, e.beams = p->beams, e.dots = p->dots;
        e.x = p->x;
        e.up = p->up;
        order.emplace_back(1, parts.size());
        parts.push_back(std::move(e));
      }
    }
    std::vector<const ChordEvent*> split_events;
    for (const auto& [kind, index] : order) split_events.push_back(kind == 0 ? &events[index] : &parts[index]);
    if (MeasureOutcome r = assign(split_events)) return r;
    return assign(bar_events);
  }

  // The voice reader's items for chord events; they refer to the returned
  // storage.
  struct BarItems {
    std::vector<VoiceItem> items;
    VoiceItems refs;
  };

  static BarItems voice_items(std::span<const ChordEvent* const> list) {
    BarItems b;
    fill_voice_items(list, b);
    return b;
  }

  // The items of `list` into `b`, whose room is kept from bar to bar.
  static void fill_voice_items(std::span<const ChordEvent* const> list, BarItems& b) {
    b.items.clear();
    b.refs.clear();
    b.items.reserve(list.size());
    for (const ChordEvent* e : list) {
      VoiceItem item;
      if (e->is_rest()) item.kind = {VoiceItemKind::Tag::Rest, e->full_bar};
      else item.heads = *e->heads;
      item.dur = e->dur;
      item.x = e->x;
      if (e->up != Stem::None) item.up = e->up == Stem::Up;
      b.items.push_back(std::move(item));
    }
    b.refs.reserve(b.items.size());
    for (const VoiceItem& i : b.items) b.refs.push_back(&i);
  }

  HeadPosition head_position() const {
    return [this](HeadId h) { return head_position_(static_cast<std::size_t>(h)); };
  }

  MeasureOutcome assign_bar_voices(std::span<const ChordEvent* const> list, std::optional<Frac> expected,
                                   const HeadPitches& pitches, bool meter_start = false,
                                   bool ignore_ties = false) const {
    // A bar read again with a free length (a staff's first or last bar,
    // second_reading) reads as before where its first reading held for any
    // length: that reading is kept for it.
    KeptReading& kept = kept_reading_;
    const bool free_length = !expected && !meter_start && !ignore_ties;
    if (free_length && kept.music && kept.pitches == &pitches && std::ranges::equal(list, kept.list))
      return take_kept_reading();
    return read_bar_voices(list, expected, pitches, meter_start, ignore_ties);
  }

  // The kept reading, taken once: a later call reads the bar anew.
  MeasureOutcome take_kept_reading() const {
    MeasureOutcome again = std::move(*kept_reading_.music);
    kept_reading_.music.reset();
    return again;
  }

  // The bar read by the voice reader (as assign_bar_voices), kept where it
  // holds for any length. One reading is returned, built in place.
  MeasureOutcome read_bar_voices(std::span<const ChordEvent* const> list, std::optional<Frac> expected,
                                 const HeadPitches& pitches, bool meter_start, bool ignore_ties) const {
    KeptReading& kept = kept_reading_;
    // The voice reader calls back into nothing of the walk: one room serves
    // every bar.
    BarItems& b = bar_items_;
    fill_voice_items(list, b);
    VoiceRequest request;
    request.expected = expected;
    request.partial = meter_start;
    request.width = a_.geometry.space;
    request.by_stem = !a_.staff_option;  // a staff read as one voice keeps such a bar in one
    request.stems_by_pitch = a_.stems_by_pitch;
    static const StaffTies none;
    bool any_length = false;
    MeasureOutcome r = assign_voices(b.refs, request, pitches, ignore_ties ? none : w_.ties, head_position(), false,
                                     kept.wanted && !ignore_ties ? &any_length : nullptr);
    if (any_length && r && !(kept.music && kept.pitches == &pitches && std::ranges::equal(list, kept.list))) {
      kept.list.assign(list.begin(), list.end());
      kept.pitches = &pitches;
      kept.music = *r;
    }
    return r;
  }

  // The reading of the bar being read that a second reading of it with a
  // free length would give again.
  struct KeptReading {
    bool wanted = false;  // the bar is read again so (a first or last bar)
    std::vector<const ChordEvent*> list;
    const HeadPitches* pitches = nullptr;
    std::optional<MeasureMusic> music;
  };

  // A bar refused as DoesNotFill or Ambiguous keeps its chords as items, an
  // Ambiguous one the readings that compete.
  void keep_items(Measure& m, const std::vector<const ChordEvent*>& bar_events, const HeadPitches& pitches) const {
    if (m.music || (m.music.error() != Culprit::DoesNotFill && m.music.error() != Culprit::Ambiguous)) return;
    std::vector<const ChordEvent*> sorted = bar_events;
    base::sort_stable(sorted.begin(), sorted.end(),
                      [](const ChordEvent* l, const ChordEvent* r) { return std::strong_order(l->x, r->x) < 0; });
    for (const ChordEvent* e : sorted) {
      ReadItem item;
      if (e->heads)
        for (std::size_t h : *e->heads)
          if (const auto p = pitches.find(h); p != pitches.end()) item.midi.push_back(p->second);
      item.dur = e->dur;
      item.x = e->x;
      if (e->up != Stem::None) item.up = e->up == Stem::Up;
      item.marks = {e->flags, e->beams, e->dots, e->numbered != 0};
      m.items.push_back(std::move(item));
    }
    if (m.music.error() != Culprit::Ambiguous) return;
    const BarItems items = voice_items(bar_events);
    VoiceRequest request;
    request.expected = m.expected;
    request.width = a_.geometry.space;
    VoiceResolution resolved = remembered_voices(items.refs, request, pitches);
    auto* candidates = std::get_if<std::vector<VoiceCandidate>>(&resolved);
    if (!candidates || candidates->size() < 2) return;
    for (VoiceCandidate& c : *candidates)
      m.readings.push_back(place_voice_events(c.length, std::move(c.events), w_.ties, head_position()));
  }

  // Whether the bar is one second_reading reads again (unless its graces
  // were short): a staff's first or last bar, without cue chords.
  bool read_again_freely(BarRange bar) const {
    const bool edge = out_.measures.empty() || (!a_.bar_xs.empty() && a_.bar_xs.back() == bar.right);
    const bool cues = std::any_of(w_.small_chords.begin(), w_.small_chords.end(),
                                  [&](const ChordEvent& e) { return bar.holds(e.x); });
    return !a_.filled_bars_only && !a_.staff_option && !cues && edge;
  }

  // The first and the last bar of a staff read again with a free length.
  // The reading lands in `second_` (none where there is none), built there.
  void read_second_reading(BarRange bar, const std::vector<const ChordEvent*>& bar_events, const GraceStep& graces,
                           const StepAlterations& bar_accidentals, const HeadPitches& pitches) {
    second_.reset();
    if (graces.was_short || !read_again_freely(bar)) return;
    MeasureOutcome r = assign_bar_voices(bar_events, std::nullopt, pitches);
    if (!r) return;
    SecondReading& second = second_.emplace(SecondReading{std::move(*r), {}, bar_accidentals, {}});
    for (const auto& [h, alteration] : w_.accidentals.beside) {
      const auto step = head_steps_.find(h);
      if (h >= w_.symbols.size() || !bar.holds(w_.symbols[h].x) || step == head_steps_.end()) continue;
      second.accidental_steps.emplace_back(step->second, w_.symbols[h].centre_x() / a_.scale_x);
    }
    float first = bar.right;
    for (const ChordEvent* e : bar_events) first = std::fmin(first, e->x);
    for (auto k = w_.keys.keys.rbegin(); k != w_.keys.keys.rend(); ++k)
      if (k->x <= first) {
        second.key = k->alterations;
        break;
      }
  }

  // The heads and marks of a refused bar that its partial reading does not
  // hold, each point once.
  struct LeftOut {
    std::vector<PagePoint> points;
    bool beyond = false;  // a head lies right of the partial reading's last head
  };

  LeftOut left_out_points(BarRange bar, const Measure& m) const {
    if (m.music) return {};
    const float hx = 0.5f * a_.geometry.space / a_.scale_x, hy = 0.5f * a_.geometry.space / a_.scale_y;
    const auto near = [&](const PagePoint& p, const PagePoint& q) {
      return std::fabs(p.x - q.x) < hx && std::fabs(p.y - q.y) < hy;
    };
    std::vector<PagePoint> out = gathered_;
    for (const CulpritMark& k : w_.marks)
      if (bar.holds(k.x) && k.point) out.push_back({k.point->x / a_.scale_x, k.point->y / a_.scale_y});
    // The heads the partial reading holds: its notes', its held notes' and
    // its graces'.
    const MeasureMusic* partial = m.partial && m.music.error() != Culprit::Harmonic ? &*m.partial : nullptr;
    const auto each_held = [&](auto&& f) {
      for (const PagePoint& p : partial->heads) f(p);
      for (const PagePoint& p : partial->held_heads) f(p);
      for (const Grace& g : partial->graces) f(g.head);
    };
    float max_x = -std::numeric_limits<float>::infinity();
    if (partial) each_held([&](const PagePoint& p) { max_x = std::fmax(max_x, p.x); });
    const bool empty = !partial || (partial->notes.empty() && partial->held.empty());
    bool beyond = false;
    // The bar's heads in chord order, each left out unless held or listed.
    const auto take = [&](const PagePoint& c) {
      if (!empty) {
        bool held = false;
        each_held([&](const PagePoint& p) { held = held || near(p, c); });
        if (held) return;
        beyond = beyond || max_x + hx < c.x;
      }
      if (std::any_of(out.begin(), out.end(), [&](const PagePoint& p) { return near(p, c); })) return;
      out.push_back(c);
    };
    const auto take_heads = [&](std::span<const ChordEvent> events) {
      for (const ChordEvent& e : events)
        if (bar.holds(e.x) && e.heads)
          for (std::size_t h : *e.heads) take(head_position_(h));
    };
    take_heads(w_.chords.events);
    if (empty) take_heads(w_.small_chords);
    return {std::move(out), beyond};
  }

  // The left-out heads of a partly read bar that have a pitch, timed from
  // the partial notes around them.
  std::vector<LeftOutNote> left_out_notes(BarRange bar, const Measure& m) const {
    const float hx = 0.5f * a_.geometry.space / a_.scale_x, hy = 0.5f * a_.geometry.space / a_.scale_y;
    const auto near = [&](const PagePoint& p, const PagePoint& q) {
      return std::fabs(p.x - q.x) < hx && std::fabs(p.y - q.y) < hy;
    };
    std::vector<std::size_t> heads;
    for (std::size_t i = 0; i < w_.symbols.size(); ++i)
      if (is_notehead(w_.symbols[i].symbol) && bar.holds(w_.symbols[i].centre_x())) heads.push_back(i);
    std::vector<LeftOutCandidate> candidates;
    for (const auto& [h, midi] : pitch_in_order(heads)) {
      const PagePoint hp = head_position_(h);
      const auto point = std::find_if(m.left_out.begin(), m.left_out.end(),
                                      [&](const PagePoint& p) { return near(p, hp); });
      if (point == m.left_out.end()) continue;
      if (std::any_of(m.partial->heads.begin(), m.partial->heads.end(),
                      [&](const PagePoint& p) { return near(p, hp); }))
        continue;
      if (midi) candidates.push_back({hp, *midi, w_.symbols[h].height < 0.8f * w_.clefs.typical_head_height});
    }
    return time_left_out_notes(candidates, *m.partial, *m.expected, 0.75f * a_.geometry.space / a_.scale_x);
  }

  // The heads pitched left to right without the rhythm.
  std::vector<std::pair<std::size_t, std::optional<std::uint8_t>>> pitch_in_order(
      std::vector<std::size_t> heads) const {
    const PitchContext pc = pitch_context();
    HeadPitchContext context;
    context.step = [&](std::size_t h) -> std::optional<std::int32_t> {
      const auto p = head_pitch(pc, h, {});
      return p ? std::optional(p->step) : std::nullopt;
    };
    context.alteration_in_force = [&](float x, std::int32_t step) { return key_alteration_at(w_.keys.keys, x, step); };
    context.octave_shift = [&](float x) { return ottava_octaves(ottava_spans_, x); };
    return pitch_heads_in_order(w_.symbols, std::move(heads), w_.accidentals.beside, context);
  }

  // A refused bar read as an eye reads it: pitches left to right, times from
  // the order of its columns.
  std::vector<EyeNote> read_by_eye(BarRange bar) const {
    std::vector<const ChordEvent*> events;
    std::vector<std::size_t> heads;
    for (const ChordEvent& e : w_.chords.events)
      if (bar.holds(e.x)) {
        events.push_back(&e);
        if (e.heads) heads.insert(heads.end(), e.heads->begin(), e.heads->end());
      }
    base::FlatMap<std::size_t, std::optional<std::uint8_t>> midi;
    midi.reserve(heads.size());
    for (const auto& [h, m] : pitch_in_order(std::move(heads))) midi[h] = m;
    std::vector<const ChordEvent*> sorted = events_without_bar_rests(events);
    base::sort_stable(sorted.begin(), sorted.end(),
                      [](const ChordEvent* l, const ChordEvent* r) { return std::strong_order(l->x, r->x) < 0; });
    const float tolerance = 0.75f * a_.geometry.space;
    Frac at{0, 1};
    std::vector<Frac> onsets;
    std::vector<EyeRecord> records;
    for (const auto& column : group_columns(sorted, tolerance, tolerance)) {
      if (column.empty()) continue;
      std::optional<Frac> step, rest_step;
      for (const ChordEvent* e : column) {
        auto& shortest = e->is_rest() ? rest_step : step;
        if (!shortest || frac_ops::less(e->dur, *shortest)) shortest = e->dur;
        if (e->is_rest()) continue;
        for (std::size_t h : *e->heads) {
          const auto m = midi.find(h);
          if (m == midi.end() || !m->second) return {};
          records.push_back({onsets.size(), *m->second, head_position_(h)});
        }
      }
      onsets.push_back(at);
      at = frac_ops::add(at, step ? *step : *rest_step);
    }
    if (onsets.empty() || (at.num == 0 && at.den == 1)) return {};
    return eye_note_times(std::move(records), onsets, at);
  }

  PitchContext pitch_context() const {
    return {w_.symbols,    clefs_by_x_,    a_.geometry,  w_.percussion.percussion_mode, w_.keys.keys,
            ottava_spans_, w_.accidentals, w_.ornaments, w_.ornament_accidentals};
  }

  // What can be read of a refused bar, cut at its expected length.
  std::optional<MeasureMusic> partial_reading(const Measure& m, const GraceStep& graces,
                                              const std::vector<const ChordEvent*>& bar_events,
                                              const HeadPitches& pitches) const {
    if (!does_not_fill(m.music) && !graces.was_short) {
      if (graces.plain && m.expected) return split_bar_at_onset(*graces.plain, m.expected);
      return std::nullopt;
    }
    if (!m.expected) return std::nullopt;
    const Frac expected = *m.expected;
    const float s = a_.geometry.space, hw = 0.5f * s;
    std::vector<const ChordEvent*> sorted = bar_events;
    base::sort_stable(sorted.begin(), sorted.end(),
                      [](const ChordEvent* l, const ChordEvent* r) { return std::strong_order(l->x, r->x) < 0; });
    const BarItems all = voice_items(sorted);
    const HeadMidi& midi = pitches;
    const auto from_columns = [](const ColumnReading& c) {
      std::vector<VoiceEvent> events;
      for (const ColumnNote& n : c.notes) events.push_back({n.onset, n.dur, n.midi, n.down, n.head});
      return std::pair{c.length, std::move(events)};
    };
    std::optional<std::pair<Frac, std::vector<VoiceEvent>>> rhythm = lay_out_voice(all.refs, hw, 0, expected, expected,
                                                                                   pitches);
    if (!rhythm) {
      std::vector<VoiceCandidate> timeline = read_voice_timeline(all.refs, expected, hw, pitches);
      if (timeline.size() == 1) rhythm = std::pair{timeline[0].length, std::move(timeline[0].events)};
    }
    if (!rhythm) {
      if (auto c = try_column_readings(sorted, s, midi, [&](Frac l) { return l == expected; }))
        rhythm = from_columns(*c);
    }
    if (!rhythm) {
      std::vector<const ChordEvent*> up, down;
      for (const ChordEvent* e : sorted) (e->up == Stem::Up ? up : down).push_back(e);
      const BarItems up_items = voice_items(up), down_items = voice_items(down);
      auto first = lay_out_voice(up_items.refs, hw, 0, expected, expected, pitches);
      auto second = lay_out_voice(down_items.refs, hw, 1, expected, expected, pitches);
      if (first && second) {
        const Frac length = frac_ops::less(second->first, first->first) ? first->first : second->first;
        std::vector<VoiceEvent> events = std::move(first->second);
        events.insert(events.end(), second->second.begin(), second->second.end());
        rhythm = std::pair{length, std::move(events)};
      } else if (auto c = try_column_readings(sorted, s, midi, [&](Frac l) { return frac_ops::less(l, expected); })) {
        rhythm = from_columns(*c);
      }
    }
    if (!rhythm || rhythm->second.empty()) return std::nullopt;
    return split_bar_at_onset(place_voice_events(rhythm->first, std::move(rhythm->second), w_.ties, head_position()),
                              expected);
  }

  // Read again with the time signature starting its meter, an opening bar
  // read shorter than its meter or whole, at another length than the pickup
  // a staff above opened with, is read at that length where it fills it:
  // the staves of a system open with one pickup (two voices' notes side by
  // side, one a second below the other and set right of it, read one after
  // the other).
  void read_at_opening_pickup(Measure& m, const std::vector<const ChordEvent*>& bar_events, const HeadPitches& pitches,
                              bool meter_start) const {
    const PickupState* state = a_.pickup_state;
    if (!a_.first_meter_option || !meter_start || !state || !state->in_force() || !m.music || !m.expected) return;
    const Frac pickup = state->length();
    if (m.music->length == pickup || frac_ops::less(*m.expected, m.music->length) ||
        !frac_ops::less(pickup, *m.expected))
      return;
    MeasureOutcome again = voice_check(assign_bar_voices(bar_events, pickup, pitches));
    if (again && again->length == pickup) m.music = std::move(again);
  }

  // A bar that still does not fill: unmarked triplets, the lengths its repeat
  // signs and the pickup propose, and on a staff read as one voice the run of
  // bar fragments.
  void read_short_bar(Measure& m, BarRange bar, const std::vector<const ChordEvent*>& bar_events,
                      const HeadPitches& pitches, const AssignBarVoices& assign, bool reread, bool cut) {
    // Most bars fill or are refused otherwise: of the readers below only the
    // hand-over of a cut bar's first half and the run of fragments concern them.
    if (!does_not_fill(m.music) && (!a_.staff_option || !reread)) {
      handed_ = hand_over_cut_bar(cut_);
      return;
    }
    const std::optional<WrittenMeter> meter = meter_in_force(bar);
    const TripletOptions options{a_.triplet_option_a, a_.triplet_option_b, a_.triplet_option_c, a_.voice_option,
                                 a_.read_partials};
    const UnmarkedTripletInput triplets{w_.chords.events,
                                        w_.chords.beam_links,
                                        bar,
                                        m.expected,
                                        meter ? meter->in_threes : std::nullopt,
                                        a_.geometry.space,
                                        options};
    // The bar taken by one reference, as in read_bar: the calls below fit
    // in their function objects, with nothing allocated for them.
    const struct {
      const std::vector<const ChordEvent*>& events;
      const std::optional<Frac>& expected;
      const HeadPitches& pitches;
    } here{bar_events, m.expected, pitches};
    read_unmarked_triplets(triplets, m.music, assign,
                           [this, &here] { return read_by_columns(here.events, here.expected, here.pitches); });
    read_unwritten_tuplet_ratio(a_.tuplets, w_.chords.events, bar, a_.geometry.space, m.music, assign);
    read_tuplets_marked_before(a_.tuplets, w_.chords.events, w_.chords.beam_links, bar, a_.geometry.space, m.music,
                               assign);

    const ReadAtLength read_at = [this, &here](std::optional<Frac> length) -> std::optional<MeasureMusic> {
      MeasureOutcome r = voice_check(assign_bar_voices(here.events, length, here.pitches));
      if (!r) return std::nullopt;
      return std::move(*r);
    };
    const RepeatCutInput cuts{
        a_.geometry,         a_.strokes, w_.symbols, a_.bar_xs,
        w_.small_chords,     bar,        m.expected, a_.pickup_state ? *a_.pickup_state : PickupState{},
        out_.measures.size()};
    handed_ = read_repeat_cut_bar(cuts, m.music, cut_, read_at);

    if (!a_.staff_option || !reread) return;
    const FragmentBar fragment{bar,        w_.meters, w_.chords.events,     a_.bar_xs,
                               m.expected, cut,       a_.accidental_option, out_.measures.size()};
    PartialCounters unused;
    read_fragment_bar(fragment, m.music, runs_, a_.partial_counters ? *a_.partial_counters : unused,
                      [&] { return read_at(std::nullopt); });
  }

  // The bar read by its columns, its notes placed as the voice reader places them.
  std::optional<MeasureMusic> read_by_columns(const std::vector<const ChordEvent*>& bar_events,
                                              std::optional<Frac> expected, const HeadPitches& pitches) const {
    const HeadMidi& midi = pitches;
    const HeadPosition position = head_position();
    const PlaceColumnNotes place = [&](Frac length, std::span<const ColumnNote> notes) {
      std::vector<VoiceEvent> events;
      for (const ColumnNote& n : notes) events.push_back({n.onset, n.dur, n.midi, n.down, n.head});
      return place_voice_events(length, std::move(events), w_.ties, position);
    };
    return read_bar_by_columns(bar_events, expected, a_.geometry.space, midi, place);
  }

  // A reading in two or more voices on a staff read as one voice does not fill.
  MeasureOutcome voice_check(MeasureOutcome music) const {
    if (!a_.staff_option || !music) return music;
    std::set<std::uint8_t> voices;
    for (const NoteEvent& n : music->notes) voices.insert(n.voice);
    for (const NoteEvent& n : music->held) voices.insert(n.voice);
    if (voices.size() >= 2) return tl::unexpected(Culprit::DoesNotFill);
    return music;
  }

  static bool does_not_fill(const MeasureOutcome& m) { return !m && m.error() == Culprit::DoesNotFill; }

  // The other readings tried when the voice reading does not fill the bar or
  // finds it ambiguous. Returns whether the bar went on to the reading as 2/1
  // (the reread that a run of bar fragments looks at).
  bool fall_back(Measure& m, BarRange bar, const std::vector<const ChordEvent*>& bar_events, const HeadPitches& pitches,
                 bool pitched, bool cut) {
    // The voice readers below are tried only on a bar that does not fill.
    if (does_not_fill(m.music)) {
      const float s = a_.geometry.space;
      const BarItems items = voice_items(bar_events);
      const HeadPosition position = head_position();
      const VoiceEntryInput in{items.refs, m.expected, s, pitches, w_.ties, position};
      const SymbolPoint centre = symbol_centre(w_.symbols);
      const HeadCentre head_centre = [&](HeadId h) { return centre(static_cast<std::size_t>(h)); };
      const auto reading = [](std::optional<MeasureMusic> r) -> MeasureOutcome {
        if (r) return std::move(*r);
        return tl::unexpected(Culprit::DoesNotFill);
      };
      if (a_.merge_stems) {
        MeasureOutcome r = reading(read_voices_shared_rests(in));
        if (!r) r = reading(read_voices_without_rest(in));
        if (r) m.music = std::move(r);
      } else if (!a_.accidental_option && !a_.short_beamed_stems) {
        m.music = voice_check(reading(read_voices_ending_early(in, head_centre)));
        if (does_not_fill(m.music)) m.music = voice_check(reading(read_voices_shifted_start(in, head_centre)));
      }
      if (does_not_fill(m.music) && a_.short_beamed_stems) {
        if (MeasureOutcome r = reading(read_upper_voice_reading(in, a_.beam_option))) m.music = std::move(r);
      }
    }
    if (!m.music && m.music.error() == Culprit::Ambiguous && a_.beam_option)
      m.music = assign_bar_voices(bar_events, m.expected, pitches, false, true);
    if (does_not_fill(m.music) && a_.beam_option && m.expected) {
      if (auto r = read_by_columns(bar_events, m.expected, pitches)) {
        const Frac e = *m.expected;
        const bool inside = std::all_of(r->notes.begin(), r->notes.end(), [&](const NoteEvent& n) {
          const Frac end = frac_ops::add(n.onset, n.dur);
          return static_cast<std::uint64_t>(end.num) * e.den <= static_cast<std::uint64_t>(e.num) * end.den;
        });
        if (inside) m.music = std::move(*r);
      }
    }
    // Only a staff read as one voice has its reading checked: the others'
    // stays where it is, not moved out and back.
    if (a_.staff_option) m.music = voice_check(std::move(m.music));

    if (does_not_fill(m.music) && a_.accidental_option && a_.in_last_system && !a_.bar_xs.empty() &&
        bar.right == a_.bar_xs.back() && bar_events.size() == 1 && m.expected && !bar_events[0]->is_rest() &&
        frac_ops::less(*m.expected, bar_events[0]->dur)) {
      MeasureOutcome r = voice_check(assign_bar_voices(bar_events, bar_events[0]->dur, pitches));
      if (r) {
        m.music = std::move(r);
        return false;
      }
    }
    if (!pitched || !a_.accidental_option || !m.expected || !cut) return true;
    const MeasureOutcome r = voice_check(assign_bar_voices(bar_events, Frac{2, 1}, pitches));
    PartialCounters unused;
    PartialCounters& c = a_.partial_counters ? *a_.partial_counters : unused;
    if (!m.music) {
      if (r && m.music.error() == Culprit::DoesNotFill) {
        ++c.second;
        if (c.second > c.first) m.music = r;
      }
    } else if (!r) {
      ++c.first;
    } else if (same_sound(*m.music, *r)) {
      if (c.second > c.first) m.music = r;
    } else if (c.second > c.first) {
      m.music = r;
    } else if (c.second == c.first) {
      m.music = tl::unexpected(Culprit::Ambiguous);
    }
    return true;
  }

  // Equal notes and held notes: onset, duration, pitch and voice, in order.
  static bool same_sound(const MeasureMusic& a, const MeasureMusic& b) {
    const auto same = [](const std::vector<NoteEvent>& x, const std::vector<NoteEvent>& y) {
      return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const NoteEvent& p, const NoteEvent& q) {
        return p.onset == q.onset && p.dur == q.dur && p.midi == q.midi && p.voice == q.voice;
      });
    };
    return same(a.notes, b.notes) && same(a.held, b.held);
  }

  // The two per-bar flags.
  void flag_bar(BarRange bar, const Measure& m) {
    std::optional<float> first;
    for (const ChordEvent& e : w_.chords.events)
      if (bar.holds(e.x) && (!first || e.x < *first)) first = e.x;
    const auto before_first = [&](float x) { return first && bar.left <= x && x < *first; };
    const bool signature_start = first &&
                                 std::any_of(w_.clefs.marks.begin(), w_.clefs.marks.end(),
                                             [&](const ClefMark& c) { return before_first(c.x); }) &&
                                 std::any_of(w_.meters.begin(), w_.meters.end(),
                                             [&](const MeterMark& t) { return before_first(t.x); });
    out_.signature_start_flags.push_back(signature_start ? 1 : 0);

    bool lone = !m.music && m.music.error() == Culprit::UnreadNote;
    std::size_t count = 0;
    for (std::size_t i = 0; i < w_.symbols.size() && lone; ++i) {
      const StaffSymbol& s = w_.symbols[i];
      if (s.symbol.kind == SymbolKind::Rest && bar.holds(s.centre_x())) lone = false;
      if (!is_notehead(s.symbol) || !bar.holds(s.centre_x())) continue;
      ++count;
      const bool stemless = i >= w_.stem_of.size() || !w_.stem_of[i];
      lone = stemless && s.symbol.kind == SymbolKind::Head &&
             (s.symbol.head == HeadKind::Black || s.symbol.head == HeadKind::Whole);
    }
    out_.lone_heads_flags.push_back(lone && count >= 1 && count <= 4 ? 1 : 0);
  }

  const StaffReadArgs& a_;
  StaffWork& w_;
  StaffReading& out_;
  SymbolPoint head_position_;
  std::vector<ClefMark> clefs_by_x_;
  std::vector<OttavaShift> ottava_spans_;
  // Room for the lists of the bar being read, kept from bar to bar and, for
  // the thread's next staff, from staff to staff.
  struct BarRoom {
    std::vector<const ChordEvent*> events;
    std::vector<std::size_t> heads;
    std::vector<const ChordEvent*> cues;
    BarPitching pitching;
    BarItems items;
  };
  base::ThreadRoom<BarRoom> room_;
  std::vector<const ChordEvent*>& bar_events_ = room_->events;
  std::vector<std::size_t>& bar_heads_ = room_->heads;
  std::vector<const ChordEvent*>& bar_cues_ = room_->cues;
  BarPitching& bar_pitching_ = room_->pitching;
  BarItems& bar_items_ = room_->items;  // the items assign_bar_voices hands the voice reader
  mutable KeptReading kept_reading_;
  // Whether a head of the bar being read takes its alteration from a key
  // change read in doubt.
  bool bar_key_doubt_ = false;
  // The cue chords the bar ending at `first` hands to the bar starting there.
  std::pair<float, std::vector<const ChordEvent*>> opening_cues_{NAN, {}};
  bool pending_meter_change_ = false;
  HeadPitches staff_pitches_;
  HeadSteps head_steps_;
  std::unordered_map<std::size_t, Ornamentation> ornament_neighbours_;
  std::vector<PagePoint> gathered_;  // the cue heads of a bar refused as GraceOrCue
  std::optional<SecondReading> second_;
  CutBarState cut_;                    // a first half of a bar cut by repeat signs
  std::optional<std::size_t> handed_;  // a first half this bar hands over
  FragmentRuns runs_;
  // The staff's stem chords with the dots beside crossed seconds given to
  // the heads on the lines, read when a bar first asks.
  std::optional<std::vector<ChordEvent>> line_dot_chords_;
  mutable std::optional<std::vector<std::uint8_t>> lone_beam_links_;
};

// The switches the first phases read, one bit each.
std::uint8_t first_phase_switches(const StaffReadArgs& a) {
  return static_cast<std::uint8_t>(a.read_percussion | a.merge_stems << 1 | a.short_beamed_stems << 2 |
                                   a.read_partials << 3 | a.beam_option << 4 | a.accidental_option << 5);
}

template <class T>
bool same_bits(std::span<const T> a, std::span<const T> b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

bool same_geometry(const StaffGeometry& a, const StaffGeometry& b) {
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  return bits(a.top) == bits(b.top) && bits(a.bottom) == bits(b.bottom) && bits(a.x0) == bits(b.x0) &&
         bits(a.x1) == bits(b.x1) && bits(a.space) == bits(b.space) && a.single_line == b.single_line;
}

}  // namespace

const StaffFirstPhases* StaffPreparations::find(const StaffReadArgs& a) const {
  // The page's strokes and beams, the longest lists, are compared last.
  for (const Kept& k : kept_)
    if (k.staff == a.staff && k.switches == first_phase_switches(a) && same_geometry(k.geometry, a.geometry) &&
        same_bits<float>(k.bar_xs, a.bar_xs) && same_bits<StaffSymbol>(k.symbols, a.symbols))
      return same_bits<StemLine>(strokes_, a.strokes) && same_bits<BeamLine>(beams_, a.beams) ? &k.phases : nullptr;
  return nullptr;
}

const StaffStemReading* StaffPreparations::find_stems(const StaffFirstPhases* phases, const StaffReadArgs& a) const {
  for (const Kept& k : kept_) {
    if (&k.phases != phases || !k.stems) continue;
    const StaffStemReading& r = *k.stems;
    if (r.dots_to_line_heads != a.dots_to_line_heads || r.dots_to_left_heads != a.dots_to_left_heads ||
        r.tuplets.size() != a.tuplets.size())
      return nullptr;
    for (std::size_t i = 0; i < r.tuplets.size(); ++i)
      if (r.tuplets[i].has_value() != (a.tuplets[i] != nullptr) || (a.tuplets[i] && !(*r.tuplets[i] == *a.tuplets[i])))
        return nullptr;
    return &r;
  }
  return nullptr;
}

void StaffPreparations::keep(const StaffReadArgs& args, StaffFirstPhases&& phases,
                             std::optional<StaffStemReading>&& stems) {
  // Those kept for other strokes or beams (another page's) are dropped.
  if (!same_bits<StemLine>(strokes_, args.strokes) || !same_bits<BeamLine>(beams_, args.beams)) {
    strokes_.assign(args.strokes.begin(), args.strokes.end());
    beams_.assign(args.beams.begin(), args.beams.end());
    kept_.clear();
    next_ = 0;
  }
  // A staff is read again soon after it was first read, before or after its
  // neighbours in the system. The oldest kept is written over, its lists'
  // room taken again.
  constexpr std::size_t kKept = 4;
  if (kept_.size() < kKept) kept_.emplace_back();
  Kept& k = kept_[next_];
  next_ = (next_ + 1) % kKept;
  k.staff = args.staff;
  k.geometry = args.geometry;
  k.symbols.assign(args.symbols.begin(), args.symbols.end());
  k.bar_xs.assign(args.bar_xs.begin(), args.bar_xs.end());
  k.switches = first_phase_switches(args);
  k.phases = std::move(phases);
  k.stems = std::move(stems);
}

namespace {

// The first phases, taken from the store where it holds them for `args`:
// those kept, or null where they were read.
const StaffFirstPhases* first_phases(const StaffReadArgs& args, StaffWork& w) {
  if (const StaffFirstPhases* kept = args.preparations ? args.preparations->find(args) : nullptr) {
    static_cast<StaffFirstPhases&>(w) = *kept;
    return kept;
  }
  prepare_symbols(args, w);
  read_signs(args, w);
  attach_stems(args, w);
  read_keys_and_accidentals(args, w);
  return nullptr;
}

void later_phases(const StaffReadArgs& args, StaffWork& w, const StaffStemReading* earlier = nullptr,
                  StaffStemReading* record = nullptr) {
  read_chords(args, w, earlier, record);
  read_other_events(args, w);
  read_staff_ties(args, w);
}

}  // namespace

StaffWork prepare_staff(const StaffReadArgs& args) {
  StaffWork w;
  first_phases(args, w);
  later_phases(args, w);
  return w;
}

StaffReading read_staff(const StaffReadArgs& args) {
  StaffWork w;
  const StaffFirstPhases* kept = first_phases(args, w);
  const bool keep = !kept && args.preparations;
  // The symbols claimed and the marks left grow past the first phases: what
  // those left is kept, with the stems' chords read next.
  std::vector<std::uint8_t> claimed;
  std::vector<CulpritMark> marks;
  std::optional<StaffStemReading> stems;
  if (keep) claimed = w.claimed, marks = w.marks, stems.emplace();
  later_phases(args, w, kept ? args.preparations->find_stems(kept, args) : nullptr, stems ? &*stems : nullptr);
  StaffReading out;
  BarWalk(args, w, out).run();
  out.slurs = std::move(w.slurs);
  if (!w.meters.empty()) out.meter_at_end = w.meters.back().meter;
  if (keep) {
    w.claimed = std::move(claimed);
    w.marks = std::move(marks);
    args.preparations->keep(args, std::move(static_cast<StaffFirstPhases&>(w)), std::move(stems));
  }
  return out;
}

}  // namespace tolvarine::score_reader
