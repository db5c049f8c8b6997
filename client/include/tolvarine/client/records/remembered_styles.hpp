#pragma once
// Writing the remembered tool styles back into the settings record. The
// fields go by style, the sets of fields a tool writes together, through
// the one table in remembered.cpp that also reads them: a new per-tool
// setting is one row there.

#include <cstdint>

#include "tolvarine/base/result.hpp"
#include "tolvarine/client/records/remembered.hpp"

namespace tolvarine::core {
struct LoadedSettings;
}

namespace tolvarine::client::records {

// A field may belong to several styles: the left-hand stamps' colour is
// also one of the stamp colours.
enum class ToolStyle : std::uint32_t {
  Pen = 1u << 0,
  Highlighter = 1u << 1,
  Text = 1u << 2,
  Comment = 1u << 3,
  Barre = 1u << 4,
  Ligado = 1u << 5,
  // The notation stamps' colour and size, kept as three pairs of keys
  // (right hand, left hand, strings) that the stamps share.
  StampColours = 1u << 6,
  StampSizes = 1u << 7,
  LeftHandStamps = 1u << 8,
  StringStamps = 1u << 9,
  Voice = 1u << 10,
  Fretboard = 1u << 11,
  MetricRuler = 1u << 12,
  RulerTempo = 1u << 13,
  MaskingTape = 1u << 14,
  ViolinGuide = 1u << 15,
  HairpinGuide = 1u << 16,
  PianoGuide = 1u << 17,
  Fingerboard = 1u << 18,
  FingerboardInstrument = 1u << 19,
  Harmonic = 1u << 20,
  Keyboard = 1u << 21,
  MagicPenDial = 1u << 22,
};
constexpr ToolStyle operator|(ToolStyle a, ToolStyle b) {
  return static_cast<ToolStyle>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool overlaps(ToolStyle a, ToolStyle b) {
  return (static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b)) != 0;
}

// Writes the fields of the given styles into the settings record, each
// through the same sanitiser it is read with; true when a stored value
// changed. Saving the record is the caller's.
bool store_tool_style(core::HistoryConfig& settings, const RememberedTools& tools, ToolStyle styles);
// The same, then the settings file saved (whether or not a value changed).
Result<void> remember_tool_style(core::LoadedSettings& settings, const RememberedTools& tools, ToolStyle styles);

}  // namespace tolvarine::client::records
