// Our glyph outlines against fontTools, for glyphs of real fonts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_paths.hpp"
#include "tolvarine/score_reader/fonts/cff.hpp"
#include "tolvarine/score_reader/fonts/truetype.hpp"
#include "tolvarine/score_reader/fonts/type1.hpp"

namespace {

namespace sr = tolvarine::score_reader;
namespace fs = std::filesystem;

std::vector<std::uint8_t> read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// An outline without commands writes its heading alone, while a glyph without an outline adds
// "none", so the two stay distinct in the dump.
void dump(std::ostream& out, const std::string& key, const std::optional<sr::OutlineCommands>& cmds) {
  out << "glyph " << key << "\n";
  if (!cmds) {
    out << "none\n";
    return;
  }
  // Nine significant digits tell any two floats apart; the stream's default of six would round
  // some of them together.
  out.precision(9);
  for (const auto& c : *cmds) {
    switch (c.kind) {
      case sr::OutlineKind::MoveTo: out << "M " << c.p[0].x << " " << c.p[0].y << "\n"; break;
      case sr::OutlineKind::LineTo: out << "L " << c.p[0].x << " " << c.p[0].y << "\n"; break;
      case sr::OutlineKind::CurveTo:
        out << "C " << c.p[0].x << " " << c.p[0].y << " " << c.p[1].x << " " << c.p[1].y << " " << c.p[2].x << " "
            << c.p[2].y << "\n";
        break;
      case sr::OutlineKind::Close: out << "Z\n"; break;
    }
  }
}

struct FontCase {
  const char* kind;
  fs::path path;
  std::size_t stride;  // every stride-th glyph is compared
};

TEST(FontOutlines, AgreeWithFontTools) {
  const fs::path src = TOLVARINE_SOURCE_DIR;
  const FontCase cases[] = {
      {"cff", fs::path(TOLVARINE_ASSET_CACHE) / "Bravura.otf", 7},
      {"cff", fs::path(TOLVARINE_TEST_DATA) / "fonts/emmentaler-20.otf", 3},
      {"truetype", "/usr/share/fonts/truetype/freefont/FreeSerif.ttf", 41},
      {"type1", "/usr/share/fonts/type1/urw-base35/StandardSymbolsPS.t1", 1},
      {"type1", "/usr/share/fonts/type1/urw-base35/C059-Roman.t1", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    // read_file gives no bytes for a file it cannot open, so a missing font is caught here. ASSERT
    // leaves the whole test, so the fonts after it are not compared either.
    ASSERT_TRUE(fs::exists(c.path));
    auto bytes = read_file(c.path);
    fs::path dump_path = fs::temp_directory_path() / ("outlines_" + c.path.filename().string() + ".txt");
    std::size_t glyphs = 0;
    {
      // The inner block ends this stream's life, which flushes and closes the dump before the
      // Python script starts on it.
      std::ofstream out(dump_path);
      std::string kind = c.kind;
      if (kind == "cff") {
        auto p = sr::parse_cff_program(bytes);
        ASSERT_TRUE(p);
        for (std::uint32_t g = 0; g < p->charstrings.size(); g += std::uint32_t(c.stride), ++glyphs)
          dump(out, std::to_string(g), sr::cff_glyph_outline(*p, g));
      } else if (kind == "truetype") {
        auto p = sr::parse_truetype_program(bytes);
        ASSERT_TRUE(p);
        for (std::uint32_t g = 0; g < p->glyph_count; g += std::uint32_t(c.stride), ++glyphs)
          dump(out, std::to_string(g), sr::truetype_glyph_commands(*p, g));
      } else {
        auto p = sr::decode_type1_charstrings(bytes);
        ASSERT_TRUE(p);
        // Type 1 glyphs are keyed by name, so a separate counter does the striding: with stride 5
        // the entries 0, 5, 10 of the map are dumped, and glyphs counts only those.
        std::size_t i = 0;
        for (const auto& [name, cs] : p->charstrings)
          if (i++ % c.stride == 0) dump(out, name, sr::type1_glyph_outline(*p, name)), ++glyphs;
      }
    }
    // Guards against a comparison that passes because hardly a glyph was dumped.
    EXPECT_GT(glyphs, 20u);
    // The script gets the font kind, the font and our dump; 2>&1 sends its error output down the
    // same pipe, so a Python traceback shows up in the failure message.
    std::string cmd = "/usr/bin/python3 " + (src / "score_reader/tests/fonts/fonttools_outlines.py").string() + " " +
                      c.kind + " '" + c.path.string() + "' '" + dump_path.string() + "' 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
    // The pipe is read to its end first, so the script cannot block on a full one. pclose then
    // waits for it and gives its wait status, which is 0 only for a normal exit with code 0.
    int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output.substr(0, 4000);
    fs::remove(dump_path);
  }
}

}  // namespace
