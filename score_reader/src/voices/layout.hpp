#pragma once
// The items of one bar of one staff as the voice reader sees them, and the few
// operations every voice strategy is built from: laying one voice out in
// time, the time position of each item, sorting the events, the pitches of a
// chord, the missing-dot test and the free items.
//
// Two conventions hold throughout the voice reader. Items closer than half a
// staff space (hw) in x sound together: |x1 - x2| < hw, strictly. Fraction
// sums never wrap: a sum that does not fit in 32 bits becomes the nearest
// fraction that does (frac_ops of reading/frac.hpp).

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "notation/search_predicates.hpp"
#include "tolvarine/base/flat_map.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// One notehead of the staff: its index in the staff's list of head records.
using HeadId = std::uint64_t;

// Midi number of every head of the staff (or of a bar), by head.
using HeadPitches = base::FlatMap<HeadId, std::uint8_t>;
// The written step (octave * 7 + letter) of every head, by head.
using HeadSteps = base::FlatMap<HeadId, std::int32_t>;

// One note, chord or rest of a bar as the staff reader hands it over. A chord
// (a single note is a chord of one head) lists its heads in the staff
// reader's order; a rest has none. The heads are held by whoever made the
// item, as the items themselves are.
struct VoiceItem {
  VoiceItemKind kind;
  std::span<const HeadId> heads;  // chords only
  Frac dur;
  float x = 0;             // points
  std::optional<bool> up;  // stem direction; none without a stem
};

// The voice code never owns items: it works on lists of references.
using VoiceItems = std::vector<const VoiceItem*>;

inline bool is_rest(const VoiceItem& item) { return item.kind.tag == VoiceItemKind::Tag::Rest; }
inline bool is_chord(const VoiceItem& item) { return item.kind.tag == VoiceItemKind::Tag::Chord; }
inline bool is_whole_rest(const VoiceItem& item) { return is_whole_rest(item.kind); }
// A rest, or an item without a stem.
inline bool is_free(const VoiceItem& item) { return is_rest(item) || !item.up; }

// One sounding note of a voice.
struct VoiceEvent {
  Frac onset;  // from the start of the bar
  Frac dur;
  std::uint8_t midi = 0;
  std::uint8_t voice = 0;  // 0 is the first voice
  HeadId head = 0;
  friend bool operator==(const VoiceEvent&, const VoiceEvent&) = default;
};

struct VoicePosition {
  float x = 0;
  Frac onset;
};

// One complete reading of a bar.
struct VoiceCandidate {
  Frac length;
  std::vector<VoiceEvent> events;
};

// The fit test handed to the strategies: whether a reading of this length
// fills the bar.
using FitTest = std::function<bool(Frac)>;

// Accepts any length without an expected one, the expected length itself,
// and, for a partial bar, a non-zero length shorter than it.
FitTest fits_expected_length(std::optional<Frac> expected, bool partial);
// Accepts any length without an expected one, else exactly the expected one.
FitTest equals_expected_length(std::optional<Frac> expected);

// The staff reader's position of a head (stored in a bar's `heads`).
using HeadPosition = std::function<PagePoint(HeadId)>;

// Lays out the items of one voice, sorted by x, column by column; the
// members of a column must agree in duration and every head needs a pitch.
// Gives the voice's end and its events, or none.
std::optional<std::pair<Frac, std::vector<VoiceEvent>>> lay_out_voice(const VoiceItems& items, float hw,
                                                                      std::uint8_t voice, std::optional<Frac> whole_bar,
                                                                      std::optional<Frac> expected,
                                                                      const HeadPitches& pitches);

// The end lay_out_voice gives the voice, without its events.
std::optional<Frac> voice_end(const VoiceItems& items, float hw, std::optional<Frac> whole_bar,
                              std::optional<Frac> expected, const HeadPitches& pitches);

// Counts `digits` (the lowest first, digit j in base `base(j)`) up by one,
// back to all zeros after the last number.
template <class Base>
void count_up(std::vector<std::uint8_t>& digits, Base base) {
  for (std::size_t j = 0; j < digits.size(); ++j) {
    if (++digits[j] < base(j)) return;
    digits[j] = 0;
  }
}

// Every head of the chords of `items` has a pitch in `pitches`.
bool every_head_pitched(const VoiceItems& items, const HeadPitches& pitches);
// voice_end of items taken from a list for which every_head_pitched holds:
// the heads are not looked up again.
std::optional<Frac> pitched_voice_end(const VoiceItems& items, float hw, std::optional<Frac> whole_bar,
                                      std::optional<Frac> expected, const HeadPitches& pitches);

// Whether two x values lie less than hw apart.
inline bool within(float a, float b, float hw) { return std::fabs(a - b) < hw; }
// The value of f; 0 when its denominator is 0.
inline double frac_value(Frac f) { return f.den ? double(f.num) / double(f.den) : 0.0; }

// A voice that a search fills item by item in x order, told by its columns
// before its last item: the search turns away the voices that can no
// longer lay out, or that pass or cannot reach the bar's length.
struct GrowingVoice {
  bool any = false;
  float x = 0;                    // of its last column's first item
  Frac dur;                       // of that column
  Frac closed;                    // the length of the columns before it: that column's onset
  std::uint32_t count = 0;        // of its items
  bool first_whole_rest = false;  // whether the first item is a whole rest
  // Adds an item (right of those before it, or in their last column);
  // false where the voice can no longer lay out (a column of two durations)
  // or its closed columns pass `limit`, whatever items follow.
  bool add(const VoiceItem& item, float hw, std::optional<Frac> limit) {
    if (count++ == 0) first_whole_rest = is_whole_rest(item);
    if (any && within(item.x, x, hw)) return item.dur == dur;
    if (any) closed = frac_ops::add(closed, dur);
    any = true, x = item.x, dur = item.dur;
    return !(limit && compare_frac(closed, *limit) > 0);
  }
  // The most the voice may last with items lasting `after` more.
  double most(double after) const { return (any ? frac_value(closed) + frac_value(dur) : 0.0) + after; }
  // Its end as voice_end gives it for the same items, once they all lay
  // out: a whole rest alone in the voice lasts `whole_bar` where given.
  Frac end(std::optional<Frac> whole_bar) const {
    if (!any) return Frac{0, 1};
    // The sums walk_voice makes, in its order.
    return frac_ops::add(closed, count == 1 && first_whole_rest && whole_bar ? *whole_bar : dur);
  }
};

// The summed durations of the items of `by_x` from each place on (one more
// place, 0, at the end), in doubles; whether a whole rest is among them,
// which may last the bar alone in its voice.
std::vector<double> durations_after(const VoiceItems& items, const std::vector<std::size_t>& by_x, bool& whole_rest);

// The onset of every item of a list sorted by x; a whole rest alone in the
// list lasts the whole-bar length when it is given.
std::vector<VoicePosition> voice_positions(const VoiceItems& items, float hw, std::optional<Frac> whole_bar);
// The same into `out`, whose room is kept.
void voice_positions(const VoiceItems& items, float hw, std::optional<Frac> whole_bar, std::vector<VoicePosition>& out);

// The positions of the items that are not whole rests.
std::vector<VoicePosition> positions_without_whole_rests(const VoiceItems& items,
                                                         const std::vector<VoicePosition>& positions);

// Sorted by onset, midi and voice (stable); an event equal to its predecessor
// in onset, dur, midi and voice is dropped (the head is not compared).
std::vector<VoiceEvent> sort_voice_events(std::vector<VoiceEvent> events);

// The pitches of the heads that the map holds, in head order.
std::vector<std::uint8_t> head_pitches(std::span<const HeadId> heads, const HeadPitches& pitches);

// Whether the first n items would reach `target` from `length` if the last
// of them carried an unread dot or double dot.
bool missing_dot_fill(const VoiceItems& items, std::size_t n, Frac length, Frac target);

// Ascending indices of the rests and the items without a stem.
std::vector<std::size_t> free_item_indices(const VoiceItems& items);

// ---------------------------------------------------------------------------
// Small shared helpers of the voice strategies.

// The items sorted by x, stable, in the total order of floats.
VoiceItems sorted_by_x(VoiceItems items);
// Whether the items stand in that order already.
bool items_sorted_by_x(const VoiceItems& items);
// The indices of `items` in the order sort_by_x gives them: any subset of
// the items taken in this order is that subset sorted by x.
std::vector<std::size_t> indices_by_x(const VoiceItems& items);
// Sorts the list itself so.
void sort_by_x(VoiceItems& items);
// Same length and the same events, compared by onset, dur, midi and voice.
bool same_reading(Frac length_a, const std::vector<VoiceEvent>& a, Frac length_b, const std::vector<VoiceEvent>& b);
// The same events by onset, dur and midi (voices and heads not compared).
bool same_sound(const std::vector<VoiceEvent>& a, const std::vector<VoiceEvent>& b);
// Appends the candidate unless the list holds the same reading already; the
// place of that reading in the list.
std::size_t add_candidate(std::vector<VoiceCandidate>& out, Frac length, std::vector<VoiceEvent> events);
// The end and the events of a laid-out voice.
using VoiceLayout = std::pair<Frac, std::vector<VoiceEvent>>;
// Sorts each of three voices by x and lays voice v out as voice number v,
// with `expected` as whole-bar and expected length; none when one fails.
std::optional<std::array<VoiceLayout, 3>> lay_out_three_voices(std::array<VoiceItems, 3>& voices, float hw,
                                                               std::optional<Frac> expected,
                                                               const HeadPitches& pitches);
// Appends the reading made of the events of all voices.
void add_candidate(std::vector<VoiceCandidate>& out, Frac length, std::array<VoiceLayout, 3>& voices);
// Adds `shift` to every onset.
void shift_onsets(std::vector<VoiceEvent>& events, Frac shift);
void shift_onsets(std::vector<VoicePosition>& positions, Frac shift);
// No position of `a` stands within hw of a position of `b` at another onset.
bool columns_agree(const std::vector<VoicePosition>& a, const std::vector<VoicePosition>& b, float hw);
// A position of `b` right of one of `a` by hw or more starts no earlier, and
// at the same onset it stands no further than 3.2 hw away.
bool in_order(const std::vector<VoicePosition>& a, const std::vector<VoicePosition>& b, float hw);

}  // namespace tolvarine::score_reader
