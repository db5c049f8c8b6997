// The staff card's values and picks, and the time card, on a real state
// with its markup document.

#include "tolvarine/client/tools/staff/staff_card.hpp"

#include <gtest/gtest.h>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/staff/staff_bars.hpp"

namespace tolvarine::client::tools {
namespace {

using V = core::NoteValue;
using A = core::StaffAccidental;

// A fresh state per test or row, holding one stored bar. Event 0 is a dotted half chord with a
// sharp head on step 2 and a plain head on step 4; event 1 has no heads, which is how a rest is
// kept. The row expectations below depend on these two events.
struct CardState {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  std::string id = "staff-card";
  CardState() {
    state.document.source = app::LocalDocument{};
    core::StaffBarData b;
    b.id = id;
    b.length = 180;
    b.space = 6;
    // 3/8 has no entry of its own in the time menu, so it is marked as Custom, while 6/8 and 2/4
    // have theirs.
    b.time = core::TimeSig{3, 8};
    b.events = {{V::Half, true, {{2, A::Sharp}, {4, A::None}}}, {V::Eighth, false, {}}};
    store_staff_bar(state, b);
  }
  // Makes the bar current and selects one of its events. Without a head the whole event is
  // selected: the head index is then a plain 0 and the false flag in front of it tells the two
  // cases apart.
  void select(std::size_t event, std::optional<std::size_t> head) {
    set_current_staff(state, id);
    app::record_of<records::ToolState>(state).staff.note_selection = records::StaffNoteSelection{
        head.has_value(), head.value_or(0), id, event};
  }
  // Reads the stored bar afresh on every call, so a test sees what the last edit wrote. The bar
  // has to be stored, as the result is dereferenced unchecked.
  core::StaffBarData bar() { return *get_staff_bar(state, id); }
};

TEST(StaffCard, ShownValues) {
  CardState c;
  // Without a staff id: the armed settings.
  StaffCardValues v = staff_card_values(c.state, std::nullopt);
  EXPECT_EQ(v.value, V::Quarter);
  EXPECT_FALSE(v.time);
  // The bar's time; the selected head's value, dot and accidental.
  c.select(0, 0);
  // Event 0 with head 0 is the sharp head on step 2. Head 1 has no accidental, so the sharp shows
  // that the selected head is the one read.
  v = staff_card_values(c.state, c.id);
  EXPECT_EQ(v.time, (core::TimeSig{3, 8}));
  EXPECT_EQ(v.value, V::Half);
  EXPECT_TRUE(v.dotted);
  EXPECT_EQ(v.accidental, A::Sharp);
  // A whole chord selected: the armed accidental.
  c.select(0, std::nullopt);
  // The two heads carry different accidentals, so the chord has no single one to show; the armed
  // one, None in a fresh state, stands in.
  EXPECT_EQ(staff_card_values(c.state, c.id).accidental, A::None);
  EXPECT_EQ(staff_time_chip_text(v.time), "3/8 \u23F7");
  EXPECT_EQ(marked_staff_time_entry(v.time), StaffTimeEntry::Custom);
  EXPECT_EQ(marked_staff_time_entry(core::TimeSig{6, 8}), StaffTimeEntry::SixEight);
  EXPECT_EQ(staff_time_chip_text(std::nullopt), "No time \u23F7");
  EXPECT_EQ(staff_clef_chip_text(core::StaffClef::Bass), "Bass \u23F7");
  EXPECT_EQ(staff_clef_chip_text(core::StaffClef::None), "No clef \u23F7");
}

TEST(StaffCard, Picks) {
  struct Case {
    const char* name;
    // No event leaves the state without a selection and without a current staff. An event without
    // a head selects the whole chord or rest.
    std::optional<std::size_t> event, head;  // the selection
    StaffCardPicks picks;
    bool changed;
    bool armed_dotted, armed_rest;
    // Checked only in the rows that pick an accidental.
    std::optional<A> armed_accidental;
    std::vector<core::StaffEvent> events_after;
  };
  // Same events as CardState stores. Rows that only arm must leave the bar equal to this list.
  const std::vector<core::StaffEvent> start = {{V::Half, true, {{2, A::Sharp}, {4, A::None}}}, {V::Eighth, false, {}}};
  // Builds picks with one field set by the given lambda, so a table row names just the control
  // pressed.
  auto picks = [](auto set) {
    StaffCardPicks p;
    set(p);
    return p;
  };
  const Case cases[] = {
      {"dot with no note only arms", std::nullopt, std::nullopt, picks([](StaffCardPicks& p) { p.dot = true; }), false,
       true, false, std::nullopt, start},
      {"dot on a dotted note clears both",
       0,
       0,
       picks([](StaffCardPicks& p) { p.dot = true; }),
       true,
       false,
       false,
       std::nullopt,
       {{V::Half, false, {{2, A::Sharp}, {4, A::None}}}, start[1]}},
      {"rest on a rest only arms", 1, std::nullopt, picks([](StaffCardPicks& p) { p.rest = true; }), false, false, true,
       std::nullopt, start},
      {"rest on a note makes it a rest",
       0,
       1,
       picks([](StaffCardPicks& p) { p.rest = true; }),
       true,
       false,
       true,
       std::nullopt,
       {{V::Half, true, {}}, start[1]}},
      {"an accidental on a whole chord only arms", 0, std::nullopt,
       picks([](StaffCardPicks& p) { p.accidental = A::Flat; }), false, false, false, A::Flat, start},
      {"an accidental on a head",
       0,
       1,
       picks([](StaffCardPicks& p) { p.accidental = A::Flat; }),
       true,
       false,
       false,
       A::Flat,
       {{V::Half, true, {{2, A::Sharp}, {4, A::Flat}}}, start[1]}},
      {"a value on the note",
       1,
       std::nullopt,
       picks([](StaffCardPicks& p) { p.value = V::Sixteenth; }),
       true,
       false,
       false,
       std::nullopt,
       {start[0], {V::Sixteenth, false, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CardState s;
    if (c.event) s.select(*c.event, c.head);
    // Read before the picks are applied, because a dot pick is a press and not a wanted state: the
    // same pick arms the dot when none is shown and clears it when the dotted half is shown.
    const StaffCardValues shown = staff_card_values(s.state, s.id);
    // True means the bar was rewritten. A pick that only arms returns false, even though the armed
    // settings did change.
    EXPECT_EQ(apply_staff_card(s.state, shown, c.picks), c.changed);
    const core::StaffArmed& armed = staff_armed(s.state);
    EXPECT_EQ(armed.dotted, c.armed_dotted);
    EXPECT_EQ(armed.rest, c.armed_rest);
    if (c.armed_accidental) {
      EXPECT_EQ(armed.accidental, *c.armed_accidental);
    }
    // Compares the whole list, so an edit that reached the neighbouring event would fail too.
    EXPECT_EQ(s.bar().events, c.events_after);
  }
}

TEST(StaffCard, ColourClefAndTime) {
  CardState c;
  StaffCardPicks p;
  p.color = core::Color{196, 40, 40, 255};
  // Neither a pressed bar nor a current staff: only the armed colour.
  EXPECT_FALSE(apply_staff_card(c.state, {}, p));
  EXPECT_EQ(staff_armed(c.state).color, (core::Color{196, 40, 40, 255}));
  EXPECT_NE(c.bar().color, (core::Color{196, 40, 40, 255}));
  // The same pick now has a target: the current staff is enough, with the shown values still left
  // at their defaults.
  set_current_staff(c.state, c.id);
  EXPECT_TRUE(apply_staff_card(c.state, {}, p));
  EXPECT_EQ(c.bar().color, (core::Color{196, 40, 40, 255}));
  // Drops the colour pick, so the next call carries the clef and the time alone.
  p = {};
  p.clef = core::StaffClef::Alto;
  p.time = StaffTimeEntry::TwoFour;
  EXPECT_TRUE(apply_staff_card(c.state, {}, p));
  EXPECT_EQ(c.bar().clef, core::StaffClef::Alto);
  EXPECT_EQ(c.bar().time, (core::TimeSig{2, 4}));
  // Custom opens the time card with the shown time.
  p = {};
  p.time = StaffTimeEntry::Custom;
  // The shown values matter here, since the card's text is filled from them: the bar was just set
  // to 2/4, hence "2/4".
  apply_staff_card(c.state, staff_card_values(c.state, c.id), p);
  EXPECT_TRUE(app::record_of<records::ToolState>(c.state).staff.time_card_open);
  EXPECT_EQ(app::record_of<records::ToolState>(c.state).staff.time_card_text, "2/4");
}

TEST(TimeCard, SetDoneAndEscape) {
  struct Case {
    const char* text;
    // What happened in the frame: Set pressed, the card closed, or Escape. Each row raises one of
    // them.
    bool set, close, escape;
    bool open_after;
    std::optional<core::TimeSig> time_after;
  } cases[] = {
      {"12/8", true, false, false, false, core::TimeSig{12, 8}},
      {"5 / 4", true, false, false, false, core::TimeSig{5, 4}},
      {"7/6", true, false, false, true, core::TimeSig{3, 8}},
      {"a/4", true, false, false, true, core::TimeSig{3, 8}},
      {"6/8", false, true, false, false, core::TimeSig{3, 8}},
      {"6/8", false, false, true, false, core::TimeSig{3, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CardState s;
    set_current_staff(s.state, s.id);
    app::record_of<records::ToolState>(s.state).staff.time_card_open = true;
    // Stands in for typing. Spaces round the slash are accepted, as in "5 / 4"; 7/6 and a/4 are
    // refused, which keeps the card open and the bar at 3/8.
    app::record_of<records::ToolState>(s.state).staff.time_card_text = c.text;
    apply_time_card(s.state, c.set, c.close, c.escape);
    EXPECT_EQ(app::record_of<records::ToolState>(s.state).staff.time_card_open, c.open_after);
    // Closing and Escape drop the text: "6/8" would be a valid time, yet the bar keeps its 3/8.
    EXPECT_EQ(s.bar().time, c.time_after);
  }
}

}  // namespace
}  // namespace tolvarine::client::tools
