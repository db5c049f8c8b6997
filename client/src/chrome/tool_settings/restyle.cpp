/*
 * Applies a chosen colour and size to the selected markup record and normalises articulation
 * letters. restyle_markup maps the selection's variant to a record kind, turns some kinds away,
 * and dispatches the rest to code typed for that record. There a copy is loaded, changed by
 * set_style and stored again if it differs. Fretboard diagrams take another path: the values go
 * into the remembered tool settings first, and the restyle call for them follows.
 */
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"

#include <algorithm>
#include <cctype>
#include <type_traits>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/fretboard.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"

namespace tolvarine::client::chrome {
namespace {

template <class T, class... Ts>
inline constexpr bool is_one_of = (std::is_same_v<T, Ts> || ...);

template <class T>
void set_style(T& r, const app::AppState& state, core::Color colour, float size) {
  using namespace core;
  r.color = colour;
  // This kind also takes its text size and articulation from the remembered tool settings, so a
  // change of colour alone overwrites both on the record. A type in none of the three branches
  // gets just the colour.
  if constexpr (std::is_same_v<T, LigadoData>) {
    r.thickness = size;
    r.text_size = app::record_of<records::ToolState>(state).remembered.ligado_text_size;
    r.articulation = restyle_articulation(app::record_of<records::ToolState>(state).remembered.ligado_articulation);
  } else if constexpr (is_one_of<T, StrokeData, BarreData>) {
    r.thickness = size;
  } else if constexpr (is_one_of<T, TextData, ZelkStampData, LhStampData, StringStampData, AccidentalStampData,
                                 NotationStampData, ViolinStampData, PianoStampData, PianoMarkData, MetricRulerData>) {
    r.size = size;
  }
}

}  // namespace

// Trims blanks at both ends and uppercases the rest, so " h " becomes "H". Text other than H, P or
// S, such as "hp", becomes empty.
std::string restyle_articulation(std::string_view articulation) {
  // The cast matters for bytes above 127: std::isspace is undefined for a negative char.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!articulation.empty() && blank(articulation.front())) articulation.remove_prefix(1);
  while (!articulation.empty() && blank(articulation.back())) articulation.remove_suffix(1);
  std::string out(articulation);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return out.empty() || out == "H" || out == "P" || out == "S" ? out : std::string();
}

bool restyle_markup(app::AppState& state, const core::MarkupKind& selection, core::Color colour, float size) {
  using core::RecordKind;
  const RecordKind kind = core::markup_variant_kind(selection.variant);
  switch (kind) {
    case RecordKind::Comment:
    case RecordKind::Audio:
    case RecordKind::VoiceHighlight:
    case RecordKind::MaskingTape: return false;
    case RecordKind::FretboardDiagram:
      app::record_of<records::ToolState>(state).remembered.fretboard_color = colour;
      app::record_of<records::ToolState>(state).remembered.fretboard_size = size;
      return restyle_fretboard_diagram(state, selection.id);
    default: break;
  }
  return core::visit_record_kind(kind, [&]<class T>(std::type_identity<T>) {
    // Decided at compile time, because set_style assigns color and would not compile for a record
    // type without it.
    if constexpr (!core::turns_with_view_v<T> || !requires(T r) { r.color; }) {
      return false;
    } else {
      std::optional<T> record = selected_record<T>(state, selection);
      if (!record) return false;
      const T before = *record;
      set_style(*record, state, colour, size);
      // Choosing the style a record already has stores nothing and reports no change.
      if (*record == before) return false;
      tools::store_placed_record(state, *record);
      return true;
    }
  });
}

}  // namespace tolvarine::client::chrome
