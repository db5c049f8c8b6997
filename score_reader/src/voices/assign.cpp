#include "voices/assign.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "voices/placing.hpp"
#include "voices/remembered.hpp"
#include "voices/search.hpp"
#include "voices/three_voices.hpp"
#include "voices/two_voices.hpp"
#include "voices/upper.hpp"

namespace tolvarine::score_reader {

namespace {

constexpr std::size_t kMaxFreeItems = 10;
constexpr std::size_t kMaxSearchItems = 40;

template <typename T>
std::string bracketed(std::span<const T> values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ", ";
    out += std::to_string(values[i]);
  }
  return out + "]";
}

std::string debug_item_kind(const VoiceItem& item) {
  if (is_rest(item)) return std::string("Rest { whole: ") + (item.kind.whole ? "true" : "false") + " }";
  return "Chord(" + bracketed<HeadId>(item.heads) + ")";
}

std::string debug_stem_direction(std::optional<bool> up) {
  if (!up) return "None";
  return std::string("Some(") + (*up ? "true" : "false") + ")";
}

std::string debug_expected_length(std::optional<Frac> expected) {
  return expected ? "Some(" + frac_debug_text(*expected) + ")" : "None";
}

// The same notes (onset, midi and dur), in whichever voices: two readings
// that give two voices' notes of one onset to each other's voice list them
// in another order.
bool same_notes(const std::vector<NoteEvent>& a, const std::vector<NoteEvent>& b) {
  if (a.size() != b.size()) return false;
  const auto same = [](const NoteEvent& x, const NoteEvent& y) {
    return x.onset == y.onset && x.midi == y.midi && x.dur == y.dur;
  };
  if (std::equal(a.begin(), a.end(), b.begin(), same)) return true;
  const auto before = [](const NoteEvent& x, const NoteEvent& y) {
    if (const int c = compare_frac(x.onset, y.onset)) return c < 0;
    if (x.midi != y.midi) return x.midi < y.midi;
    return compare_frac(x.dur, y.dur) < 0;
  };
  std::vector<NoteEvent> x = a, y = b;
  std::sort(x.begin(), x.end(), before);
  std::sort(y.begin(), y.end(), before);
  return std::equal(x.begin(), x.end(), y.begin(), same);
}

// How far the voices of a reading move: the steps between the mean pitches
// of each voice's successive onsets, in semitones, summed over the voices.
double voice_motion(const MeasureMusic& m) {
  std::vector<NoteEvent> all = m.held;
  all.insert(all.end(), m.notes.begin(), m.notes.end());
  std::sort(all.begin(), all.end(), [](const NoteEvent& a, const NoteEvent& b) {
    if (a.voice != b.voice) return a.voice < b.voice;
    return compare_frac(a.onset, b.onset) < 0;
  });
  double motion = 0;
  std::optional<double> last;
  for (std::size_t i = 0; i < all.size();) {
    std::size_t end = i;
    double sum = 0;
    while (end < all.size() && all[end].voice == all[i].voice && compare_frac(all[end].onset, all[i].onset) == 0)
      sum += all[end++].midi;
    const double mean = sum / static_cast<double>(end - i);
    if (i > 0 && all[i - 1].voice != all[i].voice) last.reset();
    if (last) motion += std::abs(mean - *last);
    last = mean;
    i = end;
  }
  return motion;
}

// The stemless heads of the second voice struck with a stemless head of the
// first that they stand over: no stem tells the voices of two whole notes in
// one column, and the upper head is the upper voice's.
std::size_t stemless_crossings(const VoiceItems& items, const std::vector<VoiceEvent>& events) {
  std::vector<HeadId> stemless;
  for (const VoiceItem* item : items)
    if (is_chord(*item) && !item->up) stemless.insert(stemless.end(), item->heads.begin(), item->heads.end());
  const auto free_head = [&](const VoiceEvent& e) {
    return std::find(stemless.begin(), stemless.end(), e.head) != stemless.end();
  };
  std::size_t n = 0;
  for (const VoiceEvent& a : events)
    for (const VoiceEvent& b : events)
      if (a.voice == 0 && b.voice == 1 && b.midi > a.midi && compare_frac(a.onset, b.onset) == 0 && free_head(a) &&
          free_head(b))
        ++n;
  return n;
}

// Two voices' whole notes in one column are read as one stemless chord: the
// two heads of such a chord, each a note of its own in either voice, where
// the two voices lay out to one length so and not with the chord whole.
std::vector<VoiceCandidate> split_column_pairs(const VoiceItems& items, std::optional<Frac> expected,
                                               const FitTest& fits, float hw, const HeadPitches& pitches) {
  std::vector<VoiceItem> halves;
  halves.reserve(2 * items.size());
  for (const VoiceItem* item : items)
    if (is_chord(*item) && !item->up && item->heads.size() == 2)
      for (std::size_t h = 0; h < 2; ++h) {
        VoiceItem half = *item;
        half.heads = item->heads.subspan(h, 1);
        halves.push_back(half);
      }
  if (halves.empty()) return {};
  VoiceItems split;
  std::size_t next = 0;
  for (const VoiceItem* item : items) {
    if (is_chord(*item) && !item->up && item->heads.size() == 2) {
      split.push_back(&halves[next++]);
      split.push_back(&halves[next++]);
    } else {
      split.push_back(item);
    }
  }
  const std::vector<std::size_t> free = free_item_indices(split);
  if (free.size() > kMaxFreeItems) return {};
  return split_two_voices(split, free, expected, fits, hw, pitches, SplitMode::Equal);
}

std::vector<VoiceCandidate> run_strategies(const VoiceItems& items, const VoiceRequest& r, const HeadPitches& pitches,
                                           const std::vector<std::size_t>& free, bool one_direction) {
  const float hw = r.width * 0.5f;
  const FitTest fits = fits_expected_length(r.expected, r.partial);
  // The two-voice splits of the free items that lay out and fill the bar,
  // listed by the first and tried again by the others.
  TwoVoiceTrials trials;
  const auto two = [&](SplitMode mode) {
    return split_two_voices(items, free, r.expected, fits, hw, pitches, mode, nullptr, &trials, r.partial);
  };
  std::vector<VoiceCandidate> found = two(SplitMode::Equal);
  // A stemless chord of two heads beside stems of one way only (those of
  // the lower voice, the chord counted among them) may be two voices' whole
  // notes too, the upper one over a rest of its voice.
  if (found.empty()) found = split_column_pairs(items, r.expected, fits, hw, pitches);
  if (!one_direction) {
    // Likewise the three-voice splits, for the ways of entry that move the
    // same chords.
    ThreeVoiceTrials three_trials;
    auto three = [&](SecondVoiceEntry entry, bool dense) {
      return split_three_voices(items, r.expected, r.partial, hw, pitches, entry, dense, r.shared_heads, &three_trials);
    };
    if (found.empty()) found = two(SplitMode::Doubled);
    if (found.empty()) found = three(SecondVoiceEntry::Aligned, false);
    if (found.empty()) found = three(SecondVoiceEntry::Late, false);
    if (found.empty()) {
      for (std::size_t i : free) {
        std::size_t near = 0;
        for (std::size_t j : free) near += within(items[i]->x, items[j]->x, hw) ? 1 : 0;
        if (near >= 3) {
          found = three(SecondVoiceEntry::Late, true);
          break;
        }
      }
    }
    if (found.empty()) found = three(SecondVoiceEntry::AfterRest, false);
    if (found.empty()) found = two(SplitMode::ShiftShorter);
    if (found.empty()) found = split_upper_voices(items, r.expected, fits, hw, pitches, false);
  }
  // Last, a stemless chord of the upper voice over nothing of the lower one,
  // when no other split holds.
  if (found.empty()) found = two(SplitMode::EqualUnder);
  // Where the engraver turns the stems of crossed voices by pitch, a
  // stemmed chord may be in either voice: every item is tried in each.
  if (found.empty() && !one_direction && r.stems_by_pitch && items.size() <= kMaxFreeItems) {
    std::vector<std::size_t> all(items.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    found = split_two_voices(items, all, r.expected, fits, hw, pitches, SplitMode::Crossed, nullptr, nullptr,
                             r.partial);
  }
  if (found.empty() && r.exhaustive && r.expected && items.size() <= kMaxSearchItems)
    found = search_voice_candidates(items, *r.expected, hw, pitches);
  return found;
}

}  // namespace

bool voice_debug_requested() {
  static const bool requested = std::getenv("SCORE_READER_DEBUG") != nullptr;
  return requested;
}

void write_voice_debug(std::ostream& out, const VoiceItems& items, std::optional<Frac> expected,
                       const HeadPitches& pitches) {
  for (const VoiceItem* item : items) {
    char x[64];
    std::snprintf(x, sizeof x, "%.1f", static_cast<double>(item->x));
    out << "  item x " << x << " dur " << item->dur.num << "/" << item->dur.den << " up "
        << debug_stem_direction(item->up) << " " << debug_item_kind(*item) << " "
        << bracketed<std::uint8_t>(head_pitches(item->heads, pitches)) << "\n";
  }
  out << "  -- expected " << debug_expected_length(expected) << "\n";
}

namespace {

// Two voices in one rhythm: a bar of stemmed chords of both directions,
// whose up chords and down chords each lay out alone to the length the one
// voice has, with the same notes between them (a head the two voices share,
// one head with a stem each way, is a note of each). A rest the two voices share
// rests in both; of two rests stacked in one column, the first is the upper
// voice's. A stemless chord of two heads (two whole notes in one column) is a
// note of each voice, the upper head the upper voice's; with it, stems of
// one way tell the voices too where a rest stands in a stemmed note's column,
// the other voice's rest. The notes stay those of the one voice; they are
// told apart by their stems, up first. With stems both ways, one of the
// voices may end early, as where its last rest is not read, and a stemless
// note of one head is in the voice that moves least so, a rest in its column
// the other voice's.
std::optional<SingleVoice> voices_by_stem(const VoiceItems& items, float hw, const SingleVoice& one,
                                          std::optional<Frac> expected, const HeadPitches& pitches) {
  // Stems of one way only tell two voices where a stemless chord of two
  // heads is split and a rest stands in the column of a stemmed note: the
  // other voice's rest. A stemless note of one head (a whole note) with
  // stems both ways is in either voice, a rest in its column the other
  // voice's. Most bars are turned away by these counts alone, told before
  // any list is made.
  std::size_t up_count = 0, down_count = 0, dyad_count = 0, loose_count = 0;
  for (const VoiceItem* item : items) {
    if (is_rest(*item)) continue;
    if (!is_chord(*item)) return std::nullopt;
    if (!item->up) {
      if (item->heads.size() == 1) ++loose_count;
      else if (item->heads.size() == 2) ++dyad_count;
      else return std::nullopt;
      continue;
    }
    ++(*item->up ? up_count : down_count);
  }
  const bool one_way = (up_count == 0) != (down_count == 0);
  constexpr std::size_t kMaxLoose = 3;
  if ((up_count == 0 && down_count == 0) || (one_way && dyad_count == 0)) return std::nullopt;
  if (loose_count > 0 && (one_way || loose_count > kMaxLoose)) return std::nullopt;
  // The lists keep their room from bar to bar (nothing here reads a bar
  // by stems again).
  thread_local struct { VoiceItems up, down, rests, dyads, loose, ups, downs; } lists;
  VoiceItems &up = lists.up, &down = lists.down, &rests = lists.rests, &dyads = lists.dyads, &loose = lists.loose;
  for (VoiceItems* list : {&up, &down, &rests, &dyads, &loose}) list->clear();
  up.reserve(up_count + dyad_count), down.reserve(down_count + dyad_count);
  rests.reserve(items.size() - up_count - down_count - dyad_count - loose_count);
  dyads.reserve(dyad_count), loose.reserve(loose_count);
  for (const VoiceItem* item : items) {
    if (is_rest(*item)) rests.push_back(item);
    else if (item->up) (*item->up ? up : down).push_back(item);
    else (item->heads.size() == 1 ? loose : dyads).push_back(item);
  }
  const bool stemmed_up = !up.empty();
  // The stemmed chords, before the split chords' heads join their lists (only
  // stems of one way ask for them).
  const std::size_t stemmed_count = (stemmed_up ? up : down).size();
  std::vector<VoiceItem> halves;
  halves.reserve(2 * dyads.size());
  for (const VoiceItem* item : dyads) {
    const std::vector<std::uint8_t> midi = head_pitches(item->heads, pitches);
    if (midi.size() != 2 || midi[0] == midi[1]) return std::nullopt;
    const std::size_t upper = midi[0] > midi[1] ? 0 : 1;
    for (const std::size_t h : {upper, 1 - upper}) {
      VoiceItem half = *item;
      half.heads = item->heads.subspan(h, 1);
      halves.push_back(half);
    }
    up.push_back(&halves[halves.size() - 2]);
    down.push_back(&halves.back());
  }
  const std::span<const VoiceItem* const> stemmed =
      one_way ? std::span<const VoiceItem* const>(stemmed_up ? up : down).first(stemmed_count)
              : std::span<const VoiceItem* const>();
  sort_by_x(rests);
  // The loose notes in the lower voice where their bit of `lower` is set.
  const auto attempt = [&](std::uint32_t lower) -> std::optional<std::vector<VoiceEvent>> {
    VoiceItems &ups = lists.ups, &downs = lists.downs;
    ups.assign(up.begin(), up.end());
    downs.assign(down.begin(), down.end());
    for (std::size_t j = 0; j < loose.size(); ++j) ((lower >> j) & 1u ? downs : ups).push_back(loose[j]);
    VoiceItems& other = stemmed_up ? downs : ups;
    bool rest_beside_note = false;
    for (std::size_t i = 0; i < rests.size();) {
      std::size_t end = i + 1;
      while (end < rests.size() && within(rests[end]->x, rests[i]->x, hw)) ++end;
      if (end - i > 2) return std::nullopt;
      const VoiceItem* rest = rests[i];
      const auto beside = [&](const VoiceItem* n) { return within(n->x, rest->x, hw); };
      const auto by_loose = std::find_if(loose.begin(), loose.end(), beside);
      if (end - i == 1 && by_loose != loose.end()) {
        const std::size_t j = static_cast<std::size_t>(by_loose - loose.begin());
        ((lower >> j) & 1u ? ups : downs).push_back(rest);
      } else if (one_way && end - i == 1 && std::any_of(stemmed.begin(), stemmed.end(), beside)) {
        other.push_back(rest);
        rest_beside_note = true;
      } else {
        ups.push_back(rest);
        downs.push_back(rests[end - 1]);
      }
      i = end;
    }
    if (one_way && !rest_beside_note) return std::nullopt;
    sort_by_x(ups);
    sort_by_x(downs);
    // With stems both ways, one voice may end before the bar does (its rest
    // left out or set away from the staff): a column of an ups stem and a downs
    // stem is two voices' notes all the same. The ends are told before any
    // event is listed: most bars are turned away by them.
    const auto ends_right = [&](Frac end) {
      return frac_ops::same(end, one.length) || (!one_way && compare_frac(end, one.length) < 0);
    };
    const std::optional<Frac> upper_end = voice_end(ups, hw, std::nullopt, expected, pitches);
    if (!upper_end || !ends_right(*upper_end)) return std::nullopt;
    const std::optional<Frac> lower_end = voice_end(downs, hw, std::nullopt, expected, pitches);
    if (!lower_end || !ends_right(*lower_end) ||
        (!frac_ops::same(*upper_end, one.length) && !frac_ops::same(*lower_end, one.length)))
      return std::nullopt;
    auto upper = lay_out_voice(ups, hw, 0, std::nullopt, expected, pitches);
    auto lower_voice = lay_out_voice(downs, hw, 1, std::nullopt, expected, pitches);
    if (!upper || !lower_voice) return std::nullopt;
    std::vector<VoiceEvent> both;
    both.reserve(upper->second.size() + lower_voice->second.size());
    both.insert(both.end(), upper->second.begin(), upper->second.end());
    both.insert(both.end(), lower_voice->second.begin(), lower_voice->second.end());
    const auto order = [](const VoiceEvent& x, const VoiceEvent& y) {
      return std::tie(x.head, x.midi) < std::tie(y.head, y.midi);
    };
    std::vector<VoiceEvent> mine = both, theirs = one.events;
    std::sort(mine.begin(), mine.end(), order);
    std::sort(theirs.begin(), theirs.end(), order);
    const bool same_notes = std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(),
                                       [](const VoiceEvent& x, const VoiceEvent& y) {
                                         return x.head == y.head && x.midi == y.midi &&
                                                frac_ops::same(x.onset, y.onset) && frac_ops::same(x.dur, y.dur);
                                       });
    if (!same_notes) return std::nullopt;
    return both;
  };
  // Of the loose notes' voices that hold, the one whose voices move least.
  std::optional<std::vector<VoiceEvent>> best;
  double least = 0;
  bool tied = false;
  const std::uint32_t attempts = 1u << loose.size();
  for (std::uint32_t lower = 0; lower < attempts; ++lower) {
    std::optional<std::vector<VoiceEvent>> events = attempt(lower);
    if (!events) continue;
    MeasureMusic m;
    m.notes.reserve(events->size());
    for (const VoiceEvent& e : *events) m.notes.push_back({e.midi, e.onset, e.dur, e.voice});
    const double motion = voice_motion(m);
    if (best && motion == least) tied = true;
    if (!best || motion < least) best = std::move(events), least = motion, tied = false;
  }
  if (!best || tied) return std::nullopt;
  return SingleVoice{std::move(*best), one.length};
}

// Whether two chords hold heads on one pitch or a second apart.
bool heads_within_a_second(const VoiceItem& a, const VoiceItem& b, const HeadPitches& pitches) {
  for (HeadId ha : a.heads) {
    const auto pa = pitches.find(ha);
    if (pa == pitches.end()) continue;
    for (HeadId hb : b.heads) {
      const auto pb = pitches.find(hb);
      if (pb != pitches.end() && std::abs(int{pa->second} - int{pb->second}) <= 2) return true;
    }
  }
  return false;
}

}  // namespace

bool side_by_side_voices(const VoiceItems& items, float hw, const HeadPitches& pitches,
                         const std::vector<VoiceEvent>& one) {
  const auto onset = [&](const VoiceItem& item) -> std::optional<Frac> {
    for (const VoiceEvent& e : one)
      if (!item.heads.empty() && e.head == item.heads.front()) return e.onset;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const VoiceItem& a = *items[i];
    if (!is_chord(a) || !a.up) continue;
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      const VoiceItem& b = *items[j];
      if (!is_chord(b) || !b.up || *b.up == *a.up || !heads_within_a_second(a, b, pitches)) continue;
      // abcm2ps sets the other voice's head past the dot of a dotted note.
      const VoiceItem& left = a.x < b.x ? a : b;
      const bool dotted = left.dur.num == 3 || left.dur.num == 7;
      if (!within(a.x, b.x, 4 * hw) && !(dotted && within(a.x, b.x, 7 * hw))) continue;
      const std::optional<Frac> oa = onset(a), ob = onset(b);
      if (oa && ob && compare_frac(*oa, *ob) != 0) return true;
    }
  }
  return false;
}

VoiceResolution resolve_voices(const VoiceItems& items, const VoiceRequest& request, const HeadPitches& pitches) {
  const float hw = request.width * 0.5f;
  const FitTest fits = fits_expected_length(request.expected, request.partial);
  // The items mostly come in order already: they are laid out as they are then.
  auto single = items_sorted_by_x(items)
                    ? lay_out_voice(items, hw, 0, std::nullopt, request.expected, pitches)
                    : lay_out_voice(sorted_by_x(items), hw, 0, std::nullopt, request.expected, pitches);
  if (single && fits(single->first)) {
    // A bar that may be shorter than its meter (a pickup) is read as two
    // voices of one length where two voices' heads stand side by side.
    if (request.partial && side_by_side_voices(items, hw, pitches, single->second)) {
      const std::vector<std::size_t> free = free_item_indices(items);
      if (free.size() <= kMaxFreeItems) {
        std::vector<VoiceCandidate> two = split_two_voices(items, free, request.expected, fits, hw, pitches,
                                                           SplitMode::Equal);
        if (!two.empty()) return two;
      }
    }
    SingleVoice one{std::move(single->second), single->first};
    if (request.by_stem)
      if (auto two = voices_by_stem(items, hw, one, request.expected, pitches)) return std::move(*two);
    return one;
  }

  const std::vector<std::size_t> free = free_item_indices(items);
  const std::size_t k = free.size();
  if (items.empty()) return Culprit::DoesNotFill;
  bool up = false, down = false;
  for (const VoiceItem* item : items) {
    up = up || item->up == true;
    down = down || item->up == false || (is_chord(*item) && !item->up);
  }
  bool one_direction = true;
  if (up && down) {
    if (k > kMaxFreeItems) return single ? Culprit::DoesNotFill : Culprit::Ambiguous;
    one_direction = false;
  } else if ((!up && !down) || k < 1 || k > kMaxFreeItems) {
    return Culprit::DoesNotFill;
  }
  return run_strategies(items, request, pitches, free, one_direction);
}

bool candidates_touch_ties(const std::vector<VoiceCandidate>& candidates, const StaffTies& ties) {
  for (const VoiceCandidate& c : candidates)
    for (const VoiceEvent& e : c.events)
      if (touches_tie(ties, e.head)) return true;
  return false;
}

namespace {

// A voice placed as the bar's reading, built where it is returned.
MeasureOutcome placed_reading(Frac length, std::vector<VoiceEvent> events, const StaffTies& ties,
                              const HeadPosition& head_position) {
  MeasureOutcome out{tl::in_place};
  place_voice_events(*out, length, std::move(events), ties, head_position);
  return out;
}

}  // namespace

MeasureOutcome assign_voices(const VoiceItems& items, const VoiceRequest& request, const HeadPitches& pitches,
                             const StaffTies& ties, const HeadPosition& head_position, bool skip_tie_check,
                             bool* any_length) {
  if (voice_debug_requested()) write_voice_debug(std::cerr, items, request.expected, pitches);
  VoiceResolution resolved = remembered_voices(items, request, pitches);
  if (any_length) *any_length = false;
  if (auto* one = std::get_if<SingleVoice>(&resolved)) {
    // One voice comes only of the one-voice layout fitting the bar, and the
    // expected length reaches the layouts only through a lone whole rest.
    if (any_length)
      *any_length = std::none_of(items.begin(), items.end(),
                                 [](const VoiceItem* item) { return is_whole_rest(*item); });
    return placed_reading(one->length, std::move(one->events), ties, head_position);
  }
  if (auto* culprit = std::get_if<Culprit>(&resolved)) return unexpected(*culprit);
  auto& candidates = std::get<std::vector<VoiceCandidate>>(resolved);
  if (candidates.empty()) return unexpected(Culprit::DoesNotFill);
  if (candidates.size() > 1 && !skip_tie_check && candidates_touch_ties(candidates, ties))
    return unexpected(Culprit::Ambiguous);
  std::vector<MeasureMusic> placed;
  std::vector<std::size_t> crossings;
  for (VoiceCandidate& c : candidates) {
    crossings.push_back(candidates.size() > 1 ? stemless_crossings(items, c.events) : 0);
    placed.push_back(place_voice_events(c.length, std::move(c.events), ties, head_position));
  }
  for (std::size_t i = 1; i < placed.size(); ++i)
    if (!(placed[i].length == placed[0].length) || !same_notes(placed[i].notes, placed[0].notes) ||
        !same_notes(placed[i].held, placed[0].held) || !same_notes(placed[i].tied_out, placed[0].tied_out))
      return unexpected(Culprit::Ambiguous);
  // Of readings whose voices move alike, the one whose stemless heads of one
  // column cross least.
  std::size_t best = 0;
  for (std::size_t i = 1; i < placed.size(); ++i) {
    const double motion = voice_motion(placed[i]), least = voice_motion(placed[best]);
    if (motion < least || (motion == least && crossings[i] < crossings[best])) best = i;
  }
  return std::move(placed[best]);
}

}  // namespace tolvarine::score_reader
