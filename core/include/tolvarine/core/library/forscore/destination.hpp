#pragma once
// Where a forScore collection's PDFs go when the user has not chosen a
// folder: a sub-folder of the importer's base folder named after the
// collection.

#include <filesystem>
#include <optional>
#include <string_view>

namespace tolvarine::core::library {

// The chosen folder as it is; otherwise `base` / the collection's name made
// a file name (as a score's PDF would be named) without its ".pdf" endings.
std::filesystem::path forscore_default_destination(const std::optional<std::filesystem::path>& chosen,
                                                   std::string_view collection_name, const std::filesystem::path& base);

}  // namespace tolvarine::core::library
