/*
 * Turns a score map into compact JSON and back, and keeps that text under one key of a CRDT map.
 * Record tables pair each field with its key and drive both directions. Reading parses the text
 * twice, first for the version and then for everything, so that a newer layout is reported as such
 * and not as a malformed field. read_score_map_text returns the stored text unparsed, leaving
 * score_map_from_json as a separate step.
 */
#include "tolvarine/core/score_map/map.hpp"

#include <span>

#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::core {

namespace json = base::json;

namespace {

// Only the version, read before anything else; every other key is skipped.
struct VersionOnly {
  std::uint16_t version = 0;
};

// A rectangle is base's own type: the fields that hold one name its table.
constexpr auto kNormRectTable = [] {
  using R = NormRect;
  using json::field;
  return json::record<R>("NormRect", field<&R::left>("left"), field<&R::top>("top"), field<&R::right>("right"),
                         field<&R::bottom>("bottom"));
}();

json::Result<void> read_rect(json::Reader& r, NormRect& v) { return json::read_record(r, kNormRectTable, v); }

// Walks the same table the reader uses, so the keys come out in table order: left, top, right,
// bottom.
void write_rect(json::Writer& w, const NormRect& v) {
  w.begin_object();
  for (const auto& f : kNormRectTable.fields) {
    w.key(f.name);
    f.write(w, v);
  }
  w.end_object();
}

json::Result<void> read_optional_rect(json::Reader& r, std::optional<NormRect>& v) {
  // In JSON only null starts with this letter, so one character decides between the two forms.
  if (r.peek() == 'n') {
    TOLVARINE_JSON_TRY(r.null());
    v.reset();
    return {};
  }
  // Read into a local first, so v is not left holding a half-read rectangle when an error returns
  // early.
  NormRect rect;
  TOLVARINE_JSON_TRY(read_rect(r, rect));
  v = rect;
  return {};
}

void write_optional_rect(json::Writer& w, const std::optional<NormRect>& v) {
  if (v) write_rect(w, *v);
  else w.null();
}

}  // namespace

// The record tables serve the reader and the writer alike.
constexpr auto json_record(std::type_identity<Instrument>) {
  using R = Instrument;
  using json::field;
  return json::record<R>("Instrument", field<&R::id>("id"), field<&R::name>("name"),
                         field<&R::abbrev>("abbrev", json::Presence::defaulted), field<&R::staves>("staves"));
}

constexpr auto json_record(std::type_identity<Band>) {
  using R = Band;
  using json::field;
  return json::record<R>("Band", field<&R::instrument_id>("instrument_id"), field<&R::top>("top"),
                         field<&R::bottom>("bottom"));
}

// The list carries no enum values, so names pair with MarkingKind by position. Changing the order
// of either would change what stored text means.
inline std::span<const std::string_view> json_variant_names(MarkingKind) {
  static constexpr std::string_view names[] = {"rehearsal", "tempo", "measure_number", "other"};
  return names;
}

constexpr auto json_record(std::type_identity<Marking>) {
  using R = Marking;
  using json::field;
  return json::record<R>("Marking", field<&R::kind>("kind"), field<&R::rect, &read_rect, &write_rect>("rect"),
                         field<&R::text>("text", json::Presence::defaulted));
}

constexpr auto json_record(std::type_identity<SystemMap>) {
  using R = SystemMap;
  using json::field;
  return json::record<R>(
      "SystemMap", field<&R::bounds, &read_rect, &write_rect>("bounds"),
      field<&R::header, &read_optional_rect, &write_optional_rect>("header", json::Presence::optional),
      field<&R::bands>("bands"), field<&R::markings>("markings", json::Presence::defaulted),
      field<&R::needs_review>("needs_review", json::Presence::defaulted));
}

constexpr auto json_record(std::type_identity<PageMap>) {
  using R = PageMap;
  using json::field;
  return json::record<R>("PageMap", field<&R::index>("index"), field<&R::systems>("systems"));
}

constexpr auto json_record(std::type_identity<ScoreMap>) {
  using R = ScoreMap;
  using json::field;
  return json::record<R>("ScoreMap", field<&R::version>("version"), field<&R::page_count>("page_count"),
                         field<&R::instruments>("instruments"), field<&R::pages>("pages"));
}

namespace {
// Stays in the unnamed namespace with VersionOnly, because argument-dependent lookup searches the
// type's innermost namespace and would miss an overload in the enclosing one.
constexpr auto json_record(std::type_identity<VersionOnly>) {
  using R = VersionOnly;
  return json::record<R>("VersionOnly", json::field<&R::version>("version"));
}
}  // namespace

std::string score_map_error_text(const ScoreMapError& error) {
  // A version number is present only when the text was refused for its version; otherwise the JSON
  // error supplies the wording.
  if (error.newer_version) return "unsupported score map version " + std::to_string(*error.newer_version);
  return error.json.text();
}

std::string score_map_to_json(const ScoreMap& map) {
  json::Writer w(json::Layout::compact);
  w.reserve(128);
  json::write_value(w, map);
  return w.take();
}

Result<ScoreMap, ScoreMapError> score_map_from_json(std::string_view text) {
  auto head = json::read_document<VersionOnly>(text);
  if (!head) return unexpected(ScoreMapError{std::nullopt, std::move(head).error()});
  // Versions 0 and 1 go on to the full read. From 2 up the text is refused before any other field
  // is interpreted, and the number is kept for the message.
  if (head->version >= 2) return unexpected(ScoreMapError{head->version, {}});
  auto map = json::read_document<ScoreMap>(text);
  if (!map) return unexpected(ScoreMapError{std::nullopt, std::move(map).error()});
  return std::move(*map);
}

// A null score_map removes the entry. The outer map is created only when there is something to
// store, so clearing a document without one adds nothing to it. The score map is a single text
// value, so a write replaces it whole instead of merging field by field.
void write_score_map_text(crdt::WriteTransaction& txn, const ScoreMap* score_map) {
  if (score_map) {
    txn.get_or_create_map(markup_maps::score_map)
        .insert(txn, kScoreMapKey, crdt::Value::text(score_map_to_json(*score_map)));
  } else if (auto map = txn.find_map(markup_maps::score_map)) {
    map->remove(txn, kScoreMapKey);
  }
}

// No map, no entry and an entry that is not text all give nullopt. The string returned is the
// caller's own.
std::optional<std::string> read_score_map_text(const crdt::Transaction& txn) {
  auto map = txn.find_map(markup_maps::score_map);
  if (!map) return std::nullopt;
  const crdt::Value* value = map->get(txn, kScoreMapKey);
  if (!value || !value->as_text()) return std::nullopt;
  return *value->as_text();
}

}  // namespace tolvarine::core
