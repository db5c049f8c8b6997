#pragma once
// Font programs read out of the font dictionaries of a PDF, and the identity
// under which the document's program cache knows each font.

#include "reading/qpdf_include.hpp"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/fonts/program.hpp"

namespace tolvarine::score_reader {

// Reads the program of a PDF font dictionary; none when it has no usable one.
SharedFontProgram read_font_program(QPDFObjectHandle font);

struct FontProgramCache::UnnumberedFonts {
  std::mutex lock;
  std::vector<std::pair<QPDFObjectHandle, std::uint64_t>> fonts;
};

// The identity of a font dictionary in `cache`: from its object number and
// generation, or for a direct dictionary a number of its own, above the range
// of the indirect ones.
std::uint64_t font_identity(FontProgramCache& cache, QPDFObjectHandle& font);

// The outline of `code` of the PDF font `font`, through the cache.
// `work`, when given, receives the work of reading it (see FontProgramCache).
SharedOutline load_font_program(FontProgramCache& cache, QPDFObjectHandle font, std::uint32_t code,
                                std::optional<std::string_view> glyph_name, std::optional<std::uint32_t> unicode,
                                std::uint64_t* work = nullptr);

}  // namespace tolvarine::score_reader
