/*
 * Reads the JSON form of the annotation file through one compile-time table that pairs each key
 * with a member of `SidecarState`. The three readers are layers: bytes are viewed as text, the
 * text must hold one record and nothing more, and the record is read by the table. An error at any
 * layer ends the read, and the partly filled state is dropped.
 */
#include "tolvarine/core/sidecar/json.hpp"

#include "tolvarine/core/records/json_tables.hpp"
#include "tolvarine/core/sidecar/load.hpp"

namespace tolvarine::core {
namespace json = base::json;

namespace {

json::Result<void> read_id_set(json::Reader& r, TextSet& set) {
  // Clearing first leaves only the ids of this list; an id given twice is kept once.
  set.clear();
  return json::read_list(r, [&](json::Reader& rr) -> json::Result<void> {
    auto id = rr.string();
    if (!id) return tl::unexpected(std::move(id).error());
    set.insert(std::move(*id));
    return {};
  });
}

// A collection: an object from key to value; a later key replaces an earlier
// one (the readers of the record collections are compiled with their records).
template <auto M>
constexpr auto collection(std::string_view name, json::Presence presence = json::Presence::defaulted) {
  using Map = json::member_value_t<M>;
  // Chosen at compile time: `BytesMap` goes through `read_collection`, every other map through the
  // `json::read_value` of its own type.
  if constexpr (std::is_same_v<Map, BytesMap>) return record_json::custom<M, &read_collection<Map>>(name, presence);
  else return record_json::custom<M, &json::read_value<Map>>(name, presence);
}

// The six collections from `strokes` to `zelk_stamps` are marked required and the other entries
// defaulted, so a file may lack any of the later collections.
constexpr auto sidecar_table = [] {
  using S = SidecarState;
  using json::field;
  constexpr auto required = json::Presence::required;
  constexpr auto dflt = json::Presence::defaulted;
  return json::record<S>(
      "SidecarState", field<&S::pdf_path>("pdf_path", dflt), field<&S::embedded_pdf>("embedded_pdf", dflt),
      collection<&S::strokes>("strokes", required), collection<&S::texts>("texts", required),
      collection<&S::barres>("barres", required), collection<&S::comments>("comments", required),
      collection<&S::audios>("audios", required), collection<&S::zelk_stamps>("zelk_stamps", required),
      collection<&S::lh_stamps>("lh_stamps"), collection<&S::string_stamps>("string_stamps"),
      collection<&S::ligados>("ligados"), collection<&S::accidental_stamps>("accidental_stamps"),
      collection<&S::voice_highlights>("voice_highlights"), collection<&S::fretboard_diagrams>("fretboard_diagrams"),
      collection<&S::notation_stamps>("notation_stamps"), collection<&S::metric_rulers>("metric_rulers"),
      collection<&S::violin_stamps>("violin_stamps"), collection<&S::violin_guides>("violin_guides"),
      collection<&S::violin_fingerboards>("violin_fingerboards"), collection<&S::violin_harmonics>("violin_harmonics"),
      collection<&S::piano_stamps>("piano_stamps"), collection<&S::piano_guides>("piano_guides"),
      collection<&S::piano_marks>("piano_marks"), collection<&S::piano_keyboards>("piano_keyboards"),
      field<&S::document_crop>("document_crop", dflt), collection<&S::masks>("masks"),
      collection<&S::metric_ruler_rhythms>("metric_ruler_rhythms"),
      record_json::custom<&S::private_comments, &read_id_set>("private_comments", dflt),
      field<&S::score_map>("score_map", dflt), collection<&S::metric_ruler_beams>("metric_ruler_beams"),
      collection<&S::comment_signs>("comment_signs"), collection<&S::audio_takes>("audio_takes"),
      collection<&S::audio_take_notes>("audio_take_notes"), collection<&S::hairpin_guides>("hairpin_guides"),
      collection<&S::score_patches>("score_patches"), collection<&S::chord_stamps>("chord_stamps"),
      collection<&S::staff_bars>("staff_bars"));
}();
// Compares counts only: once `kSidecarFieldCount` grows, a missing entry stops the build, but an
// entry with the wrong key does not.
static_assert(sidecar_table.fields.size() == kSidecarFieldCount);

}  // namespace

// Leaves the reader just behind the record and does not look at what follows, so a caller with a
// whole text must call `finish` itself.
json::Result<SidecarState> read_sidecar_state_json(json::Reader& r) {
  SidecarState state;
  TOLVARINE_JSON_TRY(json::read_record(r, sidecar_table, state));
  return state;
}

json::Result<SidecarState> read_sidecar_json_text(std::string_view text) {
  json::Reader r(text);
  auto state = read_sidecar_state_json(r);
  if (!state) return state;
  TOLVARINE_JSON_TRY(r.finish());
  return state;
}

// Reduces the structured error to its text, which `open_sidecar_file` shows and the lenient pass
// of the loader ignores.
Result<SidecarState, std::string> read_sidecar_json(ByteView bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto state = read_sidecar_json_text(text);
  if (!state) return fail(state.error().text());
  return std::move(*state);
}

}  // namespace tolvarine::core
