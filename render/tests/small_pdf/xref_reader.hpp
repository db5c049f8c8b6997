#pragma once
// Reads a small PDF back the plain way, to check its layout: the offset
// after startxref, the cross-reference stream there and its entries, and
// the text of each numbered object.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace small_pdf_test {

struct Layout {
  std::uint64_t xref_offset = 0;
  std::string xref_dictionary;         // "<< ... >>" of the cross-reference stream
  std::vector<std::uint64_t> offsets;  // of the entries, object 1 first
  std::vector<std::uint16_t> generations;
  std::vector<std::uint8_t> types;
};

inline std::optional<Layout> read_layout(std::string_view file) {
  const auto start = file.rfind("startxref\n");
  if (start == std::string_view::npos) return std::nullopt;
  Layout out;
  out.xref_offset = std::stoull(std::string(file.substr(start + 10)));
  const auto stream = file.find("\nstream\n", out.xref_offset);
  if (stream == std::string_view::npos) return std::nullopt;
  const auto open = file.find("<<", out.xref_offset);
  out.xref_dictionary = std::string(file.substr(open, stream - open));
  const auto length_at = out.xref_dictionary.find("/Length ");
  if (length_at == std::string::npos) return std::nullopt;
  const std::size_t length = std::stoul(out.xref_dictionary.substr(length_at + 8));
  const std::string_view entries = file.substr(stream + 8, length);
  if (entries.size() != length || length % 7 != 0) return std::nullopt;
  for (std::size_t i = 0; i < length; i += 7) {
    const auto byte = [&](std::size_t k) {
      return static_cast<std::uint64_t>(static_cast<unsigned char>(entries[i + k]));
    };
    out.types.push_back(static_cast<std::uint8_t>(byte(0)));
    out.offsets.push_back(byte(1) << 24 | byte(2) << 16 | byte(3) << 8 | byte(4));
    out.generations.push_back(static_cast<std::uint16_t>(byte(5) << 8 | byte(6)));
  }
  return out;
}

// The text between "N 0 obj\n" at `offset` and its "\nendobj".
inline std::string object_at(std::string_view file, std::uint64_t offset) {
  const auto body = file.find('\n', offset) + 1;
  return std::string(file.substr(body, file.find("\nendobj", body) - body));
}

}  // namespace small_pdf_test
