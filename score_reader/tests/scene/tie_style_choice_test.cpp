// The tie tolerances of a page from its note-head font and its producer.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scene/tie_style_choice.hpp"
#include "staff/engraved_page.hpp"

namespace tolvarine::score_reader {
namespace {

using P = TiePreset;
using Name = std::optional<std::string_view>;

// The table pins which of the three inputs wins. Font names match narrowly: Bravura counts but
// BravuraText does not, and Harp may be followed by digits (Harp12) but not by a letter (Harp1a).
// The producer can refine a font, as cairo turns Bravura into CairoBravura, and an abcm2ps
// producer counts only at the start of the string and only when no head font is given.
TEST(TieStyleChoice, FontThenProducerThenOutlineDecide) {
  struct Case {
    Name head;
    // Kept apart from the head font because the same name can lead elsewhere: OpusStd gives Opus
    // as a head font and OpusOutline as an outline, and Gootville under cairo gives a preset only
    // as an outline. An outline of tuxguitar wins even over a known head font.
    Name outline;
    // An empty producer leaves the decision to the two names alone.
    const char* producer;
    TiePreset preset;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, "", P::Default},
      {"Bravura", std::nullopt, "", P::Bravura},
      {"Bravura", std::nullopt, "cairo 1.16.0", P::CairoBravura},
      {"BravuraText", std::nullopt, "", P::Default},
      {"Leland", std::nullopt, "", P::Leland},
      {"MScore", std::nullopt, "", P::Leland},
      {"MScoreText", std::nullopt, "", P::Default},
      {"Emmentaler-20", std::nullopt, "MuseScore 3.6.2", P::MuseScore},
      {"Petaluma", std::nullopt, "MuseScore 4.1", P::MuseScoreJazz},
      {"PetalumaText", std::nullopt, "MuseScore 4.1", P::MuseScore},
      {"MuseJazz", std::nullopt, "MuseScore 3.6.2", P::MuseScoreJazz},
      {"Capella3", std::nullopt, "", P::Capella},
      {"OpusStd", std::nullopt, "", P::Opus},
      {std::nullopt, "OpusStd", "", P::OpusOutline},
      {"Helsinki", std::nullopt, "", P::Opus},
      {"Betvnfin", std::nullopt, "", P::Betvnfin},
      {"Maestro", std::nullopt, "", P::Maestro},
      {"EngraverFontSet", std::nullopt, "", P::Maestro},
      {"EngraverFont", std::nullopt, "", P::Default},
      {"Harp", std::nullopt, "", P::PlainOutline},
      {"Harp12", std::nullopt, "", P::PlainOutline},
      {"Harp1a", std::nullopt, "", P::Default},
      {"NWCV15", std::nullopt, "", P::PlainOutline},
      {"Type3 Mup", std::nullopt, "", P::PlainOutline},
      {"abc2svg", std::nullopt, "", P::Abc2svg},
      {std::nullopt, std::nullopt, "abcm2ps-8.14.13", P::Abcm2ps},
      {std::nullopt, std::nullopt, "abcm2ps (unlabelled)", P::Abcm2psUnlabelled},
      {std::nullopt, std::nullopt, "abcm2ps", P::Abcm2ps},
      {std::nullopt, std::nullopt, "GPL Ghostscript abcm2ps", P::Default},
      {"Music", std::nullopt, "abcm2ps-8.14.13", P::Default},
      {std::nullopt, "Bravura", "cairo 1.16.0", P::CairoBravura},
      {std::nullopt, "Gootville", "cairo 1.16.0", P::CairoOutline},
      {"Gootville", std::nullopt, "cairo 1.16.0", P::Default},
      {std::nullopt, "tuxguitar", "", P::TuxGuitar},
      {"Emmentaler-20", "tuxguitar", "", P::TuxGuitar},
  };
  for (const Case& c : cases)
    EXPECT_EQ(choose_tie_preset(c.head, c.outline, EngraverProfile::of(c.producer)), c.preset)
        << c.head.value_or("-") << " / " << c.outline.value_or("-") << " / " << c.producer;
}

// Runs the choice on real pages, then maps the style back to an engraver. The way back is coarser
// than the preset: Default and Abcm2ps both return Engraver::Other.
TEST(TieStyleChoice, EngravedPagesGetTheirEngraversStyle) {
  // The font of each fixture's first note head set in a font, as the page
  // reader shows it, and the producer the page reader reports.
  struct Case {
    const char* fixture;
    TiePreset preset;
    Engraver engraver;
  };
  const Case cases[] = {
      {"ms_piece.pdf", P::MuseScore, Engraver::MuseScore},
      {"ms_bravura.pdf", P::MuseScore, Engraver::MuseScore},
      {"ly_piano.pdf", P::Default, Engraver::Other},
      {"abc_tune.pdf", P::Abcm2ps, Engraver::Other},  // its heads are drawn as paths
      {"tex_piece.pdf", P::Default, Engraver::Other},
      {"ms_clefs.pdf", P::MuseScore, Engraver::MuseScore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const auto page = testing::engraved_page(c.fixture);
    // Holds its own copy of the font name, which the string view passed below points into, so it
    // has to outlive that call. It stays empty when no glyph is classified as a head, as on a page
    // whose heads are drawn as paths.
    std::optional<std::string> head;
    for (const TextGlyph& g : page.page.glyphs)
      if (classify_shown_glyph(g).kind == SymbolKind::Head) {
        // The first head in glyph order decides, so later heads in another font have no say.
        head = g.font;
        break;
      }
    // No outline is passed, so only the head font and the page's engraver can settle these
    // fixtures. Naming the optional type is needed because a string view and nullopt have no
    // common type in a conditional expression.
    const TieStyle style = choose_tie_style(head ? std::optional<std::string_view>(*head) : std::nullopt, std::nullopt,
                                            page.page.engraver);
    EXPECT_EQ(style, tie_style(c.preset)) << head.value_or("-") << " / " << page.page.producer;
    EXPECT_EQ(engraver_of_tie_style(style), c.engraver);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
