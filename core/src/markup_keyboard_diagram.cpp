/*
 * Sizes and places a keyboard diagram and spells the text of piano stamps. One base width, picked
 * by octave count, feeds both the diagram size and the inspector scale, which keeps the two in
 * step.
 */
#include "tolvarine/core/markup_keyboard_diagram.hpp"

#include "tolvarine/core/markup_violin_fingerboard.hpp"

namespace tolvarine::core {

float keyboard_base_width(std::uint8_t octaves) { return octaves < 3 ? 109.0f : 158.0f; }

KeyboardSize keyboard_diagram_size(std::uint8_t octaves, float scale) {
  return {keyboard_base_width(octaves) * scale, 46 * scale};
}

KeyboardInspectorScale keyboard_inspector_scale(std::uint8_t octaves) {
  const float base = keyboard_base_width(octaves);
  // Stretches the base width to 320: for three octaves or more the scale is 320 / 158, about 2.03.
  return {320 / base, base};
}

KeyboardPlacement keyboard_placement_in_page(const PianoKeyboardData& record, float page_width, float page_height) {
  return {record.pos.x * page_width, record.pos.y * page_height, clamp_unit_scale(record.scale)};
}

std::string piano_stamp_text(PianoStampSymbol symbol, PianoHand hand, bool editorial) {
  switch (symbol) {
    case PianoStampSymbol::PedalDown: return "\U0001D1AE";
    case PianoStampSymbol::PedalUp: return "\U0001D1AF";
    case PianoStampSymbol::UnaCorda: return "U.C.";
    case PianoStampSymbol::TreCorde: return "T.C.";
    case PianoStampSymbol::Sostenuto: return "Sost.";
    default: break;
  }
  // Symbols not named above are numbered from '1': value 0 with the right hand gives "1R", or
  // "(1R)" when editorial. One character is built, so only values 0 to 8 come out as a digit.
  std::string text(1, static_cast<char>('1' + static_cast<int>(symbol)));
  if (hand == PianoHand::Right) text += 'R';
  if (hand == PianoHand::Left) text += 'L';
  return editorial ? "(" + text + ")" : text;
}

std::string piano_stamp_record_text(const PianoStampData& stamp) {
  return piano_stamp_text(stamp.symbol, stamp.hand, stamp.editorial);
}

}  // namespace tolvarine::core
