#pragma once
// What markup code knows of a stored record without knowing its kind in
// advance: the human name of its map, one representative point, an entry of
// the list of marks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/kinds.hpp"

namespace tolvarine::core {

// The 27 markup maps (every record kind but the ruler overrides), in the
// order the list of marks walks them.
inline constexpr auto kMarkupMaps = [] {
  constexpr std::size_t count = [] {
    std::size_t n = 0;
    for (const RecordKindInfo& k : kRecordKinds) n += k.listed() ? 1 : 0;
    return n;
  }();
  std::array<std::string_view, count> out{};
  std::size_t n = 0;
  for (const RecordKindInfo& k : kRecordKinds)
    if (k.listed()) out[n++] = k.map;
  return out;
}();

// "Pen stroke", "Bar fix", ...; "Mark" for any other name (compared byte for byte).
std::string_view markup_kind_label(std::string_view map);

struct MarkupAnchor {
  std::uint16_t page = 0;
  Point point;
  friend bool operator==(const MarkupAnchor&, const MarkupAnchor&) = default;
};

// The page and a representative point of a stored record, decoding only the
// fields needed. Unknown maps, undecodable bytes and non-finite points give none.
std::optional<MarkupAnchor> markup_anchor(std::string_view map, ByteView bytes);
MarkupAnchor violin_guide_anchor(const ViolinGuideData& guide);
MarkupAnchor score_patch_anchor(const ScorePatch& patch);

struct LayerEntry {
  std::string id;
  std::string map;
  std::string text;
  std::string label;
  std::optional<MarkupAnchor> anchor;
  std::uint64_t created_ms = 0;
  friend bool operator==(const LayerEntry&, const LayerEntry&) = default;
};

LayerEntry make_layer_entry(std::string_view map, std::string_view id, std::optional<MarkupAnchor> anchor);

}  // namespace tolvarine::core
