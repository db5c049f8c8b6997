/*
 * Writes, erases and reads the markup records of the test directly in the shared document. The
 * write and erase functions change the document first and then the app state's own copy under the
 * same id, so the two agree without waiting for a sync. Reading goes the other way:
 * snapshot_test_markup copies records out of the document, and the counting functions work on that
 * copy. They pick out the partner's records by author name, colour or text.
 */
#include "tolvarine/client/test_driver/driver.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::test_driver {
namespace {

// The record's compact bytes under its id in its root map, in one write.
// In a room the frame's last stage sends the change, as it sends the user's.
template <class T>
void write_record(app::AppState& state, std::string_view map_name, const std::string& id, const T& record) {
  // The document must already exist, since the pointer is dereferenced unchecked; the driver
  // writes markup after a score has been opened.
  crdt::Doc& doc = *state.document.markup_doc;
  auto map = doc.get_or_create_map(map_name);
  auto txn = doc.write();
  map.insert(txn, id, crdt::Value::bytes(core::to_record_bytes(record)));
  txn.commit();
}

// Drops the ids and keeps the records; the collected map is a temporary of this loop, so its
// records can be moved out.
template <class T>
std::vector<T> records_of(const crdt::Transaction& txn, std::string_view map_name) {
  std::vector<T> out;
  for (auto& [id, record] : core::collect_record_map<T>(txn, map_name)) out.push_back(std::move(record));
  return out;
}

template <class T>
std::uint64_t count_by(const std::vector<T>& records, std::string_view name) {
  std::uint64_t n = 0;
  for (const auto& r : records) n += r.author == name;
  return n;
}

}  // namespace

void write_test_stroke(app::AppState& state, const std::string& id, const core::StrokeData& stroke) {
  write_record(state, core::markup_maps::strokes, id, stroke);
  state.document.markup.strokes[id] = stroke;
}

void write_test_text(app::AppState& state, const std::string& id, const core::TextData& text) {
  write_record(state, core::markup_maps::texts, id, text);
  state.document.markup.texts[id] = text;
}

void write_test_zelk_stamp(app::AppState& state, const std::string& id, const core::ZelkStampData& stamp) {
  write_record(state, core::markup_maps::zelk_stamps, id, stamp);
  state.document.markup.zelk_stamps[id] = stamp;
}

void write_test_barre(app::AppState& state, const std::string& id, const core::BarreData& barre) {
  write_record(state, core::markup_maps::barres, id, barre);
  state.document.markup.barres[id] = barre;
}

void write_test_accidental(app::AppState& state, const std::string& id, const core::AccidentalStampData& stamp) {
  write_record(state, core::markup_maps::accidental_stamps, id, stamp);
  state.document.markup.accidental_stamps[id] = stamp;
}

// The counterpart of write_test_stroke: removes the id from the document and from the app state's
// copy. Erasing an id that the copy does not hold does nothing there.
void erase_test_stroke(app::AppState& state, const std::string& id) {
  crdt::Doc& doc = *state.document.markup_doc;
  auto map = doc.get_or_create_map(core::markup_maps::strokes);
  auto txn = doc.write();
  (void)map.remove(txn, id);
  txn.commit();
  state.document.markup.strokes.erase(id);
}

// One read transaction covers the six lists, so they show the same moment of the document. Kinds
// that the driver merely writes, such as barres, are left out.
TestMarkupSnapshot snapshot_test_markup(crdt::Doc& doc) {
  namespace maps = core::markup_maps;
  auto txn = doc.read();
  TestMarkupSnapshot s;
  s.strokes = records_of<core::StrokeData>(txn, maps::strokes);
  s.texts = records_of<core::TextData>(txn, maps::texts);
  s.comments = records_of<core::CommentData>(txn, maps::comments);
  s.lh_stamps = records_of<core::LhStampData>(txn, maps::lh_stamps);
  s.ligados = records_of<core::LigadoData>(txn, maps::ligados);
  s.fretboard_diagrams = records_of<core::FretboardDiagramData>(txn, maps::fretboard_diagrams);
  return s;
}

// Alpha is ignored: {0, 122, 255, 128} counts as well as {0, 122, 255, 255}, while {0, 120, 255,
// 255} does not. The author name must match exactly.
std::uint64_t count_blue_strokes(const TestMarkupSnapshot& snapshot, std::string_view name) {
  std::uint64_t n = 0;
  for (const auto& s : snapshot.strokes)
    n += s.author == name && s.color[0] == 0 && s.color[1] == 122 && s.color[2] == 255;
  return n;
}

// Keeps the id of the first comment with the exact text, because the deletion phase later waits
// for that very record to vanish. The other kinds need no more than a count.
IosAnnotations summarise_ios_annotations(const TestMarkupSnapshot& snapshot, std::string_view name) {
  IosAnnotations summary;
  for (const auto& c : snapshot.comments) {
    if (c.author == name && c.text == "iOS Comment") {
      summary.comment_id = c.id;
      break;
    }
  }
  summary.lh_stamps = count_by(snapshot.lh_stamps, name);
  summary.ligados = count_by(snapshot.ligados, name);
  summary.fretboards = count_by(snapshot.fretboard_diagrams, name);
  return summary;
}

// An empty list means the set is complete. The tests mirror the condition in run_phase for
// WaitingForIosAnnotations; change both together, or a timeout will name the wrong kinds.
std::vector<std::string> missing_ios_kinds(const IosAnnotations& summary) {
  std::vector<std::string> missing;
  if (!summary.comment_id) missing.emplace_back("comment");
  if (summary.lh_stamps == 0) missing.emplace_back("left-hand stamp");
  if (summary.ligados == 0) missing.emplace_back("ligado");
  if (summary.fretboards == 0) missing.emplace_back("fretboard diagram");
  return missing;
}

std::string debug_text(const IosAnnotations& summary) {
  std::string id = summary.comment_id ? "Some(\"" + *summary.comment_id + "\")" : "None";
  return "IosAnnotations { comment_id: " + id + ", lh_stamps: " + std::to_string(summary.lh_stamps) +
         ", ligados: " + std::to_string(summary.ligados) + ", fretboards: " + std::to_string(summary.fretboards) + " }";
}

}  // namespace tolvarine::client::test_driver
