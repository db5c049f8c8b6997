/*
 * Turns the bytes of a CFF font into glyph outlines and glyph names. Parsing collects the tables
 * into one program that keeps the font bytes and refers to charstrings, subroutines and strings by
 * position. A character code, glyph name or CID is then resolved to a glyph id, whose charstring
 * is run to give path commands. Parsing has to come first, since the lookups and the outline step
 * take the parsed program.
 */
#pragma once
// Compact Font Format programs (bare or inside an OpenType wrapper), Type 2
// charstrings and the glyph names of a CFF charset.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tolvarine/score_reader/fonts/outline.hpp"

namespace tolvarine::score_reader {

struct ByteRange {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
};

struct CffIndex {
  std::vector<ByteRange> entries;
  // The header's INDEX structures stand back to back with no directory, so the next one can only
  // be found from here.
  std::size_t end = 0;  // position after the INDEX
};

struct CffDictEntry {
  // The two-byte operator 12 7 (FontMatrix) becomes 1207, which cannot collide with a one-byte
  // operator.
  std::uint32_t op = 0;  // 12 x is 1200 + x
  std::vector<float> operands;
};
using CffDict = std::vector<CffDictEntry>;

struct CffProgram {
  std::vector<std::uint8_t> data;
  std::vector<ByteRange> global_subrs;
  std::vector<ByteRange> charstrings;
  std::vector<ByteRange> strings;
  std::vector<std::vector<ByteRange>> local_subrs;  // one list, or one per Font DICT
  // In a CID-keyed font, a glyph's entry here picks its Font DICT and so its list in local_subrs.
  std::vector<std::uint8_t> fd_select;
  std::vector<std::uint16_t> charset;
  std::unordered_map<std::uint8_t, std::uint16_t> encoding;
  FontMatrix font_matrix = kDefaultFontMatrix;
  bool cid_keyed = false;
};

std::optional<CffIndex> read_cff_index(std::span<const std::uint8_t> data, std::size_t pos);
CffDict parse_cff_dict(std::span<const std::uint8_t> bytes);
std::optional<std::uint64_t> cff_dict_offset(const CffDict& dict, std::uint32_t op);
std::optional<std::vector<std::uint16_t>> read_cff_charset(std::span<const std::uint8_t> data, std::uint64_t offset,
                                                           std::size_t glyph_count);
std::unordered_map<std::uint8_t, std::uint16_t> read_cff_encoding(std::span<const std::uint8_t> data,
                                                                  std::uint64_t offset,
                                                                  const std::vector<std::uint16_t>& charset);
std::optional<std::vector<std::uint8_t>> read_cff_fdselect(std::span<const std::uint8_t> data, std::uint64_t offset,
                                                           std::size_t glyph_count);

std::optional<CffProgram> parse_cff_program(std::span<const std::uint8_t> bytes);
std::optional<std::uint16_t> cff_glyph_id(const CffProgram& p, std::uint32_t code,
                                          std::optional<std::string_view> glyph_name);
std::optional<std::uint16_t> cff_cid_glyph_id(const CffProgram& p, std::uint32_t cid);
// `work`, when given, receives the charstring operations run.
std::optional<OutlineCommands> cff_glyph_outline(const CffProgram& p, std::uint32_t glyph_id,
                                                 std::uint64_t* work = nullptr);

// Type 2 charstring interpreter state for one glyph.
struct CffCharstringState {
  std::vector<float> stack;
  OutlineCommands commands;
  OutlinePoint current;
  // The first stack-clearing operator may carry an extra width operand, which must be taken off
  // once only.
  bool width_seen = false;
  // Sizes the mask after hintmask and cntrmask, one bit a stem: 9 stems take 2 bytes.
  std::uint32_t stems = 0;
  std::uint32_t operations = 0;
  // Type 2 has no closepath operator; a new moveto or the glyph's end closes the contour.
  bool path_open = false;
  // This span and the two below borrow their memory, which must outlive the state.
  std::span<const std::uint8_t> data;
  std::span<const ByteRange> local_subrs;
  std::span<const ByteRange> global_subrs;
};

// End differs from Continue because endchar inside a subroutine finishes the whole glyph.
enum class CharstringResult { Continue, End, Error };

CharstringResult run_cff_charstring(CffCharstringState& state, std::span<const std::uint8_t> charstring, int depth);
FontMatrix cff_font_matrix(const std::vector<float>* font_matrix_operands, const FontMatrix& fallback);

struct CffGlyphNames {
  std::string font_name;
  std::vector<std::optional<std::string>> glyph_names;
};

std::optional<CffGlyphNames> cff_glyph_names(std::span<const std::uint8_t> program);
// SIDs 0 to 390 are the standard strings; 391 is entry 0 of the String INDEX, so 393 is entry 2.
std::optional<std::string> cff_sid_name(std::uint32_t sid, std::span<const std::uint8_t> data, const CffIndex& strings);

}  // namespace tolvarine::score_reader
