/*
 * Turns the process's command line into things to open: existing files, room links that parse, and
 * links in the program's own scheme that don't. Each kind has a function that judges one argument
 * and a function that runs it over the whole list through collect. The arguments are kept once for
 * the process, and process_arguments hands out a view of that one list.
 */
#include "tolvarine/platform/instance/launch_arguments.hpp"

#include <system_error>

#include "tolvarine/base/hex.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/platform/links/join_link.hpp"

namespace tolvarine::platform {
namespace fs = std::filesystem;
namespace {

// A function-local static, so the list is built on first use, whatever order other globals are
// initialised in.
std::vector<std::string>& kept_arguments() {
  static std::vector<std::string> arguments;
  return arguments;
}

// Starts at index 1 because argument 0 is the program's own name. The order of the arguments is
// kept, and duplicates stay.
template <class T, class F>
std::vector<T> collect(std::span<const std::string> arguments, F&& pick) {
  std::vector<T> out;
  for (std::size_t i = 1; i < arguments.size(); ++i)
    if (auto v = pick(arguments[i])) out.push_back(std::move(*v));
  return out;
}

}  // namespace

// Escapes are decoded to bytes first and read as UTF-8 only at the end, since one character may
// span several escapes: "%C3%A9" is two bytes but one letter. A '%' without two hex digits after
// it stays as it is, so "50%" and "%zz" come back unchanged.
std::string percent_decode_text(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = base::hex_digit_value(text[i + 1]);
      int lo = base::hex_digit_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        bytes.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    bytes.push_back(text[i]);
  }
  return base::utf8_lossy(bytes);
}

std::optional<fs::path> launch_file_argument(std::string_view argument) {
  if (argument.size() > 4 && argument.starts_with("-psn_")) return std::nullopt;
  fs::path candidate;
  if (base::is_valid_utf8(argument) && argument.size() >= 7 && argument.starts_with("file://"))
    candidate = percent_decode_text(argument.substr(7));
  else candidate = std::string(argument);
  std::error_code ec;
  if (!fs::is_regular_file(candidate, ec) || ec) return std::nullopt;
  return candidate;
}

std::optional<std::string> launch_room_link_argument(std::string_view argument) {
  std::string text = base::utf8_lossy(argument);
  if (text.find("://") == std::string::npos || !parse_join_link(text)) return std::nullopt;
  return text;
}

// Complements launch_room_link_argument: an argument with our own scheme that parse_join_link
// refuses lands here, so no argument is in both lists. Other schemes are ignored.
std::optional<std::string> unreadable_room_link_argument(std::string_view argument) {
  std::string text = base::utf8_lossy(argument);
  const std::string_view trimmed = base::trim(text);
  const auto sep = trimmed.find("://");
  if (sep == std::string_view::npos || ascii_lowercase_copy(trimmed.substr(0, sep)) != kUrlScheme ||
      parse_join_link(trimmed))
    return std::nullopt;
  return text;
}

std::vector<fs::path> collect_command_line_files(std::span<const std::string> arguments) {
  return collect<fs::path>(arguments, launch_file_argument);
}

std::vector<std::string> collect_command_line_links(std::span<const std::string> arguments) {
  return collect<std::string>(arguments, launch_room_link_argument);
}

std::vector<std::string> collect_unreadable_command_line_links(std::span<const std::string> arguments) {
  return collect<std::string>(arguments, unreadable_room_link_argument);
}

// Replaces the whole list, which can invalidate a span obtained earlier from process_arguments.
void keep_process_arguments(int argc, const char* const* argv) {
  auto& kept = kept_arguments();
  kept.assign(argv, argv + argc);
}

std::span<const std::string> process_arguments() { return kept_arguments(); }

}  // namespace tolvarine::platform
