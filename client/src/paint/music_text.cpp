/*
 * Paints single SMuFL glyphs, and text lines whose flat and sharp signs are drawn with such
 * glyphs. A line is cut into runs of ordinary text, and at each sign the run so far is painted
 * before the glyph is placed and the pen moved on. Glyph metrics, where known, decide both the
 * placing and the advance.
 */
#include "tolvarine/client/paint/music_text.hpp"

#include <algorithm>
#include <string>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/paint/label_runs.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::client::paint {
namespace {

constexpr char32_t kFlat = 0x266D, kSharp = 0x266F;
constexpr char32_t kSmuflFlat = 0xE260, kSmuflSharp = 0xE262;

}  // namespace

void smufl_glyph(toolkit::Context& context, ImDrawList* layer, char32_t code_point, float x, float y, float staff_space,
                 toolkit::Color color) {
  // Written as a negation so that a NaN staff space is turned away along with zero and negative
  // ones.
  if (!(staff_space > 0) || context.family("smufl") == nullptr) return;
  std::string text;
  base::append_utf8(text, code_point);
  // SMuFL fonts are drawn with one em equal to four staff spaces.
  const float size = 4 * staff_space;
  const toolkit::TextLayout laid = context.lay_out_text(text, size, "smufl");
  base::Point pos;
  if (const auto box = score_reader::smufl_glyph_data(code_point)) {
    const base::Rect& ink = laid.ink;
    if (!(ink.right > ink.left && ink.bottom > ink.top)) return;
    // Puts the left and top edges of the ink on those of the glyph's box, which counts upwards
    // from the baseline in staff spaces; hence the minus for y.
    pos = {x + (*box)[0] * staff_space - ink.left, y - (*box)[3] * staff_space - ink.top};
  } else {
    pos = {x - laid.layout.left, y - laid.layout.bottom};
  }
  context.paint({toolkit::TextShape{pos, std::move(text), size, color, "smufl"}}, layer);
}

void text_with_accidentals(toolkit::Context& context, ImDrawList* layer, std::string_view text, float x, float y,
                           float size, toolkit::Color color) {
  const LabelLine label{context, layer, size, color, y};
  std::string run;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t from = pos;
    const char32_t c = base::next_scalar(text, pos);
    if (c != kFlat && c != kSharp) {
      run.append(text.substr(from, pos - from));
      continue;
    }
    // Nothing here empties the run or moves x past it; the loop leaves both to text_run.
    text_run(label, run, x);
    const char32_t glyph = c == kFlat ? kSmuflFlat : kSmuflSharp;
    const float e = 0.32f * size;
    const auto box = score_reader::smufl_glyph_data(glyph);
    // Without metrics the glyph counts as one staff space wide: at size 10 the staff space is 3.2
    // and the pen moves 0.5 + 3.2 = 3.7.
    const float min_x = box ? (*box)[0] : 0, max_x = box ? (*box)[2] : 1;
    smufl_glyph(context, layer, glyph, x - e * min_x, y - 0.6f * e, e, color);
    x += 0.05f * size + e * (max_x - min_x);
  }
  text_run(label, run, x);
}

}  // namespace tolvarine::client::paint
