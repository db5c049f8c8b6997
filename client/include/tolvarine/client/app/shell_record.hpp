#pragma once
// What the shell keeps between frames: the window's title and what it was
// made from, full screen, the input method's state, the window's wake.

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
  // Asks the window for a frame from any thread: a job run off the frame
  // for the state (a service's answer) calls it once its result is there.
  // Set by the first frame.
  toolkit::RepaintHandle wake;
};

}  // namespace tolvarine::client::app
