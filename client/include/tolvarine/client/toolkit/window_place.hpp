#pragma once
// The window's size and place, kept from one run to the next in a small
// text file beside the widget memory: "x y width height maximised".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::client::toolkit {

struct WindowPlace {
  int x = 0, y = 0;
  int width = 0, height = 0;
  bool maximized = false;
  bool operator==(const WindowPlace&) const = default;
};

// The smallest window kept; a smaller one is not restored.
inline constexpr int kSmallestKeptWindow = 320;

std::string window_place_text(const WindowPlace& place);
// None for a text that is not five numbers, or a size below the smallest kept.
std::optional<WindowPlace> parse_window_place(std::string_view text);

// The place to restore among the monitors' work areas: the size cut to the
// largest monitor; the position kept only when the window's top-left corner
// lies on one of them (else the window manager places it).
struct RestoredPlace {
  int width = 0, height = 0;
  std::optional<std::pair<int, int>> position;
  bool maximized = false;
};
RestoredPlace restored_window_place(const WindowPlace& place, const std::vector<base::Rect>& monitors);

std::optional<WindowPlace> read_window_place(const std::filesystem::path& file);
void write_window_place(const std::filesystem::path& file, const WindowPlace& place);

}  // namespace tolvarine::client::toolkit
