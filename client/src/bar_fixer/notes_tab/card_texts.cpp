/*
 * Turns note numbers, lengths, speeds, times and patches into the short texts shown on the bar
 * card and in the inspector. The functions keep no state and depend only on their arguments. Note
 * names come either from a table of sharps or, when a key is given, from its flats, and the patch
 * label is built from the simpler texts.
 */
#include "tolvarine/client/bar_fixer/notes_tab/card_texts.hpp"

#include <array>
#include <cmath>
#include <cstdio>

namespace tolvarine::client::bar_fixer {
namespace {

// Indexed by the note number modulo 12, with every black key spelled as a sharp.
constexpr std::array<const char*, 12> kLetters{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr std::array<const char*, 12> kSolfege{"Do",  "Do#", "Re",   "Re#", "Mi",  "Fa",
                                               "Fa#", "Sol", "Sol#", "La",  "La#", "Si"};
// By the glyph type's wire index.
constexpr std::array<const char*, 20> kGlyphNames{"Sharp",      "Flat",      "Natural",   "Double sharp", "Double flat",
                                                  "Black head", "Half head", "Fingering", "Whole head",   "Flag",
                                                  "Flag",       "Flag",      "Flag",      "Dot",          "Flag",
                                                  "Flag",       "Flag",      "Flag",      "Rest",         "Slur"};

std::string minutes_and_seconds(float seconds) {
  // Negative, infinite and NaN times count as 0. Rounding comes before the split into minutes, so
  // 59.5 becomes 60 and reads "1:00", never "0:60".
  const long whole = std::lround(std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace

std::string midi_note_name(std::uint8_t midi, core::NoteNames names, bool with_octave) {
  std::string out = (names == core::NoteNames::Solfege ? kSolfege : kLetters)[midi % 12];
  // Note 60 gives 60 / 12 - 1 = 4, so "C4", and the lowest notes, 0 to 11, get octave -1.
  if (with_octave) out += std::to_string(static_cast<int>(midi / 12) - 1);
  return out;
}

// Uses the key's flats where they fit the note and falls back to the sharp names otherwise. The
// key holds one alteration for each letter from C to B, and only negative ones matter here, as
// raised letters are covered by the fallback.
std::string key_spelled_note_name(std::uint8_t midi, core::NoteNames names, bool with_octave,
                                  const std::optional<std::array<std::int32_t, 7>>& key) {
  static constexpr std::array<int, 7> kNatural{0, 2, 4, 5, 7, 9, 11};
  static constexpr std::array<const char*, 7> kLetterNames{"C", "D", "E", "F", "G", "A", "B"};
  static constexpr std::array<const char*, 7> kSyllables{"Do", "Re", "Mi", "Fa", "Sol", "La", "Si"};
  if (key) {
    for (std::size_t letter = 0; letter < 7; ++letter) {
      const std::int32_t alter = (*key)[letter];
      // The % operator keeps the sign, so 12 is added to bring a lowered C round: (0 - 1) becomes
      // 11, which matches note 59.
      if (alter >= 0 || ((kNatural[letter] + alter) % 12 + 12) % 12 != midi % 12) continue;
      std::string out = (names == core::NoteNames::Solfege ? kSyllables : kLetterNames)[letter];
      out.append(static_cast<std::size_t>(-static_cast<std::int64_t>(alter)), 'b');
      // The octave is that of the unaltered letter. Note 59 as a lowered C gives (59 + 1) / 12 - 1
      // = 4, so "Cb4", though the same key is "B3" by the plain table.
      if (with_octave) out += std::to_string((static_cast<std::int64_t>(midi) - alter) / 12 - 1);
      return out;
    }
  }
  return midi_note_name(midi, names, with_octave);
}

std::string speed_label(float speed) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(speed));
  std::string out = text;
  // Drops one zero at most, so 1.5 reads "1.5x", 0.75 reads "0.75x" and 1 keeps a decimal as
  // "1.0x".
  if (out.size() > 1 && out.back() == '0') out.pop_back();
  return out + "x";
}

std::string playback_time_text(float position, float length) {
  // Written as a negated test so that a NaN length is caught along with zero and negative ones.
  if (!(length > 0)) return "0:00";
  return minutes_and_seconds(position) + " / " + minutes_and_seconds(length);
}

std::string length_text(score_reader::Frac length) {
  // Reduced first, so 6/8 reads "3/4" and 4/4 reads just "1".
  const score_reader::Frac f = score_reader::reduce_frac(length.num, length.den);
  if (f.den == 1) return std::to_string(f.num);
  return std::to_string(f.num) + "/" + std::to_string(f.den);
}

std::string note_value_label(score_reader::Frac length) {
  const auto is = [&](std::uint32_t num, std::uint32_t den) { return length == score_reader::reduce_frac(num, den); };
  // Tries each value from a whole note down to 1/128. For 3/8 the match comes at c = 4 as 3/(2*4),
  // "1/4 dotted", and for 1/6 at c = 4 as 2/(3*4), "1/4 triplet". A length that fits none, such as
  // 5/16, is written as a plain fraction.
  for (std::uint32_t c = 1; c <= 128; c *= 2) {
    const std::string base = c == 1 ? "1" : "1/" + std::to_string(c);
    if (is(1, c)) return base;
    if (is(3, 2 * c)) return base + " dotted";
    if (is(7, 4 * c)) return base + " double dotted";
    if (is(2, 3 * c)) return base + " triplet";
  }
  return std::to_string(length.num) + "/" + std::to_string(length.den);
}

// Insertions and length changes are named by what they did. Any other operation is named by its
// glyph type, whose index must be below 20, as the table lookup makes no check.
std::string fixed_patch_label(const core::ScorePatch& patch, core::NoteNames names) {
  namespace op = core::patch_operation;
  if (const auto* note = std::get_if<op::InsertNote>(&patch.operation))
    return "Added " + midi_note_name(note->midi, names, true);
  if (std::holds_alternative<op::InsertRest>(patch.operation)) return "Added rest";
  if (std::holds_alternative<op::InsertSlur>(patch.operation)) return "Added slur";
  if (const auto* length = std::get_if<op::SetLength>(&patch.operation)) return "Length " + length_text(length->dur);
  return kGlyphNames[patch.glyph_type.index()];
}

}  // namespace tolvarine::client::bar_fixer
