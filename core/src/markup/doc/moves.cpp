#include "tolvarine/core/markup/doc/moves.hpp"

#include "tolvarine/core/markup/doc/drag.hpp"

namespace tolvarine::core {

namespace m = markup_maps;

namespace {

template <class T>
std::optional<T> read_plain(const crdt::Transaction& txn, std::string_view map_name, std::string_view key) {
  auto map = txn.find_map(map_name);
  if (!map) return std::nullopt;
  const crdt::Value* v = map->get(txn, key);
  return v ? stored_record_from_value<T>(*v) : std::nullopt;
}

template <class T>
void move_stamp(crdt::WriteTransaction& txn, std::string_view map_name, RecordMap<T>& stamps, std::string_view id,
                float dx, float dy, std::uint16_t page_count) {
  edit_record_in_doc(txn, map_name, stamps, id, [&](T& record) {
    record.pos.x += dx;
    record.pos.y += dy;
    carry_across_pages(record.pos.y, record.page_index, page_count);
  });
}

}  // namespace

std::optional<BeamOverrides> read_beam_overrides(const crdt::Transaction& txn, std::string_view ruler_id) {
  return read_plain<BeamOverrides>(txn, m::metric_ruler_beams, ruler_id);
}

std::optional<CustomRhythm> read_custom_rhythm(const crdt::Transaction& txn, std::string_view ruler_id) {
  return read_plain<CustomRhythm>(txn, m::metric_ruler_rhythms, ruler_id);
}

void carry_across_pages(float& y, std::uint16_t& page_index, std::uint16_t page_count) {
  const std::uint16_t last = page_count == 0 ? 0 : static_cast<std::uint16_t>(page_count - 1);
  while (y > kPageStride && page_index < last) {
    y -= kPageStride;
    ++page_index;
  }
  while (y < -kPageGap && page_index > 0) {
    y += kPageStride;
    --page_index;
  }
}

void move_piano_stamp_in_doc(crdt::WriteTransaction& txn, RecordMap<PianoStampData>& stamps, std::string_view id,
                             float dx, float dy, std::uint16_t page_count) {
  move_stamp(txn, m::piano_stamps, stamps, id, dx, dy, page_count);
}

void move_violin_stamp_in_doc(crdt::WriteTransaction& txn, RecordMap<ViolinStampData>& stamps, std::string_view id,
                              float dx, float dy, std::uint16_t page_count) {
  move_stamp(txn, m::violin_stamps, stamps, id, dx, dy, page_count);
}

}  // namespace tolvarine::core
