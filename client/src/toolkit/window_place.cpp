/*
 * Turns a window's position, size and maximized flag into one line of text and back, and fits a
 * remembered place to the monitors there are now. Reading goes from file to bytes to parser, and a
 * failure at any stage gives an empty optional, so callers see one kind of "nothing to restore".
 * Parsing checks only the text and size limits; the monitors come in at a separate step.
 */
#include "tolvarine/client/toolkit/window_place.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "tolvarine/base/files.hpp"

namespace tolvarine::client::toolkit {
namespace {

constexpr std::uint64_t kLongestPlaceFile = 256;

}  // namespace

std::string window_place_text(const WindowPlace& place) {
  return std::to_string(place.x) + " " + std::to_string(place.y) + " " + std::to_string(place.width) + " " +
         std::to_string(place.height) + " " + (place.maximized ? "1" : "0") + "\n";
}

std::optional<WindowPlace> parse_window_place(std::string_view text) {
  int values[5] = {};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int& v : values) {
    while (at < end && *at == ' ') ++at;
    // from_chars skips no spaces itself, hence the loop before it. A number too large for int sets
    // ec and rejects the whole text.
    auto [next, ec] = std::from_chars(at, end, v);
    if (ec != std::errc() || next == at) return std::nullopt;
    at = next;
  }
  while (at < end && (*at == ' ' || *at == '\n')) ++at;
  // Only spaces and newlines may follow the fifth number: "10 20 800 600 0 7" is refused at the 7.
  if (at != end) return std::nullopt;
  WindowPlace place{values[0], values[1], values[2], values[3], values[4] == 1};
  // Without this test a flag of 2 would pass as not maximized.
  if (values[4] != 0 && values[4] != 1) return std::nullopt;
  if (place.width < kSmallestKeptWindow || place.height < kSmallestKeptWindow) return std::nullopt;
  if (place.width > 100000 || place.height > 100000) return std::nullopt;
  return place;
}

RestoredPlace restored_window_place(const WindowPlace& place, const std::vector<base::Rect>& monitors) {
  RestoredPlace out{place.width, place.height, std::nullopt, place.maximized};
  float widest = 0, tallest = 0;
  for (const auto& m : monitors) {
    widest = std::max(widest, m.width());
    tallest = std::max(tallest, m.height());
  }
  // The limits are taken separately, so monitors of 1920x1080 and 1080x1920 allow 1920 by 1920.
  // With no monitors the saved size stands.
  if (widest > 0) out.width = std::min(out.width, static_cast<int>(widest));
  if (tallest > 0) out.height = std::min(out.height, static_cast<int>(tallest));
  const base::Point corner{static_cast<float>(place.x), static_cast<float>(place.y)};
  // On a monitor spanning 0 to 1920, x = 1879 is accepted and 1880 is not. If no monitor matches,
  // the position stays empty while the size is still returned.
  for (const auto& m : monitors) {
    // The title bar must be reachable: the corner on the monitor, not at its very edge.
    if (corner.x >= m.left && corner.y >= m.top && corner.x < m.right - 40 && corner.y < m.bottom - 40) {
      out.position = std::pair{place.x, place.y};
      break;
    }
  }
  return out;
}

std::optional<WindowPlace> read_window_place(const std::filesystem::path& file) {
  if (file.empty()) return std::nullopt;
  auto bytes = base::read_regular_file(file, kLongestPlaceFile);
  if (!bytes) return std::nullopt;
  return parse_window_place(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void write_window_place(const std::filesystem::path& file, const WindowPlace& place) {
  if (file.empty()) return;
  std::error_code ec;
  // A failure here lands in ec instead of throwing, and the save is tried regardless.
  std::filesystem::create_directories(file.parent_path(), ec);
  (void)base::save_file(file, window_place_text(place));
}

}  // namespace tolvarine::client::toolkit
