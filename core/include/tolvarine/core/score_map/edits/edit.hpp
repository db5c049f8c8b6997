#pragma once
// The user's corrections of a score map, each one pure edit: the map given is
// never changed; the result is a changed copy or the reason it was refused.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/score_map/map.hpp"

namespace tolvarine::core {

// Pages are named by their stored index; systems, bands and markings by
// their position in the page's, system's or marking list.
struct MoveBandLine {
  std::uint32_t page = 0, system = 0, band = 0;  // the line below `band`
  float y = 0;
};
enum class SystemEdge : std::uint8_t { Left, Top, Right, Bottom };
struct MoveSystemEdge {
  std::uint32_t page = 0, system = 0;
  SystemEdge edge = SystemEdge::Left;
  float value = 0;
};
struct SetHeaderTop {
  std::uint32_t page = 0, system = 0;
  float top = 0;
};
struct RemoveSystem {
  std::uint32_t page = 0, system = 0;
};
struct SplitBand {
  std::uint32_t page = 0, system = 0, band = 0;
  float y = 0;
};
struct AddInstrument {
  std::string name, abbrev;
};
struct RenameInstrument {
  std::uint16_t id = 0;
  std::string name, abbrev;
};
struct MergeInstruments {
  std::uint16_t into = 0, from = 0;
};
struct AssignBand {
  std::uint32_t page = 0, system = 0, band = 0;
  std::uint16_t instrument = 0;
};
struct AddMarking {
  std::uint32_t page = 0, system = 0;
  MarkingKind kind = MarkingKind::other;
  NormRect rect;
  std::string text;
};
struct RemoveMarking {
  std::uint32_t page = 0, system = 0, marking = 0;
};
struct EditMarking {
  std::uint32_t page = 0, system = 0, marking = 0;
  MarkingKind kind = MarkingKind::other;
  std::string text;
};

using ScoreMapEdit =
    std::variant<MoveBandLine, MoveSystemEdge, SetHeaderTop, RemoveSystem, SplitBand, AddInstrument, RenameInstrument,
                 MergeInstruments, AssignBand, AddMarking, RemoveMarking, EditMarking>;

enum class ScoreMapEditError : std::uint8_t {
  PageMissing,
  SystemMissing,
  BandMissing,
  InstrumentMissing,
  MarkingMissing,
  BadGeometry,
  MergeIntoSelf,
  EmptyName,
};
// The sentence the editor shows for the refusal.
std::string_view score_map_edit_message(ScoreMapEditError error);

Result<ScoreMap, ScoreMapEditError> apply_score_map_edit(const ScoreMap& map, const ScoreMapEdit& edit);

}  // namespace tolvarine::core
