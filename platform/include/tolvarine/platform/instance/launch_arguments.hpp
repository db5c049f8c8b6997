#pragma once
// What the program takes from its command line: the files to open and the
// room links. Both lists skip the first argument (the program itself).
//
//   -psn_0_12345                        skipped (a session argument, not a file)
//   file:///home/ann/My%20Song.pdf      /home/ann/My Song.pdf, when that file exists
//   tolvarine://join/ABC123             a room link

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvarine::platform {

// Every '%' followed by two hexadecimal digits (either case) becomes that
// byte, everything else is copied; the bytes are then read as UTF-8 with
// ill-formed sequences replaced by U+FFFD.
std::string percent_decode_text(std::string_view text);

// One argument as a file to open: "-psn_..." arguments (longer than four
// bytes) are refused; "file://" followed by a percent-encoded path is
// decoded; what remains must name an existing regular file (links followed).
std::optional<std::filesystem::path> launch_file_argument(std::string_view argument);
// One argument as a room link: it holds "://" and has a join target; the text
// is kept as given (ill-formed UTF-8 replaced).
std::optional<std::string> launch_room_link_argument(std::string_view argument);

// One argument as a link of the program's own scheme that leads to no room
// ("tolvarine://join/" and nothing usable): the program says it could not
// read it. The text is kept as given (ill-formed UTF-8 replaced).
std::optional<std::string> unreadable_room_link_argument(std::string_view argument);

// The files, the room links and the unreadable room links of a command
// line, in argument order.
std::vector<std::filesystem::path> collect_command_line_files(std::span<const std::string> arguments);
std::vector<std::string> collect_command_line_links(std::span<const std::string> arguments);
std::vector<std::string> collect_unreadable_command_line_links(std::span<const std::string> arguments);

// The process's own command line, kept by the entry before anything else runs.
void keep_process_arguments(int argc, const char* const* argv);
std::span<const std::string> process_arguments();

}  // namespace tolvarine::platform
