#pragma once
// Compressed MusicXML: a MusicXML document packed into the bytes of a .mxl
// container (a zip archive whose first entry, stored uncompressed, names its
// media type, with META-INF/container.xml pointing at the score inside).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::score_reader::musicxml {

// The name of the score inside the container when none is given.
inline constexpr std::string_view MXL_SCORE_NAME = "score.musicxml";

// The container's bytes, or the text of what failed. The score is stored
// under `score_name` (an export names it after the score's file), which the
// container text names XML-escaped.
Result<std::vector<std::uint8_t>> pack_mxl(std::string_view document, std::string_view score_name = MXL_SCORE_NAME);

}  // namespace tolvarine::score_reader::musicxml
