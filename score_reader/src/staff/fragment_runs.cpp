/*
 * Settles one bar at a time for a staff whose bar lines may cut notes, with the run and the page
 * counters carried from call to call. Bars must come in staff order, because each bar in a run
 * starts at the offset the previous one left.
 */
#include "staff/fragment_runs.hpp"

#include <algorithm>

namespace tolvarine::score_reader {

namespace {

bool does_not_fill(const MeasureOutcome& m) { return !m && m.error() == Culprit::DoesNotFill; }

}  // namespace

void read_fragment_bar(const FragmentBar& in, MeasureOutcome& music, FragmentRuns& runs, PartialCounters& counters,
                       const ReadUnmetered& read_unmetered) {
  if (!runs.open) {
    std::optional<float> first;
    for (const ChordEvent& e : in.events)
      if (in.bar.holds(e.x) && (!first || e.x < *first)) first = e.x;
    const bool opens = std::any_of(in.meters.begin(), in.meters.end(),
                                   [&](const MeterMark& m) { return in.bar.holds(m.x) && (!first || m.x < *first); });
    if (opens) runs.open = RunState{};
  }
  // Order matters: the meter comes first, and the counters and the choice between two candidates
  // rely on it.
  std::vector<Frac> allowed;
  if (in.meter) {
    allowed.push_back(*in.meter);
    if (in.accidental_option && in.cut) allowed.push_back({2, 1});
  }
  const bool ends_staff = !in.bar_xs.empty() && in.bar_xs.back() == in.bar.right;
  const bool fits = music && std::find(allowed.begin(), allowed.end(), music->length) != allowed.end();
  if (allowed.empty()) {
    runs.open.reset();
    return;
  }
  if (!runs.open) {
    if (!music && !does_not_fill(music)) return;
    if (auto r = read_unmetered()) runs.pending.push_back({std::move(*r), allowed, in.measure, ends_staff});
    // Outside a run even a bar that was read loses its music here, whether or not a free reading
    // could be handed over.
    music = tl::unexpected(Culprit::DoesNotFill);
    return;
  }
  // With something carried in, a bar that fits by itself must still be refitted, since its reading
  // leaves no room for the carried part.
  if (runs.open->offset == Frac{0, 1} && fits) return;
  if (!music && !does_not_fill(music)) {
    runs.open.reset();
    return;
  }
  std::vector<FreeCandidate> candidates;
  if (auto r = read_unmetered()) candidates = fit_at_allowed_lengths(*r, *runs.open, allowed, ends_staff);
  const FreeCandidate* taken = nullptr;
  if (candidates.size() == 1) {
    taken = &candidates.front();
    if (allowed.size() == 2) ++(taken->reading.length == allowed.front() ? counters.first : counters.second);
  } else if (candidates.size() == 2) {
    // Both lengths fit, so the one that settled more bars on the page wins; a tie refuses the bar
    // and ends the run.
    if (counters.first > counters.second) taken = &candidates[0];
    else if (counters.second > counters.first) taken = &candidates[1];
  }
  if (!taken) {
    music = tl::unexpected(Culprit::DoesNotFill);
    runs.open.reset();
    return;
  }
  music = std::move(taken->reading);
  runs.open = std::move(taken->run);
}

bool update_pickup(const MeasureOutcome& music, std::optional<Frac> meter, bool meter_change, PickupState& pickup) {
  if (pickup.set != 0 && !meter_change) return false;
  if (!music || !meter) return false;
  const Frac length = music->length;
  // A bar of 1/4 under a meter of 3/4 is a pickup; one of 3/4, or of no length, clears the flag.
  if (length.num != 0 && frac_ops::less(length, *meter)) pickup = {1, length.num, length.den, *meter};
  else pickup.set = 0;
  return true;
}

}  // namespace tolvarine::score_reader
