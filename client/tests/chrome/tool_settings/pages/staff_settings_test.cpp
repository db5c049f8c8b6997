// The staff tool's settings page in headless frames: the staff card's row,
// the time signature card and the note card as drawn, operated by clicks
// and typing, and the staff bar each click leaves (one undo step each).

#include "tolvarine/client/chrome/tool_settings/pages/staff_settings.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/staff/staff_bars.hpp"
#include "tolvarine/core/tools/tool.hpp"
#include "tools/settings_page_rig.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::StaffBarData;
using toolkit::RectShape;
using toolkit::TextEvent;
using toolkit::TextShape;
using ui::WidgetRig;
using A = core::StaffAccidental;
using V = core::NoteValue;

// An event with no heads is a rest. The heads of a chord stand in ascending step order and the
// cases name them by index, so adding or reordering heads here shifts the bars and selections
// expected below.
const std::vector<core::StaffEvent> kStartEvents = {{V::Half, true, {{2, A::Sharp}, {4, A::None}}},
                                                    {V::Eighth, false, {}},
                                                    {V::Quarter, false, {{0, A::None}, {3, A::None}, {7, A::None}}}};

struct Selection {
  std::size_t event = 0;
  std::optional<std::size_t> head;
};

// Draws the page over one stored bar. The constructor places it, select() makes it the current
// staff, press() works the controls and bar() reads the result back from the state, to be compared
// with start.
struct PageRig : tools::SettingsPageRig {
  std::string id = "staff-page";
  // Empty until select() runs. Before that the document has a bar but the page is given no staff,
  // and clicks are expected to change only what is armed.
  std::optional<std::string> staff_id;
  // Gathered with |= and not reset between frames, so it tells whether any frame since the rig was
  // built reported a change.
  bool changed = false;
  StaffBarData start;

  PageRig() {
    app::record_of<records::ToolState>(state).active_tool = core::tool_byte(core::Tool::Staff);
    start.id = id;
    start.pos = {0.2f, 0.3f};
    start.length = 180;
    start.space = 6;
    start.time = core::TimeSig{3, 8};
    start.events = kStartEvents;
    tools::store_staff_bar(state, start);
    // The lambda holds this, so a rig has to stay where it was built: a copy would still draw and
    // change the first one.
    body = [this](toolkit::Context& c) { changed |= staff_tool_settings(state, c, staff_id); };
    frame();
  }
  // Sets the current bar both in the tool's state and in the id handed to the page. Passing
  // nullopt leaves the note selection alone, which gives a current bar with no note card.
  void select(std::optional<Selection> s) {
    tools::set_current_staff(state, id);
    staff_id = id;
    // Whether a head is selected travels as its own flag, because the 0 filled in by value_or(0)
    // is also a real head. {1, nullopt} becomes flag false, head 0, event 1.
    if (s)
      app::record_of<records::ToolState>(state).staff.note_selection = records::StaffNoteSelection{
          s->head.has_value(), s->head.value_or(0), id, s->event};
    settle();
  }
  // A card that just appeared is laid out in one frame and shown in the next.
  void settle() {
    frame();
    frame();
  }
  StaffBarData bar() { return tools::get_staff_bar(state, id).value_or(StaffBarData{}); }
  // Clicks the text `label`, the button of that label drawn this frame, or
  // the colour swatch "swatch R G B", and lets
  // a list it opens be drawn.
  void press(const std::string& label) {
    // Remembered buttons are tried first, since the note card's arrows are found by label this
    // way. The extra frame lets the page show what the click did.
    if (const auto arrow = chrome::remembered_button_rect(context(), label)) {
      click(ui::middle(*arrow));
      return frame();
    }
    if (label.rfind("swatch ", 0) != 0) return press_at(label);
    unsigned r = 0, g = 0, b = 0;
    // The offset 7 skips "swatch ", so "swatch 196 40 40" reads as 196, 40 and 40.
    std::sscanf(label.c_str() + 7, "%u %u %u", &r, &g, &b);
    press_at(label, toolkit::Color{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                   static_cast<std::uint8_t>(b), 255});
  }
};

TEST(StaffSettingsPage, RowsShowTheirTexts) {
  PageRig rig;
  rig.select(Selection{0, 0});
  for (const char* t :
       {"Staff", "Treble \u23F7", "3/8 \u23F7", "\U0001D15D", "\U0001D15E", "\u2669", "\u266A", "\U0001D161",
        "\U0001D162", "\U0001D163", "Dot", "Rest", "Chord", "\u2013", "\u266F", "\u266D", "\u266E"})
    EXPECT_TRUE(rig.has_text(t)) << t;
  EXPECT_TRUE(rig.has_text("\u25B6 Play"));  // a bar is given: it can be played
  for (const auto& c : std::vector<toolkit::Color>{
           {58, 58, 60, 255}, {28, 66, 150, 255}, {196, 40, 40, 255}, {184, 134, 11, 255}, {27, 138, 58, 255}}) {
    bool swatch = false;
    for (const auto& s : rig.shapes<RectShape>()) swatch |= s.fill == c;
    EXPECT_TRUE(swatch);
  }
  // A tooltip once the pointer rests on a chip.
  const auto dot = rig.text("Dot");
  ASSERT_TRUE(dot);
  rig.move({dot->pos.x + 3, dot->pos.y + 5});
  rig.wait(1.5);
  EXPECT_TRUE(rig.has_text("Dotted: half as long again"));
  // The lists, drawn over the note card.
  rig.press("3/8 \u23F7");
  for (const char* t : {"No time", "4/4", "3/4", "2/4", "6/8", "Custom\u2026"}) EXPECT_TRUE(rig.has_text(t)) << t;
  rig.key(toolkit::Key::Escape);
  rig.press("Treble \u23F7");
  for (const char* t : {"Treble clef", "Bass clef", "Alto clef", "Tenor clef", "No clef"})
    EXPECT_TRUE(rig.has_text(t)) << t;
}

// Compares the bar after the clicks with a copy of start that the case has changed by hand. A chip
// arms its setting and also edits the selected note or the current bar where it applies, so both
// results are checked.
TEST(StaffSettingsPage, CardClicksEditTheBarInOneStep) {
  struct Case {
    const char* name;
    std::optional<Selection> selection;  // none: no bar selected either
    std::vector<std::string> clicks;
    std::function<void(StaffBarData&)> change;  // the bar afterwards; none: unchanged
    std::function<bool(const core::StaffArmed&)> armed;
  };
  // The loop calls change without testing it, so a case that expects no edit needs this function
  // that does nothing; an empty std::function would throw.
  auto none = [](StaffBarData&) {};
  const Case cases[] = {
      {"Dot with no note only arms", std::nullopt, {"Dot"}, none, [](const core::StaffArmed& a) { return a.dotted; }},
      {"Dot on a dotted note clears it and the armed dot",
       Selection{0, 0},
       {"Dot"},
       [](StaffBarData& b) { b.events[0].dotted = false; },
       [](const core::StaffArmed& a) { return !a.dotted; }},
      {"a value sets the selected note's",
       Selection{0, 0},
       {"\u266A"},
       [](StaffBarData& b) { b.events[0].value = V::Eighth; },
       [](const core::StaffArmed& a) { return a.value == V::Eighth; }},
      {"Rest makes the selected note a rest",
       Selection{0, 1},
       {"Rest"},
       [](StaffBarData& b) { b.events[0].heads.clear(); },
       [](const core::StaffArmed& a) { return a.rest; }},
      {"Rest on a rest only arms",
       Selection{1, std::nullopt},
       {"Rest"},
       none,
       [](const core::StaffArmed& a) { return a.rest; }},
      {"an accidental on the selected head",
       Selection{0, 1},
       {"\u266D"},
       [](StaffBarData& b) { b.events[0].heads[1].accidental = A::Flat; },
       [](const core::StaffArmed& a) { return a.accidental == A::Flat; }},
      {"an accidental with a whole chord selected only arms",
       Selection{0, std::nullopt},
       {"\u266D"},
       none,
       [](const core::StaffArmed& a) { return a.accidental == A::Flat; }},
      {"Chord only arms", Selection{0, 0}, {"Chord"}, none, [](const core::StaffArmed& a) { return a.chord; }},
      {"a colour goes to the current staff",
       Selection{0, 0},
       {"swatch 196 40 40"},
       [](StaffBarData& b) {
         // The colour belongs to the whole bar, so it changes although only one head is selected.
         b.color = {196, 40, 40, 255};
       },
       [](const core::StaffArmed& a) {
         return a.color == core::Color{196, 40, 40, 255};
       }},
      {"a colour with no staff only arms",
       std::nullopt,
       {"swatch 27 138 58"},
       none,
       [](const core::StaffArmed& a) {
         return a.color == core::Color{27, 138, 58, 255};
       }},
      {"a clef from its list",
       Selection{0, 0},
       {"Treble \u23F7", "Bass clef"},
       [](StaffBarData& b) { b.clef = core::StaffClef::Bass; },
       [](const core::StaffArmed& a) { return a.clef == core::StaffClef::Bass; }},
      {"a preset time from its list",
       Selection{0, 0},
       {"3/8 \u23F7", "6/8"},
       [](StaffBarData& b) {
         // The first click names the chip by the bar's present time and opens the list, the second
         // picks from it. Another time in PageRig would need other labels here.
         b.time = core::TimeSig{6, 8};
       },
       [](const core::StaffArmed& a) {
         return a.time == core::TimeSig{6, 8};
       }},
      {"No time clears the bar's time",
       Selection{0, 0},
       {"3/8 \u23F7", "No time"},
       [](StaffBarData& b) { b.time.reset(); },
       [](const core::StaffArmed& a) { return !a.time; }},
  };
  for (const Case& c : cases) {
    PageRig rig;
    if (c.selection) rig.select(*c.selection);
    for (const auto& label : c.clicks) rig.press(label);
    StaffBarData want = rig.start;
    c.change(want);
    const bool edited = !(want == rig.start);
    EXPECT_EQ(rig.bar(), want) << c.name;
    EXPECT_EQ(rig.changed, edited) << c.name;
    EXPECT_TRUE(c.armed(tools::staff_armed(rig.state))) << c.name;
    // One undo step for an edit, taking the bar back exactly; the placing
    // is the only other step.
    if (edited) {
      ASSERT_TRUE(rig.state.document.markup_undo->undo()) << c.name;
      EXPECT_EQ(rig.bar(), rig.start) << c.name;
    }
    // After the undo above only the placing is left, and without an edit nothing was added to it,
    // so the count is 1 both ways. An edit that took two steps would give 2.
    EXPECT_EQ(rig.undo_all(), 1) << c.name;
  }
}

// The cases fix what the card accepts: spaces around the numbers are ignored, 12 beats pass but 0
// and 17 do not, a lower number of 6 is refused, and so is text with a part missing or not a
// number.
TEST(StaffSettingsPage, TimeCardParsesWhatIsTyped) {
  struct Case {
    const char* typed;
    bool enter;  // Enter in the field rather than Set
    // None means the text is refused: the card stays open and the bar keeps its 3/8.
    std::optional<core::TimeSig> set;
  };
  const Case cases[] = {
      {"12/8", false, core::TimeSig{12, 8}},
      {" 5 / 4", false, core::TimeSig{5, 4}},
      {"6/8", true, core::TimeSig{6, 8}},
      {"7/6", false, std::nullopt},
      {"0/4", false, std::nullopt},
      {"17/4", false, std::nullopt},
      {"3", false, std::nullopt},
      {"a/4", false, std::nullopt},
      {"3/", true, std::nullopt},
  };
  for (const Case& c : cases) {
    PageRig rig;
    rig.select(std::nullopt);
    // "Custom…" opens the card with the bar's time; the field is emptied.
    rig.press("3/8 \u23F7");
    rig.press("Custom\u2026");
    ASSERT_TRUE(app::record_of<records::ToolState>(rig.state).staff.time_card_open) << c.typed;
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).staff.time_card_text, "3/8");
    EXPECT_TRUE(rig.has_text("Time signature"));
    // Emptied through the state instead of by key presses. The next frame draws the field empty,
    // and only then is its hint there to be clicked for focus.
    app::record_of<records::ToolState>(rig.state).staff.time_card_text.clear();
    rig.frame();
    rig.press("4/4");  // the field's hint
    rig.frame({TextEvent{c.typed}});
    rig.frame();
    if (c.enter) {
      rig.key(toolkit::Key::Enter);
      rig.frame();
    } else {
      rig.press("Set");
    }
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).staff.time_card_open, !c.set) << c.typed;
    EXPECT_EQ(rig.bar().time, c.set ? c.set : rig.start.time) << c.typed;
  }
  // Escape and Done close the card and change nothing.
  for (bool escape : {true, false}) {
    PageRig rig;
    rig.select(std::nullopt);
    // Opened through the state with a valid time that differs from the bar's 3/8, so a close that
    // wrongly applied it would show in the comparison.
    app::record_of<records::ToolState>(rig.state).staff.time_card_open = true;
    app::record_of<records::ToolState>(rig.state).staff.time_card_text = "2/4";
    rig.settle();
    if (escape) rig.key(toolkit::Key::Escape);
    else rig.press("Done");
    rig.frame();
    EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).staff.time_card_open);
    EXPECT_EQ(rig.bar(), rig.start);
  }
}

TEST(StaffSettingsPage, NoteCardButtons) {
  struct Case {
    const char* name;
    Selection selection;
    // Null where the title is not checked. Steps read as treble pitches: 2 with a sharp is G♯4, 4
    // is B4, and 0, 3, 7 are E4, A4, E5.
    const char* title;
    std::vector<const char*> clicks;
    // Null means the bar must stay as placed. Here the loop tests it before calling and takes it
    // as the sign that nothing was edited.
    std::function<void(StaffBarData&)> change;
    std::optional<records::StaffNoteSelection> after;  // none: cleared
    int edits = 1;                                     // undo steps of the clicks, with a change
  };
  // The arguments run head flag, head, event, while Selection starts with the event: sel(true, 0,
  // 2) is head 0 of event 2. The id has to match PageRig::id.
  auto sel = [](bool head, std::size_t h, std::size_t e) {
    return records::StaffNoteSelection{head, h, "staff-page", e};
  };
  // An octave is seven steps. One step and an octave down take step 2 to 2 - 1 - 7 = -6. Raising
  // step 0 by an octave lands on 7, where the chord already has a head, so that click is refused.
  const Case cases[] = {
      {"a step up follows the head",
       {0, 0},
       "Note 1 of 3 \u00B7 G\u266F4 B4",
       {"One step higher"},
       [](StaffBarData& b) { b.events[0].heads[0].step = 3; },
       sel(true, 0, 0)},
      {"an octave up re-sorts the chord and the selection follows",
       {2, 1},
       "Note 3 of 3 \u00B7 E4 A4 E5",
       {"An octave higher"},
       [](StaffBarData& b) {
         // Head 1 goes from 3 to 3 + 7 = 10 and passes the head at 7, so the sorted chord is 0, 7,
         // 10 and the selected head is now index 2.
         b.events[2].heads = {{0, A::None}, {7, A::None}, {10, A::None}};
       },
       sel(true, 2, 2)},
      {"onto another head of the chord is refused", {2, 0}, nullptr, {"An octave higher"}, nullptr, sel(true, 0, 2)},
      {"a rest's arrows do nothing",
       {1, std::nullopt},
       "Note 2 of 3 \u00B7 Rest",
       {"One step higher", "An octave lower"},
       nullptr,
       sel(false, 0, 1)},
      {"a whole chord's arrows do nothing",
       {0, std::nullopt},
       nullptr,
       {"One step lower", "An octave higher"},
       nullptr,
       sel(false, 0, 0)},
      {"a step down and an octave down, each its own step",
       {0, 0},
       nullptr,
       {"One step lower", "An octave lower"},
       [](StaffBarData& b) { b.events[0].heads[0].step = -6; },
       sel(true, 0, 0),
       2},
      {"Flip stem turns an automatic stem down",
       {2, std::nullopt},
       nullptr,
       {"Flip stem"},
       [](StaffBarData& b) {
         // The directions run parallel to the events, so turning the stem of event 2 needs Auto
         // entries for the two before it.
         b.stems = {core::StemDirection::Auto, core::StemDirection::Auto, core::StemDirection::Down};
       },
       sel(false, 0, 2)},
      {"Flip stem is off for a rest", {1, std::nullopt}, nullptr, {"Flip stem"}, nullptr, sel(false, 0, 1)},
      {"Earlier is off for the first", {0, std::nullopt}, nullptr, {"Earlier"}, nullptr, sel(false, 0, 0)},
      {"Later is off for the last", {2, std::nullopt}, nullptr, {"Later"}, nullptr, sel(false, 0, 2)},
      {"Later moves the note and the selection",
       {0, 0},
       nullptr,
       {"Later"},
       [](StaffBarData& b) { std::swap(b.events[0], b.events[1]); },
       sel(true, 0, 1)},
      {"Delete one head of a chord",
       {2, 1},
       nullptr,
       {"Delete"},
       [](StaffBarData& b) { b.events[2].heads.erase(b.events[2].heads.begin() + 1); },
       std::nullopt},
      {"Delete a rest removes the event",
       {1, std::nullopt},
       nullptr,
       {"Delete"},
       [](StaffBarData& b) { b.events.erase(b.events.begin() + 1); },
       std::nullopt},
      {"Done clears the selection", {0, 0}, nullptr, {"Done"}, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    PageRig rig;
    rig.select(c.selection);
    if (c.title) {
      EXPECT_TRUE(rig.has_text(c.title)) << c.name;
    }
    // Expected for each selection, rests and end events included: a button that is off is still
    // drawn.
    for (const char* t : {"Flip stem", "Earlier", "Later", "Delete", "Done"})
      EXPECT_TRUE(rig.has_text(t)) << c.name << " " << t;
    for (const char* t : {"One step higher", "One step lower", "An octave higher", "An octave lower"})
      EXPECT_TRUE(chrome::remembered_button_rect(rig.context(), t)) << c.name << " " << t;
    for (const char* label : c.clicks) rig.press(label);
    StaffBarData want = rig.start;
    if (c.change) c.change(want);
    EXPECT_EQ(rig.bar(), want) << c.name;
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).staff.note_selection, c.after) << c.name;
    const bool edited = c.change != nullptr;
    // One step for placing the bar plus those of the clicks: the case with two arrow clicks gives
    // 1 + 2 = 3, a refused click or Done leaves 1.
    EXPECT_EQ(rig.undo_all(), edited ? 1 + c.edits : 1) << c.name;
  }
  // With no note selected, or a selection whose bar went, no note card.
  PageRig rig;
  rig.select(std::nullopt);
  EXPECT_FALSE(rig.has_text("Flip stem"));
  // Names a bar that was not stored. Drawing the page has to drop such a selection, not just hide
  // the card.
  app::record_of<records::ToolState>(rig.state).staff.note_selection = records::StaffNoteSelection{false, 0,
                                                                                                   "staff-gone", 0};
  rig.frame();
  rig.frame();
  EXPECT_FALSE(rig.has_text("Flip stem"));
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).staff.note_selection);
}

}  // namespace
}  // namespace tolvarine::client::chrome
