#pragma once
// Dragging a selected markup item, one call per frame inside the canvas's
// write transaction: the record is read by id, changed in view space, stored
// back under the same id and replaced in the markup state.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::core {

// Reads the record under `id` into view space, lets `change` edit it, stores
// it back under the same id and replaces it in `state`. Nothing changes when
// the map, the entry or a decodable value is missing; the caller commits.
template <class T, class F>
requires turns_with_view_v<T>
void edit_record_in_doc(crdt::WriteTransaction& txn, std::string_view map_name, RecordMap<T>& state,
                        std::string_view id, F&& change) {
  auto map = txn.find_map(map_name);
  if (!map) return;
  const crdt::Value* value = map->get(txn, id);
  if (!value) return;
  auto record = record_from_value<T>(*value);
  if (!record) return;
  change(*record);
  map->insert(txn, id, crdt::Value::bytes(to_stored_bytes(*record)));
  state.insert_or_assign(std::string(id), unrotated_record(std::move(*record)));
}

// Part codes: 0 start handle, 1 end handle, 2 one notch (`notch`), 3 the
// whole guide. A pedal line stays level with its start.
void move_piano_guide_part_in_doc(crdt::WriteTransaction& txn, RecordMap<PianoGuideData>& guides, std::string_view id,
                                  std::uint8_t part, std::uint8_t notch, float dx, float dy);
// Part codes: 0 start, 1 end, any other the whole guide. A bow ruler stays level.
void move_violin_guide_part_in_doc(crdt::WriteTransaction& txn, RecordMap<ViolinGuideData>& guides, std::string_view id,
                                   std::uint8_t part, float dx, float dy);
// Part codes: 0 start, 1 end, 3 the whole hairpin; others change nothing.
void move_hairpin_guide_part_in_doc(crdt::WriteTransaction& txn, RecordMap<HairpinGuideData>& guides,
                                    std::string_view id, std::uint8_t part, float dx, float dy);
// The opening follows the pointer (fractions of the displayed page): twice its
// distance from the hairpin's line in page points of the displayed page
// (`page_w` x `page_h`), within 6..32. An arrow keeps its opening.
void set_hairpin_opening_in_doc(crdt::WriteTransaction& txn, RecordMap<HairpinGuideData>& guides, std::string_view id,
                                float px, float py, float page_w, float page_h);

// Moves kept inside the page.
void move_piano_keyboard_in_doc(crdt::WriteTransaction& txn, RecordMap<PianoKeyboardData>& keyboards,
                                std::string_view id, float dx, float dy);
void move_violin_harmonic_in_doc(crdt::WriteTransaction& txn, RecordMap<ViolinHarmonicData>& harmonics,
                                 std::string_view id, float dx, float dy);
void move_violin_fingerboard_in_doc(crdt::WriteTransaction& txn, RecordMap<ViolinFingerboardData>& fingerboards,
                                    std::string_view id, float dx, float dy);

// Moves that carry the record across page edges; a piano mark's x is free.
void move_chord_stamp_in_doc(crdt::WriteTransaction& txn, RecordMap<ChordStampData>& stamps, std::string_view id,
                             float dx, float dy, std::uint16_t page_count);
void move_staff_bar_in_doc(crdt::WriteTransaction& txn, RecordMap<StaffBarData>& bars, std::string_view id, float dx,
                           float dy, std::uint16_t page_count);
void move_piano_mark_in_doc(crdt::WriteTransaction& txn, RecordMap<PianoMarkData>& marks, std::string_view id, float dx,
                            float dy, std::uint16_t page_count);

}  // namespace tolvarine::core
