#pragma once
// Small floating cards over the score view: their frames, where the frame
// places them, how they fade, and the cards whose content exists (the pause
// message, the disconnected pill, the hands-free card and the context menu
// of a selected annotation).

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::frame {

struct CardShadow {
  base::Point offset{0, 8};
  float blur = 16;
  float spread = 0;
  toolkit::Color color;
  friend bool operator==(const CardShadow&, const CardShadow&) = default;
};
struct CardFrame {
  float margin_left = 0, margin_right = 0, margin_top = 0, margin_bottom = 0;
  float rounding = 0;
  float border_width = 1;
  toolkit::Color border;  // straight alpha
  toolkit::Color fill;    // straight alpha
  std::optional<CardShadow> shadow;
  friend bool operator==(const CardFrame&, const CardFrame&) = default;
};
// The theme's popup surface (SonataGold's without a theme).
CardFrame popup_surface(std::optional<core::AppTheme> theme);
CardFrame pause_message(toolkit::Color status);
CardFrame page_turn_indicator();
CardFrame annotation_pill();
// The toolkit's popup frame filled in dark red.
CardFrame disconnected_pill();
// The theme's popup surface with corners of 12 and margins of 24 by 20.
CardFrame hands_free_card(std::optional<core::AppTheme> theme);

inline constexpr toolkit::Color kStatusGreen{167, 200, 120, 255};
inline constexpr toolkit::Color kStatusAmber{232, 183, 101, 255};

enum class CardAnchor : std::uint8_t { TopCenter, TopRight, BottomRight, BottomLeft, Fixed };
enum class CardOrder : std::uint8_t { Middle, Foreground, Tooltip };
struct CardArea {
  std::string id;
  CardAnchor anchor = CardAnchor::Fixed;
  base::Point offset;  // from the anchor (the screen's top left for Fixed)
  CardOrder order = CardOrder::Foreground;
};
// The card's placed point on the screen and the pivot of the card that sits there.
struct CardPlacement {
  base::Point pos;
  base::Point pivot;
  friend bool operator==(const CardPlacement&, const CardPlacement&) = default;
};
CardPlacement place_card(const base::Rect& screen, CardAnchor anchor, base::Point offset);

// Opacities by the time since the card's event; none once it is gone.
// The pause message: opaque for 0.2 s, faded out at 0.5 s.
std::optional<float> pause_message_opacity(double seconds);
// The page-turn indicator: opaque for 250 ms, gone at 600 ms.
std::optional<float> page_turn_indicator_opacity(double ms);
// The annotation download pill after the download finished: opaque until
// 1.5 s, dropped at 1.8 s.
std::optional<float> annotation_pill_opacity(double seconds_since_done);

// The short message of the hands-free pause shortcut.
void show_status_flash_card(toolkit::Context& context, const CardArea& area, float opacity, toolkit::Color status,
                            const std::string& message);

// The pill of a live room whose connection is down, at (centre - 130, 8).
inline constexpr const char* kDisconnectedText = "⚠ Disconnected — reconnecting…";
void show_disconnected_pill(toolkit::Context& context, const CardArea& area);

// The hands-free card: its frame in the theme around `content`.
void show_hands_free_card(toolkit::Context& context, const CardArea& area, std::optional<core::AppTheme> theme,
                          const std::function<void()>& content);

inline constexpr const char* kAnnotationsDownloading = "Downloading markups & audio notes…";
inline constexpr const char* kAnnotationsUpToDate = "✓ Score annotations up to date";
// While downloading a 14-point spinner and the downloading text, else the
// text that all is there; 13 points in `status`.
void annotation_sync_status_row(toolkit::Context& context, bool downloading, toolkit::Color status);
// The pill that tells whether a room's annotations are downloaded.
void show_annotation_sync_pill(toolkit::Context& context, const CardArea& area, float opacity, toolkit::Color status,
                               bool downloading);
inline constexpr const char* kAnnotationsOverdue = "The room's markups did not arrive.";
inline constexpr const char* kAnnotationsRetry = "Retry";
// The same pill once the wait is over: the text that they did not arrive
// in amber and a button to ask again; true when the button was clicked.
bool show_annotation_overdue_pill(toolkit::Context& context, const CardArea& area);

// A small menu at the area's place: the popup surface with margins of 4 and
// corners of 12, one entry 140 wide for each label; the index of the entry
// clicked in this frame.
std::optional<std::size_t> show_menu_card(toolkit::Context& context, const CardArea& area,
                                          std::optional<core::AppTheme> theme, std::span<const char* const> labels);

struct ContextMenuChoice {
  bool delete_chosen = false;
  bool flash_chosen = false;
};
// The menu of a selected annotation: "Delete", and "Flash 2s" when a
// masking tape that may be flashed is the target.
ContextMenuChoice show_markup_context_menu(toolkit::Context& context, const CardArea& area,
                                           std::optional<core::AppTheme> theme,
                                           const std::optional<std::string>& flash_target);

inline constexpr const char* kMarkupContextMenuId = "markup_context_menu";
inline constexpr std::uint32_t kContextFlashMs = 2000;
// While the canvas's context item is the selection: its menu at the point
// where it was asked for. "Delete" deletes the selection, "Flash 2s"
// flashes a tape that may be edited; a choice or a press elsewhere closes it.
void markup_context_menu_stage(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::frame
