/*
 * Independent helpers for the reader: key arithmetic on the circle of fifths, verdict counts and
 * their wording, small geometric tests, accidentals and font overrides. Keys are signed counts of
 * fifths, sharps positive and flats negative, and note steps count from C = 0. The override
 * functions share one rule: font names are stored and compared without their subset prefix.
 */
#include "tolvarine/score_reader/pdf/reader_helpers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "pdf/font.hpp"

namespace tolvarine::score_reader {

namespace {
// The % operator keeps the sign of its left operand; this brings the result into 0 to m - 1, so
// mod(-1, 12) is 11.
int mod(int a, int m) { return ((a % m) + m) % m; }
// A fifth is 7 semitones, so three flats give mod(-21, 12) = 3, which is E flat.
int tonic_pc(int f) { return mod(7 * f, 12); }
// A fifth is also 4 letter steps, so two sharps give mod(8, 7) = 1, which is D.
int tonic_step(int f) { return mod(4 * f, 7); }
}  // namespace

// A semitone up equals seven fifths modulo 12. C up one semitone gives r = 7, which folds to -5, D
// flat. Only r = 6 has two equally short spellings, and prefer_flats chooses between them. Even
// with zero semitones a key of seven sharps is respelled as five flats.
std::int8_t transpose_fifths(std::int8_t fifths, bool prefer_flats, std::int8_t semitones) {
  const int r = mod(fifths + 7 * semitones, 12);
  return static_cast<std::int8_t>((r >= 7 || (r == 6 && prefer_flats)) ? r - 12 : r);
}

// Gives the flat preference and the shift that lead transpose_fifths to the target, for targets
// from -6 to 6. The shift lies between -5 and 6: from C to G, d is 7 and the result is 5 semitones
// down.
std::pair<bool, std::int8_t> key_interval(std::int8_t from_fifths, std::int8_t to_fifths) {
  const int d = mod(tonic_pc(to_fifths) - tonic_pc(from_fifths), 12);
  return {to_fifths == -6, static_cast<std::int8_t>(d < 7 ? d : d - 12)};
}

TransposedKey transpose_key(std::int8_t fifths, bool prefer_flats, std::int8_t semitones) {
  TransposedKey k;
  k.fifths = transpose_fifths(fifths, prefer_flats, semitones);
  k.semitones = semitones;
  const int d = tonic_step(k.fifths) - tonic_step(fifths);
  const int octaves = static_cast<int>(std::floor(semitones / 12.0));
  // The letter distance is known only up to an octave, so t is a first guess, and the octave
  // nearest to 7/12 of the semitones wins. C flat shifted by 0 becomes B: t is 6, the distances
  // are 72 for 6 and 12 for -1, and steps becomes -1. The floor keeps negative shifts in the right
  // octave, where integer division would round towards zero.
  const int t = 7 * octaves + mod(d, 7);
  const int s = semitones;
  auto dist = [&](int st) { return std::abs(12 * st - 7 * s); };
  if (dist(t + 7) < dist(t) && dist(t + 7) < dist(t - 7)) k.steps = t + 7;
  else if (dist(t) < dist(t - 7)) k.steps = t;
  else k.steps = t - 7;
  return k;
}

std::string key_name(std::int8_t fifths) {
  static const char* const kMajor[] = {"Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F", "C",
                                       "G",  "D",  "A",  "E",  "B",  "F#", "C#"};
  static const char* const kMinor[] = {"Ab", "Eb", "Bb", "F",  "C",  "G",  "D", "A",
                                       "E",  "B",  "F#", "C#", "G#", "D#", "A#"};
  // Values beyond seven accidentals are clamped to the ends of the tables. Three flats give index
  // 4, "Eb major / C minor".
  const int i = std::clamp<int>(fifths, -7, 7) + 7;
  return std::string(kMajor[i]) + " major / " + kMinor[i] + " minor";
}

// Accidentals come in the order they are written in a signature: -2 gives B flat, then E flat.
// Zero gives an empty list, and more than seven are cut to seven.
std::vector<KeyStep> key_signature_steps(std::int8_t fifths) {
  static const int kSharps[] = {3, 0, 4, 1, 5, 2, 6};
  static const int kFlats[] = {6, 2, 5, 1, 4, 0, 3};
  std::vector<KeyStep> out;
  const int n = std::min(std::abs(int{fifths}), 7);
  for (int i = 0; i < n; ++i) out.push_back({fifths > 0 ? kSharps[i] : kFlats[i], fifths > 0 ? 1 : -1});
  return out;
}

std::optional<std::uint64_t> bar_of_measure(std::span<const BarTableEntry> table, std::uint64_t page,
                                            std::uint64_t measure) {
  for (const auto& e : table)
    if (e.page == page && e.measure == measure) return e.bar;
  return std::nullopt;
}

namespace {
VerdictCount count_where(std::span<const std::uint8_t> v, std::uint8_t flag, std::uint8_t level) {
  VerdictCount c;
  c.bars = v.size();
  // The test against zero matters at level 0, where a zero verdict would otherwise count. An empty
  // list gives 0 percent instead of dividing by zero.
  for (std::uint8_t b : v) c.counted += b != 0 && b >= level;
  c.percent = c.bars ? static_cast<float>(c.counted) / static_cast<float>(c.bars) * 100.0f : 0.0f;
  c.flag = flag;
  return c;
}
}  // namespace

VerdictCount count_nonzero_verdicts(std::span<const std::uint8_t> verdicts, std::uint8_t flag) {
  return count_where(verdicts, flag, 1);
}
VerdictCount count_verdicts_at_least(std::span<const std::uint8_t> verdicts, std::uint8_t flag, std::uint8_t level) {
  return count_where(verdicts, flag, level);
}

std::pair<std::uint8_t, float> clamp_precision_bar(std::uint8_t percent) {
  const std::uint8_t p = std::clamp<std::uint8_t>(percent, 80, 100);
  return {p, static_cast<float>(p) / 100.0f};
}

QualitySettings default_quality_settings() {
  QualitySettings s;
  // Passing through the clamp sets the percentage and its fraction together, so the two agree: 95
  // and 0.95.
  std::tie(s.precision_bar, s.precision) = clamp_precision_bar(95);
  return s;
}

std::string readiness_scan_text() { return "the document is a scan"; }
std::string readiness_bars_text(std::uint64_t total, std::uint64_t qualifying) {
  return std::to_string(qualifying) + " of " + std::to_string(total) + " bars qualify";
}
std::string readiness_none_text() { return "no bar qualifies"; }
std::string readiness_places_text(std::uint64_t places) {
  return "the score cannot be written (" + std::to_string(places) + " places)";
}

HeadBox note_head_box(float x, float y, float height, float unit_divisor) {
  const float half_w = 0.59f * height / unit_divisor;
  return {x - half_w, y - 0.5f * height, x + half_w, y + 0.5f * height};
}

// The line must cover 70 percent of the span and overshoot neither end by more than twice the
// margin. For a span of 0 to 10 and margin 1, a line from 2 to 12 passes, but one from -5 to 15 is
// too long.
bool has_line_between(std::span<const LineSpan> lines, float top, float bottom, float margin) {
  for (const auto& l : lines)
    if (std::min(bottom, l.y1) - std::max(top, l.y0) >= 0.7f * (bottom - top) && l.y0 >= top - 2 * margin &&
        l.y1 <= bottom + 2 * margin)
      return true;
  return false;
}

// Memory is kept per exact step, so an accidental does not carry into other octaves, and it lasts
// for one call. With F sharp in the key, the notes F, F, F sharp on one step give true, false,
// true.
std::vector<std::pair<bool, std::int32_t>> mark_needed_accidentals(std::span<const NoteStep> notes,
                                                                   const std::array<std::int32_t, 7>& key) {
  std::vector<std::pair<std::int32_t, std::int32_t>> memory;
  std::vector<std::pair<bool, std::int32_t>> out;
  for (const auto& n : notes) {
    auto it = std::find_if(memory.begin(), memory.end(), [&](const auto& m) { return m.first == n.step; });
    const std::int32_t in_force = it != memory.end() ? it->second : key[static_cast<std::size_t>(mod(n.step, 7))];
    if (n.alteration != in_force) {
      out.push_back({true, n.alteration});
      if (it != memory.end()) it->second = n.alteration;
      else memory.push_back({n.step, n.alteration});
    } else {
      out.push_back({false, n.alteration});
    }
  }
  return out;
}

// Returns 1 for text, 0 for music and 2 when there is no override. The search runs backwards, so
// the latest entry for a name wins.
std::uint8_t find_override(const ReaderOverrides& overrides, const std::string& font_name) {
  const std::string name = strip_font_subset_prefix(font_name);
  for (auto it = overrides.fonts.rbegin(); it != overrides.fonts.rend(); ++it)
    if (it->font_name == name) return it->is_text ? 1 : 0;
  return 2;
}

void clear_override(ReaderOverrides& overrides, const std::string& font_name) {
  const std::string name = strip_font_subset_prefix(font_name);
  std::erase_if(overrides.fonts, [&](const FontOverride& o) { return o.font_name == name; });
}

void set_override(ReaderOverrides& overrides, const std::string& font_name, bool is_text) {
  // Clearing first leaves one entry for the name.
  clear_override(overrides, font_name);
  overrides.fonts.push_back({strip_font_subset_prefix(font_name), is_text});
}

void set_page_reader_fonts(PdfScore& score, ReaderOverrides overrides) { score.overrides = std::move(overrides); }

}  // namespace tolvarine::score_reader
