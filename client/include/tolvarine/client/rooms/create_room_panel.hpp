#pragma once
// How the user starts a room: the panel of the create-room prompt, which
// explains that a room is made from a PDF score and offers a score of the
// local library or a PDF file from disk, or "Not now".

#include <cstdint>
#include <functional>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::rooms {

// What the panel writes into its outcome slot.
inline constexpr std::uint8_t kPickFromLibrary = 0;
inline constexpr std::uint8_t kOpenPdfFile = 1;
inline constexpr std::uint8_t kNotNow = 2;

using IconPainter = std::function<void(toolkit::Context&, toolkit::Rect, toolkit::Color)>;
// One choice: the icon, the title and the subtitle in a card of the whole
// width, emphasised when highlighted; it senses clicks only when enabled.
bool create_room_choice_card(toolkit::Context& context, int index, const IconPainter& icon, std::string_view title,
                             std::string_view subtitle, bool enabled, bool highlighted);
// A frameless "Not now" at 14 points; a click writes kNotNow.
void not_now_button(toolkit::Context& context, toolkit::Color color, std::uint8_t& outcome);
// The two choice cards' icons.
void paint_library_choice_icon(toolkit::Context& context, toolkit::Rect rect, toolkit::Color color);
void paint_pdf_choice_icon(toolkit::Context& context, toolkit::Rect rect, toolkit::Color color);

// What the library holds that a room can start from: nothing at all, only
// the sample scores, only scores whose files are missing, or a score.
enum class RoomScores : std::uint8_t { EmptyLibrary, OnlySamples, FilesMissing, Some };
// The library card's line for each.
std::string_view room_scores_text(RoomScores scores);

// The panel, top to bottom and centred: "Host", "Create a room", the
// explanation in `text_color`, the library card (disabled, saying why,
// while the library has no score a room starts from), the PDF card
// (highlighted then) and "Not now". Without a click the outcome keeps the
// value the prompt gave it.
void create_room_panel(toolkit::Context& context, toolkit::Color text_color, RoomScores scores, std::uint8_t& outcome);

}  // namespace tolvarine::client::rooms
