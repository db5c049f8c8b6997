/*
 * Links a staff to the one it continues on the system or page before. Its place, meaning its
 * position and its rank among equal labels in its system, is worked out first and then matched
 * against the entries the earlier system left, which yields the notes still sounding. At a page's
 * start those lists move out of the reading context. Separate steps find an opening pickup and put
 * left-over grace notes into a first bar.
 */
#include "scene/across_systems.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace tolvarine::score_reader {

std::optional<StaffPlace> staff_place(std::span<const std::optional<std::string>> labels,
                                      std::span<const std::uint64_t> systems, std::size_t i) {
  if (i >= labels.size() || i >= systems.size()) return std::nullopt;
  // Walks back to the system's first staff: with systems 0, 0, 1, 1, 1 and i = 3 it stops at 2,
  // giving k = 1 and n = 3.
  std::size_t f = i;
  while (f > 0 && systems[f - 1] == systems[i]) --f;
  StaffPlace place;
  place.k = i - f;
  for (std::size_t s = f; s < systems.size() && systems[s] == systems[i]; ++s) ++place.n;
  place.label = labels[i];
  if (place.label)
    for (std::size_t s = f; s < f + place.n; ++s)
      if (labels[s] == place.label) {
        ++place.c;
        if (s < i) ++place.j;
      }
  return place;
}

std::optional<std::size_t> matching_entry(std::span<const std::optional<std::string>> entry_labels,
                                          const StaffPlace& place, bool first_by_label) {
  // With equal staff counts position alone decides, even if the labels differ.
  if (entry_labels.size() == place.n) return place.k < place.n ? std::optional(place.k) : std::nullopt;
  if (!place.label) return std::nullopt;
  std::vector<std::size_t> same;
  for (std::size_t e = 0; e < entry_labels.size(); ++e)
    if (entry_labels[e] == place.label) same.push_back(e);
  if (first_by_label) return same.empty() ? std::nullopt : std::optional(same.front());
  // The second of two equal labels (j = 1, c = 2) needs exactly two such entries; with one or
  // three the match would be ambiguous.
  if (same.size() != place.c || place.j >= same.size()) return std::nullopt;
  return same[place.j];
}

std::optional<std::vector<CarriedEnd>> continue_ties_across_systems(
    std::span<const Labelled<std::optional<std::vector<CarriedEnd>>>> open_notes, const StaffPlace& place) {
  std::vector<std::optional<std::string>> labels;
  labels.reserve(open_notes.size());
  for (const auto& entry : open_notes) labels.push_back(entry.label);
  if (const auto e = matching_entry(labels, place, true)) return open_notes[*e].value;
  return std::nullopt;
}

std::optional<PickupRecord> opening_pickup(std::span<const Measure> bars) {
  for (const Measure& bar : bars) {
    if (!bar.music || !bar.expected) continue;
    const Frac length = bar.music->length;
    // A length of zero is no pickup. A full first bar also ends the search, so a short bar later
    // on is not taken for one.
    if (length.num != 0 && frac_ops::less(length, *bar.expected))
      return PickupRecord{1, length.num, length.den, *bar.expected};
    return std::nullopt;
  }
  return std::nullopt;
}

void open_with_graces(std::vector<Measure>& bars, std::span<const std::uint8_t> graces) {
  if (graces.empty() || bars.empty() || !bars.front().music) return;
  MeasureMusic& music = *bars.front().music;
  std::optional<std::size_t> main;
  for (std::size_t i = 0; i < music.notes.size(); ++i) {
    const NoteEvent& n = music.notes[i];
    if (n.onset.num != 0) continue;
    // Only the first grace's pitch is compared, and all graces then go to the same note; of two
    // equally near notes the earlier in the list is kept.
    const auto distance = [&](const NoteEvent& e) { return std::abs(int{e.midi} - int{graces.front()}); };
    if (!main || distance(n) < distance(music.notes[*main])) main = i;
  }
  if (!main) return;
  const PagePoint head = *main < music.heads.size() ? music.heads[*main] : PagePoint{};
  for (std::uint8_t midi : graces) music.graces.push_back({*main, midi, false, head});
}

PageCarry carry_into_page(ReadingContext& context, std::span<const std::uint8_t> tuplet_numbers) {
  PageCarry carry;
  if (context.signature) {
    carry.running_signature = *context.signature;
    carry.no_carried_signature = false;
  }
  for (std::uint8_t n : tuplet_numbers) {
    if (n == 3) context.triplet_seen = true;
    if (n == 6) context.sextuplet_seen = true;
  }
  // The exchange leaves the context's lists empty, so a second call would carry none of them over,
  // whereas the signature above is copied and stays.
  carry.open_notes = std::exchange(context.open_notes, {});
  carry.staff_states = std::exchange(context.staff_states, {});
  carry.last_bar_music = std::exchange(context.last_bar_music, {});
  carry.line_break_states = std::exchange(context.line_break_states, {});
  for (LineBreakEntry& e : carry.line_break_states) e.from_previous_page = true;
  carry.graces_at_end = std::exchange(context.graces_at_end, {});
  return carry;
}

}  // namespace tolvarine::score_reader
