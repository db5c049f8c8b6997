#pragma once
// What the shell keeps between frames: the window's title and what it was
// made from, full screen, the input method's state.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {

// What the shell keeps between frames.
struct ShellRecord {
  std::string window_title;
  // What the title was made from: a steady frame compares these and builds
  // nothing.
  std::optional<std::pair<DocumentSource, std::filesystem::path>> title_made_from;
  bool fullscreen = false;
  bool tool_frame_flag = true;
  bool ime_composing = false;
  bool ime_committed = false;
  toolkit::Clock::time_point created{};
};

}  // namespace tolvarine::client::app
