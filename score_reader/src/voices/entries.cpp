/*
 * Gives a bar's music from a voice split, or nothing when the split leaves doubt. Candidate
 * readings are tested against exactly the expected length, and the surviving one goes through
 * place_voice_events together with the ties and head positions. Three of the entries share one
 * path and differ in split mode, free-item limit and head centre. The other two gather candidates
 * their own way: one takes a rest out of the bar first, the other accepts several candidates when
 * their notes come out the same.
 */
#include "voices/entries.hpp"

#include <algorithm>
#include <tuple>

#include "tolvarine/base/sorting.hpp"
#include "voices/assign.hpp"
#include "voices/placing.hpp"
#include "voices/upper.hpp"

namespace tolvarine::score_reader {

namespace {

// The same free-item limit as the voice assignment's strategies.
constexpr std::size_t kMaxFreeItems = 10;
// Lower than the limit above, so a bar with seven free items is turned away from the shared-rests
// reading while the early-ending one still tries it.
constexpr std::size_t kMaxFreeSharedRests = 6;

// A stemless item has no value in `up` and so equals neither true nor false: it counts for neither
// direction.
bool both_directions(const VoiceItems& items) {
  const bool up = std::any_of(items.begin(), items.end(), [](const VoiceItem* i) { return i->up == true; });
  const bool down = std::any_of(items.begin(), items.end(), [](const VoiceItem* i) { return i->up == false; });
  return up && down;
}

std::optional<MeasureMusic> one_two_voice_reading(const VoiceEntryInput& in, SplitMode mode, std::size_t max_free,
                                                  const HeadCentre* head_centre) {
  const std::vector<std::size_t> free = free_item_indices(in.items);
  if (free.size() > max_free || in.items.empty() || !both_directions(in.items)) return std::nullopt;
  std::vector<VoiceCandidate> found = split_two_voices(in.items, free, in.expected, equals_expected_length(in.expected),
                                                       in.width * 0.5f, in.pitches, mode, head_centre);
  if (found.size() != 1) return std::nullopt;
  // A voice ends early only where it sets no note after the other voice's
  // note beside it: two heads side by side sound together (abcm2ps sets
  // two voices' quarters a second apart so, after dotted halves in unison
  // whose one dot dots both).
  if (mode == SplitMode::EndsEarly && side_by_side_voices(in.items, in.width * 0.5f, in.pitches, found[0].events))
    return std::nullopt;
  return place_voice_events(found[0].length, std::move(found[0].events), in.ties, in.head_position);
}

// The notes, held notes and notes tied out, sorted by midi, onset and dur.
std::vector<NoteEvent> digest(const MeasureMusic& m) {
  std::vector<NoteEvent> out = m.notes;
  out.insert(out.end(), m.held.begin(), m.held.end());
  out.insert(out.end(), m.tied_out.begin(), m.tied_out.end());
  // With the voice cleared, readings that hand the same notes to different voices can compare
  // equal; the sort then makes it irrelevant which of the three lists a note came from.
  for (NoteEvent& e : out) e.voice = 0;
  base::sort_stable(out.begin(), out.end(), [](const NoteEvent& a, const NoteEvent& b) {
    if (a.midi != b.midi) return a.midi < b.midi;
    if (int c = compare_frac(a.onset, b.onset); c != 0) return c < 0;
    return compare_frac(a.dur, b.dur) < 0;
  });
  return out;
}

}  // namespace

std::optional<MeasureMusic> read_voices_ending_early(const VoiceEntryInput& in, const HeadCentre& head_centre) {
  return one_two_voice_reading(in, SplitMode::EndsEarly, kMaxFreeItems, &head_centre);
}

std::optional<MeasureMusic> read_voices_shifted_start(const VoiceEntryInput& in, const HeadCentre& head_centre) {
  return one_two_voice_reading(in, SplitMode::ShiftedStart, kMaxFreeItems, &head_centre);
}

std::optional<MeasureMusic> read_voices_shared_rests(const VoiceEntryInput& in) {
  return one_two_voice_reading(in, SplitMode::SharedRests, kMaxFreeSharedRests, nullptr);
}

std::optional<MeasureMusic> read_voices_without_rest(const VoiceEntryInput& in) {
  const float hw = in.width * 0.5f;
  // Candidates from the different rests go into one list. Two rests whose removal leads to the
  // same reading count once, since add_candidate drops the repeat, while two different readings
  // leave the bar unread.
  std::vector<VoiceCandidate> found;
  for (std::size_t r = 0; r < in.items.size(); ++r) {
    const VoiceItem& rest = *in.items[r];
    if (!is_rest(rest) || is_whole_rest(rest)) continue;
    bool up = false, down = false;
    for (const VoiceItem* item : in.items) {
      if (!is_chord(*item) || !within(item->x, rest.x, hw)) continue;
      up = up || item->up == true;
      down = down || item->up == false;
    }
    if (!up || !down) continue;
    VoiceItems rest_left_out = in.items;
    rest_left_out.erase(rest_left_out.begin() + static_cast<std::ptrdiff_t>(r));
    // Taken from the shortened list, as the erase moves later items down one place. The rest
    // removed was itself free, so a bar with eleven free items still passes the limit with ten.
    const std::vector<std::size_t> free = free_item_indices(rest_left_out);
    if (free.size() > kMaxFreeItems) continue;
    for (VoiceCandidate& c : split_two_voices(rest_left_out, free, in.expected, equals_expected_length(in.expected), hw,
                                              in.pitches, SplitMode::Equal))
      add_candidate(found, c.length, std::move(c.events));
  }
  if (found.size() != 1) return std::nullopt;
  return place_voice_events(found[0].length, std::move(found[0].events), in.ties, in.head_position);
}

std::optional<MeasureMusic> read_upper_voice_reading(const VoiceEntryInput& in, bool skip_tie_check) {
  std::vector<VoiceCandidate> found = split_upper_voices(in.items, in.expected, equals_expected_length(in.expected),
                                                         in.width * 0.5f, in.pitches, true);
  if (found.empty()) return std::nullopt;
  if (found.size() > 1 && !skip_tie_check && candidates_touch_ties(found, in.ties)) return std::nullopt;
  std::vector<MeasureMusic> placed;
  for (VoiceCandidate& c : found)
    placed.push_back(place_voice_events(c.length, std::move(c.events), in.ties, in.head_position));
  const std::vector<NoteEvent> first = digest(placed[0]);
  // The digest holds no bar length, so the length is compared on its own.
  for (std::size_t i = 1; i < placed.size(); ++i)
    if (!(placed[i].length == placed[0].length) || digest(placed[i]) != first) return std::nullopt;
  // An element of a vector is not moved implicitly on return; without std::move it would be
  // copied.
  return std::move(placed[0]);
}

}  // namespace tolvarine::score_reader
