#pragma once
// Type 1 font programs: PFB unwrapping, eexec and charstring decryption, and
// the charstring interpreter with flex and hint replacement.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/score_reader/fonts/outline.hpp"

namespace tolvarine::score_reader {

struct Type1Program {
  std::vector<std::vector<std::uint8_t>> subrs;
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> charstrings;
  std::map<std::uint8_t, std::string> encoding;
  FontMatrix font_matrix = kDefaultFontMatrix;
};

struct Type1State {
  std::vector<float> stack;
  std::vector<float> ps_stack;
  OutlineCommands path;
  std::optional<std::vector<OutlinePoint>> flex;
  const std::vector<std::vector<std::uint8_t>>* subrs = nullptr;
  OutlinePoint current;
  std::uint32_t tokens = 0;
  bool subpath_open = false;
};

enum class Type1Result { Continue, End, Failure };

std::optional<Type1Program> decode_type1_charstrings(std::span<const std::uint8_t> font_file);
Type1Result run_type1_charstring(Type1State& state, std::span<const std::uint8_t> charstring, int depth);

// Runs a glyph's charstring from a fresh state; a Close ends an open subpath.
// `work`, when given, receives the charstring tokens run.
std::optional<OutlineCommands> type1_glyph_outline(const Type1Program& p, std::string_view glyph_name,
                                                   std::uint64_t* work = nullptr);

std::optional<std::int64_t> find_type1_integer_key(std::span<const std::uint8_t> text, std::string_view key);
struct Type1String {
  std::vector<std::uint8_t> bytes;
  std::size_t next = 0;
};
std::optional<Type1String> read_type1_binary_string(std::span<const std::uint8_t> text, std::size_t pos,
                                                    std::int64_t len_iv);
std::vector<std::uint8_t> decrypt_type1(std::span<const std::uint8_t> cipher, std::uint16_t key);

}  // namespace tolvarine::score_reader
