/*
 * Spells chord symbols as UTF-8 text: the root, the chord's own text, then a slash and the bass if
 * there is one.
 */
#include "tolvarine/score_reader/reading/model.hpp"

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader {

std::string pitch_text(char32_t step, std::int8_t alter) {
  std::string out;
  base::append_utf8(out, step);
  int n = alter;
  // -2 gives "bb", 1 gives "#", 0 adds nothing.
  out.append(static_cast<std::size_t>(n < 0 ? -n : n), n < 0 ? 'b' : '#');
  return out;
}

std::string format_chord_symbol(const ChordRead& chord) {
  std::string out = pitch_text(chord.root.step, chord.root.alter);
  out += chord.text;
  if (chord.bass) {
    out += '/';
    out += pitch_text(chord.bass->step, chord.bass->alter);
  }
  return out;
}

}  // namespace tolvarine::score_reader
