#pragma once
// What the forScore import window says about a collection it has read: the
// kind and size line, the summary chips, the setlist option and the import
// button; and the tags the user types for it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/library/forscore/forscore.hpp"

namespace tolvarine::core::library {

// "forScore Score Container (.4sc)", ..., "PDF Collection".
std::string_view forscore_kind_label(ForscoreKind kind);
// Below 1 MiB the kibibytes rounded up with " KB"; from there the mebibytes
// with one decimal and " MB".
std::string forscore_size_text(std::uint64_t bytes);
// "Detected: <kind> · <size> · Source: <source>".
std::string forscore_detection_line(const ForscoreImport& import);
// The key every score has; none without scores, when the first has no key
// or when any other differs.
std::optional<std::string> common_item_key(const ForscoreImport& import);
// "2 Scores", "18 Pages", "1 Bookmark" and, when all share one, "Key: <key>".
std::vector<std::string> forscore_preview_chips(const ForscoreImport& import);
// Split at spaces, commas and semicolons; each piece trimmed and without its
// leading "#" marks; empty pieces dropped.
std::vector<std::string> split_tag_text(std::string_view text);
// Beside "Create Setlist": "“Name” with 3 pieces", or what happens without it.
std::string forscore_setlist_option_text(bool create_setlist, std::string_view collection_name,
                                         std::uint64_t piece_count);
// "1-Click Import (2 Scores)".
std::string forscore_import_button_label(std::size_t score_count);

}  // namespace tolvarine::core::library
