#pragma once
// Cleaning crash texts before they leave the process: the folders above the
// repository, user folders of every desktop system, the dependency build
// folders and the toolchain's build-id folders are cut out of each line.

#include <string>
#include <string_view>

namespace tolvarine::platform {

// The folder name a path is cut back to ("quillomet/...").
inline constexpr std::string_view kRepositoryMarker = "quillomet/";

// One line, cleaned. The patterns are compiled on first use only.
std::string redact_crash_text(std::string_view line);
// The same, for a source location ("file:line:column").
std::string redact_crash_location(std::string_view location);
// Every line of a text cleaned; line ends become "\n", and the result ends
// with "\n" only when the text did.
std::string redact_crash_lines(std::string_view text);

}  // namespace tolvarine::platform
