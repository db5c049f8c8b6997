/*
 * Sorts a path by its extension into picture, annotation file or PDF, and derives a display title
 * from its name.
 */
#include "tolvarine/core/opening/file_kinds.hpp"

#include <array>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

// Outer blanks, leading dots and ASCII case are ignored, so " .PNG" matches.
bool is_image_extension(std::string_view extension) {
  std::string_view trimmed = base::trim(extension);
  while (!trimmed.empty() && trimmed.front() == '.') trimmed.remove_prefix(1);
  std::string lower(trimmed);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  static constexpr std::array<std::string_view, 7> kPictures{"png", "jpg", "gif", "bmp", "jpeg", "webp", "tiff"};
  for (auto picture : kPictures)
    if (lower == picture) return true;
  return false;
}

OpenedFileKind opened_file_kind(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  // Bytes that are not UTF-8 count as no extension, and whatever is neither a picture nor "zelk"
  // is treated as a PDF.
  if (!base::is_valid_utf8(extension)) extension.clear();
  extension = base::to_lower(extension);
  if (is_image_extension(extension)) return OpenedFileKind::Picture;
  if (extension == "zelk") return OpenedFileKind::AnnotationFile;
  return OpenedFileKind::Pdf;
}

std::string document_title_from_path(const std::filesystem::path& path) {
  std::string title(base::trim(base::utf8_lossy(path.stem().string())));
  return title.empty() ? "Shared document" : title;
}

}  // namespace tolvarine::core
