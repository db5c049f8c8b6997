// The account's symbol overrides as JSON text: what reads and what is
// dropped, the fixed form written back, the subset tag of font names, and
// taking back the last join or split of a page.
#include "tolvarine/core/symbol_overrides/overrides.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

SystemOverride merge(std::uint64_t page, std::uint64_t system) { return {page, SystemMerge{system}}; }

TEST(SymbolOverrides, EmptyAndUnreadableTextsGiveTheEmptySet) {
  // A wrong type for a list or a repeated top-level key spoils the whole text, unlike a bad entry
  // inside a list, which is dropped alone.
  for (const char* text : {"", "null", "[]", "{}", "{", "42", "{\"glyphs\":7}", "{\"glyphs\":[],\"glyphs\":[]}"})
    EXPECT_TRUE(parse_symbol_overrides(text).empty()) << text;
}

TEST(SymbolOverrides, EntriesThatDoNotReadAreDropped) {
  const auto o = parse_symbol_overrides(
      R"({"glyphs":[{"font":"Maestro","print":12,"target":"sharp"},)"
      R"({"font":"Maestro","print":-1,"target":"sharp"},)"
      R"({"font":"Maestro","print":3,"target":"Sharp"},)"
      R"({"font":"Maestro","print":4,"target":"flat","score":null},)"
      R"(["Petrucci",5,"dot"],["Petrucci",6,"dot","k"],["Petrucci",7,"dot","k",1],)"
      R"({"font":"A","font":"B","print":1,"target":"dot"},{"print":1,"target":"dot"}],)"
      R"("fonts":[{"font":"Maestro","kind":"music"},["Times","text"],{"font":"X","kind":{"text":null}},)"
      R"({"font":"Y","kind":"Music"},{"font":"Z"}],"other":{"anything":[1,2]}})");
  // Entries may be objects or arrays in field order, and a null or absent score means the
  // correction holds for any score. Dropped here are the negative print, the capitalised target,
  // the array of five, the repeated font key and the entry without a font.
  const std::vector<GlyphRoleOverride> glyphs = {
      {"Maestro", 12, "sharp", std::nullopt},
      {"Maestro", 4, "flat", std::nullopt},
      {"Petrucci", 5, "dot", std::nullopt},
      {"Petrucci", 6, "dot", "k"},
  };
  EXPECT_EQ(o.glyphs, glyphs);
  // A kind also reads in the form {"text":null}. Names are case-sensitive, so "Music" is dropped,
  // as is an entry without a kind.
  const std::vector<FontRoleOverride> fonts = {
      {"Maestro", FontKind::Music}, {"Times", FontKind::Text}, {"X", FontKind::Text}};
  EXPECT_EQ(o.fonts, fonts);
  EXPECT_TRUE(o.systems.empty());
}

TEST(SymbolOverrides, WrittenInTheirFixedFormAndReadBack) {
  SymbolOverrides o;
  // Empty glyphs and fonts are still written, while systems is left out when it has no keys.
  EXPECT_EQ(write_symbol_overrides(o), R"({"glyphs":[],"fonts":[]})");
  // The second print is the largest 64-bit unsigned value; it must be written and read digit for
  // digit, which a detour through a double would not allow.
  o.glyphs = {{"Mae\"stro", 12, "sharp", std::nullopt}, {"P", 18446744073709551615u, "text", "abc"}};
  o.fonts = {{"Times", FontKind::Text}};
  // k2 is added before k1, yet the text lists k1 first: keys are written in sorted order.
  o.systems["k2"] = {};
  o.systems["k1"] = {merge(0, 1), {2, SystemSplit{0, 3}}};
  const std::string text = write_symbol_overrides(o);
  EXPECT_EQ(text, R"({"glyphs":[{"font":"Mae\"stro","print":12,"target":"sharp"},)"
                  R"({"font":"P","print":18446744073709551615,"target":"text","score":"abc"}],)"
                  R"("fonts":[{"font":"Times","kind":"text"}],)"
                  R"("systems":{"k1":[{"page":0,"edit":{"merge":{"system":1}}},)"
                  R"({"page":2,"edit":{"split":{"system":0,"after":3}}}],"k2":[]}})");
  EXPECT_EQ(parse_symbol_overrides(text), o) << "a key with an empty list is kept";
}

TEST(SymbolOverrides, SubsetTags) {
  const std::pair<const char*, const char*> cases[] = {
      {"ABCDEF+Maestro", "Maestro"},    {"ABCDE+Maestro", "ABCDE+Maestro"}, {"abcdef+Maestro", "abcdef+Maestro"},
      {"Maestro+Bold", "Maestro+Bold"}, {"+Maestro", "+Maestro"},           {"ABCDEF+", ""},
      {"Maestro", "Maestro"},
  };
  // A tag is exactly six capital letters and a plus sign. Five letters, small letters or a plus
  // elsewhere leave the name whole, and a name that is only a tag becomes empty.
  for (const auto& [name, base] : cases) EXPECT_EQ(strip_font_subset_prefix(name), base) << name;
}

TEST(SymbolOverrides, TheLastJoinOrSplitOfAPageIsTakenBack) {
  SymbolOverrides o;
  o.systems["s"] = {merge(2, 0), merge(3, 0), merge(2, 1)};
  EXPECT_FALSE(remove_last_system_override(o, "other", 2));
  EXPECT_FALSE(remove_last_system_override(o, "s", 5));
  EXPECT_TRUE(remove_last_system_override(o, "s", 2));
  // Only the newest edit of page 2 has gone; the earlier one and page 3's keep their order.
  EXPECT_EQ(o.systems["s"], (std::vector<SystemOverride>{merge(2, 0), merge(3, 0)}));
  EXPECT_TRUE(remove_last_system_override(o, "s", 2));
  EXPECT_TRUE(remove_last_system_override(o, "s", 3));
  EXPECT_FALSE(o.systems.contains("s")) << "the score's key goes with its last edit";
  EXPECT_FALSE(remove_last_system_override(o, "s", 3));
}

TEST(SymbolOverrides, ScoresAreKnownByTheirPdfsDigest) {
  const std::string abc = "abc";
  // The key is made from the bytes alone, so the same PDF gives the same key under any file name.
  EXPECT_EQ(score_key_of(std::span(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size())),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace tolvarine::core
