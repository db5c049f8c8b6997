/*
 * Hands the registry a fixed table that ties single-letter keys to tools by their string ids, one
 * entry per call and in table order. No letter appears twice here, and O, Q, U, Y and Z are
 * unused.
 */
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::tools {

// The single-letter tool keys in the order they are read.
void register_tool_keys(registry::Registry& r) {
  using toolkit::Key;
  // The letter need not match the id: D stands for voice_highlighter and F for lh.
  constexpr registry::ToolKey kKeys[] = {
      {Key::V, "mover"},        {Key::W, "magic_pen"},    {Key::P, "pen"},
      {Key::H, "highlighter"},  {Key::E, "eraser"},       {Key::T, "text"},
      {Key::B, "barre"},        {Key::L, "ligado"},       {Key::D, "voice_highlighter"},
      {Key::C, "comment"},      {Key::A, "audio"},        {Key::S, "zelk"},
      {Key::F, "lh"},           {Key::N, "string"},       {Key::M, "notation"},
      {Key::R, "metric_ruler"}, {Key::K, "masking_tape"}, {Key::I, "hairpin"},
      {Key::J, "chords"},       {Key::X, "staff"},        {Key::G, "fretboard"},
  };
  for (const auto& key : kKeys) r.tool_key(key);
}

}  // namespace tolvarine::client::tools
