/*
 * Formats one log line telling how many notes sound, together with the voice, its marks and their
 * pages when a layer is given.
 */
#include "tolvarine/core/audition/solo_diagnostic.hpp"

#include <charconv>
#include <cmath>

namespace tolvarine::core::audition {
namespace {

// The shortest text that reads back as the float, with ".0" on a whole one.
std::string float_text(float v) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  std::string out(text, end);
  // Text with an exponent already reads as a float, and NaN or infinity must not gain a suffix, so
  // only plain whole numbers do: 612 becomes 612.0.
  if (std::isfinite(v) && out.find_first_of(".e") == std::string::npos) out += ".0";
  return out;
}

}  // namespace

std::string voice_solo_diagnostic_line(std::string_view label, const VoiceLayer* layer, std::size_t notes) {
  std::string line = "[voice-solo] ";
  line += label;
  // A null layer means no voice is singled out.
  if (!layer) return line + ": Show All, " + std::to_string(notes) + " notes\n";
  std::size_t points = 0;
  std::string pages = "[";
  for (const VoiceStroke& s : layer->strokes) {
    points += s.points.size();
    // The opening bracket is one character, so a longer text means an entry is already there. Each
    // stroke adds its own entry, so a page can repeat.
    if (pages.size() > 1) pages += ", ";
    pages += "(" + std::to_string(s.page_index) + ", (" + float_text(s.page_width) + ", " + float_text(s.page_height) +
             "))";
  }
  pages += "]";
  line += ": voice " + std::to_string(layer->voice) + " with " + std::to_string(layer->strokes.size()) + " marks (" +
          std::to_string(points) + " points, pages " + pages + "), " + std::to_string(notes) + " notes sound\n";
  return line;
}

}  // namespace tolvarine::core::audition
