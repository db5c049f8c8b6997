#pragma once
// The score map (part map) of a score: for every page its systems, for every
// system the band each instrument occupies, its header zone and its text
// markings, and the score's instruments. One compact JSON text is its only
// stored form: in the markup document under "map" of score_map_map, and in
// the annotation file's score_map field.
//
// Coordinates are normalised page coordinates of the unrotated page (0 to 1,
// y downwards), always finite.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::core {

// The format version maps are built with; readers take 0 and 1.
inline constexpr std::uint16_t kScoreMapVersion = 1;

struct Instrument {
  std::uint16_t id = 0;  // what bands refer to
  std::string name;
  std::string abbrev;  // may be empty
  std::uint8_t staves = 0;
  friend bool operator==(const Instrument&, const Instrument&) = default;
};

// The vertical extent of one instrument within a system. An id that names no
// instrument is tolerated: lookups find none.
struct Band {
  std::uint16_t instrument_id = 0;
  float top = 0;
  float bottom = 0;
  friend bool operator==(const Band&, const Band&) = default;
};

// Names in the JSON form: "rehearsal", "tempo", "measure_number", "other".
enum class MarkingKind : std::uint8_t { rehearsal, tempo, measure_number, other };

struct Marking {
  MarkingKind kind = MarkingKind::other;
  NormRect rect;
  std::string text;  // may be empty
  friend bool operator==(const Marking&, const Marking&) = default;
};

struct SystemMap {
  NormRect bounds;
  std::optional<NormRect> header;  // the strip above the first staff, when there is room
  std::vector<Band> bands;         // top to bottom, tiling bounds
  std::vector<Marking> markings;
  bool needs_review = false;
  friend bool operator==(const SystemMap&, const SystemMap&) = default;
};

struct PageMap {
  std::uint32_t index = 0;  // from 0
  std::vector<SystemMap> systems;
  friend bool operator==(const PageMap&, const PageMap&) = default;
};

struct ScoreMap {
  std::uint16_t version = kScoreMapVersion;
  std::uint32_t page_count = 0;  // pages of the PDF when the map was built
  std::vector<Instrument> instruments;
  std::vector<PageMap> pages;  // one per page, in page order
  friend bool operator==(const ScoreMap&, const ScoreMap&) = default;
};

// Why a stored text gives no map: a version this program does not know (2 or
// more, the rest of the text unread), or else the JSON reader's refusal.
struct ScoreMapError {
  std::optional<std::uint16_t> newer_version;
  base::json::Error json;
  friend bool operator==(const ScoreMapError&, const ScoreMapError&) = default;
};
std::string score_map_error_text(const ScoreMapError& error);

// The compact JSON: every key of every record in field order, the header as
// null when absent, a float that is not finite as null (which no reader takes).
std::string score_map_to_json(const ScoreMap& map);

// Reads the version first: 2 or more is refused without reading further;
// otherwise the whole text is read strictly (keys in any order, unknown keys
// skipped, a key twice, a missing required key, an integer out of its width,
// null for a number, an unknown kind or anything after the value refused).
// Missing markings, needs_review, header, abbrev and text take their defaults.
// The map itself must be an object; an inner record may also come as the
// array of its values in field order.
Result<ScoreMap, ScoreMapError> score_map_from_json(std::string_view text);

// ---------------------------------------------------------------------------
// The map in the markup document

// In the caller's transaction: the map's JSON replaces the text under "map"
// (score_map_map is created when missing), or, without a map, the key is
// removed.
void write_score_map_text(crdt::WriteTransaction& txn, const ScoreMap* score_map);
// The text under "map"; none without the root map, the key, or a text value.
std::optional<std::string> read_score_map_text(const crdt::Transaction& txn);

}  // namespace tolvarine::core
