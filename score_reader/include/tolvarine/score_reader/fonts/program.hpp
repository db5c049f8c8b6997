#pragma once
// The font program of a PDF font (embedded TrueType, CFF or Type 1, or Type 3
// glyph procedures), parsed once per font and cached per document together
// with every glyph outline asked of it. Reading a program out of a PDF font
// dictionary is the page reader's (src/fonts/pdf_program.hpp); this side works
// on the program bytes alone.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "tolvarine/score_reader/fonts/cff.hpp"
#include "tolvarine/score_reader/fonts/outline.hpp"
#include "tolvarine/score_reader/fonts/truetype.hpp"
#include "tolvarine/score_reader/fonts/type1.hpp"

namespace tolvarine::score_reader {

struct Type3Program {
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> procs;
  FontMatrix font_matrix = kDefaultFontMatrix;
};

struct TrueTypeFontProgram {
  TrueTypeProgram program;
  bool is_type0 = false;
  std::optional<std::vector<std::uint16_t>> cid_to_gid;
};

struct CffFontProgram {
  CffProgram program;
  bool is_type0 = false;
};

using FontProgram = std::variant<TrueTypeFontProgram, CffFontProgram, Type1Program, Type3Program>;
using SharedFontProgram = std::shared_ptr<const FontProgram>;

// The outline of one code of a program; none when the program lacks it.
// `work`, when given, receives what reading it took (charstring operations,
// TrueType points and components, Type 3 operations).
SharedOutline font_program_glyph(const FontProgram& program, std::uint32_t code,
                                 std::optional<std::string_view> glyph_name, std::optional<std::uint32_t> unicode,
                                 std::uint64_t* work = nullptr);

// Interprets the path operators of a Type 3 glyph procedure (at most 20,000
// operations); none when it paints nothing or does not parse.
std::optional<OutlineCommands> run_type3_procedure(std::span<const std::uint8_t> content,
                                                   std::uint64_t* work = nullptr);

// Per-document cache of programs and outlines, each font known by a 64-bit
// identity. No two of its locks are ever held together; a program is read once
// under the program lock.
class FontProgramCache {
 public:
  // Fonts that have no object number (direct dictionaries), told apart by
  // their object: the page reader's business (src/fonts/pdf_program.hpp).
  struct UnnumberedFonts;

  FontProgramCache();
  ~FontProgramCache();
  FontProgramCache(const FontProgramCache&) = delete;
  FontProgramCache& operator=(const FontProgramCache&) = delete;

  // The outline of `code` of the font `font`, cached per (font, code): the
  // first answer stands. `read` gives the font's program (none when it has no
  // usable one) the first time the font is asked for. `work`, when given,
  // receives the work of reading the outline (0 for one from the cache).
  SharedOutline glyph(std::uint64_t font, const std::function<SharedFontProgram()>& read, std::uint32_t code,
                      std::optional<std::string_view> glyph_name, std::optional<std::uint32_t> unicode,
                      std::uint64_t* work = nullptr);

  std::size_t program_count() const;

  // What the outlines of a font's glyphs tell of it, worked out once per font
  // by the page reader: the known font that their prints name, and whether
  // they match music templates well and consistently.
  struct ContentVerdict {
    std::optional<std::string> print_name;
    // Named by fewer prints (kPrintsNamingAMusicFont): taken where the
    // outlines look like music.
    std::optional<std::string> few_prints_name;
    bool music_shapes = false;
  };
  std::optional<ContentVerdict> content_verdict(std::uint64_t font) const;
  void store_content_verdict(std::uint64_t font, ContentVerdict verdict);

  UnnumberedFonts& unnumbered_fonts() { return *unnumbered_; }

 private:
  mutable std::mutex program_lock_;
  std::unordered_map<std::uint64_t, SharedFontProgram> programs_;

  std::mutex glyph_lock_;
  struct GlyphKeyHash {
    std::size_t operator()(const std::pair<std::uint64_t, std::uint32_t>& k) const noexcept {
      return std::hash<std::uint64_t>()(k.first * 0x9e3779b97f4a7c15ull ^ k.second);
    }
  };
  std::unordered_map<std::pair<std::uint64_t, std::uint32_t>, SharedOutline, GlyphKeyHash> glyphs_;

  mutable std::mutex verdict_lock_;
  std::unordered_map<std::uint64_t, ContentVerdict> verdicts_;

  std::unique_ptr<UnnumberedFonts> unnumbered_;
};

}  // namespace tolvarine::score_reader
