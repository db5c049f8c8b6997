#pragma once
// The dialogs of the windows driver that act on the open document. Of them
// the program has the crop modal and the prompt shown before a score handed
// over while a room is open replaces the room's score.

#include <filesystem>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::frame {

inline constexpr const char* kOpenScorePromptId = "Open Score?";
inline constexpr const char* kLeaveRoomAndOpen = "Leave Room & Open";
inline constexpr const char* kStayInRoom = "Stay in Room";

// The name the prompt shows: the file name, or the whole path without one.
std::string open_score_display_name(const std::filesystem::path& path);
std::string open_score_prompt_text(const std::string& name);

// What the prompt's buttons reported this frame.
struct OpenScoreChoice {
  bool open = false;
  bool stay = false;
};
// The prompt's body: 380 points of wrapped text and the row of two buttons.
OpenScoreChoice open_score_prompt_body(toolkit::Context& context, const std::string& name);

// While a path waits to be opened: outside a room it opens at once; in a
// room the prompt asks first, and the path opens or is dropped after the
// window was drawn.
void open_score_prompt(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::frame
