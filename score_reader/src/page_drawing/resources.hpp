#pragma once
// What the drawings burnt into PDF pages draw with: the Type 3 music font
// made of the glyph outlines (its ToUnicode map gives back the SMuFL code
// points), the Helvetica text font, the multiply tint state, and the runs of
// Helvetica text. The writers throw the library's exceptions; the callers
// in page_content.cpp and flatten.cpp turn them into error texts.

#include "reading/qpdf_include.hpp"  // first: before any qpdf header

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tolvarine::score_reader {

inline constexpr const char* kMusicFontName = "ZelkBravura";
inline constexpr const char* kTextFontName = "ZelkHelv";
inline constexpr const char* kTintStateName = "ZelkTint";

// The font objects for an ascending list of distinct code points with
// outlines (1 to 52 of them): one glyph procedure per code point, the CMap,
// the CharProcs dictionary and the font dictionary, returned.
QPDFObjectHandle write_music_font(QPDF& pdf, std::span<const std::uint32_t> code_points);
QPDFObjectHandle write_text_font(QPDF& pdf);
QPDFObjectHandle write_tint_state(QPDF& pdf);

// The Helvetica advance width of a character code, in thousandths of the size.
int helvetica_width(unsigned char code);

// Writes `run` (WinAnsi character codes) at (x, y) in the text font resource
// `font` at `size` to the end of `out`, moves x past it and empties the run;
// nothing when the run is empty.
void flush_text_run(float size, float& x, float y, std::string& run, std::string& out,
                    std::string_view font = kTextFontName);

// The WinAnsiEncoding code of a character, or none.
std::optional<unsigned char> win_ansi_code(char32_t c);

}  // namespace tolvarine::score_reader
