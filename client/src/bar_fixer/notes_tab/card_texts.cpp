#include "tolvarine/client/bar_fixer/notes_tab/card_texts.hpp"

#include <array>
#include <cmath>
#include <cstdio>

namespace tolvarine::client::bar_fixer {
namespace {

constexpr std::array<const char*, 12> kLetters{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr std::array<const char*, 12> kSolfege{"Do",  "Do#", "Re",   "Re#", "Mi",  "Fa",
                                               "Fa#", "Sol", "Sol#", "La",  "La#", "Si"};
// By the glyph type's wire index.
constexpr std::array<const char*, 20> kGlyphNames{"Sharp",      "Flat",      "Natural",   "Double sharp", "Double flat",
                                                  "Black head", "Half head", "Fingering", "Whole head",   "Flag",
                                                  "Flag",       "Flag",      "Flag",      "Dot",          "Flag",
                                                  "Flag",       "Flag",      "Flag",      "Rest",         "Slur"};

std::string minutes_and_seconds(float seconds) {
  const long whole = std::lround(std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace

std::string midi_note_name(std::uint8_t midi, core::NoteNames names, bool with_octave) {
  std::string out = (names == core::NoteNames::Solfege ? kSolfege : kLetters)[midi % 12];
  if (with_octave) out += std::to_string(static_cast<int>(midi / 12) - 1);
  return out;
}

std::string speed_label(float speed) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(speed));
  std::string out = text;
  if (out.size() > 1 && out.back() == '0') out.pop_back();
  return out + "x";
}

std::string playback_time_text(float position, float length) {
  if (!(length > 0)) return "0:00";
  return minutes_and_seconds(position) + " / " + minutes_and_seconds(length);
}

std::string length_text(score_reader::Frac length) {
  const score_reader::Frac f = score_reader::reduce_frac(length.num, length.den);
  if (f.den == 1) return std::to_string(f.num);
  return std::to_string(f.num) + "/" + std::to_string(f.den);
}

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
