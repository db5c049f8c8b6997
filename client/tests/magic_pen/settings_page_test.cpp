// The magic pen's page of the tool settings panel in headless frames: the
// pen ink remembered as the pen's and carried into a selected stroke, the
// dial chooser's edits (stored in dial order, never emptying the dial, the
// dial following them), the chooser closing, and the section of the item
// the magic pen placed last with what each of its controls writes.
#include "tolvarine/client/magic_pen/settings_page.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>

#include "../chrome/tool_settings/panel_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/magic_pen/dial_press.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"

namespace tolvarine::client::magic_pen {
namespace {

using List = std::vector<core::Tool>;

base::Point middle(base::Rect r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Base rig with the magic pen already chosen. The helpers read the last drawn frame, so a test has
// to run show() or a click before it looks anything up.
struct MagicPenRig : chrome::PanelRig {
  MagicPenRig() { tool(core::Tool::MagicPen); }
  // Empty while the chooser is closed: an area that was not drawn has no rectangle, so the tests
  // use this as their open or closed check.
  std::optional<base::Rect> chooser() { return chrome::find_rect(runner.context(), "magic_pen_dial_tools"); }
  // Shows the panel itself, so records that shape the dial are set before this call. An ASSERT
  // here returns from this helper alone; the calling test carries on after the failure.
  void open_chooser() {
    show();
    const auto chip = chrome::find_rect(runner.context(), "magic_pen_dial_chip");
    ASSERT_TRUE(chip);
    click(middle(*chip));
    // One more frame after the click, so that the chooser has been drawn before its rectangle is
    // looked up.
    frame();
    ASSERT_TRUE(chooser());
  }
  // The chip's whole text, count included, found by its prefix. With no chip drawn it is an empty
  // string, so a comparison with the wanted text fails instead of reading something absent.
  std::string chip_text() {
    for (const std::string& t : texts())
      if (t.starts_with("Dial Tools")) return t;
    return {};
  }
  // The last swatch of a colour drawn: inside an open popup, the popup's.
  base::Point last_swatch(core::Color c) {
    std::optional<base::Point> at;
    // Each match overwrites the one before, which is how the last one drawn wins. The width of 14
    // tells a swatch from other rectangles of the same fill, such as the 22 wide colour button.
    // The alpha of `c` is ignored; the fill must be opaque.
    for (const auto& r : shapes<toolkit::RectShape>())
      if (r.fill == toolkit::Color{c[0], c[1], c[2], 255} && std::abs(r.rect.width() - 14) < 0.01f) at = middle(r.rect);
    // A missing swatch fails the test without stopping it: the caller then clicks at the origin,
    // and later failures may just follow from this one.
    EXPECT_TRUE(at) << "no swatch";
    return at.value_or(base::Point{});
  }
  // The top of the last text drawn as `label`.
  float last_text_top(std::string_view label) {
    // Later matches replace earlier ones here as well, so with a label drawn both in the pen's
    // options and in the target section, the section's row is the one returned.
    std::optional<float> top;
    for (const auto& t : shapes<toolkit::TextShape>())
      if (t.text == label) top = t.pos.y;
    EXPECT_TRUE(top) << label;
    return top.value_or(0);
  }
  // Counts whole texts equal to `text`, not texts that contain it.
  int count_text(std::string_view text) {
    int n = 0;
    for (const std::string& t : texts()) n += t == text;
    return n;
  }
  // Sets the pen's last placed item directly, without placing anything. The id need not name a
  // stored record, which some tests use on purpose.
  void target(core::MarkupVariant variant, const std::string& id) {
    app::record_of<records::ToolState>(state).canvas_press.magic_pen_item = core::MarkupKind{variant, id};
  }
  // A point on the slider under the id of `label` in the target section,
  // found by moving the pointer along the row until the slider is hovered.
  base::Point target_slider(std::string_view label, float top) {
    // The slider has no text of its own to search for, so it is found by its ImGui id, rebuilt the
    // way ImGui builds it: the window's id seeds the hash of the scope's name, and that seeds the
    // hash of the label. Renaming the window, the scope or the label in the panel breaks this
    // lookup.
    ImGuiWindow* panel = ImGui::FindWindowByName("settings_pill");
    EXPECT_TRUE(panel);
    if (!panel) return {};
    const ImGuiID scope = ImHashStr("magic_pen_target", 0, panel->ID);
    // The "##" hides the label on screen but is still part of the hashed id, so it has to be in
    // the key.
    const std::string key = "##" + std::string(label);
    const ImGuiID id = ImHashStr(key.c_str(), 0, scope);
    // Four rows, 6 apart, of 150 points each: at worst 600 frames for a slider that is not there.
    for (float y = top; y < top + 24; y += 6)
      for (float x = 0; x < 900; x += 6) {
        frame({toolkit::PointerMoved{{x, y}}});
        // Hovering is worked out while a frame is built, so every point needs its own frame before
        // this is read.
        if (ImGui::GetCurrentContext()->HoveredId == id) return {x, y};
      }
    ADD_FAILURE() << "no slider " << label;
    return {};
  }
  // Drags level with the starting point, one event per frame so that press, move and release are
  // each seen. A `to_x` past the end of a slider leaves it at that end of its range.
  void drag(base::Point from, float to_x) {
    frame({toolkit::PointerMoved{from}});
    frame({toolkit::PointerButtonEvent{from, toolkit::PointerButton::Primary, true, {}}});
    frame({toolkit::PointerMoved{{to_x, from.y}}});
    frame({toolkit::PointerButtonEvent{{to_x, from.y}, toolkit::PointerButton::Primary, false, {}}});
    frame();
  }
};

TEST(MagicPenOptions, ChipCountsTheDialAsShown) {
  struct Case {
    List saved;
    bool guitar;
    const char* chip;
    // What the dial offers, as opposed to what is saved. Guitar tools drop out while their toolbar
    // is hidden, and if nothing is left the eraser stands in: {Barre, LhStamp} gives {Eraser} and
    // a count of 1.
    List dial;
  } cases[] = {
      {{core::Tool::Eraser, core::Tool::Text, core::Tool::Comment, core::Tool::Audio, core::Tool::Mover},
       false,
       "Dial Tools · 5 ⏷",
       {core::Tool::Eraser, core::Tool::Text, core::Tool::Comment, core::Tool::Audio, core::Tool::Mover}},
      {{core::Tool::Eraser, core::Tool::Text, core::Tool::Comment, core::Tool::Audio, core::Tool::Mover,
        core::Tool::Barre},
       false,
       "Dial Tools · 5 ⏷",
       {core::Tool::Eraser, core::Tool::Text, core::Tool::Comment, core::Tool::Audio, core::Tool::Mover}},
      {{core::Tool::Eraser, core::Tool::Barre}, true, "Dial Tools · 2 ⏷", {core::Tool::Eraser, core::Tool::Barre}},
      {{core::Tool::Barre, core::Tool::LhStamp}, false, "Dial Tools · 1 ⏷", {core::Tool::Eraser}},
  };
  for (const Case& c : cases) {
    MagicPenRig rig;
    app::record_of<records::ToolState>(rig.state).remembered.magic_pen_tools = c.saved;
    app::record_of<records::ToolbarState>(rig.state).guitar_toolbar_shown = c.guitar;
    rig.show();
    ASSERT_TRUE(rig.pill());
    EXPECT_TRUE(rig.has_text("✨ Magic Pen"));
    EXPECT_EQ(rig.chip_text(), c.chip);
    // The chip and the dial are checked separately against the case. In the second case six tools
    // are saved and five offered, so a chip that counted the saved list would show 6 and fail.
    EXPECT_EQ(magic_pen::magic_pen_dial(rig.state), c.dial);
    // The remembered list keeps the hidden guitar tools.
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.magic_pen_tools, c.saved);
  }
}

// The magic pen keeps its own straight line flag; the plain pen's flag must stay off when this one
// is switched on.
TEST(MagicPenOptions, StraightLineToggles) {
  MagicPenRig rig;
  rig.show();
  rig.click(rig.text_at("Straight Line"));
  EXPECT_TRUE(app::record_of<records::ToolState>(rig.state).magic_pen_straight_line);
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).pen_straight_line);
  rig.click(rig.text_at("Straight Line"));
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).magic_pen_straight_line);
}

TEST(MagicPenOptions, InkIsThePensAndRestylesASelectedStroke) {
  MagicPenRig rig;
  // The stroke starts at thickness 9 while the pen is set to 3 below, so a click on a colour has a
  // thickness to carry over too.
  const core::StrokeData stroke = chrome::record_of<core::StrokeData>(rig, "stroke-m",
                                                                      [](auto& s) { s.thickness = 9; });
  auto& t = app::record_of<records::ToolState>(rig.state).remembered;
  t.pen_thickness = 3;
  app::record_of<records::ToolState>(rig.state).selection = core::MarkupKind{core::MarkupVariant::Stroke, stroke.id};
  rig.show();
  rig.click(rig.last_swatch(chrome::kRed));
  EXPECT_EQ(t.pen_color, chrome::kRed);
  // A reference, not a copy: the later checks through `config` see what the clicks further down
  // write.
  const auto& config = rig.state.history.config;
  EXPECT_EQ(config.last_pen_color, chrome::kRed);
  EXPECT_EQ(config.last_pen_thickness, 3);
  // The stroke takes the pen's thickness as well.
  EXPECT_EQ(rig.stored(stroke).color, chrome::kRed);
  EXPECT_EQ(rig.stored(stroke).thickness, 3);
  EXPECT_EQ(rig.state.document.markup.strokes.at(stroke.id).color, chrome::kRed);
  EXPECT_TRUE(rig.changed);
  // `true` undoes and `false`, used below, redoes. A single undo brings the old colour back and
  // leaves nothing more to undo, so colour and thickness were written as one step, and placing the
  // test stroke added none.
  ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true));
  EXPECT_EQ(rig.stored(stroke).color, stroke.color);
  EXPECT_FALSE(rig.state.document.markup_undo->can_undo());
  // The same ink again: nothing written.
  ASSERT_TRUE(app::markup_undo_redo(rig.state.document, false));
  // With the undo stack emptied, can_undo() after the next click answers exactly whether that
  // click wrote to the document.
  rig.state.document.markup_undo->clear();
  rig.click(rig.last_swatch(chrome::kRed));
  EXPECT_FALSE(rig.state.document.markup_undo->can_undo());
  // A selection of another kind is not restyled, a gone stroke neither.
  const auto text = chrome::record_of<core::TextData>(rig, "text-m", [](auto&) {});
  // In both cases the pen's own colour still changes and is saved; just the document stays
  // untouched. The click back to red at the end makes green a real change again for the second
  // round.
  for (const core::MarkupKind& s :
       {core::MarkupKind{core::MarkupVariant::Text, text.id}, core::MarkupKind{core::MarkupVariant::Stroke, "gone"}}) {
    app::record_of<records::ToolState>(rig.state).selection = s;
    rig.click(rig.last_swatch(chrome::kGreen));
    EXPECT_EQ(config.last_pen_color, chrome::kGreen);
    EXPECT_FALSE(rig.state.document.markup_undo->can_undo()) << s.id;
    rig.click(rig.last_swatch(chrome::kRed));
  }
}

TEST(MagicPenOptions, AnyColourPopupOpensAndCloses) {
  MagicPenRig rig;
  app::record_of<records::ToolState>(rig.state).remembered.pen_color = chrome::kRed;
  rig.show();
  // The button is told from the 14 wide swatches by its width of 22. Its fill is the pen's colour,
  // and the popup shows the same value in hex: 196 is C4 and 40 is 28, hence #C42828. If no button
  // is found the point stays at the origin and the popup check fails.
  base::Point any{};
  for (const auto& r : rig.shapes<toolkit::RectShape>())
    if (r.fill == toolkit::Color{196, 40, 40, 255} && std::abs(r.rect.width() - 22) < 0.01f) any = middle(r.rect);
  rig.click(any);
  rig.frame();
  EXPECT_TRUE(rig.has_text("CUSTOM COLOUR"));
  EXPECT_TRUE(rig.has_text("#C42828"));
  // The same point is clicked again, so this relies on the button staying where it is while its
  // popup is open.
  rig.click(any);
  rig.frame();
  EXPECT_FALSE(rig.has_text("CUSTOM COLOUR"));
}

// Each case is one chooser session: its steps build on each other. A group heading fills its group
// if part of it is missing and clears it if complete. From {Text, Ligado}, "Music Tools" first
// adds NotationStamp, and a second click removes both music tools, leaving {Text}.
TEST(MagicPenDialChooser, EditsAreStoredInDialOrderAndNeverEmptyTheDial) {
  struct Step {
    const char* click;
    // Order comes from the dial, not from the clicks: with NotationStamp alone in the list, "Music
    // Tools" puts Ligado before it. Tools hidden with the guitar toolbar stay in the list, as
    // LhStamp does through "Select All".
    List want;  // the remembered list after the click
    // True where the click would change nothing because one tool must remain. "Deselect All" is
    // refused on {Text}, but accepted on a longer list, which it cuts down to a single tool.
    bool refused;
  };
  struct Case {
    List start;
    bool guitar;
    std::vector<Step> steps;
  } cases[] = {
      {{core::Tool::Eraser},
       false,
       {{"Notation", {core::Tool::Eraser, core::Tool::NotationStamp}, false},
        {"Eraser", {core::Tool::NotationStamp}, false},
        {"Notation", {core::Tool::NotationStamp}, true},
        {"Music Tools", {core::Tool::Ligado, core::Tool::NotationStamp}, false},
        {"Music Tools", {core::Tool::Ligado, core::Tool::NotationStamp}, true}}},
      {{core::Tool::Text, core::Tool::Ligado},
       false,
       {{"Music Tools", {core::Tool::Text, core::Tool::Ligado, core::Tool::NotationStamp}, false},
        {"Music Tools", {core::Tool::Text}, false},
        {"Deselect All", {core::Tool::Text}, true}}},
      {{core::Tool::LhStamp, core::Tool::Mover},
       false,
       {{"Select All",
         {core::Tool::Eraser, core::Tool::Text, core::Tool::Comment, core::Tool::Audio, core::Tool::Mover,
          core::Tool::Ligado, core::Tool::NotationStamp, core::Tool::LhStamp},
         false},
        {"Deselect All", {core::Tool::Eraser}, false}}},
      {{core::Tool::Text},
       true,
       {{"Guitar Tools",
         {core::Tool::Text, core::Tool::Barre, core::Tool::ZelkStamp, core::Tool::LhStamp, core::Tool::StringStamp,
          core::Tool::FretboardDiagram},
         false},
        {"Fretboard",
         {core::Tool::Text, core::Tool::Barre, core::Tool::ZelkStamp, core::Tool::LhStamp, core::Tool::StringStamp},
         false},
        {"Deselect All", {core::Tool::Text}, false}}},
  };
  for (const Case& c : cases) {
    MagicPenRig rig;
    app::record_of<records::ToolState>(rig.state).remembered.magic_pen_tools = c.start;
    app::record_of<records::ToolbarState>(rig.state).guitar_toolbar_shown = c.guitar;
    rig.open_chooser();
    for (const Step& s : c.steps) {
      // A message left by an earlier refused step would otherwise count for this one.
      rig.state.document.status_text.reset();
      // Copied before the click, since the click may rewrite the list in the settings.
      const std::vector<std::string> names_before = rig.state.history.config.magic_pen_tools;
      rig.click(rig.text_at(s.click));
      EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.magic_pen_tools, s.want) << s.click;
      // Checks both directions: the message has to appear on a refusal and must be absent after an
      // accepted edit.
      EXPECT_EQ(rig.state.document.status_text == std::string(kDialKeepsOneTool), s.refused) << s.click;
      if (s.refused) {
        EXPECT_EQ(rig.state.history.config.magic_pen_tools, names_before) << s.click;
      } else {
        // The settings hold names, not tool values. Parsing them back must give the same list, or
        // the dial would change when the settings are read again.
        EXPECT_EQ(rig.state.history.config.magic_pen_tools, core::dial_tool_names(s.want)) << s.click;
        EXPECT_EQ(core::parse_magic_pen_tools(rig.state.history.config.magic_pen_tools), s.want) << s.click;
      }
      EXPECT_TRUE(rig.chooser()) << s.click;  // a click inside keeps it open
      // The count follows the dial, not the remembered list: after "Select All" with the guitar
      // toolbar hidden, eight tools are remembered but the chip says 7, as LhStamp is not offered.
      EXPECT_EQ(rig.chip_text(),
                "Dial Tools · " + std::to_string(magic_pen::magic_pen_dial(rig.state).size()) + " ⏷");
    }
  }
}

// Group headings and tool rows are both checked, with the toolbar hidden and shown, so a heading
// left behind without its tools would fail.
TEST(MagicPenDialChooser, GuitarToolsOnlyWithTheGuitarToolbar) {
  for (const bool guitar : {false, true}) {
    MagicPenRig rig;
    app::record_of<records::ToolbarState>(rig.state).guitar_toolbar_shown = guitar;
    rig.open_chooser();
    for (const char* text : {"Guitar Tools", "Guitar", "Barre", "ZELK", "Fretboard"})
      EXPECT_EQ(rig.has_text(text), guitar) << text;
    for (const char* text : {"General Tools", "Music Tools", "General", "Music", "Eraser", "Notation"})
      EXPECT_TRUE(rig.has_text(text)) << text;
  }
}

// Clicking the chip while the chooser is open has to end with it closed, not closed and opened
// again by the same click. No case may alter the remembered tools, which the last check compares
// with the default list.
TEST(MagicPenDialChooser, ClosesOnEscapeAndOnAClickOutside) {
  struct Case {
    const char* name;
    std::function<void(MagicPenRig&)> act;
    bool open;
  } cases[] = {
      {"escape",
       [](MagicPenRig& r) {
         // Press and release go in separate frames, like a real key stroke.
         r.frame({toolkit::KeyEvent{toolkit::Key::Escape, true, false, {}}});
         r.frame({toolkit::KeyEvent{toolkit::Key::Escape, false, false, {}}});
       },
       false},
      {"click outside",
       [](MagicPenRig& r) {
         r.click({880, 580});
       },
       false},
      {"chip again",
       [](MagicPenRig& r) { r.click(middle(*chrome::find_rect(r.runner.context(), "magic_pen_dial_chip"))); }, false},
      {"click in the chooser's frame",
       [](MagicPenRig& r) {
         // Three units in from the corner: inside the chooser's rectangle but on its border area,
         // not on a tool. The rectangle can be read here because open_chooser() has just found it.
         r.click({r.chooser()->left + 3, r.chooser()->top + 3});
       },
       true},
  };
  for (const Case& c : cases) {
    MagicPenRig rig;
    rig.open_chooser();
    c.act(rig);
    rig.frame();
    EXPECT_EQ(rig.chooser().has_value(), c.open) << c.name;
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.magic_pen_tools,
              (List{core::Tool::Eraser, core::Tool::Text, core::Tool::Comment, core::Tool::Audio, core::Tool::Mover}))
        << c.name;
  }
}

// Which section shows depends on the kind alone. A part of an item leads to the section of the
// whole: BarreEnd to the barre's, LigadoBow to the ligado's.
TEST(MagicPenTarget, SectionByTargetKind) {
  struct Case {
    core::MarkupVariant variant;
    const char* title;  // none: no section
  } cases[] = {
      {core::MarkupVariant::Text, "Text"},
      {core::MarkupVariant::BarreEnd, "🎸 Barre"},
      {core::MarkupVariant::LigadoBow, "⌒ Ligado"},
      {core::MarkupVariant::FretboardDiagram, "▦ Fretboard"},
      {core::MarkupVariant::AccidentalStamp, "Stamp"},
      {core::MarkupVariant::NotationStamp, "Stamp"},
      {core::MarkupVariant::LhStamp, "Stamp"},
      {core::MarkupVariant::Stroke, nullptr},
      {core::MarkupVariant::Comment, nullptr},
      {core::MarkupVariant::Audio, nullptr},
      {core::MarkupVariant::MetricRuler, nullptr},
  };
  for (const Case& c : cases) {
    MagicPenRig rig;
    // No record has this id; the section must appear, or stay away, without one.
    rig.target(c.variant, "item-1");
    rig.show();
    // The pen's own options always draw one "Color" label, so its mere presence proves nothing.
    // Two mean the target section is there, one that it is not.
    EXPECT_EQ(rig.count_text("Color"), c.title ? 2 : 1) << static_cast<int>(c.variant);
    if (c.title) {
      EXPECT_TRUE(rig.has_text(c.title)) << c.title;
    }
  }
}

TEST(MagicPenTarget, ColourGoesIntoTheToolTheSettingsAndTheTarget) {
  struct Case {
    const char* name;
    core::MarkupVariant variant;
    // Stores a record under a fixed id, which `stored` then uses to read the colour back. It has
    // to run before the target is set and the panel shown.
    std::function<std::string(MagicPenRig&)> place;  // the target's id
    std::function<core::Color(MagicPenRig&)> stored;
    std::function<void(MagicPenRig&)> check;
  } cases[] = {
      {"text", core::MarkupVariant::Text,
       [](MagicPenRig& r) { return chrome::record_of<core::TextData>(r, "text-t", [](auto& x) { x.size = 16; }).id; },
       [](MagicPenRig& r) { return r.state.document.markup.texts.at("text-t").color; },
       [](MagicPenRig& r) {
         EXPECT_EQ(app::record_of<records::ToolState>(r.state).remembered.text_color, chrome::kGreen);
         EXPECT_EQ(r.state.history.config.last_text_color, chrome::kGreen);
       }},
      {"barre", core::MarkupVariant::Barre,
       [](MagicPenRig& r) {
         return chrome::record_of<core::BarreData>(r, "barre-t", [](auto& x) { x.thickness = 2; }).id;
       },
       [](MagicPenRig& r) { return r.state.document.markup.barres.at("barre-t").color; },
       [](MagicPenRig& r) {
         EXPECT_EQ(app::record_of<records::ToolState>(r.state).remembered.barre_color, chrome::kGreen);
         EXPECT_EQ(r.state.history.config.last_barre_color, chrome::kGreen);
       }},
      {"ligado", core::MarkupVariant::LigadoEnd,
       [](MagicPenRig& r) {
         return chrome::record_of<core::LigadoData>(r, "ligado-t", [](auto& x) { x.thickness = 2; }).id;
       },
       [](MagicPenRig& r) { return r.state.document.markup.ligados.at("ligado-t").color; },
       [](MagicPenRig& r) { EXPECT_EQ(r.state.history.config.last_ligado_color, chrome::kGreen); }},
      {"accidental", core::MarkupVariant::AccidentalStamp,
       [](MagicPenRig& r) {
         return chrome::record_of<core::AccidentalStampData>(r, "acc-t", [](auto& x) { x.size = 20; }).id;
       },
       [](MagicPenRig& r) { return r.state.document.markup.accidental_stamps.at("acc-t").color; },
       [](MagicPenRig& r) {
         // The stamps share one colour in use, so colouring an accidental also updates the saved
         // colours of the other three stamp kinds.
         const auto& c = r.state.history.config;
         EXPECT_EQ(app::record_of<records::ToolState>(r.state).remembered.zelk_color, chrome::kGreen);
         for (const core::Color& colour : {c.last_zelk_color, c.last_lh_color, c.last_string_color})
           EXPECT_EQ(colour, chrome::kGreen);
       }},
  };
  for (const Case& c : cases) {
    MagicPenRig rig;
    // These match the sizes given to the records in the table (20, 16, 2 and 2), since a restyle
    // writes size and colour together. The colour is then the one thing that differs.
    app::record_of<records::ToolState>(rig.state).remembered.zelk_size = 20;
    app::record_of<records::ToolState>(rig.state).remembered.text_size = 16;
    app::record_of<records::ToolState>(rig.state).remembered.barre_thickness = 2;
    app::record_of<records::ToolState>(rig.state).remembered.ligado_thickness = 2;
    // The colour in use, which the section's colour button shows, is the
    // target's own.
    for (core::Color* in_use : {&app::record_of<records::ToolState>(rig.state).remembered.text_color,
                                &app::record_of<records::ToolState>(rig.state).remembered.barre_color,
                                &app::record_of<records::ToolState>(rig.state).remembered.ligado_color,
                                &app::record_of<records::ToolState>(rig.state).remembered.zelk_color})
      *in_use = {58, 58, 60, 255};
    // Different from the target's colour, so that the pen's own ink is not mistaken for the
    // section's.
    app::record_of<records::ToolState>(rig.state).remembered.pen_color = chrome::kRed;
    const std::string id = c.place(rig);
    rig.target(c.variant, id);
    rig.show();
    // The colour button: the second swatch of the colour in use after the
    // options' row; open its popup and take its green swatch.
    rig.click(rig.last_swatch({58, 58, 60, 255}));
    // The popup needs a frame to be drawn; before that the last green swatch would be one outside
    // it.
    rig.frame();
    rig.click(rig.last_swatch(chrome::kGreen));
    EXPECT_EQ(c.stored(rig), chrome::kGreen) << c.name;
    c.check(rig);
    EXPECT_TRUE(rig.changed) << c.name;
    // One undo has to restore the old colour and empty the stack, so the click wrote a single
    // step.
    ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true)) << c.name;
    EXPECT_FALSE(rig.state.document.markup_undo->can_undo()) << c.name;
    EXPECT_EQ(c.stored(rig), (core::Color{58, 58, 60, 255})) << c.name;
  }
}

TEST(MagicPenTarget, BarreFractionAloneRelabelsTheBarre) {
  MagicPenRig rig;
  // Thickness and colour in use are set to the barre's own, so the fraction is the sole
  // difference. This catches a restyle that stops early because the style is unchanged and never
  // gets to the label.
  auto& t = app::record_of<records::ToolState>(rig.state).remembered;
  t.barre_thickness = 4;
  t.barre_color = {58, 58, 60, 255};
  const core::BarreData barre = chrome::record_of<core::BarreData>(rig, "barre-f", [](auto& b) {
    b.label = "C.V";
    b.thickness = 4;
  });
  rig.target(core::MarkupVariant::Barre, barre.id);
  rig.show();
  // The fraction goes in front of the existing label: "C.V" becomes "⅓C.V".
  rig.click(rig.text_at("⅓"));
  const core::BarreData got = rig.stored(barre);
  EXPECT_EQ(got.label, "⅓C.V");
  EXPECT_EQ(got.thickness, 4);
  EXPECT_EQ(got.color, barre.color);
  EXPECT_EQ(rig.state.history.config.last_barre_fraction, "⅓");
  ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true));
  EXPECT_FALSE(rig.state.document.markup_undo->can_undo());
  EXPECT_EQ(rig.stored(barre).label, "C.V");
}

// The order tried is the magic pen's item, then the selection, then the last settings target. Each
// case takes away the leading candidate of the one before, either by changing the tool or by
// leaving it out.
TEST(MagicPenTarget, BarreLabelPrefersTheMagicPensBarre) {
  struct Case {
    core::Tool tool;
    bool target, selected, last;
    const char* relabelled;  // none: no barre
  } cases[] = {
      {core::Tool::MagicPen, true, true, true, "barre-target"},
      {core::Tool::Pen, true, true, true, "barre-selected"},  // the target counts only under the magic pen
      {core::Tool::MagicPen, false, true, true, "barre-selected"},
      {core::Tool::MagicPen, false, false, true, "barre-last"},
      {core::Tool::MagicPen, false, false, false, nullptr},
  };
  for (const Case& c : cases) {
    MagicPenRig rig;
    rig.tool(c.tool);
    // Kept as placed, so that each barre can be looked up again by its id after the relabelling.
    std::vector<core::BarreData> barres;
    for (const char* id : {"barre-target", "barre-selected", "barre-last"})
      barres.push_back(chrome::record_of<core::BarreData>(rig, id, [](auto& b) { b.label = "C.VII"; }));
    // The target names the barre's end, yet the barre with that id must be the one relabelled.
    if (c.target) rig.target(core::MarkupVariant::BarreEnd, "barre-target");
    if (c.selected)
      app::record_of<records::ToolState>(rig.state).selection = core::MarkupKind{core::MarkupVariant::Barre,
                                                                                 "barre-selected"};
    if (c.last)
      app::record_of<records::ToolState>(rig.state).stamps.settings_target = core::MarkupKind{
          core::MarkupVariant::Barre, "barre-last"};
    app::record_of<records::ToolState>(rig.state).remembered.barre_fraction = "½";
    // The result tells whether a barre was found to relabel; with no target, selection or last
    // item it is false.
    EXPECT_EQ(chrome::restyle_barre_label(rig.state), c.relabelled != nullptr);
    // The other barres must keep "C.VII". The null test comes first because comparing a string
    // with a null pointer is undefined.
    for (const core::BarreData& b : barres)
      EXPECT_EQ(rig.stored(b).label, c.relabelled && b.id == c.relabelled ? "½C.VII" : "C.VII") << b.id;
  }
}

TEST(MagicPenTarget, LigadoArticulationGoesIntoTheLigado) {
  MagicPenRig rig;
  // Thickness and colour match the ligado's, leaving the articulation as the one change to write.
  app::record_of<records::ToolState>(rig.state).remembered.ligado_thickness = 2;
  app::record_of<records::ToolState>(rig.state).remembered.ligado_color = {58, 58, 60, 255};
  const core::LigadoData ligado = chrome::record_of<core::LigadoData>(rig, "ligado-a",
                                                                      [](auto& l) { l.thickness = 2; });
  rig.target(core::MarkupVariant::Ligado, ligado.id);
  rig.show();
  rig.click(rig.text_at("P"));
  EXPECT_EQ(rig.stored(ligado).articulation, "P");
  EXPECT_EQ(rig.state.history.config.last_ligado_articulation, "P");
}

TEST(MagicPenTarget, SliderRangeByKind) {
  struct Case {
    core::MarkupVariant variant;
    const char* slider;
    // The ends of the slider's range, reached by dragging past it on either side.
    float low, high;
    std::function<float(MagicPenRig&)> in_use;
  } cases[] = {
      {core::MarkupVariant::Text, "Font Size", 8, 72,
       [](MagicPenRig& r) { return app::record_of<records::ToolState>(r.state).remembered.text_size; }},
      {core::MarkupVariant::Barre, "Thickness", 1, 20,
       [](MagicPenRig& r) { return app::record_of<records::ToolState>(r.state).remembered.barre_thickness; }},
      {core::MarkupVariant::FretboardDiagram, "Size", 24, 160,
       [](MagicPenRig& r) { return app::record_of<records::ToolState>(r.state).remembered.fretboard_size; }},
      {core::MarkupVariant::NotationStamp, "Size", 10, 120,
       [](MagicPenRig& r) { return app::record_of<records::ToolState>(r.state).remembered.zelk_size; }},
  };
  for (const Case& c : cases) {
    MagicPenRig rig;
    // The id names no record, so what is tested is the value in use, which the slider must change
    // even with no item to restyle.
    rig.target(c.variant, "gone");
    rig.show();
    // The slider is on the row of the section's "Color" label. The search starts 4 above the
    // label's top and covers 24 downwards, enough to meet the slider beside it.
    const base::Point at = rig.target_slider(c.slider, rig.last_text_top("Color") - 4);
    // 899 lies beyond the right end and 0 beyond the left, so the value stops exactly at the
    // limits, for text 72 and then 8. The same starting point serves both drags.
    rig.drag(at, 899);
    EXPECT_EQ(c.in_use(rig), c.high) << c.slider;
    rig.drag(at, 0);
    EXPECT_EQ(c.in_use(rig), c.low) << c.slider;
    // The pen's thickness is the options' own.
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.pen_thickness,
              rig.state.history.config.last_pen_thickness);
  }
}

// Calls the restyle function directly on a plain panel rig, without the magic pen or any click.
TEST(RestyleMarkup, WritesNothingWhenTheStyleIsTheSameAndKeepsPlacesInATurnedView) {
  chrome::PanelRig rig;
  const auto stamp = chrome::record_of<core::ZelkStampData>(rig, "zelk-r", [](auto& s) {
    s.pos = {0.2f, 0.7f};
    s.size = 20;
  });
  // Same colour and same size of 20 as stored: it must return false and leave no undo step.
  EXPECT_FALSE(chrome::restyle_markup(rig.state, {core::MarkupVariant::ZelkStamp, stamp.id}, stamp.color, 20));
  EXPECT_FALSE(rig.state.document.markup_undo->can_undo());
  {
    // The turned view lasts until the closing brace, so the record is read back below in the
    // normal view. A restyle that wrote the position as seen in the turned view would move the
    // stamp away from (0.2, 0.7).
    core::ViewRotationScope view(1);
    ASSERT_TRUE(chrome::restyle_markup(rig.state, {core::MarkupVariant::ZelkStamp, stamp.id}, chrome::kRed, 30));
  }
  const core::ZelkStampData got = rig.stored(stamp);
  EXPECT_EQ(got.pos, stamp.pos);
  EXPECT_EQ(got.size, 30);
  EXPECT_EQ(got.color, chrome::kRed);
  // The client's own markup is checked along with the stored record, so a position or colour that
  // changed in one of them alone is noticed.
  EXPECT_EQ(rig.state.document.markup.zelk_stamps.at(stamp.id).pos, stamp.pos);
  EXPECT_EQ(rig.state.document.markup.zelk_stamps.at(stamp.id).color, chrome::kRed);
}

}  // namespace
}  // namespace tolvarine::client::magic_pen
