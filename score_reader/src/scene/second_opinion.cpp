/*
 * Judges from a staff's bars whether it should be read again, and finds the length a reading
 * agrees on. Both bar tests start from unread_or_filled_measures, but one needs bars that were
 * refused and the other bars that were read. The page test looks only at glyph fonts.
 */
#include "scene/second_opinion.hpp"

#include <algorithm>
#include <vector>

#include "staff/measure_selections.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {

bool wants_second_opinion(std::span<const std::optional<std::string>> system_labels,
                          std::span<const Labelled<StaffState>> previous_states, std::span<const Measure> bars,
                          const StaffState& end_state) {
  // The empty check comes first because all_of is true of an empty span.
  if (system_labels.empty() ||
      !std::all_of(system_labels.begin(), system_labels.end(), [](const auto& l) { return l.has_value(); }))
    return false;
  if (previous_states.empty() ||
      std::any_of(previous_states.begin(), previous_states.end(), [](const auto& e) { return e.label.has_value(); }))
    return false;
  if (end_state.kind != 2) return false;
  const std::vector<const Measure*> holding = unread_or_filled_measures(bars);
  // One bar that was read, or was refused for another reason, ends the matter.
  for (const Measure* bar : holding)
    if (bar->music || bar->music.error() != Culprit::DoesNotFill) return false;
  return holding.size() >= 2;
}

std::optional<Frac> second_opinion_length(std::span<const Measure> bars) {
  const std::vector<const Measure*> holding = unread_or_filled_measures(bars);
  if (holding.size() < 2) return std::nullopt;
  std::optional<Frac> length;
  // Lengths 3/4 and 3/4 give 3/4; a further bar of 2/4 gives none.
  for (const Measure* bar : holding) {
    if (!bar->music) return std::nullopt;
    if (length && !(bar->music->length == *length)) return std::nullopt;
    length = bar->music->length;
  }
  return length;
}

bool sets_meters_as_text(const PagePrimitives& page) {
  return std::any_of(page.glyphs.begin(), page.glyphs.end(), [](const TextGlyph& g) {
    const MusicFontFamily f = classify_music_font(g.font);
    return f == MusicFontFamily::Mup || f == MusicFontFamily::MusixTex || f == MusicFontFamily::NoteWorthy;
  });
}

}  // namespace tolvarine::score_reader
