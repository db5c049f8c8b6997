/*
 * Writes and reads a score note as a JSON object. The writer leaves out slur flags that are false
 * and the reader accepts their absence, so a note survives the round trip; the key names in the
 * table and in the writer must stay the same.
 */
#include "tolvarine/core/playback/records_json.hpp"

namespace tolvarine::core {
namespace {

namespace json = base::json;
using json::field;
using json::Presence;

constexpr auto kScoreNote = json::record<ScoreNote>(
    "ScoreNote", field<&ScoreNote::midi>("midi"), field<&ScoreNote::onset_num>("onset_num"),
    field<&ScoreNote::onset_den>("onset_den"), field<&ScoreNote::dur_num>("dur_num"),
    field<&ScoreNote::dur_den>("dur_den"), field<&ScoreNote::ornament>("ornament", Presence::defaulted),
    field<&ScoreNote::slur_in>("slur_in", Presence::defaulted),
    field<&ScoreNote::slur_out>("slur_out", Presence::defaulted));

// The note is an object; the positional array form the record tables also
// read is not its form.
template <class R, std::size_t N>
json::Result<void> read_object_record(json::Reader& r, const json::Record<R, N>& table, R& rec) {
  // Checked before rec is touched, so input that is not an object leaves the caller's note
  // unchanged.
  if (r.peek() != '{')
    return tl::unexpected(r.error(std::string("invalid type: expected struct ") + std::string(table.name)));
  // Starting from a fresh record keeps old values from showing through where defaulted fields are
  // missing.
  rec = R{};
  return json::read_record(r, table, rec);
}

}  // namespace

void write_score_note(json::Writer& w, const ScoreNote& note) {
  w.begin_object();
  w.key("midi");
  w.integer(note.midi);
  w.key("onset_num");
  w.integer(note.onset_num);
  w.key("onset_den");
  w.integer(note.onset_den);
  w.key("dur_num");
  w.integer(note.dur_num);
  w.key("dur_den");
  w.integer(note.dur_den);
  w.key("ornament");
  w.boolean(note.ornament);
  // Written only when set, unlike ornament, which is always present.
  if (note.slur_in) {
    w.key("slur_in");
    w.boolean(true);
  }
  if (note.slur_out) {
    w.key("slur_out");
    w.boolean(true);
  }
  w.end_object();
}

json::Result<void> read_score_note(json::Reader& r, ScoreNote& note) { return read_object_record(r, kScoreNote, note); }

}  // namespace tolvarine::core
