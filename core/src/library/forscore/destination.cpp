/*
 * Returns a chosen path unchanged, otherwise joins base with the pdf_file_name result for the
 * collection, stripped of every trailing ".pdf", so a result of "Set.pdf.pdf" gives "Set".
 */
#include "tolvarine/core/library/forscore/destination.hpp"

#include <string>

#include "tolvarine/core/library/helpers.hpp"

namespace tolvarine::core::library {

std::filesystem::path forscore_default_destination(const std::optional<std::filesystem::path>& chosen,
                                                   std::string_view collection_name,
                                                   const std::filesystem::path& base) {
  if (chosen) return *chosen;
  std::string name = pdf_file_name(collection_name);
  while (name.ends_with(".pdf")) name.resize(name.size() - 4);
  return base / name;
}

}  // namespace tolvarine::core::library
