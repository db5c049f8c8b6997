// The Advanced area's tabs in headless frames: the sign names and their
// codes, the Signs tab with and without a picked sign, the font rows with
// their notes, highlight, hover and role chips, and the Lines tab's undo.
#include "tolvarine/client/bar_fixer/inspector/advanced_tabs.hpp"

#include "bar_fixer/inspector/panel_rig.hpp"
#include "tolvarine/client/bar_fixer/inspector/widgets.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::client::bar_fixer::test {
namespace {

using score_reader::SymbolRole;

constexpr char kReadFrom[] = "The notes on this page are read from this font.";
constexpr char kMarkedMusic[] = "You marked it Music, but nothing on this page is drawn in it.";
constexpr char kMarkedText[] = "You marked it Text: nothing in it is read as music.";

PageFont font(std::string name, bool read_as_music, std::uint8_t choice, std::uint8_t decided = 2) {
  PageFont f;
  f.name = std::move(name);
  f.read_as_music = read_as_music;
  f.choice = choice;
  f.decided = decided;
  return f;
}

TEST(InspectorSigns, TheListNamesTheReadersRolesInOrder) {
  const auto names = sign_names();
  ASSERT_EQ(names.size(), 27u);
  EXPECT_STREQ(names.front().shown, "Black note head");
  EXPECT_STREQ(names.back().shown, "A letter or word");
  // Every name stands for the reader's role of the same place, spelled as
  // the reader spells it.
  const char* roles[] = {"head-black", "head-half", "rest-whole", "flag-down-3", "double-flat",
                         "clef-c",     "paren",     "ignore",     "text"};
  for (const char* role : roles) {
    const auto parsed = score_reader::parse_role_name(role);
    ASSERT_TRUE(parsed) << role;
    EXPECT_FALSE(sign_name_of(static_cast<std::uint16_t>(*parsed)).empty()) << role;
  }
  EXPECT_EQ(sign_name_of(static_cast<std::uint16_t>(SymbolRole::Paren)), "Bracket");
  EXPECT_EQ(sign_name_of(static_cast<std::uint16_t>(SymbolRole::FlagUp2)), "16th flag, stem up");
  EXPECT_EQ(sign_name_of(999), "");
}

TEST(InspectorSigns, WithoutASignOnlyTheHint) {
  PanelRig rig;
  rig.fields.inspector_tab = 1;
  rig.frame();
  EXPECT_TRUE(rig.shows("Click a sign shown in red: the reader could not name it."));
  EXPECT_FALSE(rig.shows(accent_heading_text("What is this sign?")));
  EXPECT_FALSE(rig.shows("Sharp"));
}

TEST(InspectorSigns, NamingASignAndItsReach) {
  PanelRig rig;
  rig.fields.inspector_tab = 1;
  rig.fields.selected_sign = SelectedSign{"A sign in Maestro", "Maestro|42"};
  rig.frame();
  EXPECT_TRUE(rig.shows(accent_heading_text("What is this sign?")));
  EXPECT_TRUE(rig.shows("A sign in Maestro"));
  EXPECT_TRUE(rig.shows("Everywhere in this font"));
  EXPECT_FALSE(rig.shows("Unticked, only in this score."));
  ASSERT_TRUE(rig.click_text("Sharp"));
  EXPECT_EQ(rig.actions.sign_name, static_cast<std::uint16_t>(SymbolRole::Sharp));
  // The same name again is stored again; none is ever shown selected.
  ASSERT_TRUE(rig.click_text("Sharp"));
  EXPECT_EQ(rig.actions.sign_name, static_cast<std::uint16_t>(SymbolRole::Sharp));
  // The switch on means "not only this score": flipping it asks for only.
  ASSERT_TRUE(rig.click_text("Everywhere in this font"));
  EXPECT_EQ(rig.actions.only_this_score, true);
  rig.fields.only_this_score = true;
  rig.frame();
  EXPECT_TRUE(rig.shows("Unticked, only in this score."));
  ASSERT_TRUE(rig.click_text("Everywhere in this font"));
  EXPECT_EQ(rig.actions.only_this_score, false);
}

TEST(InspectorFonts, NotesAndChipsOfARow) {
  struct Case {
    PageFont font;
    std::optional<std::string_view> note;
    std::uint8_t selected;
    std::string auto_label;
  };
  const Case cases[] = {
      {font("A", true, 2, 0), kReadFrom, 2, "Auto: Music"},
      {font("B", true, 0), kReadFrom, 0, "Auto"},      // marked Music and read as music
      {font("C", true, 1), kReadFrom, 1, "Auto"},      // marked Text, still read on the page
      {font("D", false, 0), kMarkedMusic, 0, "Auto"},  // marked Music, nothing drawn in it
      {font("E", false, 1), kMarkedText, 1, "Auto"},
      {font("F", false, 2, 1), std::nullopt, 2, "Auto: Text"},
      {font("G", false, 2, 2), std::nullopt, 2, "Auto"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(font_note(c.font), c.note) << c.font.name;
    EXPECT_EQ(selected_role_chip(c.font), c.selected) << c.font.name;
    EXPECT_EQ(auto_chip_label(c.font), c.auto_label) << c.font.name;
  }
}

TEST(InspectorFonts, RowsThatMatterThenTheOthers) {
  PanelRig rig;
  rig.fields.inspector_tab = 2;
  rig.view.page_fonts = {font("Titles", false, 2), font("Maestro", true, 2, 0), font("Words", false, 2)};
  rig.frame();
  rig.frame();  // the scroll area takes its content's height
  EXPECT_TRUE(rig.shows(accent_heading_text("Fonts in this score")));
  ASSERT_TRUE(rig.text_at("Maestro") && rig.text_at("Other fonts") && rig.text_at("Titles") && rig.text_at("Words"));
  EXPECT_LT(rig.text_at("Maestro")->y, rig.text_at("Other fonts")->y);
  EXPECT_LT(rig.text_at("Other fonts")->y, rig.text_at("Titles")->y);
  EXPECT_LT(rig.text_at("Titles")->y, rig.text_at("Words")->y);
  EXPECT_TRUE(rig.shows(kReadFrom));

  // Every font read or chosen: no "Other fonts".
  rig.view.page_fonts = {font("Maestro", true, 2, 0), font("Petrucci", false, 1)};
  rig.frame();
  EXPECT_FALSE(rig.shows("Other fonts"));
  EXPECT_TRUE(rig.shows(kMarkedText));

  // None of them: no row above "Other fonts".
  rig.view.page_fonts = {font("Titles", false, 2)};
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.shows("Other fonts"));
  EXPECT_FALSE(rig.shows(kReadFrom));
}

TEST(InspectorFonts, RoleChipsHighlightAndHover) {
  PanelRig rig;
  rig.fields.inspector_tab = 2;
  PageFont maestro = font("Maestro", true, 0);
  maestro.remark = "Its clefs are read as text here.";
  rig.view.page_fonts = {maestro};
  rig.fields.selected_font = "maestro";  // another case: not this font
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.shows("\u26A0\uFE0F Its clefs are read as text here."));
  const auto highlight = [&rig] {
    int n = 0;
    for (const auto& r : rig.shapes<toolkit::RectShape>())
      if (r.rounding.nw == 4 && r.fill.a > 0) ++n;
    return n;
  };
  EXPECT_EQ(highlight(), 0);
  rig.fields.selected_font = "Maestro";
  rig.frame();
  EXPECT_EQ(highlight(), 1);

  // The chip already chosen writes nothing; another writes the role.
  ASSERT_TRUE(rig.click_text("Music"));
  EXPECT_FALSE(rig.actions.font_role);
  EXPECT_EQ(rig.actions.hovered_font, "Maestro");
  ASSERT_TRUE(rig.click_text("Text"));
  EXPECT_EQ(rig.actions.font_role, (std::pair<std::string, std::uint8_t>{"Maestro", 1}));
  ASSERT_TRUE(rig.click_text("Auto"));
  EXPECT_EQ(rig.actions.font_role, (std::pair<std::string, std::uint8_t>{"Maestro", 2}));
  rig.move({590, 490});
  EXPECT_FALSE(rig.actions.hovered_font);

  // Asked to scroll to the selected font: the frame says it did.
  rig.fields.scroll_to_font = true;
  rig.frame();
  EXPECT_TRUE(rig.actions.font_scrolled);
}

TEST(InspectorLines, TheUndoButton) {
  PanelRig rig;
  rig.fields.inspector_tab = 3;
  rig.frame();
  EXPECT_TRUE(rig.shows("Undo last join or split"));
  EXPECT_FALSE(rig.actions.undo_system_edit);
  ASSERT_TRUE(rig.click_text("Undo last join or split"));
  EXPECT_TRUE(rig.actions.undo_system_edit);
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer::test
