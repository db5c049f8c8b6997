#include "tolvarine/core/markup/geometry/chord_symbol.hpp"
#include "tolvarine/base/unicode.hpp"

#include <algorithm>
#include <iterator>

#include "tolvarine/core/markup/labels.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::core {

namespace {

// Standard and symbolic spelling of every kind, in kind order.
constexpr const char* kSpellings[][2] = {
    {"", ""},           {"m", "-"},         {"dim", "°"},     {"aug", "+"},
    {"sus2", "sus2"},   {"sus4", "sus4"},   {"5", "5"},       {"6", "6"},
    {"m6", "-6"},       {"6/9", "6/9"},     {"7", "7"},       {"maj7", "Δ7"},
    {"m7", "-7"},       {"m(maj7)", "-Δ7"}, {"dim7", "°7"},   {"m7♭5", "ø7"},
    {"aug7", "+7"},     {"7sus4", "7sus4"}, {"9", "9"},       {"maj9", "Δ9"},
    {"m9", "-9"},       {"11", "11"},       {"m11", "-11"},   {"13", "13"},
    {"maj13", "Δ13"},   {"m13", "-13"},     {"add9", "add9"}, {"m(add9)", "-(add9)"},
    {"add11", "add11"},
};
static_assert(std::size(kSpellings) == static_cast<std::size_t>(ChordKind::Add11) + 1);

constexpr const char* kTokens[] = {"♭5", "♯5", "♭9", "♯9", "♯11", "♭13", "alt", "no3", "no5"};
static_assert(std::size(kTokens) == static_cast<std::size_t>(ChordAlteration::No5) + 1);

int pitch_class(Pitch p) {
  static constexpr int kSemitones[] = {0, 2, 4, 5, 7, 9, 11};
  const int offset = p.accidental == PitchAccidental::Sharp ? 1 : p.accidental == PitchAccidental::Flat ? -1 : 0;
  return (kSemitones[static_cast<std::size_t>(p.letter)] + offset + 12) % 12;
}

std::string pitch_text(Pitch p) {
  std::string text(1, "CDEFGAB"[static_cast<std::size_t>(p.letter)]);
  if (p.accidental == PitchAccidental::Sharp) text += "♯";
  if (p.accidental == PitchAccidental::Flat) text += "♭";
  return text;
}

}  // namespace

Chord normalize_chord(Pitch root, ChordKind kind, std::vector<ChordAlteration> alterations,
                      std::optional<ChordMode> mode, std::optional<Pitch> bass) {
  std::sort(alterations.begin(), alterations.end());
  alterations.erase(std::unique(alterations.begin(), alterations.end()), alterations.end());
  if (bass && pitch_class(*bass) == pitch_class(root)) bass.reset();
  return {root, kind, std::move(alterations), mode, bass};
}

std::pair<std::string, std::optional<std::string>> chord_quality_suffix(const Chord& chord, ChordStyle style) {
  const Chord c = normalize_chord(chord.root, chord.kind, chord.alterations, chord.mode, chord.bass);
  const std::string_view spelling = kSpellings[static_cast<std::size_t>(c.kind)][style == ChordStyle::Symbolic ? 1 : 0];
  std::string suffix(spelling);
  std::vector<ChordAlteration> others;
  for (ChordAlteration a : c.alterations)
    if (a == ChordAlteration::Alt) suffix += "alt";
    else others.push_back(a);
  if (others.size() == 1 && others[0] <= ChordAlteration::Flat13 && !spelling.empty()) {
    suffix += kTokens[static_cast<std::size_t>(others[0])];
  } else if (!others.empty()) {
    suffix += "(";
    for (ChordAlteration a : others) suffix += kTokens[static_cast<std::size_t>(a)];
    suffix += ")";
  }
  std::optional<std::string> mode;
  if (c.mode) mode = *c.mode == ChordMode::Phrygian ? "phryg" : "phryg dom";
  return {std::move(suffix), std::move(mode)};
}

DiagramShapes chord_symbol_runs(const Chord& chord, ChordStyle style, float x, float y, float size) {
  const float s = normalize_chord_size(size);
  auto [suffix, mode] = chord_quality_suffix(chord, style);
  const bool has_bass = normalize_chord(chord.root, chord.kind, {}, std::nullopt, chord.bass).bass.has_value();
  struct Run {
    std::string text;
    float size, dy, gap;
  };
  std::vector<Run> runs{{pitch_text(chord.root), 0.9f * s, 0, 0}};
  if (!suffix.empty()) runs.push_back({std::move(suffix), 0.6f * s, -0.2f * s, 0.05f * s});
  if (mode) runs.push_back({std::move(*mode), 0.5f * s, 0, 0.25f * s});
  if (has_bass) runs.push_back({"/" + pitch_text(*chord.bass), 0.75f * s, 0.1f * s, 0.05f * s});
  auto width = [](const Run& r) { return static_cast<float>(base::count_scalars(r.text)) * r.size * 0.6f; };
  float total = 0;
  for (const Run& r : runs) total += r.gap + width(r);
  DiagramShapes out;
  float cursor = x - total / 2;
  for (Run& r : runs) {
    const float w = width(r);
    cursor += r.gap;
    out.labels.push_back({std::move(r.text), cursor + w / 2, y + r.dy, r.size});
    cursor += w;
  }
  return out;
}

float snap_chord_above_staff(std::span<const base::Rect> staves, float x, float y, float size) {
  for (const base::Rect& staff : staves)
    if (x >= staff.left && x <= staff.right && y >= staff.top - 2.5f * size && y <= staff.bottom)
      return staff.top - 0.9f * size;
  return y;
}

}  // namespace tolvarine::core
