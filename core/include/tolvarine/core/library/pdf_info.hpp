#pragma once
// What the library reads from a PDF's raw bytes without parsing its
// structure or decompressing anything: the document information strings,
// the first Dublin Core value of the XMP metadata and the number of page
// objects. A value kept only in a compressed stream or behind a reference is
// not found. Each reader is one forward pass; none fails.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tolvarine::core::library {

using PdfBytes = std::span<const std::uint8_t>;

// The string value of the first occurrence of `key` ("/Title") that is
// followed by a literal or hexadecimal string, decoded to text.
std::optional<std::string> pdf_info_string(PdfBytes bytes, std::string_view key);
// A PDF string's bytes as text: UTF-16BE after FE FF, UTF-8 after EF BB BF or
// when valid, else ISO 8859-1.
std::string decode_pdf_text_bytes(std::string_view bytes);
// The text of the first list item in the first `<name>` element ("dc:title").
std::optional<std::string> xmp_first_value(PdfBytes bytes, std::string_view name);
// The number of "/Type /Page" objects (page tree nodes and labels not counted).
std::uint64_t count_pdf_pages(PdfBytes bytes);

}  // namespace tolvarine::core::library
