/*
 * Checks the functions that turn free text into MusicXML text or names. Tables pin the exact
 * result for each input, and escaped texts and dynamics are also wrapped in a document and given
 * to the peer's parsers. The lookups match whole strings, so a known name with markup or a space
 * behind it must not pass.
 */
#include "tolvarine/score_reader/musicxml/xml_text.hpp"

#include <gtest/gtest.h>

#include "musicxml/xml_peer.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader::musicxml {
namespace {

using namespace std::string_literals;

TEST(XmlEscape, EntitiesAndDroppedCodePoints) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // The s suffix gives the control case its full length, so the inner null does not end it. The
  // encoded surrogate yields three U+FFFD, one for each of its bytes.
  const Case cases[] = {
      {"Allegro", "Allegro"},
      {R"(<a href="x">&'</a>)", "&lt;a href=&quot;x&quot;&gt;&amp;&apos;&lt;/a&gt;"},
      {"&amp;", "&amp;amp;"},
      {"tab\there\nline\rcr", "tab\there\nline\rcr"},
      {"\x01nul\0and\x1f"s, "nuland"},
      {"\u00C9l\u00E9gie \u266D \U0001D11E", "\u00C9l\u00E9gie \u266D \U0001D11E"},
      {"x\uFFFEy\uFFFFz", "xyz"},
      {"bad \xC3 byte \xED\xA0\x80", "bad \uFFFD byte \uFFFD\uFFFD\uFFFD"},  // a lone lead byte, a surrogate
      {"]]>", "]]&gt;"},
  };
  for (const Case& c : cases) EXPECT_EQ(xml_escape(c.text), c.escaped) << c.text;
}

// Hostile texts in an element and in an attribute: the document stays
// well-formed and a real parser gives back the text, less what XML cannot hold.
TEST(XmlEscape, HostileTextsReadBackByXmlParsers) {
  const std::string hostile[] = {
      R"(</words><evil attr="1"/><words>)",   "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>&e;",
      "<?xml version=\"1.0\"?><![CDATA[ ]]>", "quote\" apos' amp& lt< gt>",
      "\x01\x02\x0b\x0c\x1b[31mred\x7f",      "x\uFFFEy\xF0\x9F",
  };
  // A checker that said yes to everything would make the loop below prove nothing, so the test
  // stops if this document is accepted.
  ASSERT_FALSE(xml_peer::Document("<words>a<b</words>").well_formed());  // the peer does refuse
  for (const std::string& text : hostile) {
    const std::string doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"4.0\">\n"
        "  <words font-weight=\"bold\">" +
        xml_escape(text) + "</words>\n  <kind text=\"" + xml_escape(text) + "\">other</kind>\n</score-partwise>\n";
    const xml_peer::Document file(doc);
    EXPECT_TRUE(file.well_formed()) << doc;
    const auto elements = file.elements();
    ASSERT_TRUE(elements) << doc;
    // The root, words and kind: a text that broke out as markup would change the count. The peer
    // returns no attributes, so the copy in the attribute is checked by this count and by the
    // parse.
    ASSERT_EQ(elements->size(), 3u) << doc;
    EXPECT_EQ((*elements)[1].tag, "words");
    // Works out the expected text apart from xml_escape. The cast keeps UTF-8 bytes above 0x7F
    // from comparing as negative; 0x7F itself passes and stays. U+FFFE takes three bytes in UTF-8,
    // hence the erase of 3.
    std::string expected;
    for (char c : base::utf8_lossy(text))
      if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') expected += c;
    // U+FFFE is dropped; the parser reads back every other character.
    for (std::size_t at; (at = expected.find("\uFFFE")) != std::string::npos;) expected.erase(at, 3);
    EXPECT_EQ((*elements)[1].text, expected) << text;
    EXPECT_EQ((*elements)[2].tag, "kind");
  }
}

TEST(XmlTables, DynamicsBecomeElementsOnlyFromTheTable) {
  struct Case {
    std::string text;
    std::string element;
  };
  const Case cases[] = {
      {"mf", "<mf/>"},
      {"sfz", "<sfz/>"},
      {"pppppp", "<pppppp/>"},
      {"n", "<n/>"},
      {"MF", "<other-dynamics>MF</other-dynamics>"},
      {"espress.", "<other-dynamics>espress.</other-dynamics>"},
      {"p/><evil/><p", "<other-dynamics>p/&gt;&lt;evil/&gt;&lt;p</other-dynamics>"},
      {"", "<other-dynamics></other-dynamics>"},
      {"other-dynamics", "<other-dynamics>other-dynamics</other-dynamics>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dynamic_mark_element(c.text), c.element) << c.text;
    const xml_peer::Document file("<dynamics>" + dynamic_mark_element(c.text) + "</dynamics>");
    EXPECT_TRUE(file.well_formed()) << c.text;
    const auto elements = file.elements();
    // The wrapper and exactly one mark, even for a text that looks like several elements.
    ASSERT_TRUE(elements && elements->size() == 2u) << c.text;
  }
  EXPECT_TRUE(is_dynamic_element_name("fp"));
  EXPECT_FALSE(is_dynamic_element_name("fff "));
}

TEST(XmlTables, KindsStepsAndBeatUnits) {
  // An unknown kind falls back to "other", while an unknown step or beat unit gives no value and
  // leaves the choice to the caller.
  EXPECT_EQ(harmony_kind_value("dominant-ninth"), "dominant-ninth");
  EXPECT_EQ(harmony_kind_value("Dominant-ninth"), "other");
  EXPECT_EQ(harmony_kind_value("major\"><x/>"), "other");
  EXPECT_EQ(step_letter(U'A'), "A");
  EXPECT_EQ(step_letter(U'G'), "G");
  EXPECT_EQ(step_letter(U'H'), std::nullopt);
  EXPECT_EQ(step_letter(U'c'), std::nullopt);
  EXPECT_EQ(step_letter(U'<'), std::nullopt);
  // 0x100 + 0x41 is 0x141, whose low byte equals 'A'; cutting it to a char before the comparison
  // would let it through.
  EXPECT_EQ(step_letter(U'\u0100' + U'A'), std::nullopt);  // not a byte that happens to match
  EXPECT_EQ(beat_unit_name("quarter"), "quarter");
  EXPECT_EQ(beat_unit_name("eighth"), "eighth");
  EXPECT_EQ(beat_unit_name("crotchet"), std::nullopt);
  EXPECT_EQ(beat_unit_name("quarter</beat-unit>"), std::nullopt);
}

TEST(XmlText, TrimParenthesesAndArticulationElements) {
  // Parentheses of both kinds go from either end without being paired, as ")3(" shows; those
  // inside stay.
  const std::pair<std::string_view, std::string_view> trims[] = {
      {"(3)", "3"}, {"((3)", "3"}, {")3(", "3"}, {"3", "3"}, {"()", ""}, {"", ""}, {"(a(b)c)", "a(b)c"}};
  for (const auto& [text, bare] : trims) EXPECT_EQ(trim_parentheses(text), bare) << text;
  // marcato is renamed and staccato keeps its name; a fermata gives no value here.
  EXPECT_EQ(articulation_element("marcato"), "strong-accent");
  EXPECT_EQ(articulation_element("staccato"), "staccato");
  EXPECT_EQ(articulation_element("fermata"), std::nullopt);
  EXPECT_EQ(articulation_element("staccato/><evil"), std::nullopt);
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
