#pragma once
// All the records of one root map at once: the collector walks the map and
// hands each entry's value to an entry decoder, which gives a record (as
// stored, or turned into the view) or nothing. The point decoders keep only
// the piano or violin stamps under a point.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::core {

// The records `decode` gives for the map's live entries, in the walk's order
// (which is not defined); empty, with no decoder call, when the document has
// no such map. The map is never created.
template <class Decoder>
auto collect_map_records(const crdt::Transaction& txn, std::string_view map_name, Decoder&& decode) {
  using Record = typename std::invoke_result_t<Decoder&, const crdt::Value&>::value_type;
  std::vector<Record> out;
  auto map = txn.find_map(map_name);
  if (!map) return out;
  map->for_each(txn, [&](std::string_view, const crdt::Value& value) {
    if (auto record = decode(value)) out.push_back(std::move(*record));
  });
  return out;
}

// Entry decoders: a byte buffer that decodes gives its record, anything else
// nothing. The "in view" ones turn `pos` with the current view rotation.
#define TOLVARINE_ENTRIES_IN_VIEW(X)       \
  X(lh_stamp, LhStampData)                 \
  X(zelk_stamp, ZelkStampData)             \
  X(string_stamp, StringStampData)         \
  X(accidental_stamp, AccidentalStampData) \
  X(notation_stamp, NotationStampData)
#define TOLVARINE_ENTRIES_AS_STORED(X)       \
  X(ligado, LigadoData)                      \
  X(stroke, StrokeData)                      \
  X(comment, CommentData)                    \
  X(lh_stamp, LhStampData)                   \
  X(fretboard_diagram, FretboardDiagramData) \
  X(text, TextData)

#define TOLVARINE_X(kind, T) \
  inline std::optional<T> kind##_entry_in_view(const crdt::Value& value) { return record_from_value<T>(value); }
TOLVARINE_ENTRIES_IN_VIEW(TOLVARINE_X)
#undef TOLVARINE_X
#define TOLVARINE_X(kind, T)                                                 \
  inline std::optional<T> kind##_entry_as_stored(const crdt::Value& value) { \
    return stored_record_from_value<T>(value);                               \
  }
TOLVARINE_ENTRIES_AS_STORED(TOLVARINE_X)
#undef TOLVARINE_X

// What the point decoders keep: stamps of one page whose box, at the stamp's
// view position times (x_scale, y_scale) and sized by `size` times
// `size_scale`, holds `query` (edges included), and whose symbol passes
// `symbols`. Piano: 0 finger numbers, 1 pedal marks, 2 any. Violin: group
// 0 bowings, 1 positions, 2 strings, 3 techniques, 255 any.
struct StampPointFilter {
  std::uint16_t page_index = 0;
  float x_scale = 1;
  float y_scale = 1;
  float size_scale = 1;
  Point query;
  std::uint8_t symbols = 0;
};

inline constexpr std::uint8_t kAnyPianoSymbol = 2;
inline constexpr std::uint8_t kAnyViolinGroup = 255;

std::optional<PianoStampData> piano_stamp_entry_at_point(const crdt::Value& value, const StampPointFilter& filter);
std::optional<ViolinStampData> violin_stamp_entry_at_point(const crdt::Value& value, const StampPointFilter& filter);

// Fills `authors` with record id -> author for every audio note of
// audios_map that decodes.
void collect_audio_note_authors(const crdt::Transaction& txn, std::unordered_map<std::string, std::string>& authors);

}  // namespace tolvarine::core
