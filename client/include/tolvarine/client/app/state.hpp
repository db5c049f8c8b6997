#pragma once
// The application state: one record per feature, each declared beside the
// code that uses it, owned by the UI thread.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/timeline.hpp"
#include "tolvarine/client/board/record.hpp"
#include "tolvarine/client/chrome/toolbars.hpp"
#include "tolvarine/client/paint/marks/comment_pins.hpp"
#include "tolvarine/client/paint/paint_state.hpp"
#include "tolvarine/client/tools/tool_state.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::app {

// What the shell keeps between frames.
struct ShellRecord {
  std::string window_title;
  bool fullscreen = false;
  bool tool_frame_flag = true;
  bool ime_composing = false;
  bool ime_committed = false;
  toolkit::Clock::time_point created{};
};

struct AppState {
  core::LoadedSettings history;
  DocumentRecord document;
  ShellRecord shell;
  tools::ToolState tools;
  chrome::ToolbarState toolbars;
  TimelineRecord timeline;
  board::BoardRecord board;
  paint::PaintState paint;
  paint::CommentPinState comment_pins;
  std::uint64_t tip_index = 0;  // where the board pills start among their entries
  // A scripted test session: its folder, kept for the life of the state.
  std::shared_ptr<const std::filesystem::path> test_session_folder;
  bool test_session = false;
  // The windowless scripted test state: no prompt ever opens.
  bool headless = false;
};

// Builds the state from the settings; touches no GUI and starts no thread.
AppState construct_app_state(core::LoadedSettings settings);

// The settings folder: the settings file's folder, "." for a bare name.
std::filesystem::path settings_folder(const std::filesystem::path& settings_file);

// Replaces the status line and stamps its time.
void set_status_text(AppState& state, std::string text);

}  // namespace tolvarine::client::app
