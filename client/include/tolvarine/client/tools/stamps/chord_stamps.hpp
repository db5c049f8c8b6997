#pragma once
// Chord stamps: the chord tool's chord placed where the user clicks (lifted
// over a read staff), and a placed stamp loaded back into the chord tool.
// The chord tool's chord, style, colour and size are the settings record's
// `last_chord*` fields. Points are normalised, in the view.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/app/state.hpp"

namespace tolvarine::client::tools {

std::optional<core::ChordStampData> read_chord_stamp(app::AppState& state, std::string_view id);

// The stamp's chord, style, colour and size become the chord tool's (saved),
// the stamp the pressed item and the chord being edited. False when there
// is no such stamp.
bool reopen_chord_stamp(app::AppState& state, std::string_view id);

// Nothing while editing is locked. A click on a chord stamp of the page
// reopens it and places nothing; otherwise a stamp of the chord tool's
// chord is written at the point (its height snapped over a staff of the
// page's reading, when one is loaded), becomes the pressed item and the
// stamp placed last, and ends any editing of another stamp. Its id.
std::optional<std::string> place_chord_stamp(app::AppState& state, std::uint16_t page, core::Point n,
                                             float page_width_px, float page_height_px, float scale);

}  // namespace tolvarine::client::tools
