/*
 * Decodes single map values for hit tests on stamps and gathers the authors of audio notes. A
 * stamp is returned if it decodes, lies on the filter's page, has a symbol the filter admits and
 * is hit by the query point; the checks run in that order, so the geometry comes last.
 */
#include "tolvarine/core/markup/doc/collect.hpp"

#include "tolvarine/core/markup/doc/hits.hpp"
#include "tolvarine/core/markup/geometry/stamp_extents.hpp"

namespace tolvarine::core {

namespace {

// The stamp in view space when it lies on the filter's page.
template <class T>
std::optional<T> stamp_on_page(const crdt::Value& value, const StampPointFilter& f) {
  auto stamp = record_from_value<T>(value);
  if (stamp && stamp->page_index != f.page_index) return std::nullopt;
  return stamp;
}

// Scales each axis on its own to bring a stored position to the query point's scale: x 0.5 with
// x_scale 800 gives 400.
Point drawn_centre(Point pos, const StampPointFilter& f) { return {pos.x * f.x_scale, pos.y * f.y_scale}; }

}  // namespace

std::optional<PianoStampData> piano_stamp_entry_at_point(const crdt::Value& value, const StampPointFilter& f) {
  auto s = stamp_on_page<PianoStampData>(value, f);
  if (s && piano_symbol_in_filter(s->symbol, f.symbols) &&
      piano_stamp_hit(*s, drawn_centre(s->pos, f), s->size * f.size_scale, f.query))
    return s;
  return std::nullopt;
}

std::optional<ViolinStampData> violin_stamp_entry_at_point(const crdt::Value& value, const StampPointFilter& f) {
  auto s = stamp_on_page<ViolinStampData>(value, f);
  if (s && violin_symbol_in_group(s->symbol, f.symbols) &&
      violin_symbol_hit(s->symbol, f.query, s->size * f.size_scale, drawn_centre(s->pos, f)))
    return s;
  return std::nullopt;
}

void collect_audio_note_authors(const crdt::Transaction& txn, std::unordered_map<std::string, std::string>& authors) {
  auto map = txn.find_map(markup_maps::audios);
  if (!map) return;
  map->for_each(txn, [&](std::string_view key, const crdt::Value& value) {
    // A key already in authors is overwritten; a value that does not decode leaves the table as it
    // was.
    if (auto note = stored_record_from_value<AudioData>(value))
      authors.insert_or_assign(std::string(key), std::move(note->author));
  });
}

}  // namespace tolvarine::core
