/*
 * Writes a chord symbol in two forms: as one plain string, and as a row of labels in different
 * sizes centred on a point. Both take the root from the chord as given and get the suffix and mode
 * from chord_quality_suffix, which works on a normalized copy, so the quality is spelled alike in
 * both.
 */
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"
#include "tolvarine/base/unicode.hpp"

#include <algorithm>

#include "tolvarine/core/markup/labels.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::core {

namespace {

std::string pitch_text(Pitch p) {
  std::string text(1, "CDEFGAB"[static_cast<std::size_t>(p.letter)]);
  if (p.accidental == PitchAccidental::Sharp) text += "♯";
  if (p.accidental == PitchAccidental::Flat) text += "♭";
  return text;
}

}  // namespace

std::pair<std::string, std::optional<std::string>> chord_quality_suffix(const Chord& chord, ChordStyle style) {
  const Chord c = normalize_chord(chord.root, chord.kind, chord.alterations, chord.mode, chord.bass);
  const std::string_view spelling = chord_kind_spelling(c.kind, style);
  std::string suffix(spelling);
  std::vector<ChordAlteration> others;
  // Alt goes straight onto the spelling, so "alt" comes before the other alterations wherever it
  // stands in the list.
  for (ChordAlteration a : c.alterations)
    if (a == ChordAlteration::Alt) suffix += "alt";
    else others.push_back(a);
  // A lone alteration up to Flat13 in enum order joins the spelling without brackets. With an
  // empty spelling it would stand right after the root, so it is bracketed, as are two or more,
  // which share one pair.
  if (others.size() == 1 && others[0] <= ChordAlteration::Flat13 && !spelling.empty()) {
    suffix += chord_alteration_token(others[0]);
  } else if (!others.empty()) {
    suffix += "(";
    for (ChordAlteration a : others) suffix += chord_alteration_token(a);
    suffix += ")";
  }
  std::optional<std::string> mode;
  if (c.mode) mode = *c.mode == ChordMode::Phrygian ? "phryg" : "phryg dom";
  return {std::move(suffix), std::move(mode)};
}

std::string format_chord_symbol(const Chord& chord, ChordStyle style) {
  auto [suffix, mode] = chord_quality_suffix(chord, style);
  std::string text = pitch_text(chord.root) + suffix;
  if (mode) text += " " + *mode;
  if (chord.bass) text += "/" + pitch_text(*chord.bass);
  return text;
}

DiagramShapes chord_symbol_runs(const Chord& chord, ChordStyle style, float x, float y, float size) {
  const float s = normalize_chord_size(size);
  auto [suffix, mode] = chord_quality_suffix(chord, style);
  const bool has_bass = normalize_chord(chord.root, chord.kind, {}, std::nullopt, chord.bass).bass.has_value();
  // The gap is the space before a run, so the root has none. A negative dy raises the run, as y
  // grows downwards.
  struct Run {
    std::string text;
    float size, dy, gap;
  };
  std::vector<Run> runs{{pitch_text(chord.root), 0.9f * s, 0, 0}};
  if (!suffix.empty()) runs.push_back({std::move(suffix), 0.6f * s, -0.2f * s, 0.05f * s});
  if (mode) runs.push_back({std::move(*mode), 0.5f * s, 0, 0.25f * s});
  if (has_bass) runs.push_back({"/" + pitch_text(*chord.bass), 0.75f * s, 0.1f * s, 0.05f * s});
  // An estimate of 0.6 of the size per character, with no font measured. It counts scalars, not
  // bytes, so a sharp sign counts once.
  auto width = [](const Run& r) { return static_cast<float>(base::count_scalars(r.text)) * r.size * 0.6f; };
  float total = 0;
  for (const Run& r : runs) total += r.gap + width(r);
  DiagramShapes out;
  // Half the total, gaps included, goes to the left of x. For "C" and "m7" at s = 20 the widths
  // are 10.8 and 14.4 with a gap of 1, so the cursor starts at x - 13.1 and the labels centre at x
  // - 7.7 and x + 5.9.
  float cursor = x - total / 2;
  for (Run& r : runs) {
    const float w = width(r);
    cursor += r.gap;
    // The text is moved out here, so the width has to be taken before this line.
    out.labels.push_back({std::move(r.text), cursor + w / 2, y + r.dy, r.size});
    cursor += w;
  }
  return out;
}

}  // namespace tolvarine::core
