#pragma once
// What a path given to open is: a picture, an annotation file or a PDF; and
// the display title of a document.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tolvarine::core {

// True for "png", "jpg", "gif", "bmp", "jpeg", "webp" and "tiff", after
// trimming white space and leading dots and ASCII lower-casing ("tif" is not
// one of them).
bool is_image_extension(std::string_view extension);

enum class OpenedFileKind : std::uint8_t { Picture, AnnotationFile, Pdf };

// A picture by its extension, an annotation file by ".zelk" in any case;
// anything else is taken for a PDF.
OpenedFileKind opened_file_kind(const std::filesystem::path& path);

// The file stem, trimmed; "Shared document" when nothing is left.
std::string document_title_from_path(const std::filesystem::path& path);

}  // namespace tolvarine::core
