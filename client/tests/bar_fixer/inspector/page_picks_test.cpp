// The Signs and Fonts tabs' actions over a real state: a picked sign named as
// a role, a font given a role, and the Fonts tab's rows of the page in view.
#include "bar_fixer/rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/inspector/advanced_tabs.hpp"
#include "tolvarine/client/bar_fixer/inspector/panel_window.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/score_reading/symbol_overrides.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/core/symbol_overrides/overrides.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using bar_fixer::Rig;

// Carries the actions out inside one headless frame, because run_panel_actions wants a toolkit
// context. What they change is left in the rig's state, where the tests look for it.
void run(Rig& rig, const BarFixerPanelActions& actions) {
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 400, 300}};
  runner.frame_of([&](toolkit::Context& c) { run_panel_actions(rig.state, c, actions); });
}

// Looks the code up by the name shown to the user, so the tests do not depend on the numbers. An
// unknown name marks the test as failed but does not stop it; it goes on with 0.
std::uint16_t code_of(std::string_view shown) {
  for (const SignName& n : sign_names())
    if (n.shown == shown) return n.code;
  ADD_FAILURE() << shown;
  return 0;
}

TEST(PagePicks, ANamedSignBecomesAGlyphCorrectionEverywhereOrInThisScore) {
  for (const bool only_here : {false, true}) {
    Rig rig;
    app::record_of<bar_fixer::InspectorRecord>(rig.state).selected_sign = SelectedSign{"A sign in Maestro",
                                                                                       "Maestro|42"};
    app::record_of<bar_fixer::InspectorRecord>(rig.state).only_this_score = only_here;
    BarFixerPanelActions a;
    a.sign_name = code_of("Dot");
    run(rig, a);
    const auto stored = score_reading::current_symbol_overrides(rig.state);
    // Ends the test if nothing was stored, since the lines below index the first glyph. There the
    // key "Maestro|42" has been split at the bar into the font "Maestro" and the print 42, and the
    // shown name "Dot" has become the role "dot".
    ASSERT_EQ(stored.glyphs.size(), 1u) << only_here;
    EXPECT_EQ(stored.glyphs[0].font, "Maestro");
    EXPECT_EQ(stored.glyphs[0].print, 42u);
    EXPECT_EQ(stored.glyphs[0].target, "dot");
    // A correction without a score key holds for every score, so the key may be there only when
    // the reach was limited.
    EXPECT_EQ(stored.glyphs[0].score.has_value(), only_here);
    if (only_here) {
      // The key is worked out from the PDF's bytes, which ties the correction to the document's
      // content.
      EXPECT_EQ(*stored.glyphs[0].score, core::score_key_of(*rig.state.document.pdf_bytes));
    }
    EXPECT_EQ(rig.state.document.status_text, "A sign in Maestro named Dot: the score is read again.");
    EXPECT_FALSE(app::record_of<bar_fixer::InspectorRecord>(rig.state).selected_sign) << "the sign is used up";
  }
  // Without a picked sign, or with a key that names no print, nothing is stored.
  for (const char* key : {"", "Maestro|", "Maestro|x1"}) {
    Rig rig;
    if (*key) app::record_of<bar_fixer::InspectorRecord>(rig.state).selected_sign = SelectedSign{"A sign", key};
    BarFixerPanelActions a;
    a.sign_name = code_of("Sharp");
    run(rig, a);
    // "Maestro|" has nothing after the bar and "Maestro|x1" has something that is not a number, so
    // neither gives a print to store under.
    EXPECT_TRUE(score_reading::current_override_entry(rig.state).empty()) << key;
  }
}

// Naming a glyph again replaces its earlier name for the same scores; one
// limited to this score stays beside one for every score.
TEST(PagePicks, AGlyphNamedAgainReplacesItsEarlierName) {
  Rig rig;
  // The tag before the plus sign marks a font subset in a PDF and is dropped, so all four calls
  // are about "Maestro". The "dot" for every score comes first, then "sharp" for this score beside
  // it. "flat" for every score removes "dot" and goes to the end, giving sharp, flat. Print 7 is
  // another glyph and follows as the third.
  score_reading::add_glyph_role_override(rig.state, "ABCDEF+Maestro", 42, "dot", true, 1);
  score_reading::add_glyph_role_override(rig.state, "Maestro", 42, "sharp", false, 2);
  score_reading::add_glyph_role_override(rig.state, "GHIJKL+Maestro", 42, "flat", true, 3);
  score_reading::add_glyph_role_override(rig.state, "Maestro", 7, "dot", true, 4);
  const auto stored = score_reading::current_symbol_overrides(rig.state);
  ASSERT_EQ(stored.glyphs.size(), 3u);
  EXPECT_EQ(stored.glyphs[0].target, "sharp");
  EXPECT_TRUE(stored.glyphs[0].score);
  EXPECT_EQ(stored.glyphs[1].font, "Maestro");
  EXPECT_EQ(stored.glyphs[1].print, 42u);
  EXPECT_EQ(stored.glyphs[1].target, "flat") << "the every-score name replaced";
  EXPECT_FALSE(stored.glyphs[1].score);
  EXPECT_EQ(stored.glyphs[2].print, 7u);
}

TEST(PagePicks, AFontRoleIsStoredAndTheStatusLineSaysWhatBecameOfIt) {
  Rig rig;
  struct Step {
    const char* font;
    std::uint8_t role;
    const char* status;
    std::size_t stored;
  };
  // The steps share one rig on purpose. Marking the font Text replaces its Music entry, so the
  // count stays 1, and role 2, Auto, takes the entry out again, leaving 0.
  for (const Step& s : {Step{"Zapfino", 0, "Zapfino is music: the score is read again.", 1},
                        Step{"Zapfino", 1, "Zapfino is text: the score is read again.", 1},
                        Step{"Zapfino", 2, "Zapfino is back to Auto. The score is read again.", 0}}) {
    BarFixerPanelActions a;
    a.font_role = {s.font, s.role};
    run(rig, a);
    EXPECT_EQ(rig.state.document.status_text, s.status);
    EXPECT_EQ(score_reading::current_symbol_overrides(rig.state).fonts.size(), s.stored) << s.status;
  }
  // A font the page reads as music goes back to what the reader decides.
  app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab = 2;
  // The view is kept by value, so the reference to its first font stays good while the actions
  // below change the state.
  const BarFixerPanelView view = build_panel_view(rig.state);
  ASSERT_FALSE(view.page_fonts.empty());
  const PageFont& music = view.page_fonts.front();
  EXPECT_TRUE(music.read_as_music);
  EXPECT_EQ(music.decided, 0);
  // No role has been chosen, so the choice is Auto, while decided holds what the reader made of
  // the font itself: 0, Music. That is why the status line can add "Music" here but had nothing to
  // add for Zapfino.
  EXPECT_EQ(music.choice, 2);
  BarFixerPanelActions a;
  a.font_role = {music.name, 2};
  run(rig, a);
  EXPECT_EQ(rig.state.document.status_text, music.name + " is back to Auto: Music. The score is read again.");

  app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab = 1;
  EXPECT_TRUE(build_panel_view(rig.state).page_fonts.empty()) << "listed only in the Fonts tab";
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
