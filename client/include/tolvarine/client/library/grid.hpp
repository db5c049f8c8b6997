#pragma once
// The score grid: library cards in rows of up to four, 48 cards a page with
// "Show more"; each card shows the score's first page, its title and
// composers, its details and its pills, opens the score on a click (or its
// Info on the pill) and has a right-click menu. Also the pieces the grid
// shares with the home screen: the thumbnail painter and its placeholder,
// and the card with one line of guidance when a view has nothing to list.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/library/records.hpp"
#include "tolvarine/core/library/worker/actions.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::library {

// The one library request of a frame; a later one replaces it.
using ActionSlot = std::optional<core::library::LibraryAction>;

inline constexpr float kCardGap = 12;
inline constexpr float kCardHeight = 128;

struct GridColumns {
  int count = 1;
  float card_width = 0;
};
// floor((width + 12) / 232) columns, 1 to 4, sharing the width less the gaps.
GridColumns grid_columns(float available_width);

// "Title", or "Title — Bach, Busoni".
std::string score_tooltip_text(const core::library::ScoreRecord& score);
// The composers joined with ", ", or "Unknown composer".
std::string composer_line(const core::library::ScoreRecord& score);
// The card's details joined with " · ": the key, the duration, "File
// missing", "Annotated"; empty when none applies.
std::string card_details_text(const core::library::ScoreRecord& score);

// The page drawn into `slot` tinted by `tint` (the top of a page relatively
// taller than the slot, a wider page at full width from the top), with a
// drop shadow and a border; the placeholder page while no picture is ready.
// The top of the page in the texture filling `slot` in `tint` (a page wider
// than the slot keeps its own height, from the slot's top), with nothing
// around it.
void paint_page_top(toolkit::Context& context, toolkit::Rect slot, const toolkit::Texture& texture,
                    toolkit::Color tint);
void paint_score_thumbnail(toolkit::Context& context, toolkit::Rect slot, const toolkit::Texture* texture,
                           toolkit::Color tint);
// A small page with a staff and two beamed notes centred in `slot`.
void paint_score_placeholder(toolkit::Context& context, toolkit::Rect slot);

// A pill of a card: the text at 11 points in the accent colour in a rounded
// outline, filled faintly while hovered; it takes no clicks itself (the card
// routes them by its rectangle, which is returned).
toolkit::Rect card_pill(toolkit::Context& context, std::string_view text);

// A primary click on a card's surface, pressed and released over it,
// whatever hover-only widget inside it is under the pointer.
bool card_clicked(const ui::Response& card);

// A card with one wrapping line of guidance.
void empty_state_card(toolkit::Context& context, std::string_view message);
// The empty-state text of a list of scores: an empty library, or nothing
// that matches.
std::string_view no_scores_text(const LibraryState& library);

// One library card `width` wide; a click lands in `slot` (or opens the
// score's Info).
void library_card(LibraryState& library, toolkit::Context& context, const core::library::ScoreRecord& score,
                  float width, ActionSlot& slot);

// The body of a card's right-click menu.
void score_card_menu(LibraryState& library, toolkit::Context& context, const core::library::ScoreRecord& score,
                     ActionSlot& slot);

// The rows as cards, the first max(grid_limit, 48) of them, then "Show more";
// the empty-state card when there are none.
void score_grid(LibraryState& library, toolkit::Context& context,
                const std::vector<const core::library::ScoreRecord*>& rows, ActionSlot& slot);

}  // namespace tolvarine::client::library
