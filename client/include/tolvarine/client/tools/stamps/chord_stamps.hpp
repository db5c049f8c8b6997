#pragma once
// Chord stamps: the chord tool's chord placed where the user clicks (lifted
// over a read staff), and a placed stamp loaded back into the chord tool.
// The chord tool's chord, style, colour and size are the settings record's
// `last_chord*` fields. Points are normalised, in the view.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/records/music.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::tools {

std::optional<core::ChordStampData> read_chord_stamp(app::AppState& state, std::string_view id);

// The stamp's chord, style, colour and size become the chord tool's (saved),
// its text the builder's, the stamp the pressed item and the chord being
// edited, and the builder opens on it. False when there is no such stamp.
bool edit_chord_stamp(app::AppState& state, std::string_view id);

// A stamp opened again on the page: loaded as `edit_chord_stamp` does, with
// the builder over the page in place of the panel's. False when there is
// no such stamp.
bool reopen_chord_stamp(app::AppState& state, std::string_view id);

// Writes the stamp (held in the view) as its own undo step.
void store_chord_stamp(app::AppState& state, const core::ChordStampData& stamp);

// The chord (normalised) becomes the chord tool's, saved with its style,
// colour and size, its text the builder's; then the chord stamp selected
// on the canvas, else the one the builder was opened on, else the stamp
// placed last, takes the chord when it differs. True when that stamp was
// found.
bool apply_chord_to_tool(app::AppState& state, const core::Chord& chord);

// The chord (normalised) becomes the chord tool's, saved with its style,
// colour and size, its text the builder's; the stamp `id` takes it when it
// differs (one undo step). True when that stamp was found.
bool apply_chord_to_stamp(app::AppState& state, const core::Chord& chord, std::string_view id);

// The chord builder over the page opens on the stamp (the panel's builder
// closes): `editing_existing` for a placed stamp opened again, not for one
// just placed.
void open_page_chord_builder(app::AppState& state, const core::ChordStampData& stamp, bool editing_existing);
// Closes the builder over the page; the chord tool stops editing its stamp.
void close_page_chord_builder(app::AppState& state);

// The chord stamp selected on the canvas, if any.
std::optional<std::string> selected_chord_stamp(const app::AppState& state);

// Nothing while editing is locked. A click on a chord stamp of the page
// reopens it and places nothing; otherwise a stamp of the chord tool's
// chord is written at the point (its height snapped over a staff of the
// page's reading, when one is loaded), becomes the pressed item and the
// stamp placed last, and ends any editing of another stamp. Either way the
// builder over the page opens on the stamp. Its id.
std::optional<std::string> place_chord_stamp(app::AppState& state, std::uint16_t page, core::Point n,
                                             float page_width_px, float page_height_px, float scale);

}  // namespace tolvarine::client::tools
