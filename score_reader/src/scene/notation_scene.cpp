#include "scene/notation_scene.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "marks/chord_symbols.hpp"
#include "marks/hairpins.hpp"
#include "marks/lyrics.hpp"
#include "page/staff_labels.hpp"
#include "page/staff_systems.hpp"
#include "pdf/name_text.hpp"
#include "scene/across_systems.hpp"
#include "scene/cross_staff_repair.hpp"
#include "scene/fingerings.hpp"
#include "scene/form_marks.hpp"
#include "scene/line_breaks.hpp"
#include "scene/scene_fonts.hpp"
#include "scene/second_opinion.hpp"
#include "scene/staff_change_rests.hpp"
#include "scene/staff_groups.hpp"
#include "scene/tab_bars.hpp"
#include "scene/tie_style_choice.hpp"
#include "scene/tuplet_alternatives.hpp"
#include "staff/bar_columns.hpp"
#include "staff/bar_consensus.hpp"
#include "staff/bar_lines.hpp"
#include "staff/bar_repeats.hpp"
#include "staff/free_readings.hpp"
#include "staff/measure_selections.hpp"
#include "staff/staff_end_notes.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/score_reader/engraver/profile.hpp"
#include "tolvarine/score_reader/marks/articulations.hpp"
#include "tolvarine/score_reader/marks/dynamics.hpp"
#include "tolvarine/score_reader/movements/system_cues.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"
#include "tolvarine/score_reader/tempo/tempo_marks.hpp"
#include "voices/cross_staff.hpp"
#include "voices/next_system_staff.hpp"
#include "voices/slurs.hpp"
#include "voices/whole_dyads.hpp"

namespace tolvarine::score_reader {

namespace {

std::uint64_t pack(Frac f) { return (std::uint64_t{f.num} << 32) | f.den; }
Frac unpack(std::uint64_t v) { return {static_cast<std::uint32_t>(v >> 32), static_cast<std::uint32_t>(v)}; }

using name_text::lower;

using name_text::contains;

// The page's vertical lines as strokes; an outline stroked as close parallel
// lines of one length is one stroke, at their middle.
std::vector<StemLine> page_stem_lines(const PagePrimitives& page, float w, float h) {
  std::vector<StemLine> out;
  std::vector<std::pair<float, float>> spread;  // least and greatest x of each stroke's lines
  // The strokes by their tops, which they keep once made: a line joins the
  // first stroke it fits, the least index among those that fit, looked for
  // among those whose tops lie in the bands of half a point around its own
  // (a top that is not a number fits none). Each band chains its strokes,
  // the latest first; tops off the page fall in the first or the last band.
  constexpr float kBand = 0.5f;
  constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  const float reach = !(h > 1) ? 1 : std::min(h, 32768.0f);
  const std::size_t bands = static_cast<std::size_t>(reach / kBand) + 2;
  const auto band_of = [&](float top) -> std::size_t {
    const float b = top / kBand;
    if (!(b > 0)) return 0;
    if (b >= static_cast<float>(bands - 1)) return bands - 1;
    return static_cast<std::size_t>(b);
  };
  std::vector<std::uint32_t> band_latest(bands, kNone);
  std::vector<std::uint32_t> earlier;  // of each stroke, the one before it in its band
  for (const VerticalLine& v : page.vertical_lines) {
    const StemLine k{v.x * w, std::min(v.y_from, v.y_to) * h, std::max(v.y_from, v.y_to) * h};
    std::size_t i = out.size();
    if (!std::isnan(k.top)) {
      for (std::size_t b = band_of(k.top - 0.2f), last = band_of(k.top + 0.2f); b <= last; ++b)
        for (std::uint32_t j = band_latest[b]; j != kNone; j = earlier[j])
          if (j < i && k.x > spread[j].first - 0.4f && k.x < spread[j].second + 0.4f &&
              std::fabs(out[j].top - k.top) < 0.1f && std::fabs(out[j].bottom - k.bottom) < 0.1f)
            i = j;
    }
    if (i == out.size()) {
      earlier.push_back(kNone);
      if (!std::isnan(k.top)) {
        const std::size_t b = band_of(k.top);
        earlier[i] = band_latest[b];
        band_latest[b] = static_cast<std::uint32_t>(i);
      }
      out.push_back(k);
      spread.emplace_back(k.x, k.x);
    }
    spread[i] = {std::min(spread[i].first, k.x), std::max(spread[i].second, k.x)};
    out[i].x = (spread[i].first + spread[i].second) / 2;
  }
  return out;
}

std::uint8_t plain_normal(std::uint8_t n) {
  std::uint8_t p = 1;
  while (p * 2 < n) p = static_cast<std::uint8_t>(p * 2);
  return n <= 2 ? 1 : p;
}

// The stem switches of a page from its head font and engraver.
void stem_switches(const std::optional<std::string>& head_font, const EngraverProfile& engraver,
                   bool sibelius_single_staff, PageStaffTables& t) {
  const std::string f = lower(head_font.value_or(""));
  const bool legacy_stems = (contains(f, "finale") || contains(f, "maestro") || contains(f, "petrucci") ||
                             contains(f, "engraver") || contains(f, "jazz") || contains(f, "broadway") ||
                             contains(f, "sonata")) &&
                            !contains(f, "musejazz");
  t.merge_stems = legacy_stems;
  t.short_beamed_stems = f.rfind("opus", 0) == 0 || f.rfind("helsinki", 0) == 0;
  t.beam_option = t.short_beamed_stems && engraver.single_staves_printed_wide() && sibelius_single_staff;
  t.shared_heads_of_one_value = engraver.shares_heads_of_one_value();
  t.stems_by_pitch = engraver.turns_stems_by_pitch();
  t.whole_rests_to_bar_end = engraver.draws_rests_to_bar_end_whole();
}

// The last bar of each staff whose next system is on the page, a column of
// two whole notes, told its voices by that system's first bar too.
void split_last_whole_dyads(PageNotation& page) {
  for (std::size_t s = 0; s < page.staves.size(); ++s) {
    const std::optional<std::size_t> next = next_system_staff(page.staves, s);
    if (!next) continue;
    const std::span<Measure> after = staff_measures(page.measures, *next);
    if (!after.empty() && after.front().music)
      split_last_whole_dyad(staff_measures(page.measures, s), *after.front().music);
  }
}

std::vector<std::optional<std::string>> labels_of(const std::vector<Staff>& staves) {
  std::vector<std::optional<std::string>> out;
  for (const Staff& s : staves) out.push_back(s.name);
  return out;
}

template <typename Value>
std::vector<std::optional<std::string>> entry_labels(const std::vector<Labelled<Value>>& list) {
  std::vector<std::optional<std::string>> out;
  out.reserve(list.size());
  for (const auto& e : list) out.push_back(e.label);
  return out;
}
std::vector<std::optional<std::string>> entry_labels(const std::vector<LineBreakEntry>& list) {
  std::vector<std::optional<std::string>> out;
  out.reserve(list.size());
  for (const auto& e : list) out.push_back(e.label);
  return out;
}

bool read_and_filled(const Measure& m) { return m.music && m.expected && m.music->length == *m.expected; }

// The previous-system lists the staves of a system continue.
struct PreviousSystem {
  std::vector<Labelled<std::optional<std::vector<CarriedEnd>>>> open_notes;
  std::vector<Labelled<StaffState>> staff_states;
  std::vector<Labelled<std::optional<MeasureMusic>>> last_bar_music;
  std::vector<LineBreakEntry> line_break_states;
  std::vector<Labelled<std::vector<std::uint8_t>>> graces_at_end;
};

// The bars a staff is read again for: those up to `until` (as Measure::x1
// holds it; see StaffReadArgs::walk_until), all or only those that fill
// (StaffReadArgs::filled_bars_only). All of the whole reading by default.
struct BarsWanted {
  float until = std::numeric_limits<float>::infinity();
  bool filled_only = false;
};

// Reads every staff of the page, system by system, each staff with what the
// staff it continues on the previous system left open.
class StaffPass {
 public:
  StaffPass(const PagePass& pass, const PageStaffTables& tables, ReadingContext& context, PageNotation& page,
            PageCarry carry)
      : pass_(pass),
        t_(tables),
        context_(context),
        page_(page),
        running_(carry.running_signature),
        no_carried_signature_(carry.no_carried_signature) {
    previous_.open_notes = std::move(carry.open_notes);
    previous_.staff_states = std::move(carry.staff_states);
    previous_.last_bar_music = std::move(carry.last_bar_music);
    previous_.line_break_states = std::move(carry.line_break_states);
    previous_.graces_at_end = std::move(carry.graces_at_end);
    pieces_.assign(pass.staves.size(), {});
    symbols_left_.assign(pass.staves.size(), std::nullopt);
    labels_ = labels_of(page.staves);
    // A staff reads a bar at most between two bar lines: the page's bars
    // are made room for at once, not moved as their list grows.
    std::size_t bars = page_.measures.size();
    for (const std::vector<float>& xs : tables.bar_xs) bars += xs.size();
    page_.measures.reserve(bars);
  }

  void run() {
    for (std::size_t i = 0; i < pass_.staves.size(); ++i) {
      const auto place = staff_place(labels_, t_.systems, i);
      if (!place) continue;
      if (place->k == 0 && i > 0) {
        previous_ = std::move(current_);
        current_ = {};
      }
      read_one(i, *place);
    }
  }

  // The end of the page: the context takes the lists of the last system and
  // the running signature.
  void finish() {
    context_.open_notes = std::move(current_.open_notes);
    context_.staff_states = std::move(current_.staff_states);
    context_.last_bar_music = std::move(current_.last_bar_music);
    context_.line_break_states = std::move(current_.line_break_states);
    context_.graces_at_end = std::move(current_.graces_at_end);
    if (running_.kind != 2) context_.signature = running_;
    else context_.signature.reset();
  }

  std::vector<std::vector<SlurPiece>> pieces_;
  std::vector<PendingReading> pending_;
  std::vector<TabCandidate> tab_candidates_;          // clef and time signature opening two bars
  std::vector<TabCandidate> opening_tab_candidates_;  // first system, a first bar of lone heads

 private:
  StaffReading read(std::size_t i, const StaffState& incoming, const std::optional<std::vector<CarriedEnd>>& open,
                    PartialCounters* counters, const std::vector<TupletMark>* tuplets = nullptr,
                    std::span<const StaffSymbol> extra = {}, bool opening_meter = false,
                    bool dots_to_line_heads = false, const std::vector<StaffSymbol>* symbols = nullptr,
                    SharedHead shared_head = SharedHead::DotToLonger, bool dots_to_left_heads = false,
                    std::span<const std::size_t> tuplet_staff = {}, BarsWanted wanted = {}) {
    StaffCall call;
    call.walk_until = wanted.until;
    call.filled_bars_only = wanted.filled_only;
    call.tuplet_staff = tuplet_staff;
    call.dots_to_left_heads = dots_to_left_heads;
    call.shared_head = shared_head;
    call.symbols = symbols ? symbols : symbols_of(i);
    call.opening_meter = opening_meter;
    call.dots_to_line_heads = dots_to_line_heads;
    call.incoming = meter_of(incoming);
    call.open_notes = open;
    call.pickup = PickupState{context_.pickup.kind, context_.pickup.num, context_.pickup.den, context_.pickup.meter};
    call.counters = counters;
    call.tuplets = tuplets;
    call.extra_symbols = extra;
    std::vector<PagePoint> cross_heads;
    for (const auto& group : cross_groups_)
      for (const CrossStaffNote& n : group)
        if (n.staff == i) cross_heads.push_back({n.head.x, n.head.y});
    call.cross_staff_heads = cross_heads;
    // A reading with rests added is not read again with the very same ones:
    // its first phases would only push out those of a staff that is.
    call.preparations = extra.empty() ? &preparations_ : nullptr;
    return read_system_staff(i, pass_, t_, call).value_or(StaffReading{});
  }

  // The symbols staff i is read with: its own list, less the rests the
  // staff above took (none where it took none).
  const std::vector<StaffSymbol>* symbols_of(std::size_t i) const {
    return i < symbols_left_.size() && symbols_left_[i] ? &*symbols_left_[i] : nullptr;
  }
  const std::vector<StaffSymbol>& own_symbols(std::size_t i) const {
    const std::vector<StaffSymbol>* left = symbols_of(i);
    return left ? *left : t_.lists.symbols[i];
  }

  void read_one(std::size_t i, const StaffPlace& place) {
    const float w = t_.width;
    // 1. Matching.
    std::optional<std::vector<CarriedEnd>> open = continue_ties_across_systems(previous_.open_notes, place);
    // Grace notes set after the last bar line stand between the notes before
    // them and this staff's first notes: no tie crosses them, and the curve
    // into the first note is their slur.
    const std::optional<std::size_t> graces = matching_entry(entry_labels(previous_.graces_at_end), place, false);
    if (open && graces && !previous_.graces_at_end[*graces].value.empty()) open->clear();
    std::optional<StaffState> matched_state;
    if (auto e = matching_entry(entry_labels(previous_.staff_states), place, false))
      matched_state = previous_.staff_states[*e].value;
    // The previous system stays as it is until the system ends.
    const std::optional<MeasureMusic> no_music;
    const std::optional<MeasureMusic>* last_music = &no_music;
    if (auto e = matching_entry(entry_labels(previous_.last_bar_music), place, false))
      last_music = &previous_.last_bar_music[*e].value;
    std::optional<CarriedLineBreak> line_break;
    if (auto e = matching_entry(entry_labels(previous_.line_break_states), place, false)) {
      const LineBreakEntry& entry = previous_.line_break_states[*e];
      if (entry.state) line_break = CarriedLineBreak{entry.state, entry.bar, entry.from_previous_page};
    }
    StaffState incoming = matched_state.value_or(running_);

    // 4. Read.
    StaffReading reading = read(i, incoming, open, &context_.carry_count);

    // 5. Second opinion.
    const std::size_t first = i - place.k;
    const std::span<const std::optional<std::string>> system_labels(labels_.data() + first, place.n);
    if (wants_second_opinion(system_labels, previous_.staff_states, reading.measures,
                             staff_state_of(reading.meter_at_end))) {
      PartialCounters copy = context_.carry_count;
      const StaffReading second = read(i, StaffState{}, open, &copy);
      if (const auto length = second_opinion_length(second.measures)) {
        StaffState settled = incoming;
        settled.kind = 0;
        settled.second = pack(*length);
        settled.flag = 0;
        reading = read(i, settled, open, &context_.carry_count);
        incoming = settled;
      }
    }

    // The opening pickup is looked for on every staff of the first system
    // (7b), with the bars read before the readings again below.
    const bool first_system = !t_.systems.empty() && t_.systems[i] == t_.systems.front();
    const bool opening = no_carried_signature_ && first_system && !matched_state;
    std::vector<char> read_first;
    if (opening)
      for (const Measure& m : reading.measures) read_first.push_back(m.music.has_value());

    // 6. Tuplet alternatives.
    tuplet_alternatives(i, incoming, open, reading);

    // 6b. Dots between two voices' heads a second apart.
    dot_alternatives(i, incoming, open, reading);

    // 6c. Rest blocks moved for a voice, read as half rests.
    rest_alternatives(i, incoming, open, reading);

    // 6d. A rest both voices share, read in each.
    shared_rest_alternatives(i, incoming, open, reading);

    // 7. Cross-staff repair.
    cross_staff_repair(i, incoming, open, reading);
    other_staff_rests(i, place, incoming, open, reading, opening);

    // 7a. Rests of this staff's lower voice set down close over the staff below.
    if (place.k + 1 < place.n) rests_from_staff_below(i, incoming, open, reading);

    // 7b. The opening pickup: on every staff of the first system, those under
    // the first holding the meter the staff above left running.
    if (opening) opening_pickup_reading(i, incoming, open, reading, read_first);

    // 8. Slur pieces.
    if (i < pieces_.size()) pieces_[i] = reading.slurs;

    const std::size_t offset = page_.measures.size();
    // Bars holding only a bar-repeat sign take the bar before.
    if (i < t_.lists.symbols.size()) fill_bar_repeats(reading.measures, own_symbols(i), w, *last_music);

    // 10. The bar a line break cut, joined with its first half.
    if (auto fix = join_line_break_bar(page_.measures, line_break, reading.measures, reading.second_readings))
      context_.pending_bar_fixes.push_back({fix->first, std::move(fix->second)});

    // 10b. Whole notes of one column between bars of two voices, a note of
    // each voice where the voices lead into them.
    split_whole_dyads(reading.measures, last_music->has_value() ? &**last_music : nullptr);

    const StaffLines& staff = pass_.staves[i];
    // 11. A new line-break state.
    LineBreakEntry lb{place.label, std::nullopt, 0, false};
    if (!reading.measures.empty() && !right_end_closed_by_bar_line(i, staff)) {
      const std::size_t last = reading.measures.size() - 1;
      lb.state = pending_line_break_bar(reading.measures, reading.second_readings, last);
      lb.bar = offset + last;
    }
    current_.line_break_states.push_back(std::move(lb));

    // 12. The music of the staff's last bar (not of the empty space after its
    // last bar line, where a cautionary time signature may stand).
    std::optional<MeasureMusic> last_bar;
    const auto last = std::find_if(reading.measures.rbegin(), reading.measures.rend(),
                                   [](const Measure& m) { return m.music || m.music.error() != Culprit::Empty; });
    if (last != reading.measures.rend() && last->music) last_bar = *last->music;
    current_.last_bar_music.push_back({place.label, std::move(last_bar)});

    // 13. A TuxGuitar opening bar must be covered without a gap.
    if (t_.lists.outline_family && *t_.lists.outline_family == "tuxguitar" && no_carried_signature_ && first_system &&
        !reading.measures.empty() && reading.measures.front().music && !covers_bar(*reading.measures.front().music))
      mark_bar_not_filling(reading.measures.front());

    // 14. The pickup.
    if (no_carried_signature_ && context_.pickup.kind == 0 && first_system)
      if (auto pickup = opening_pickup(reading.measures)) context_.pickup = *pickup;
    if (reading.carried_pickup.set != 2)
      context_.pickup = {reading.carried_pickup.set, reading.carried_pickup.num, reading.carried_pickup.den,
                         reading.carried_pickup.meter};

    // 15-17. The running signature, the state and the notes handed on.
    const StaffState end = staff_state_of(reading.meter_at_end);
    if (end.kind != 2) running_ = end;
    current_.staff_states.push_back({place.label, end.kind != 2 ? end : incoming});
    current_.open_notes.push_back({place.label, reading.notes_at_end});
    if (graces) open_with_graces(reading.measures, previous_.graces_at_end[*graces].value);
    current_.graces_at_end.push_back({place.label, std::move(reading.graces_at_end)});

    // 18. The free readings of bar fragments, numbered in the page's bars.
    shift_bar_indexes(std::move(reading.pending), pending_, offset);

    // 19. A staff that may be tablature read as notes.
    const auto& starts = reading.signature_start_flags;
    if (starts.size() >= 2 && starts[0] != 0 && starts[1] == 1) tab_candidates_.push_back({i, offset});
    const auto& lone = reading.lone_heads_flags;
    if (no_carried_signature_ && first_system && lone.size() >= 2 && lone[0] == 1)
      opening_tab_candidates_.push_back({i, offset});

    // 20. The bars join the page.
    for (Measure& m : reading.measures) page_.measures.push_back(std::move(m));
  }

  // A first bar of the piece that does not fill (or is refused for a grace
  // note it opens with), left so by the readings above, is read again with the time signature starting its meter in the
  // bar that holds it: the reading is taken when that bar now reads shorter
  // than its meter (a pickup), as long as a pickup another staff of the
  // system set, and no other bar reads less than before. A bar that only
  // looks short because its notes stand on another staff was mended by the
  // cross-staff repair before. A later bar that only a reading again above
  // read (`read_first` holds the bars the staff's first reading read) keeps
  // that reading.
  void opening_pickup_reading(std::size_t i, const StaffState& incoming,
                              const std::optional<std::vector<CarriedEnd>>& open, StaffReading& reading,
                              const std::vector<char>& read_first) {
    if (reading.measures.empty()) return;
    const Measure& first = reading.measures.front();
    // A short bar opening with a grace note is refused for its grace: it is
    // read again too. So is one read whole under the pickup a staff above
    // read: two voices' notes side by side, read one after the other, may
    // fill the meter by chance; and one read as a pickup of another length.
    if (!first.expected) return;
    const bool refused = !first.music &&
                         (first.music.error() == Culprit::DoesNotFill || first.music.error() == Culprit::GraceOrCue);
    const bool whole_under_pickup = first.music && context_.pickup.kind == 1 &&
                                    first.music->length == *first.expected &&
                                    frac_ops::less(Frac{context_.pickup.num, context_.pickup.den}, *first.expected);
    const bool other_pickup = first.music && context_.pickup.kind == 1 &&
                              frac_ops::less(first.music->length, *first.expected) &&
                              !(first.music->length == Frac{context_.pickup.num, context_.pickup.den});
    if (!refused && !whole_under_pickup && !other_pickup) return;
    PartialCounters counters = context_.carry_count;
    StaffReading again = read(i, incoming, open, &counters, nullptr, {}, true);
    if (again.measures.size() != reading.measures.size()) return;
    const Measure& pickup = again.measures.front();
    if (!pickup.music || !pickup.expected || pickup.music->length.num == 0 ||
        !frac_ops::less(pickup.music->length, *pickup.expected))
      return;
    if (context_.pickup.kind == 1 && !(pickup.music->length == Frac{context_.pickup.num, context_.pickup.den})) return;
    std::vector<std::size_t> kept;
    for (std::size_t m = 1; m < reading.measures.size(); ++m) {
      if (!reading.measures[m].music || again.measures[m].music) continue;
      if (m < read_first.size() && read_first[m]) return;
      kept.push_back(m);
    }
    for (std::size_t m : kept) {
      again.measures[m] = reading.measures[m];
      if (m + 1 == reading.measures.size()) again.notes_at_end = reading.notes_at_end;
    }
    reading = std::move(again);
    context_.carry_count = counters;
  }

  // Whether a stroke standing at one of the staff's bar lines closes its
  // right end; a stroke is tested against the bar lines only where it would
  // close the end.
  bool right_end_closed_by_bar_line(std::size_t i, const StaffLines& staff) const {
    if (i >= t_.bar_xs.size()) return false;
    return std::any_of(t_.strokes.begin(), t_.strokes.end(), [&](const StemLine& s) {
      return right_end_closed(staff, std::span(&s, 1)) &&
             std::any_of(t_.bar_xs[i].begin(), t_.bar_xs[i].end(), [&](float x) { return std::fabs(x - s.x) < 0.01f; });
    });
  }

  // The staff read again with the trial counts of the page's long tuplets
  // whose ratio is not written, when one of its bars was refused for a tuplet.
  void tuplet_alternatives(std::size_t i, const StaffState& incoming,
                           const std::optional<std::vector<CarriedEnd>>& open, StaffReading& reading) {
    bool unwritten = false;
    for (std::size_t m = 0; m < t_.tuplets.size() && m < t_.tuplet_staff.size(); ++m)
      unwritten = unwritten || (t_.tuplet_staff[m] == i && awaits_tuplet_trials(t_.tuplets[m]));
    const bool refused = std::any_of(reading.measures.begin(), reading.measures.end(),
                                     [](const Measure& m) { return !m.music && m.music.error() == Culprit::Tuplet; });
    if (!unwritten || !refused) return;
    std::array<std::vector<TupletMark>, kTupletTrialShifts.size()> marks;
    std::array<StaffReading, kTupletTrialShifts.size()> alt;
    for (std::size_t a = 0; a < alt.size(); ++a) {
      marks[a] = tuplet_trial_marks(t_.tuplets, kTupletTrialShifts[a]);
      PartialCounters copy = context_.carry_count;
      alt[a] = read(i, incoming, open, &copy, &marks[a]);
    }
    const auto last = settle_tuplet_bars(reading.measures,
                                         {TupletAlternative{alt[0].measures}, TupletAlternative{alt[1].measures}});
    if (last) reading.notes_at_end = alt[*last].notes_at_end;
  }

  // A dot after two voices' heads a second apart stands at the height of
  // the head in a space, also where it is the dot of the head on the line
  // beside it: a bar that does not fill is read again with such dots given
  // to the heads on lines, and takes that reading when it fills. One that
  // still does not fill is read again with the dot of a head two voices
  // share given to the other voice (a dotted eighth's over a quarter, or
  // the two dots after it one of each voice's), then with the dots kept
  // where they were read, a single one dotting both voices' notes, and
  // where the engraver shares heads across tuplets, with a hollow head two
  // voices share a quarter's in the voice up, then in the voice down; each
  // bar takes the first of those readings that fills.
  void dot_alternatives(std::size_t i, const StaffState& incoming, const std::optional<std::vector<CarriedEnd>>& open,
                        StaffReading& reading) {
    if (std::none_of(reading.measures.begin(), reading.measures.end(), does_not_fill)) return;
    PartialCounters copy = context_.carry_count;
    take_filling_bars(reading, read(i, incoming, open, &copy, nullptr, {}, false, true, nullptr,
                                    SharedHead::DotToLonger, false, {}, open_bars(reading)));
    if (std::none_of(reading.measures.begin(), reading.measures.end(), does_not_fill)) return;
    copy = context_.carry_count;
    take_filling_bars(reading, read(i, incoming, open, &copy, nullptr, {}, false, false, nullptr,
                                    SharedHead::DotToLonger, true, {}, open_bars(reading)));
    const bool across_tuplets = pass_.primitives && pass_.primitives->engraver.shares_heads_across_tuplets();
    for (const SharedHead way :
         {SharedHead::DotSwapped, SharedHead::DotKept, SharedHead::HollowQuarterUp, SharedHead::HollowQuarterDown}) {
      if (hollow_quarter_stem(way) && !across_tuplets) return;
      if (std::none_of(reading.measures.begin(), reading.measures.end(), does_not_fill)) return;
      copy = context_.carry_count;
      take_filling_bars(reading, read(i, incoming, open, &copy, nullptr, {}, false, false, nullptr, way, false, {},
                                      open_bars(reading)));
    }
  }

  static bool does_not_fill(const Measure& m) { return !m.music && m.music.error() == Culprit::DoesNotFill; }

  // A reading again for the bars of `reading` that do not fill, of which
  // take_filling_bars takes no more than the bars that fill and the notes
  // handed on: it stops past the last of those bars, unless it is the
  // staff's last (its notes are handed on).
  static BarsWanted open_bars(const StaffReading& reading) {
    BarsWanted out{-std::numeric_limits<float>::infinity(), true};
    for (const Measure& m : reading.measures)
      if (does_not_fill(m)) out.until = std::max(out.until, m.x1);
    if (!reading.measures.empty() && does_not_fill(reading.measures.back()))
      out.until = std::numeric_limits<float>::infinity();
    return out;
  }

  // Each bar of `reading` that does not fill takes the bar `again` reads
  // in its place when that one fills (`again` may be read for no more than
  // the bars open_bars(reading) names).
  static void take_filling_bars(StaffReading& reading, const StaffReading& again) {
    const std::span<const Measure> lists[] = {again.measures};
    for (std::size_t b = 0; b < reading.measures.size(); ++b) {
      if (!does_not_fill(reading.measures[b]) || aligned_complete_measures(lists, b, reading.measures[b].x0).empty())
        continue;
      reading.measures[b] = again.measures[b];
      if (b + 1 == reading.measures.size()) reading.notes_at_end = again.notes_at_end;
    }
  }

  // A lower voice's rest that the engraver moved clear of the other voice
  // may stand nearer the staff below, over its top line, and be given to
  // it: a bar of this staff that does not fill is read again with the rests
  // of the staff below that stand in it between the two staves, and takes
  // that reading when it fills; the rests it took leave the staff below.
  void rests_from_staff_below(std::size_t i, const StaffState& incoming,
                              const std::optional<std::vector<CarriedEnd>>& open, StaffReading& reading) {
    if (i + 1 >= pass_.staves.size() || i + 1 >= t_.lists.symbols.size() ||
        std::none_of(reading.measures.begin(), reading.measures.end(), does_not_fill))
      return;
    const StaffLines &own = pass_.staves[i], &below = pass_.staves[i + 1];
    const float w = t_.width;
    const auto open_bar = [&](const StaffSymbol& s) {
      return std::find_if(reading.measures.begin(), reading.measures.end(), [&](const Measure& m) {
        return does_not_fill(m) && m.x0 * w < s.centre_x() && s.centre_x() < m.x1 * w;
      });
    };
    std::vector<StaffSymbol> rests;
    std::vector<std::size_t> bars;  // the bar each of them stands in
    for (const StaffSymbol& s : own_symbols(i + 1)) {
      if (s.symbol.kind != SymbolKind::Rest || !(own.bottom + own.space < s.y && s.y < below.top - 0.5f * below.space))
        continue;
      const auto bar = open_bar(s);
      if (bar == reading.measures.end()) continue;
      rests.push_back(s);
      bars.push_back(static_cast<std::size_t>(bar - reading.measures.begin()));
    }
    if (rests.empty()) return;
    PartialCounters copy = context_.carry_count;
    take_filling_bars(reading, read(i, incoming, open, &copy, nullptr, rests, false, false, nullptr,
                                    SharedHead::DotToLonger, false, {}, open_bars(reading)));
    std::vector<StaffSymbol> taken;
    for (std::size_t k = 0; k < rests.size(); ++k)
      if (bars[k] < reading.measures.size() && reading.measures[bars[k]].music) taken.push_back(rests[k]);
    if (taken.empty()) return;
    std::vector<StaffSymbol> left = own_symbols(i + 1);
    for (const StaffSymbol& r : taken) {
      const auto at = std::find(left.begin(), left.end(), r);
      if (at != left.end()) left.erase(at);
    }
    symbols_left_[i + 1] = std::move(left);
  }

  // Where the engraver moves a voice's rest block by half spaces, a whole
  // rest off its own place (hanging from the fourth line) may be a half rest
  // sitting on the middle of a space: a bar that does not fill is read again
  // with such rests as half rests, and takes that reading when it fills.
  void rest_alternatives(std::size_t i, const StaffState& incoming, const std::optional<std::vector<CarriedEnd>>& open,
                         StaffReading& reading) {
    if (!pass_.primitives || !pass_.primitives->engraver.moved_rest_blocks_may_be_halves() ||
        i >= t_.lists.symbols.size() || i >= t_.geometry.size() ||
        std::none_of(reading.measures.begin(), reading.measures.end(), does_not_fill))
      return;
    std::vector<StaffSymbol> symbols = own_symbols(i);
    if (!whole_rests_as_halves(symbols, t_.geometry[i])) return;
    take_filling_rest_readings(i, incoming, open, reading, symbols);
  }

  // The whole rests of a staff's symbols off their own place made half
  // rests; whether there was one.
  static bool whole_rests_as_halves(std::vector<StaffSymbol>& symbols, const StaffGeometry& g) {
    bool moved = false;
    for (StaffSymbol& s : symbols) {
      if (s.symbol.kind != SymbolKind::Rest || s.symbol.rest != RestKind::Whole) continue;
      if (std::fabs(s.y - (g.top + 1.25f * g.space)) < 0.2f * g.space) continue;
      s.symbol = GlyphSymbol::rest_of(RestKind::Half);
      moved = true;
    }
    return moved;
  }

  // The bars that do not fill take the staff read again with `symbols` (its
  // rests read otherwise), then with them and the dots beside two voices'
  // heads given as `dot_alternatives` first gives them: a dot beside the
  // other voice's head may be such a bar's other fault.
  void take_filling_rest_readings(std::size_t i, const StaffState& incoming,
                                  const std::optional<std::vector<CarriedEnd>>& open, StaffReading& reading,
                                  const std::vector<StaffSymbol>& symbols) {
    for (const bool dots_to_line_heads : {false, true}) {
      if (std::none_of(reading.measures.begin(), reading.measures.end(), does_not_fill)) return;
      PartialCounters copy = context_.carry_count;
      take_filling_bars(reading, read(i, incoming, open, &copy, nullptr, {}, false, dots_to_line_heads, &symbols,
                                      SharedHead::DotToLonger, false, {}, open_bars(reading)));
    }
  }

  // Where both voices of a staff rest alike at once, abcm2ps sets one rest
  // for the two at its own place, moved neither up nor down for a voice: a
  // bar that does not fill is read again with each rest at its own place in
  // it set twice, a rest of each voice, and takes that reading when it
  // fills.
  void shared_rest_alternatives(std::size_t i, const StaffState& incoming,
                                const std::optional<std::vector<CarriedEnd>>& open, StaffReading& reading) {
    if (!pass_.primitives || !pass_.primitives->engraver.sets_one_rest_for_both_voices() ||
        i >= t_.lists.symbols.size() || i >= t_.geometry.size() ||
        std::none_of(reading.measures.begin(), reading.measures.end(), does_not_fill))
      return;
    const StaffGeometry& g = t_.geometry[i];
    const float w = t_.width;
    std::vector<StaffSymbol> symbols = own_symbols(i);
    const std::size_t n = symbols.size();
    for (std::size_t k = 0; k < n; ++k) {
      const StaffSymbol s = symbols[k];
      if (s.symbol.kind != SymbolKind::Rest) continue;
      const bool in_open_bar = std::any_of(reading.measures.begin(), reading.measures.end(), [&](const Measure& m) {
        return does_not_fill(m) && m.x0 * w < s.centre_x() && s.centre_x() < m.x1 * w;
      });
      // A whole rest hangs from the fourth line, a half sits on the middle
      // one, and the shorter ones stand across it.
      const float own = s.symbol.rest == RestKind::Whole ? 1.25f : s.symbol.rest == RestKind::Half ? 1.75f : 2.0f;
      if (!in_open_bar || std::fabs(s.y - (g.top + own * g.space)) > 0.25f * g.space) continue;
      symbols.push_back(s);
    }
    if (symbols.size() == n) return;
    take_filling_rest_readings(i, incoming, open, reading, symbols);
    // Both at once: a voice's half rest set as a whole rest off its place
    // (abcm2ps draws a rest as long as the meter an overlay voice still
    // counts as a whole rest) in a bar whose other rest both voices share.
    if (std::none_of(reading.measures.begin(), reading.measures.end(), does_not_fill) ||
        !pass_.primitives->engraver.moved_rest_blocks_may_be_halves() || !whole_rests_as_halves(symbols, g))
      return;
    take_filling_rest_readings(i, incoming, open, reading, symbols);
  }

  void cross_staff_repair(std::size_t i, const StaffState& incoming, const std::optional<std::vector<CarriedEnd>>& open,
                          StaffReading& reading) {
    if (cross_groups_.empty()) return;
    const float w = t_.width;
    // The groups timed by the tuplet numbers over them, those numbers read
    // as brackets over their notes on this staff.
    std::vector<TupletMark> marks = t_.tuplets;
    std::vector<std::size_t> mark_staff = t_.tuplet_staff;
    std::vector<std::vector<CrossStaffNote>> groups = cross_groups_;
    bool retimed = false;
    if (i < pass_.staves.size())
      for (auto& group : groups)
        retimed = time_cross_staff_tuplets(group, marks, mark_staff, i, pass_.staves[i].space) || retimed;
    const std::vector<TupletMark>* tuplets = retimed ? &marks : nullptr;
    const std::span<const std::size_t> tuplet_staff = retimed ? std::span<const std::size_t>(mark_staff)
                                                              : std::span<const std::size_t>();
    for (int pass = 1; pass <= 2; ++pass) {
      std::vector<StaffSymbol> rests;
      std::vector<std::size_t> repaired;
      for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& group = groups[g];
        const auto bar = cross_staff_bar(group, i, incoming.kind, reading.measures, w);
        if (!bar) continue;
        if (pass == 1) {
          // At the beams' values: a tuplet's number times them.
          const auto more = value_items_for_other_staves(cross_groups_[g], i);
          rests.insert(rests.end(), more.begin(), more.end());
        } else {
          std::uint64_t upper = std::numeric_limits<std::uint64_t>::max();
          for (const CrossStaffNote& n : group) upper = std::min(upper, n.staff);
          if (upper + 1 != i || upper >= pass_.staves.size()) continue;
          std::vector<Measure> upper_bars;
          for (const Measure& m : page_.measures)
            if (m.staff == upper) upper_bars.push_back(m);
          const auto ub = upper_staff_bar(group, upper_bars, w);
          if (!ub) continue;
          const auto more = rests_under_upper_staff(group, i, upper_bars[*ub], pass_.staves[upper].space, w);
          if (!more) continue;
          rests.insert(rests.end(), more->begin(), more->end());
        }
        repaired.push_back(g);
      }
      if (rests.empty()) continue;
      PartialCounters copy = context_.carry_count;
      const StaffReading again = read(i, incoming, open, &copy, tuplets, rests, false, false, nullptr,
                                      SharedHead::DotToLonger, false, tuplet_staff);
      for (Measure& old : reading.measures) {
        if (old.music || !repairable_cross_staff(old.music.error())) continue;
        const bool held = std::any_of(repaired.begin(), repaired.end(), [&](std::size_t g) {
          return std::all_of(groups[g].begin(), groups[g].end(), [&](const CrossStaffNote& n) {
            const float x = n.head.x + n.head.width / 2;
            return old.x0 * w < x && x < old.x1 * w;
          });
        });
        if (!held) continue;
        for (const Measure& m : again.measures)
          if (read_and_filled(m) && std::fabs(m.x0 - old.x0) <= 0.0001f && std::fabs(m.x1 - old.x1) <= 0.0001f) {
            // A note of another staff's tuplet beamed to this one that no
            // group timed would fill the bar at its plain value: the bar
            // stays refused.
            const auto untimed = [&](const PagePoint& p) {
              return stem_on_other_staffs_tuplet(p.x * w, p.y * t_.height, marks, mark_staff, i, pass_.beams,
                                                 t_.strokes, pass_.staves[i].space);
            };
            if (std::any_of(m.music->heads.begin(), m.music->heads.end(), untimed)) break;
            old = m;
            break;
          }
      }
    }
  }

  // A voice of a piano's two braced staves drawn on the other staff for part
  // of a bar leaves this staff's bar short, with no rest where its notes
  // went: a bar that does not fill is read again with an unseen rest at
  // each of the other staff's notes (or chords) in the bar where this staff
  // has nothing, of that note's value, then, where it still does not fill,
  // also where this staff holds only notes of other values there (the moved
  // notes a voice of their own beside this staff's), then at each of them,
  // and, last, where this staff has nothing and none of its notes still
  // sounds (a voice that comes over after an eighth of the other staff's,
  // beside a quarter of this staff's that began with the bar), and takes the
  // first reading that fills. The other staff's bars are
  // those read (the staff above) or read for this (the staff below).
  void other_staff_rests(std::size_t i, const StaffPlace& place, const StaffState& incoming,
                         const std::optional<std::vector<CarriedEnd>>& open, StaffReading& reading, bool opening) {
    if (i >= t_.geometry.size() || std::none_of(reading.measures.begin(), reading.measures.end(), does_not_fill))
      return;
    const auto group = std::find_if(page_.groups.begin(), page_.groups.end(),
                                    [&](const Range& r) { return r.start <= i && i < r.end; });
    if (group == page_.groups.end() || group->end - group->start != 2 || place.n != 2) return;
    const std::size_t other = i == group->start ? i + 1 : i - 1;
    if (other >= pass_.staves.size() || t_.systems[other] != t_.systems[i]) return;
    const float w = t_.width;
    const StaffGeometry& g = t_.geometry[i];
    // Only the bars up to the last that does not fill are read again, and
    // of the staff below only those that may stand beside them.
    const BarsWanted wanted = open_bars(reading);
    std::vector<Measure> other_bars;
    if (other < i) {
      for (const Measure& m : page_.measures)
        if (m.staff == other) other_bars.push_back(m);
    } else {
      PartialCounters copy = context_.carry_count;
      other_bars = read(other, incoming, std::nullopt, &copy, nullptr, {}, false, false, nullptr,
                        SharedHead::DotToLonger, false, {}, {wanted.until + 2 * g.space / w, true})
                       .measures;
    }
    const auto columns_of = [&](const Measure& m) {
      std::vector<BarColumn> out;
      if (m.music) {
        const std::size_t pairs = std::min(m.music->heads.size(), m.music->notes.size());
        for (std::size_t h = 0; h < pairs; ++h)
          out.push_back({m.music->heads[h].x * w, m.music->notes[h].dur, m.music->notes[h].onset});
      } else {
        for (const ReadItem& item : m.items)
          if (!item.midi.empty()) out.push_back({item.x, item.dur});
      }
      return out;
    };
    StaffSymbol like{0, 1.2f * g.space, g.top + 2 * g.space, g.space, 0, GlyphSymbol::rest_of(RestKind::Quarter)};
    // A way that finds the very rests a way before it tried reads the staff
    // as that one did: the bars that reading filled were taken then, and
    // those it left short are the same bars still. It is not read again.
    std::vector<std::vector<StaffSymbol>> tried;
    for (const RestColumns which :
         {RestColumns::Gaps, RestColumns::OtherValues, RestColumns::Every, RestColumns::Silent}) {
      std::vector<StaffSymbol> rests;
      for (const Measure& m : reading.measures) {
        if (!does_not_fill(m)) continue;
        const auto o = std::find_if(other_bars.begin(), other_bars.end(), [&](const Measure& b) {
          return std::fabs(b.x0 - m.x0) * w <= g.space && std::fabs(b.x1 - m.x1) * w <= g.space;
        });
        if (o == other_bars.end()) continue;
        std::vector<BarColumn> own;
        for (const ReadItem& item : m.items) own.push_back({item.x, item.dur});
        const std::vector<BarColumn> theirs = columns_of(*o);
        // The piece's first bar may be a pickup on both staves.
        if (opening && &m == &reading.measures.front() && m.expected &&
            opens_as_pickup(own, theirs, *m.expected, 0.5f * g.space, 1.5f * g.space))
          continue;
        if (const auto more = rests_at_other_staff_columns(own, theirs, 0.5f * g.space, which, like))
          rests.insert(rests.end(), more->begin(), more->end());
      }
      if (rests.empty() || std::find(tried.begin(), tried.end(), rests) != tried.end()) continue;
      PartialCounters copy = context_.carry_count;
      take_filling_bars(reading, read(i, incoming, open, &copy, nullptr, rests, false, false, nullptr,
                                      SharedHead::DotToLonger, false, {}, wanted));
      if (std::none_of(reading.measures.begin(), reading.measures.end(), does_not_fill)) return;
      tried.push_back(std::move(rests));
    }
  }

 public:
  std::vector<std::vector<CrossStaffNote>> cross_groups_;

 private:
  const PagePass& pass_;
  const PageStaffTables& t_;
  ReadingContext& context_;
  PageNotation& page_;
  StaffState running_;
  bool no_carried_signature_ = true;
  PreviousSystem previous_;
  PreviousSystem current_;
  StaffPreparations preparations_;  // the first phases of the staves read last
  std::vector<std::optional<std::string>> labels_;
  // A staff's symbols once the staff above took some of its rests.
  std::vector<std::optional<std::vector<StaffSymbol>>> symbols_left_;
};

std::vector<OttavaSpan> ottava_spans(const PagePass& pass) {
  std::vector<OttavaSpan> out;
  const float w = pass.page_size[0];
  for (const page::OttavaLine& o : pass.ottavas)
    if (o.staff < pass.staves.size()) out.push_back({o.staff, o.x0 / w, o.x1 / w, o.shift});
  return out;
}

std::vector<PagePoint> override_marked_positions(const PagePrimitives& page) {
  std::vector<PagePoint> out;
  for (const TextGlyph& g : page.glyphs) {
    if (!g.glyph_name || g.glyph_name->rfind(kOverrideMarker, 0) != 0) continue;
    if (parse_role_name(std::string_view(*g.glyph_name).substr(kOverrideMarker.size()))) out.push_back({g.x, g.y});
  }
  return out;
}

}  // namespace

StaffState staff_state_of(const std::optional<WrittenMeter>& meter) {
  StaffState s;
  if (!meter) return s;
  s.kind = meter->in_threes ? 1 : 0;
  s.first = meter->in_threes ? pack(*meter->in_threes) : 0;
  s.second = pack(meter->len);
  s.flag = meter->cut ? 1 : meter->common ? 2 : 0;
  s.printed = std::uint64_t{meter->beats} << 32 | meter->beat_type;
  return s;
}

std::optional<WrittenMeter> meter_of(const StaffState& state) {
  if (state.kind == 2) return std::nullopt;
  WrittenMeter m;
  m.len = unpack(state.second);
  if (state.kind == 1) m.in_threes = unpack(state.first);
  m.cut = state.flag == 1;
  m.common = state.flag == 2;
  m.beats = static_cast<std::uint32_t>(state.printed >> 32);
  m.beat_type = static_cast<std::uint32_t>(state.printed & 0xffffffffu);
  return m;
}

void staff_tuplet_marks(const PagePass& pass, std::vector<TupletMark>& marks, std::vector<std::size_t>& staves) {
  for (const TupletMark& t : pass.tuplets) {
    TupletMark m = t;
    // A ratio not written is left open (0, and the mark refuses its bar) for
    // the readings that try both; a plain number takes its usual ratio.
    if (!t.known_ratio) {
      m.m = tuplet_trial_normal(t.n, 0) ? 0 : plain_normal(t.n);
      m.known_ratio = m.m != 0 ? 1 : 0;
    }
    marks.push_back(m);
    staves.push_back(t.staff);
  }
}

std::optional<StaffReading> read_system_staff(std::size_t k, const PagePass& pass, const PageStaffTables& t,
                                              const StaffCall& call) {
  if (k >= pass.staves.size() || k >= t.geometry.size() || k >= t.lists.symbols.size() || k >= t.lists.curves.size() ||
      k >= t.lists.curve_ends.size() || k >= t.bar_xs.size() || k >= t.systems.size() ||
      k >= t.lists.drawn_as_paths.size())
    return std::nullopt;
  // The staff's own list is read in place; only extra symbols need a merged copy.
  const std::vector<StaffSymbol>& listed = call.symbols ? *call.symbols : t.lists.symbols[k];
  std::vector<StaffSymbol> merged;
  if (!call.extra_symbols.empty()) {
    merged.reserve(listed.size() + call.extra_symbols.size());
    merged.assign(listed.begin(), listed.end());
    merged.insert(merged.end(), call.extra_symbols.begin(), call.extra_symbols.end());
    base::sort_stable(merged.begin(), merged.end(),
                      [](const StaffSymbol& a, const StaffSymbol& b) { return a.x < b.x; });
  }
  const std::span<const StaffSymbol> symbols = call.extra_symbols.empty() ? std::span<const StaffSymbol>(listed)
                                                                          : std::span<const StaffSymbol>(merged);
  const std::vector<TupletMark>& all = call.tuplets ? *call.tuplets : t.tuplets;
  const std::span<const std::size_t> staff_of = call.tuplet_staff.empty() ? t.tuplet_staff : call.tuplet_staff;
  std::vector<const TupletMark*> tuplets;
  for (std::size_t m = 0; m < all.size() && m < staff_of.size(); ++m)
    if (staff_of[m] == k) tuplets.push_back(&all[m]);
  std::vector<const OttavaLine*> ottavas;
  for (const page::OttavaLine& o : pass.ottavas)
    if (o.staff == k) ottavas.push_back(&o);
  PickupState pickup = call.pickup;
  StaffReadArgs a;
  a.staff = k;
  a.geometry = t.geometry[k];
  a.symbols = symbols;
  a.arcs = t.lists.curves[k];
  a.arc_links = t.lists.curve_ends[k];
  a.strokes = t.strokes;
  a.beams = t.beams;
  a.tuplets = tuplets;
  a.ottava_lines = ottavas;
  a.bar_xs = t.bar_xs[k];
  a.system_context = call.incoming;
  a.first_meter_option = call.opening_meter;
  a.triplet_option_a = t.triplet_seen;
  a.triplet_option_b = t.sextuplet_seen;
  a.scale_x = t.width;
  a.scale_y = t.height;
  a.extra_list = call.open_notes;
  a.cross_staff_heads = call.cross_staff_heads;
  a.arc_settings = t.tie_style;
  if (pass.primitives && pass.primitives->engraver.sizes_smaller_staves_ties_as_others()) {
    float widest = 0;
    for (const StaffLines& s : pass.staves) widest = std::max(widest, s.space);
    if (a.geometry.space < 0.9f * widest) a.tie_space = widest;
  }
  a.partial_counters = call.counters;
  a.merge_stems = t.merge_stems;
  a.short_beamed_stems = t.short_beamed_stems;
  a.beam_option = t.beam_option;
  a.shared_heads_of_one_value = t.shared_heads_of_one_value;
  a.stems_by_pitch = t.stems_by_pitch;
  a.whole_rests_to_bar_end = t.whole_rests_to_bar_end;
  a.dots_to_line_heads = call.dots_to_line_heads;
  a.dots_to_left_heads = call.dots_to_left_heads;
  a.shared_head = call.shared_head;
  a.read_percussion = true;  // a staff under a percussion clef is read at the places of its heads
  a.in_last_system = t.systems[k] == t.systems.back();
  a.alone_in_system = std::count(t.systems.begin(), t.systems.end(), t.systems[k]) == 1;
  a.pickup_state = &pickup;
  a.preparations = call.preparations;
  a.walk_until = call.walk_until;
  a.filled_bars_only = call.filled_bars_only;
  return read_staff(a);
}

PageNotation build_notation_scene(const PagePass& pass, ReadingContext& context,
                                  std::span<const SystemEdit> system_edits) {
  PageNotation page;
  page.size_pts = {pass.page_size[0], pass.page_size[1]};
  if (pass.staves.empty() || !pass.primitives) return page;
  const PagePrimitives& prims = *pass.primitives;
  const float w = pass.page_size[0], h = pass.page_size[1];
  const EngraverProfile& engraver = prims.engraver;

  // 1. Fingerings.
  PageFingeringScan fingerings = detect_fingerings(pass);
  page.fingerings = std::move(fingerings.fingerings);

  // 2. Staff symbols.
  PageStaffTables t;
  t.width = w, t.height = h;
  t.lists = build_staff_lists(pass, fingerings.words, fingerings.glyphs, context.line_start_symbols);

  // 3. Tie style.
  const std::optional<std::string> head_font = page_head_font(pass);
  t.tie_style = choose_tie_style(head_font, t.lists.outline_family, engraver);

  // 4. Systems and staves.
  for (const StaffLines& s : pass.staves) t.geometry.push_back({s.top, s.bottom, s.x0, s.x1, s.space, s.lines == 1});
  t.strokes = page_stem_lines(prims, w, h);
  for (const BeamBand& b : pass.beams) t.beams.push_back({b.x0, b.y0, b.x1, b.y1, b.thickness});
  const std::vector<PageStroke> strokes = page_strokes(pass);
  for (std::uint32_t n : staff_system_numbers(pass.staves, strokes)) t.systems.push_back(n);
  apply_system_edits(t.systems, system_edits);
  const bool sibelius_single = single_staff_sibelius_qt(engraver, pass.staves, strokes);
  const bool shared_system = std::adjacent_find(t.systems.begin(), t.systems.end()) != t.systems.end();
  const BarLineHint hint = bar_line_hint(engraver, head_font, shared_system);
  for (std::size_t s = 0; s < pass.staves.size(); ++s)
    t.bar_xs.push_back(find_staff_bar_lines(s, t.geometry, t.lists.symbols, t.strokes, hint));
  t.borrowed = join_bar_lines_across_gaps(t.geometry, t.lists.symbols, t.strokes, t.bar_xs);
  stem_switches(head_font, engraver, sibelius_single, t);
  staff_tuplet_marks(pass, t.tuplets, t.tuplet_staff);

  const std::string head_lower = lower(head_font.value_or(""));
  const bool opus_head = head_lower.rfind("opus", 0) == 0 || head_lower.rfind("helsinki", 0) == 0;
  const bool capella3 = std::any_of(prims.glyphs.begin(), prims.glyphs.end(), [](const TextGlyph& g) {
    return classify_music_font(g.font) == MusicFontFamily::Capella;
  });
  const bool strict_clefs = opus_head || (head_font && is_legacy_symbol_font(*head_font)) || capella3;

  for (std::size_t s = 0; s < pass.staves.size(); ++s) {
    const StaffLines& st = pass.staves[s];
    page.staves.push_back(
        {st.top / h, st.bottom / h, st.x0 / w, st.x1 / w, t.systems[s], staff_label_text(prims, st, w, h)});
  }
  for (const StaffLines& l : pass.lost_staves)
    page.lost_staves.push_back({l.top / h, l.bottom / h, l.x0 / w, l.x1 / w});
  page.slur_engraver = choose_slur_engraver(t.tie_style, engraver, head_font);
  page.groups = page_staff_groups(page.staves, prims);

  std::vector<std::uint8_t> tuplet_numbers;
  for (const page::TupletMark& m : pass.tuplets) tuplet_numbers.push_back(m.n);
  PageCarry carry = carry_into_page(context, tuplet_numbers);
  t.triplet_seen = context.triplet_seen;
  t.sextuplet_seen = context.sextuplet_seen;

  StaffPass staves(pass, t, context, page, std::move(carry));
  staves.cross_groups_ = find_cross_staff_beams(t.lists.symbols, pass.staves, t.systems, t.strokes, t.beams,
                                                strict_clefs);
  staves.run();
  split_last_whole_dyads(page);

  // 5. Marks and assembly.
  float smallest_space = std::numeric_limits<float>::max();
  for (const StaffLines& s : pass.staves) smallest_space = std::min(smallest_space, s.space);
  join_pending_readings(page.measures, std::move(staves.pending_), t.systems, 0.4f * smallest_space / w);
  check_bar_columns(page.measures, t.borrowed, t.systems);
  staves.finish();
  page.tabs = tablature::read_tablature({pass.staves, pass.tab_staves, w, h, prims}, page.measures, context.tuning,
                                        t.lists.drawn_as_paths, t.lists.clef_drawn);
  const std::vector<std::size_t> taken = tab_taken_bars(staves.tab_candidates_, staves.opening_tab_candidates_,
                                                        t.systems);
  // Only a page that holds tablature gives bars up to it: an ordinary staff
  // whose first two bars each open with a clef and a time signature meets
  // the candidates' rule too, and its real first bar must stay.
  if (!taken.empty() && !page.tabs.empty()) {
    context.line_break_states.clear();  // no bar of this page is carried on
    drop_measures_by_index(page.measures, std::set<std::size_t>(taken.begin(), taken.end()));
  }

  page.drawn_as_paths = t.lists.drawn_as_paths;
  page.text_meter = sets_meters_as_text(prims);
  // The strokes at each staff's bar lines, staff by staff in the strokes'
  // order, each once. The strokes are looked up by x near each bar line (a
  // stroke at no finite x stands at none).
  std::vector<std::pair<float, std::size_t>> strokes_by_x;
  for (std::size_t k = 0; k < t.strokes.size(); ++k)
    if (std::isfinite(t.strokes[k].x)) strokes_by_x.push_back({t.strokes[k].x, k});
  base::sort_keyed(strokes_by_x);
  std::vector<StemLine> bar_lines;
  std::vector<std::size_t> at_bars;
  for (std::size_t s = 0; s < pass.staves.size(); ++s) {
    at_bars.clear();
    for (const float x : t.bar_xs[s])
      for (auto it =
               std::lower_bound(strokes_by_x.begin(), strokes_by_x.end(), std::pair<float, std::size_t>{x - 0.02f, 0});
           it != strokes_by_x.end() && it->first <= x + 0.02f; ++it)
        if (std::fabs(x - it->first) < 0.01f) at_bars.push_back(it->second);
    std::sort(at_bars.begin(), at_bars.end());
    at_bars.erase(std::unique(at_bars.begin(), at_bars.end()), at_bars.end());
    for (const std::size_t index : at_bars) {
      const StemLine& k = t.strokes[index];
      if (std::find_if(bar_lines.begin(), bar_lines.end(), [&](const StemLine& b) {
            return b.x == k.x && b.top == k.top && b.bottom == k.bottom;
          }) == bar_lines.end())
        bar_lines.push_back(k);
    }
  }
  page.form = read_page_form(pass, bar_lines, t.lists.symbols);
  close_repeats_before_empty_stretches(page.form, page.measures, page.staves);
  continue_voltas(page.form.voltas, page.staves, context.open_volta);
  SlurResolution slurs = resolve_slurs(staves.pieces_, page.measures, page.staves);
  page.slurs = std::move(slurs.slurs);
  page.slur_skips = std::move(slurs.slur_skips);
  page.edge_slurs = std::move(slurs.edge_slurs);
  page.lyrics = read_lyrics(prims, page);
  page.tempos = read_tempo_marks(prims, page.staves);
  page.systems = read_system_cues(prims, page.staves, page.form.repeats);
  page.overridden = override_marked_positions(prims);
  page.articulations = read_articulations(prims, page);
  page.dynamics = read_dynamics(prims, page);
  page.chords = read_chord_symbols(prims, pass.symbols, page);
  page.hairpins = read_hairpins(prims, page);
  page.ottavas = ottava_spans(pass);
  return page;
}

}  // namespace tolvarine::score_reader
