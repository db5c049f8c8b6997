/*
 * Fills in the derived parts of a passage: note names, times in seconds, one keyframe per chord,
 * the notes listed for a doubtful bar, and the summary line. The setters copy the passage, change
 * one setting and rebuild what depends on it, so the caller's passage stays as it was. Names have
 * to be set before timing runs, because the keyframes copy them. Detected notes carry their onsets
 * as fraction text, which is parsed back when they are put in order, so the code that writes
 * fractions and the code that parses them must agree.
 */
#include "tolvarine/core/audition/passage.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "tolvarine/core/playback/score_playback.hpp"
#include "tolvarine/core/settings/tools.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::core::audition {
namespace {

namespace sr = score_reader;

constexpr const char* kLetters[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr const char* kFixedDo[12] = {"Do", "Do#", "Re", "Re#", "Mi", "Fa", "Fa#", "Sol", "Sol#", "La", "La#", "Si"};

sr::Frac reduced(std::uint32_t num, std::uint32_t den) { return sr::reduce_frac(num, den == 0 ? 1 : den); }

double value_of(sr::Frac f) { return static_cast<double>(f.num) / static_cast<double>(f.den == 0 ? 1 : f.den); }

std::string fraction_text(std::uint32_t num, std::uint32_t den) {
  const sr::Frac f = reduced(num, den);
  return std::to_string(f.num) + "/" + std::to_string(f.den);
}

// A whole note is four beats of 60 / tempo seconds, hence 240. A quarter at tempo 120 gives 240 /
// (4 * 120) = 0.5 s. The tempo must not be zero; time_passage sees to that.
double seconds(std::uint32_t num, std::uint32_t den, double tempo) {
  return static_cast<double>(num) * 240.0 / (static_cast<double>(den == 0 ? 1 : den) * tempo);
}

std::string with_spaces(std::string text) {
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

std::string one_decimal(float value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
  return buf;
}

// Accepts one leading plus sign, which from_chars itself refuses. The whole text must be digits:
// trailing characters, a minus sign or a value too large for 32 bits give nullopt.
std::optional<std::uint32_t> parse_u32(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Folds a value into a running minimum or maximum, leaving out NaN.
float lower(float a, float b) { return std::fmin(a, b); }
float higher(float a, float b) { return std::fmax(a, b); }

// Builds the position and names of one chord, leaving the times to the caller. The chord must hold
// at least one note, since the mean position divides by its size.
DialKeyframe chord_keyframe(std::span<const PassageNote* const> chord) {
  DialKeyframe k;
  std::vector<const PassageNote*> by_pitch(chord.begin(), chord.end());
  std::stable_sort(by_pitch.begin(), by_pitch.end(),
                   [](const PassageNote* a, const PassageNote* b) { return a->midi > b->midi; });
  // Sorting by pitch, highest first, puts equal pitches side by side, so comparing with the last
  // name is enough to drop a doubled note.
  for (const PassageNote* n : by_pitch)
    if (k.names.empty() || k.names.back() != n->name) k.names.push_back(n->name);
  float sx = 0, sy = 0;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN marks "nothing yet": lower and higher ignore it, so the first real value takes its place.
  // If no note has a usable y, the result stays NaN.
  k.y_top = k.y_bottom = k.band_top = k.band_bottom = nan;
  for (const PassageNote* n : chord) {
    sx += n->x;
    sy += n->y;
    k.y_top = lower(k.y_top, n->y);
    k.y_bottom = higher(k.y_bottom, n->y);
    // A band counts only when its top is above its bottom, and it may only widen the note's own y.
    // With y = 0.5 and a band of 0.55 to 0.6, the note covers 0.5 to 0.6.
    const bool band = n->band_top < n->band_bottom;
    const float top = band && (n->band_top < n->y || std::isnan(n->y)) ? n->band_top : n->y;
    const float bottom = band && (n->band_bottom > n->y || std::isnan(n->y)) ? n->band_bottom : n->y;
    k.band_top = lower(k.band_top, top);
    k.band_bottom = higher(k.band_bottom, bottom);
  }
  const float count = static_cast<float>(chord.size());
  k.x = sx / count;
  k.y = sy / count;
  return k;
}

}  // namespace

std::string_view pitch_class_name(std::uint8_t pitch_class, NoteFormat format) {
  const unsigned index = pitch_class % 12u;
  return format == NoteFormat::Letters ? kLetters[index] : kFixedDo[index];
}

std::string note_name(std::uint8_t midi, NoteFormat format) {
  const auto& table = format == NoteFormat::Letters ? kLetters : kFixedDo;
  // Octaves start at -1, so midi 60 gives 60 / 12 - 1 = 4 and reads C4, while midi 0 reads C-1.
  return std::string(table[midi % 12]) + std::to_string(midi / 12 - 1);
}

// Renames every note in the passage's format, then rebuilds the detected list of those doubtful
// bars that have a played_as value. Other bars keep the list they had, and an unreadable passage
// gets note names only.
void name_passage_notes(AuditionPassage& passage) {
  for (PassageNote& n : passage.notes) n.name = note_name(n.midi, passage.note_format);
  if (!passage.readable) return;
  for (DoubtfulBar& bar : passage.doubtful_bars) {
    if (!bar.played_as) continue;
    std::vector<const PassageNote*> inside;
    // The range is half open, so a note exactly on the line between two bars belongs to the
    // right-hand one and is not listed twice.
    for (const PassageNote& n : passage.notes)
      if (n.staff == bar.staff && bar.x0 <= n.x && n.x < bar.x1) inside.push_back(&n);
    // Onset decides first and pitch breaks ties, so a chord is listed from its lowest note up, the
    // reverse of the order in a keyframe.
    std::stable_sort(inside.begin(), inside.end(), [](const PassageNote* a, const PassageNote* b) {
      const double va = value_of(reduced(a->onset_num, a->onset_den));
      const double vb = value_of(reduced(b->onset_num, b->onset_den));
      if (va != vb) return va < vb;
      return a->midi < b->midi;
    });
    bar.detected.clear();
    for (const PassageNote* n : inside)
      bar.detected.push_back({n->name, fraction_text(n->onset_num, n->onset_den), fraction_text(n->dur_num, n->dur_den),
                              n->x, n->y, n->midi, n->voice});
    bar.detected_text = detected_notes_text(bar.detected);
  }
}

void time_passage(AuditionPassage& passage) {
  // A zero tempo would make the times infinite or NaN, so it counts as 1.
  const double t = passage.tempo == 0 ? 1.0 : passage.tempo;
  float end = 0;
  for (PassageNote& n : passage.notes) {
    n.onset_secs = static_cast<float>(seconds(n.onset_num, n.onset_den, t));
    n.dur_secs = static_cast<float>(seconds(n.dur_num, n.dur_den, t));
    end = higher(end, n.onset_secs + n.dur_secs);
  }
  // A note that rings past the written length extends the passage, so the last keyframe does not
  // end before the sound does.
  passage.duration_secs = std::max(static_cast<float>(seconds(passage.length_num, passage.length_den, t)), end);

  std::vector<std::vector<const PassageNote*>> chords;
  sr::Frac chord_onset;
  for (const PassageNote& n : passage.notes) {
    const sr::Frac onset = reduced(n.onset_num, n.onset_den);
    // Only neighbouring notes are compared, so the notes must already be in onset order; a late
    // note with an earlier onset would open a second chord. Comparing reduced fractions avoids
    // float rounding and treats 2/4 and 1/2 as equal.
    if (chords.empty() || !(onset == chord_onset)) {
      chords.emplace_back();
      chord_onset = onset;
    }
    chords.back().push_back(&n);
  }
  passage.keyframes.clear();
  for (std::size_t j = 0; j < chords.size(); ++j) {
    DialKeyframe k = chord_keyframe(chords[j]);
    k.t_secs = chords[j].front()->onset_secs;
    // Each keyframe lasts until the next chord starts, even if its own notes end sooner, so the
    // keyframes leave no gaps.
    k.end_secs = j + 1 < chords.size() ? chords[j + 1].front()->onset_secs : passage.duration_secs;
    passage.keyframes.push_back(std::move(k));
  }

  if (!passage.readable) {
    passage.summary = "Passage contains unreadable notation";
    return;
  }
  const std::string bars = passage.bar_count == 1 ? "1 bar" : std::to_string(passage.bar_count) + " bars";
  const bool unverified = std::any_of(passage.doubtful_bars.begin(), passage.doubtful_bars.end(),
                                      [](const DoubtfulBar& b) { return !b.patched; });
  if (unverified)
    passage.summary = bars + " verified · " + unverified_summary(passage.doubtful_bars) + " · " +
                      one_decimal(passage.duration_secs) + " s";
  else passage.summary = bars + " · " + one_decimal(passage.duration_secs) + " s";
}

AuditionPassage set_passage_note_format(const AuditionPassage& passage, NoteFormat format) {
  AuditionPassage copy = passage;
  copy.note_format = format;
  name_passage_notes(copy);
  time_passage(copy);
  return copy;
}

AuditionPassage set_passage_bpm(const AuditionPassage& passage, std::uint16_t bpm) {
  AuditionPassage copy = passage;
  copy.bpm = clamp_bpm(bpm);
  copy.speed = clamp_playback_speed(copy.speed);
  // The tempo used for timing is derived from bpm and speed together, so it has to be recomputed
  // before time_passage whenever either changes.
  copy.tempo = scaled_bpm(copy.bpm, copy.speed);
  time_passage(copy);
  return copy;
}

AuditionPassage set_passage_speed(const AuditionPassage& passage, float speed) {
  AuditionPassage copy = passage;
  copy.speed = clamp_playback_speed(speed);
  copy.tempo = scaled_bpm(copy.bpm, copy.speed);
  time_passage(copy);
  return copy;
}

const PassageNote* passage_note_at(const AuditionPassage& passage, float x, float y, float radius) {
  if (!passage.readable || !std::isfinite(x) || !std::isfinite(y)) return nullptr;
  const float limit = radius * radius;
  const PassageNote* best = nullptr;
  float best_d = 0;
  for (const PassageNote& n : passage.notes) {
    const float dx = n.x - x, dy = n.y - y;
    const float d = dx * dx + dy * dy;
    // Written as a negated test so that a NaN distance is rejected as well. Distances are compared
    // squared, which spares the root and keeps the same order.
    if (!(d <= limit)) continue;
    if (!best || d < best_d) {
      best = &n;
      best_d = d;
    }
  }
  return best;
}

// Writes the notes in time order, joining those that sound together with "+" and parting
// successive onsets with two spaces, as in "C4+E4  G4". At most 12 onsets are shown; an ellipsis
// stands for the rest.
std::string detected_notes_text(std::span<const DetectedNote> notes) {
  if (notes.empty()) return "No notes heard (rest)";
  struct Item {
    sr::Frac onset;
    const DetectedNote* note;
  };
  std::vector<Item> items;
  for (const DetectedNote& n : notes) {
    const auto [num, den] = parse_fraction_text(n.onset_text);
    items.push_back({sr::Frac{num, den}, &n});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    const double va = value_of(a.onset), vb = value_of(b.onset);
    if (va != vb) return va < vb;
    return a.note->midi < b.note->midi;
  });
  std::vector<std::vector<std::string>> groups;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i == 0 || !(items[i].onset == items[i - 1].onset)) groups.emplace_back();
    auto& names = groups.back();
    // A name already in the group is skipped, so two voices on the same pitch show it once.
    if (std::find(names.begin(), names.end(), items[i].note->name) == names.end()) names.push_back(items[i].note->name);
  }
  std::string out;
  for (std::size_t g = 0; g < groups.size() && g < 12; ++g) {
    if (g > 0) out += "  ";
    for (std::size_t k = 0; k < groups[g].size(); ++k) out += (k > 0 ? "+" : "") + groups[g][k];
  }
  if (groups.size() > 12) out += " \u2026";
  return out;
}

std::string unverified_summary(std::span<const DoubtfulBar> bars) {
  std::vector<float> edges;
  std::vector<std::string> culprits;
  for (const DoubtfulBar& b : bars) {
    if (b.patched) continue;
    // Entries whose left edges differ by less than 0.004 count as one bar: 0.100 and 0.102 give
    // one, 0.100 and 0.110 give two. Their culprits are still collected separately.
    if (std::none_of(edges.begin(), edges.end(), [&](float x0) { return std::fabs(b.x0 - x0) < 0.004f; }))
      edges.push_back(b.x0);
    std::string text = with_spaces(b.culprit);
    if (std::find(culprits.begin(), culprits.end(), text) == culprits.end()) culprits.push_back(std::move(text));
  }
  std::string joined;
  for (std::size_t i = 0; i < culprits.size(); ++i) joined += (i > 0 ? ", " : "") + culprits[i];
  return std::to_string(edges.size()) + " unverified (" + joined + ")";
}

// Never fails: text without a slash gives 0/1, an unreadable numerator counts as 0, and an
// unreadable or zero denominator as 1. So "6/8" gives 3/4 and "3/0" gives 3/1.
std::pair<std::uint32_t, std::uint32_t> parse_fraction_text(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return {0, 1};
  const std::uint32_t num = parse_u32(text.substr(0, slash)).value_or(0);
  std::uint32_t den = parse_u32(text.substr(slash + 1)).value_or(1);
  if (den == 0) den = 1;
  const sr::Frac f = sr::reduce_frac(num, den);
  return {f.num, f.den};
}

}  // namespace tolvarine::core::audition
