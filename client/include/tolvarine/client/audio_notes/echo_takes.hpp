#pragma once
// Audio pins and the echo takes that answer them, on the application state:
// reading a pin or a take, the local user's rights over them, the take rows
// of a pin, the three-takes rule, deleting a take, its teacher note and
// heard mark, playing a pin or a take, and recording a take.
//
// Every operation that reports a change returns true when it wrote to the
// markup document; the caller ORs that into the frame's markup-changed flag
// so that a joined room receives it. The local user is the settings'
// `username`; a blank one owns nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/core/markup/doc/echo_takes.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::audio_notes {

// The pin `pin_id`, its position turned into the view; none when the pin is
// missing or does not decode.
std::optional<core::AudioData> load_audio_note(const app::AppState& state, std::string_view pin_id);
// The take under `key`; none when missing or undecodable.
std::optional<core::EchoTake> load_echo_take(const app::AppState& state, std::string_view key);

// The rights of the local user, by the author of the pin or take:
// managing a pin's takes (the room's host or the pin's author), deleting a
// take (anyone outside a room, else the host or the take's author),
// whether the pin is someone else's (only those take the user's takes), and
// whether a take waits for the user to hear it as the pin's owner.
bool may_manage_pin(const app::AppState& state, std::string_view pin_author);
bool may_manage_take(const app::AppState& state, std::string_view take_author);
bool is_others_pin(const app::AppState& state, std::string_view pin_author);
bool unheard_by_owner(const app::AppState& state, std::string_view pin_author,
                      const std::optional<core::EchoTakeNote>& note);

// The local time zone's offset from UTC now, in whole minutes east.
std::int32_t local_utc_offset_minutes();
// "Thu 3:07 PM": when the pin was made (from its id), in local time; none
// for an id without a time.
std::optional<std::string> audio_pin_time_text(std::string_view pin_id);

// The takes of a pin, oldest first, as its panel lists them; empty when the
// pin does not exist.
std::vector<core::EchoTakeRow> list_pin_takes(const app::AppState& state, std::string_view pin_id);
// The open pin's rows for its panel (kept in `AudioNotesRecord::pin_rows`),
// read again from the document only when it changed, or the pin, the local
// user, the room role or `utc_offset_minutes` did.
const PinPanelRows& pin_panel_rows(app::AppState& state, std::string_view pin_id, std::int32_t utc_offset_minutes);
// How many times the rows were read from a document, in this process.
std::uint64_t pin_panel_row_reads();
// Where a new take of the local user's goes: Free (room left), Replace (the
// user's oldest take) or Full (three takes, none the user's).
core::TakeSlot pin_take_to_replace(const app::AppState& state, std::string_view pin_id);
// Whether the local user may record a take for the pin now.
bool can_record_take(const app::AppState& state, std::string_view pin_id);
// The same, for a pin by `pin_author` whose take rows are already read.
bool can_record_take(const app::AppState& state, std::string_view pin_author,
                     const std::vector<core::EchoTakeRow>& rows);

// Deletes a take and its note when the user may; stops it when it plays.
bool delete_echo_take(app::AppState& state, std::string_view key);

enum class HeardMark : std::uint8_t { Keep = 0, Unheard = 1, Heard = 2 };
// Writes a take's teacher note (trimmed, at most 140 characters; blank
// removes it; none keeps the note) and heard mark, as the pin's owner may.
// Nothing is written when both stay as they are.
bool set_take_note(app::AppState& state, std::string_view key, std::optional<std::string_view> note, HeardMark heard);

// Plays a pin or a take in place of what played (`now_playing` tells what
// plays). Playing a take as the pin's owner marks it heard: true when that
// was written, false otherwise. A clip that cannot play leaves the player
// as it was and says why on the status line; a missing one does nothing.
bool play_audio_item(app::AppState& state, const AudioItemRef& item);

// Starts recording a take for the pin when the user may; the player stops
// so that the microphone does not hear it.
bool start_take_recording(app::AppState& state, std::string_view pin_id);
// Stops the take's recording and stores it (at most 30 s), in place of the
// user's oldest take when the pin is full. A pin gone, or full of others'
// takes meanwhile, drops the recording. True when a take was stored.
bool finish_take_recording(app::AppState& state);

}  // namespace tolvarine::client::audio_notes
