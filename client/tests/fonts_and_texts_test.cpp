/*
 * Checks the client's fonts, short texts and painted shapes, partly through plain calls and partly
 * by running frames without a window. The frame tests paint through a runner's context inside an
 * ImGui window, then read back its glyphs or its list of shapes. Glyphs that the atlas lacks at
 * the start are looked up after a second, empty frame, since the atlas grows between frames.
 * Several shape checks go by index, so they depend on the order and number of shapes a painter
 * emits. The font file test writes a temporary file and counts file opens against a number taken
 * beforehand.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/chrome/tips.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/timeline/slider.hpp"
#include "tolvarine/client/timeline/texts.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/text/graphemes.hpp"
#include "tolvarine/client/ui/theme/grain.hpp"
#include "tolvarine/client/ui/theme/spruce_pass.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;

// FindGlyphNoFallback gives null for a character the font lacks, where the plain lookup would give
// the replacement glyph and hide a missing script.
TEST(Fonts, EveryFamilyFindsItsScripts) {
  HeadlessRunner runner;
  ui::install_font_definitions(runner.context());
  struct Case {
    std::string_view family;
    char32_t c;
  };
  // The letters cover Latin, Arabic, the Persian form U+06A9 and Hebrew. The music family must
  // have both a private-use symbol (U+E050) and the ordinary sharp sign U+266F.
  const Case cases[] = {{ui::kProportional, U'a'},      {ui::kProportional, U'\u0627'}, {ui::kProportional, U'\u06A9'},
                        {ui::kProportional, U'\u05D0'}, {ui::kMonospace, U'\u05D0'},    {ui::kMonospace, U'\u0627'},
                        {ui::kSmufl, U'\uE050'},        {ui::kSmufl, U'\u266F'},        {ui::kSerif, U'a'},
                        {ui::kSerif, U'\u0627'}};
  for (const auto& c : cases) {
    ImFont* font = runner.context().family(std::string(c.family));
    // Stops the test here, because the next line uses the pointer.
    ASSERT_NE(font, nullptr) << c.family;
    const ImFontGlyph* glyph = font->FindGlyphNoFallback(static_cast<ImWchar>(c.c));
    EXPECT_NE(glyph, nullptr) << c.family << " U+" << std::hex << static_cast<unsigned>(c.c);
  }
  auto defs = ui::build_font_definitions({});
  EXPECT_EQ(defs.families.at("smufl"), (std::vector<std::string>{"Bravura", "NotoMusic"}));
  EXPECT_EQ(defs.families.at("Serif").front(), "EBGaramond");
  // Apart from its own first font, the serif family must list the proportional fonts in the same
  // order. That is how Arabic is found in it above although a Latin face leads.
  EXPECT_EQ(std::vector<std::string>(defs.families.at("Serif").begin() + 1, defs.families.at("Serif").end()),
            defs.families.at("proportional"));
  auto bravura = defs.fonts.at("Bravura").bytes;
  // An OpenType file with CFF outlines begins with the tag OTTO, so this shows that the bytes are
  // a real font file of that kind.
  EXPECT_EQ(std::string(bravura.begin(), bravura.begin() + 4), "OTTO");
}

TEST(Fonts, CjkGlyphsGrowTheAtlasBetweenFrames) {
  ui::FallbackFont cjk;
  const auto& system = ui::cjk_fallback_fonts();
  if (system.empty()) GTEST_SKIP() << "no CJK font on this system";
  HeadlessRunner runner;
  ui::install_font_definitions(runner.context());
  ImFont* before = runner.context().family("proportional");
  // 0x65E5 is the first of the two characters painted below. It has to be absent here, or finding
  // it at the end would prove nothing about growth.
  EXPECT_EQ(before->FindGlyphNoFallback(0x65E5), nullptr) << "no CJK glyph is rasterised at start";
  runner.frame_of([](Context& c) {
    ImGui::Begin("w");
    c.paint({TextShape{{0, 0}, "日本", 15, {255, 255, 255, 255}}});
    ImGui::End();
  });
  // The frame above asks for the characters while the atlas is in use; this empty one gives it the
  // chance to take them in before the lookup.
  runner.frame_of([](Context&) {});
  EXPECT_NE(runner.context().family("proportional")->FindGlyphNoFallback(0x65E5), nullptr);
}

TEST(Fonts, MusicalSymbolsBeyondTheBasicPlaneAreDrawn) {
  // The atlas has 16-bit characters: a treble clef (U+1D11E) and a fermata
  // (U+1D110) get stand-ins, drawn from the family's first font that has them.
  HeadlessRunner runner;
  Context& context = runner.context();
  ui::install_font_definitions(context);
  const std::string clef = "\U0001D11E", fermata = "a\U0001D110";
  // Measured before the clef has been painted. The same call is made again at the end, and the two
  // ink boxes must differ.
  const TextLayout before = context.lay_out_text(clef, 40, std::string(ui::kSmufl));
  runner.frame_of([&](Context& c) {
    ImGui::Begin("w");
    c.paint({TextShape{{0, 0}, clef + fermata, 15, {255, 255, 255, 255}, std::string(ui::kSmufl)}});
    ImGui::End();
  });
  runner.frame_of([](Context&) {});
  const char32_t stand_in = context.atlas_char(U'\U0001D11E');
  ASSERT_NE(stand_in, U'\U0001D11E');
  for (std::string_view family : {ui::kSmufl, ui::kProportional}) {
    const ImFontGlyph* glyph = context.family(std::string(family))->FindGlyphNoFallback(static_cast<ImWchar>(stand_in));
    ASSERT_NE(glyph, nullptr) << family;
    // A glyph entry can exist and still be empty, so its box and its advance must both have a real
    // width.
    EXPECT_GT(glyph->X1 - glyph->X0, 2.0f) << family;
    EXPECT_GT(glyph->AdvanceX, 2.0f) << family;
  }
  // A clef is more than twice as tall as it is wide; the text
  // handed to the atlas names it by its stand-in, other characters as they are.
  const TextLayout after = context.lay_out_text(clef, 40, std::string(ui::kSmufl));
  EXPECT_GT(after.ink.height(), 2.0f * after.ink.width());
  EXPECT_GT(after.ink.width(), 4.0f);
  EXPECT_NE(after.ink, before.ink);
  std::string expected;
  base::append_utf8(expected, stand_in);
  expected += "a";
  base::append_utf8(expected, context.atlas_char(U'\U0001D110'));
  std::string buffer;
  EXPECT_EQ(context.imgui_text(clef + fermata, buffer), expected);
  EXPECT_EQ(context.imgui_text("plain \u00E9", buffer), "plain \u00E9");
}

TEST(Fonts, MusicGlyphsAreAsLargeAsTheirEm) {
  // A music font's em is four staff spaces: a glyph laid out at 4 x S points
  // is as large as the font's own box for it says, as the exported PDF draws
  // it (not shrunk by the font's tall line metrics).
  HeadlessRunner runner;
  Context& context = runner.context();
  ui::install_font_definitions(context);
  const float space = 20;  // points per staff space
  for (char32_t c : {U'\uE262', U'\uE260', U'\uE0A4', U'\uE0A2', U'\uE4E5'}) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    const auto box = score_reader::smufl_glyph_data(c);
    ASSERT_TRUE(box);
    std::string text;
    base::append_utf8(text, c);
    const TextLayout laid = context.lay_out_text(text, 4 * space, std::string(ui::kSmufl));
    // The box is in staff spaces, as left, low, right and high edge. A glyph one space high should
    // therefore measure about 20 points, and the check below allows 0.12 x 20 + 2 = 4.4 points
    // either way.
    const float width = ((*box)[2] - (*box)[0]) * space, height = ((*box)[3] - (*box)[1]) * space;
    EXPECT_NEAR(laid.ink.width(), width, 0.12f * width + 2);
    EXPECT_NEAR(laid.ink.height(), height, 0.12f * height + 2);
  }
  // The atlas holds them sharp enough to be drawn large: at least 40 pixels
  // to the em.
  ImFont* music = context.family(std::string(ui::kSmufl));
  ASSERT_NE(music, nullptr);
  const ImFontGlyph* head = music->FindGlyphNoFallback(0xE0A4);
  ASSERT_NE(head, nullptr);
  const auto head_box = score_reader::smufl_glyph_data(0xE0A4);
  // Works back from the glyph's height in the atlas to the size of the em. The box height is
  // divided by 4 to turn spaces into ems: a head one space high is 0.25 em, so 10 units of height
  // would mean an em of 40.
  const float em = (head->Y1 - head->Y0) / (((*head_box)[3] - (*head_box)[1]) / 4);
  EXPECT_GE(em, 40.0f);
}

TEST(Fonts, FallbackChoiceAndTheFileCache) {
  using ui::ScriptClass;
  struct Locale {
    std::optional<std::string_view> locale;
    ScriptClass expected;
  };
  // Underscores, hyphens and an encoding suffix are all accepted. A Chinese locale is told apart
  // by its region or script part, while English, no locale and the too short "j" end at Simplified
  // Chinese.
  for (auto l : {Locale{"zh_TW", ScriptClass::TraditionalChinese}, Locale{"zh-Hans-CN", ScriptClass::SimplifiedChinese},
                 Locale{"ja-JP", ScriptClass::Japanese}, Locale{"en-US", ScriptClass::SimplifiedChinese},
                 Locale{"ko_KR.UTF-8", ScriptClass::Korean}, Locale{"zh_HK", ScriptClass::TraditionalChinese},
                 Locale{std::nullopt, ScriptClass::SimplifiedChinese}, Locale{"j", ScriptClass::SimplifiedChinese}})
    EXPECT_EQ(ui::locale_script_class(l.locale), l.expected) << l.locale.value_or("none");
  EXPECT_EQ(ui::script_preference_order(ScriptClass::TraditionalChinese),
            (std::vector<ScriptClass>{ScriptClass::TraditionalChinese, ScriptClass::SimplifiedChinese,
                                      ScriptClass::Japanese, ScriptClass::Korean, ScriptClass::Other}));
  EXPECT_EQ(ui::linux_font_candidates().size(), 33u);

  // The process id in the name keeps test runs at the same time from overwriting or removing one
  // another's file.
  std::filesystem::path dejavu = std::filesystem::temp_directory_path() /
                                 ("tolvarine-font-" + std::to_string(::getpid()) + ".ttf");
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dejavu,
                             std::filesystem::copy_options::overwrite_existing);
  // Four candidates name two paths: one that does not exist, and the copy three times, twice with
  // the same face index and once with index 1.
  std::vector<ui::FontCandidate> candidates = {{"/nonexistent/a.ttc", 0, ScriptClass::Korean},
                                               {dejavu, 0, ScriptClass::Other},
                                               {dejavu, 0, ScriptClass::Other},
                                               {dejavu, 1, ScriptClass::Other}};
  auto order = ui::script_preference_order(ScriptClass::Korean);
  // Other loads in this process may have been counted already, so the checks compare with this
  // starting value and not with zero.
  std::size_t opens = ui::fallback_file_opens();
  auto fonts = ui::load_fallback_fonts(candidates, order);
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].name, "system:" + dejavu.filename().string() + "#0");
  // One open for the missing path and one for the copy: the repeated candidates must not open the
  // file again.
  EXPECT_EQ(ui::fallback_file_opens(), opens + 2);
  ui::load_fallback_fonts(candidates, order);
  EXPECT_EQ(ui::fallback_file_opens(), opens + 2) << "a missing file is tried once";
  // None of the candidates is of the Japanese class, so an order that names no other class leaves
  // nothing to load.
  EXPECT_TRUE(ui::load_fallback_fonts(candidates, {ScriptClass::Japanese}).empty());
  std::filesystem::remove(dejavu);
}

TEST(Texts, TipCatalogue) {
  auto main = chrome::tips_for_context(0, {});
  EXPECT_EQ(main.size(), 15u);
  EXPECT_EQ(main.front(), "💡 Click and drag across drawn ink strokes to erase them cleanly as you go.");
  EXPECT_EQ(main.back(), "💡 Press Escape to clear the selection and put these settings away.");
  for (const auto& tip : main) EXPECT_TRUE(tip.starts_with("💡 ")) << tip;
  const std::uint8_t general[] = {23, 1, 2, 3, 4, 6, 7, 8};
  // In context 5 the tips are those of this fixed list of tools joined together, in the order the
  // list gives.
  EXPECT_EQ(chrome::tips_for_context(5, {}), chrome::union_of_tool_tips(general));
  const std::uint8_t twice[] = {3, 3};
  // Naming a tool twice must not repeat its tips. Simple joining would give an even number, so 3
  // also shows that duplicates are dropped.
  EXPECT_EQ(chrome::union_of_tool_tips(twice).size(), 3u);
  for (std::uint8_t t = 0; t < 40; ++t) EXPECT_FALSE(chrome::tips_of_tool(t).empty()) << int(t);
}

TEST(Texts, TimelineTexts) {
  timeline::TimelineState none;
  // Having no entries decides the text, even when a time is given.
  EXPECT_EQ(timeline::position_text(none, 5), "No dated marks yet");
  timeline::TimelineState t;
  // The entries and the times describe the same marks in the same order, so both lists are filled
  // alike.
  t.entries = {{1000, "Pen", "", {}}, {2000, "Text", "", {}}, {3000, "Comment", "", {}}};
  t.times = {1000, 2000, 3000};
  EXPECT_EQ(timeline::position_text(t, std::nullopt), "Present · 3 of 3");
  // Time 10 lies before the first mark at 1000, so no mark counts as reached.
  EXPECT_EQ(timeline::position_text(t, 10), "0 of 3 · Before the first mark");
  EXPECT_EQ(timeline::rehearsal_history_title(t, 10), "Rehearsal History (before the first mark)");
  // A mark at exactly the chosen time is counted, which makes 2000 the second of three. The time
  // part is taken from the formatter, so this line checks how the pieces are joined; the
  // formatting has its own checks below.
  EXPECT_EQ(timeline::position_text(t, 2000), "2 of 3 · Text · " + timeline::format_mark_time(2000));
  EXPECT_EQ(timeline::format_mark_time_at_offset(0, 0), "Jan 1, 12:00:00 AM");
  // Times are milliseconds since 1970 and the offset is in minutes. One millisecond before zero
  // must round down to the previous second, not towards zero, which would give midnight.
  EXPECT_EQ(timeline::format_mark_time_at_offset(-1, 0), "Dec 31, 11:59:59 PM");
  EXPECT_EQ(timeline::format_mark_time_at_offset(1709651229000, 0), "Mar 5, 3:07:09 PM");
  EXPECT_EQ(timeline::format_mark_time_at_offset(1709651229000, 60), "Mar 5, 4:07:09 PM");
  // A time too large for a date gives an empty text.
  EXPECT_EQ(timeline::format_mark_time_at_offset(INT64_MAX, 0), "");
}

TEST(Texts, TimelineSliderInAHeadlessFrame) {
  HeadlessRunner runner;
  std::optional<std::size_t> picked;
  auto body = [&](std::size_t count) {
    // The count is copied because the outer call has returned when the frame runs. The result is
    // held by reference, so the test reads what the latest frame picked.
    return [&picked, count](Context& c) {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(800, 600));
      ImGui::Begin("t", nullptr, ImGuiWindowFlags_NoDecoration);
      // A fixed window and start point make the pointer positions below meaningful: x 100 is the
      // left end of the slider and x 300 gives its last step.
      ImGui::SetCursorScreenPos(ImVec2(100, 100));
      picked = timeline::timeline_slider(c, core::AppTheme::SonataGold, count, 1);
      ImGui::End();
    };
  };
  // The pointer arrives in a frame of its own, so it already rests on the slider when the press
  // comes.
  runner.frame_of(body(4), {PointerMoved{{300, 115}}});
  runner.frame_of(body(4), {PointerButtonEvent{{300, 115}, PointerButton::Primary, true, {}}});
  EXPECT_EQ(picked, 4u) << "far right gives the step count";
  // Track, played part, 5 ticks and the knob; the knob grows while hovered.
  const auto& shapes = runner.context().shapes();
  // Four steps have five places to stand, 0 to 4, hence 1 + 1 + 5 + 1 shapes. The knob is painted
  // last, so it is the one on top.
  ASSERT_EQ(shapes.size(), 8u);
  auto knob = std::get<CircleShape>(shapes.back().shape.kind);
  EXPECT_EQ(knob.radius, 7.0f);
  EXPECT_EQ(knob.fill, hex_color(0x945517));
  // The button must come up before it can go down again, so each new press is preceded by a
  // release.
  runner.frame_of(body(4), {PointerButtonEvent{{100, 115}, PointerButton::Primary, false, {}}});
  runner.frame_of(body(4), {PointerButtonEvent{{100, 115}, PointerButton::Primary, true, {}}});
  EXPECT_EQ(picked, 0u);
  runner.frame_of(body(0), {PointerButtonEvent{{150, 115}, PointerButton::Primary, false, {}}});
  runner.frame_of(body(0), {PointerButtonEvent{{150, 115}, PointerButton::Primary, true, {}}});
  // With no steps there is no position to choose, and a press on the track must give nothing
  // rather than 0.
  EXPECT_EQ(picked, std::nullopt);
  EXPECT_EQ(runner.context().shapes().size(), 1u) << "0 steps: the track only";
  runner.frame_of(body(81));
  // What stays is the track, the played part and the knob.
  EXPECT_EQ(runner.context().shapes().size(), 3u) << "more than 80 steps: no ticks";
}

// The cursor counts code points, not bytes, and a deletion takes the whole cluster it touches. In
// "e", accent, "x" a cursor of 1 stands inside the cluster, so deleting forwards removes both code
// points and moves the cursor back to 0. A cursor past the end, 9 in "ab", is treated as 2.
TEST(Texts, GraphemeDeletionAndLessonNames) {
  struct Case {
    std::string text;
    std::size_t cursor;
    bool forward;
    std::string expected;
    std::size_t expected_cursor;
  };
  // Three people joined by two zero-width joiners: five code points that count as one cluster.
  // After the "a" it reaches from 1 to 6, the two cursors used below.
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  const Case cases[] = {
      {"e\u0301x", 1, true, "x", 0}, {"e\u0301x", 2, false, "x", 0},          {"ab", 0, false, "ab", 0},
      {"ab", 2, true, "ab", 2},      {"a" + family + "b", 6, false, "ab", 1}, {"a" + family + "b", 1, true, "ab", 1},
      {"ab", 9, false, "a", 1},
  };
  for (const auto& c : cases) {
    auto [text, cursor] = c.forward ? ui::delete_grapheme_after(c.text, c.cursor)
                                    : ui::delete_grapheme_before(c.text, c.cursor);
    EXPECT_EQ(text, c.expected) << c.text << " " << c.cursor;
    EXPECT_EQ(cursor, c.expected_cursor) << c.text << " " << c.cursor;
  }
}

TEST(Painters, CrossBinAndToolGroups) {
  HeadlessRunner runner;
  runner.frame_of([](Context& c) {
    ImGui::Begin("icons");
    ui::paint_cross_icon(c, {0, 0, 20, 20}, {255, 255, 255, 255});
    ui::paint_bin_icon(c, {0, 0, 15, 15}, {200, 100, 50, 255});
    ui::paint_bin_icon(c, {0, 0, 30, 30}, {200, 100, 50, 255});
    ImGui::End();
  });
  const auto& s = runner.context().shapes();
  // The order gives the indices used below: 0 and 1 are the cross, 2 to 6 the small bin, 7 to 11
  // the large one.
  ASSERT_EQ(s.size(), 2u + 5u + 5u);
  auto line = std::get<LineShape>(s[0].shape.kind);
  // The cross is centred in its box of 20 and reaches 3.6 to either side of 10.
  EXPECT_FLOAT_EQ(line.a.x, 6.4f);
  EXPECT_FLOAT_EQ(line.b.x, 13.6f);
  EXPECT_FLOAT_EQ(line.stroke.width, 1.4f);
  EXPECT_FLOAT_EQ(std::get<LineShape>(s[2].shape.kind).stroke.width, 1.2f);
  // Twice the box does not give twice the stroke: 1.8 here, not 2.4.
  EXPECT_FLOAT_EQ(std::get<LineShape>(s[7].shape.kind).stroke.width, 1.8f);
  auto groove = std::get<LineShape>(s[5].shape.kind);
  EXPECT_EQ(groove.stroke.color.a, 190);
  EXPECT_FLOAT_EQ(groove.stroke.width, 0.8f * 1.2f);

  records::ToolState t;
  t.active_tool = 18;
  records::remember_tool_group(t);
  // One tool can belong to several groups, and using it is remembered in all of these slots. Slot
  // 1 does not take it and holds 10.
  EXPECT_EQ(t.tool_group_memory[0], 18);
  EXPECT_EQ(t.tool_group_memory[6], 18);
  EXPECT_EQ(t.tool_group_memory[8], 18);
  EXPECT_EQ(t.tool_group_memory[1], 10);
}

TEST(Painters, SpruceGrainRewrite) {
  using ui::grain_rewrite_light_rect;
  using ui::grain_rewrite_toned_rect;
  auto rect = [](float w, float h, Color fill, float stroke = 0, float radius = 0) {
    return RectShape{{10, 10, 10 + w, 10 + h}, {radius, radius, radius, radius}, fill, {stroke, {0, 0, 0, 255}}};
  };
  const Color sand{222, 204, 172, 255}, accent{147, 86, 24, 255};
  // The limits are tight: a height of 72 is still rewritten and 72.5 is not, and a width of 11.9
  // is too narrow. An accent fill needs a stroke to be rewritten.
  EXPECT_TRUE(grain_rewrite_toned_rect(rect(100, 72, sand)));
  EXPECT_FALSE(grain_rewrite_toned_rect(rect(100, 72.5f, sand)));
  EXPECT_FALSE(grain_rewrite_toned_rect(rect(11.9f, 40, sand)));
  EXPECT_FALSE(grain_rewrite_toned_rect(rect(100, 40, accent)));
  EXPECT_TRUE(grain_rewrite_toned_rect(rect(100, 40, accent, 1)));
  EXPECT_FALSE(grain_rewrite_light_rect(rect(100, 40, {250, 245, 237, 255})));
  auto light = grain_rewrite_light_rect(rect(100, 40, {248, 243, 234, 250}));
  ASSERT_TRUE(light);
  // The plain rectangle stays as the first shape, so the grain is painted over it and the fill is
  // not lost.
  EXPECT_EQ(std::get<CompositeShape>(light->kind).shapes.front().kind, Shape{rect(100, 40, {248, 243, 234, 250})}.kind);

  auto toned = std::get<CompositeShape>(grain_rewrite_toned_rect(rect(200, 40, sand, 0, 30))->kind);
  EXPECT_EQ(std::get<RectShape>(toned.shapes.front().kind), rect(200, 40, sand, 0, 30));
  auto edge = std::get<LineShape>(toned.shapes[toned.shapes.size() - 2].kind);
  // The radius of 30 is more than a rectangle 40 high can have, so it counts as 20 and the edge
  // line starts at x 30.
  EXPECT_FLOAT_EQ(edge.a.x, 10 + 20.0f) << "edges inset by half the height";
  // Leaves out the rectangle at the front and the last two shapes. Grain strokes in between must
  // stay inside the rectangle, which covers 10 to 210 across and 10 to 50 down.
  for (std::size_t i = 1; i + 2 < toned.shapes.size(); ++i)
    if (auto* p = std::get_if<PathShape>(&toned.shapes[i].kind))
      for (auto pt : p->points) {
        EXPECT_GE(pt.x, 10.0f);
        EXPECT_LE(pt.x, 210.0f);
        EXPECT_GE(pt.y, 10.0f);
        EXPECT_LE(pt.y, 50.0f);
      }

  EXPECT_TRUE(ui::paint_grain_strokes({0, 0, 100, 12}, 0, 0, {}).empty());
  auto grain = ui::paint_grain_strokes({0, 0, 100, 100}, 0, 0, {});
  auto first = std::get<PathShape>(grain.front().kind);
  // The points run along the middle of the stroke, so half its width is added: its upper side lies
  // at 2.5.
  EXPECT_FLOAT_EQ(first.points.front().y, 2 + 0.5f + first.stroke.width / 2);

  // Under Spruce a painted rectangle is replaced where it is painted.
  HeadlessRunner runner;
  ui::install_theme_frame_pass(runner.context(), core::AppTheme::Spruce);
  runner.frame_of([&](Context& c) {
    ImGui::Begin("r");
    c.paint({rect(100, 40, sand)});
    c.paint({rect(100, 40, {1, 2, 3, 255})});
    ImGui::End();
  });
  // The replacement is one composite shape in the same slot, so the number and order of shapes
  // stay the same. The second colour is not one that gets grain and stays a plain rectangle.
  ASSERT_EQ(runner.context().shapes().size(), 2u);
  EXPECT_TRUE(std::holds_alternative<CompositeShape>(runner.context().shapes()[0].shape.kind));
  EXPECT_TRUE(std::holds_alternative<RectShape>(runner.context().shapes()[1].shape.kind));
  // Installing the pass for another theme on the same context must end the rewriting, or the grain
  // would outlive a change of theme.
  ui::install_theme_frame_pass(runner.context(), core::AppTheme::Nocturn);
  runner.frame_of([&](Context& c) {
    ImGui::Begin("r");
    c.paint({rect(100, 40, sand)});
    ImGui::End();
  });
  EXPECT_TRUE(std::holds_alternative<RectShape>(runner.context().shapes()[0].shape.kind));
}
