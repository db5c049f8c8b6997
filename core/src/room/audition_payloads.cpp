/*
 * Converts audition states, note taps and chord auditions to and from JSON text. The json_record
 * functions map members to keys, and the encode and parse functions both work from those maps, so
 * the two directions stay matched. The decode functions wrap parsing and turn failure into an
 * empty optional. The chord helpers at the end build a payload from a stamp, or check one and put
 * it in a room message.
 */
#include "tolvarine/core/room/audition_payloads.hpp"

#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"
#include "tolvarine/core/metronome/room.hpp"
#include "tolvarine/core/playback/records_json.hpp"
#include "tolvarine/core/room/chord_voicing.hpp"

namespace tolvarine::core {

namespace json = base::json;

namespace {

// The elements inside the payloads read and write as their own JSON forms.
template <class T, json::Result<void> (*Read)(json::Reader&, T&)>
json::Result<void> read_elements(json::Reader& r, std::vector<T>& out) {
  // Clearing first makes the list read replace the old contents instead of adding to them.
  out.clear();
  return json::read_list(r, [&](json::Reader& inner) -> json::Result<void> {
    T element{};
    TOLVARINE_JSON_TRY(Read(inner, element));
    out.push_back(std::move(element));
    return {};
  });
}
// An empty vector is written as an empty array, so the key's value keeps its list form.
template <class T, void (*Write)(json::Writer&, const T&)>
void write_elements(json::Writer& w, const std::vector<T>& elements) {
  w.begin_array();
  for (const T& e : elements) Write(w, e);
  w.end_array();
}

}  // namespace

// The parameter carries no data; its type alone picks the overload. The quoted keys are the wire
// format, so renaming one breaks exchange with programs that still use the old key. Notes and
// keyframes name their element reader and writer explicitly, and each pair must stay in agreement.
constexpr auto json_record(std::type_identity<RoomAuditionState>) {
  using R = RoomAuditionState;
  using json::field;
  return json::record<R>(
      "RoomAuditionState", field<&R::sender>("sender"), field<&R::running>("running"),
      field<&R::is_paused>("is_paused"), field<&R::bpm>("bpm"), field<&R::speed>("speed"),
      field<&R::instrument>("instrument"),
      field<&R::notes, &read_elements<ScoreNote, &read_score_note>, &write_elements<ScoreNote, &write_score_note>>(
          "notes"),
      field<&R::keyframes, &read_elements<DialKeyframe, &read_dial_keyframe>,
            &write_elements<DialKeyframe, &write_dial_keyframe>>("keyframes"),
      field<&R::page_index>("page_index"), field<&R::elapsed_secs>("elapsed_secs"));
}

constexpr auto json_record(std::type_identity<RoomAuditionNoteTap>) {
  using R = RoomAuditionNoteTap;
  using json::field;
  return json::record<R>("RoomAuditionNoteTap", field<&R::sender>("sender"), field<&R::page_index>("page_index"),
                         field<&R::midi>("midi"), field<&R::pitch_name>("pitch_name"),
                         field<&R::waypoint_x>("waypoint_x"), field<&R::waypoint_y>("waypoint_y"),
                         field<&R::instrument>("instrument"), field<&R::onset_secs>("onset_secs"));
}

constexpr auto json_record(std::type_identity<RoomChordAudition>) {
  using R = RoomChordAudition;
  using json::field;
  return json::record<R>("RoomChordAudition", field<&R::sender>("sender"), field<&R::chord_id>("chord_id"),
                         field<&R::page_index>("page_index"), field<&R::midis>("midis"),
                         field<&R::instrument>("instrument"), field<&R::label>("label"));
}

std::string encode_audition_state(const RoomAuditionState& state) { return json::to_text(state); }
std::string encode_note_tap(const RoomAuditionNoteTap& tap) { return json::to_text(tap); }
std::string encode_chord_audition(const RoomChordAudition& chord) { return json::to_text(chord); }

// Keeps the error in the result, for callers that need to know why the text was refused;
// decode_audition_state drops it.
json::Result<RoomAuditionState> parse_audition_state(std::string_view text) {
  return json::read_document<RoomAuditionState>(text);
}
json::Result<RoomAuditionNoteTap> parse_note_tap(std::string_view text) {
  return json::read_document<RoomAuditionNoteTap>(text);
}
json::Result<RoomChordAudition> parse_chord_audition(std::string_view text) {
  return json::read_document<RoomChordAudition>(text);
}

std::optional<RoomAuditionState> decode_audition_state(std::string_view text) {
  auto state = parse_audition_state(text);
  if (!state) return std::nullopt;
  // The value is moved out of the local result, which spares copying the note and keyframe lists.
  return std::move(*state);
}

std::optional<RoomAuditionNoteTap> decode_note_tap(std::string_view text) {
  auto tap = parse_note_tap(text);
  if (!tap) return std::nullopt;
  return std::move(*tap);
}

std::optional<RoomChordAudition> decode_chord_audition(std::string_view text) {
  auto chord = parse_chord_audition(text);
  // A chord without notes counts as a failure, as there is nothing to sound. The parse result has
  // to be tested first, since chord may only be dereferenced when it holds a value.
  if (!chord || chord->midis.empty()) return std::nullopt;
  return std::move(*chord);
}

// Unreadable text yields the default configuration instead of an error, and a readable one goes
// through bound_room_pulse before use.
PulseStrengtheningConfig decode_metronome_pulse(std::string_view text) {
  auto pulse = pulse_config_from_json(text);
  return pulse ? bound_room_pulse(*pulse) : PulseStrengtheningConfig{};
}

std::string chord_audition_for_stamp(const ChordStampData& stamp, std::string_view sender,
                                     AuditionInstrument instrument) {
  // The values are matched to the members of RoomChordAudition by position, so their order here
  // must follow its declaration. The stamp's style affects the label but not the notes.
  return encode_chord_audition({std::string(sender), stamp.id, stamp.page_index, chord_midis(stamp.chord), instrument,
                                format_chord_symbol(stamp.chord, stamp.style)});
}

std::optional<MessagePayload> chord_audition_message(std::string_view room_code, std::string_view chord_json) {
  auto chord = decode_chord_audition(chord_json);
  if (!chord) return std::nullopt;
  // The chord is encoded again from the decoded value, so the message does not carry the caller's
  // text itself. The sender is taken from inside the payload, while the room code is copied
  // unchecked.
  return msg::ChordAudition{std::string(room_code), chord->sender, encode_chord_audition(*chord)};
}

}  // namespace tolvarine::core
