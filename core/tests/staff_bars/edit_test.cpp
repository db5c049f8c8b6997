/*
 * Checks the editing of staff bars: single edits applied by staff_bar_edit, the reading and
 * writing of time signatures, and the making of new bars, events and stems from what the user has
 * armed. An edit yields the complete new bar, or nullopt when it is refused or would change
 * nothing, so a caller needs only one test to know whether there is something to store. The edit
 * table starts mostly from one shared bar of three events and states each result as a change to a
 * copy of it.
 */
#include "tolvarine/core/staff_bars/edit.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvarine::core {
namespace {

using namespace staff_edit;
using S = StemDirection;

// An empty list of steps leaves the event without heads, which is how a rest is stored.
StaffEvent note(std::vector<std::int8_t> steps, NoteValue value = NoteValue::Quarter) {
  StaffEvent e{value, false, {}};
  for (auto s : steps) e.heads.push_back({s, StaffAccidental::None});
  return e;
}

// Stems run parallel to the events but may be shorter: an event past the end of the list counts as
// Auto.
StaffBarData bar_of(std::vector<StaffEvent> events, std::vector<S> stems = {}) {
  StaffBarData b;
  b.id = "staff-1";
  b.pos = {0.5f, 0.5f};
  b.length = 180;
  b.space = 6;
  b.events = std::move(events);
  b.stems = std::move(stems);
  return b;
}

TEST(StaffBarEdit, EditsAndRefusals) {
  // Event 0 is a single note with a stored Up stem, event 1 a chord on steps 4 and 6, event 2 a
  // rest. Only event 0 has an entry in the stem list.
  const StaffBarData three = bar_of({note({2}), note({4, 6}), note({})}, {S::Up});
  struct Case {
    const char* name;
    StaffBarData bar;
    StaffEdit edit;
    std::optional<StaffBarData> after;  // none: refused or unchanged
  };
  // Builds the expected bar from a copy of the shared one, so fields that a case does not touch
  // are also checked to be unchanged.
  auto with = [&](auto change) {
    StaffBarData b = three;
    change(b);
    return std::optional<StaffBarData>(b);
  };
  // 64 events is the most a bar holds, so one more insert is refused.
  StaffBarData full = bar_of(std::vector<StaffEvent>(64, note({0})));
  const Case cases[] = {
      {"insert at the end", three, Insert{{{5, StaffAccidental::Sharp}}, true, NoteValue::Eighth, 99},
       with([](StaffBarData& b) {
         // Index 99 lies past the end and is taken as the end, not refused. The new event needs no
         // stem entry because it is Auto.
         b.events.push_back({NoteValue::Eighth, true, {{5, StaffAccidental::Sharp}}});
       })},
      {"insert first moves the stems along", three, Insert{{{0, {}}}, false, NoteValue::Half, 0},
       with([](StaffBarData& b) {
         b.events.insert(b.events.begin(), note({0}, NoteValue::Half));
         // The stored Up must follow its note from index 0 to 1, so an Auto is put in front of it.
         b.stems = {S::Auto, S::Up};
       })},
      {"a 65th event", full, Insert{{{0, {}}}, false, NoteValue::Half, 0}, std::nullopt},
      {"seven heads", three, Insert{{{0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {}}, {6, {}}}}, std::nullopt},
      {"a step above the ledger lines", three, Insert{{{15, {}}}}, std::nullopt},
      {"add a head, kept in order", three, AddHead{1, StaffAccidental::Flat, 5}, with([](StaffBarData& b) {
         // Step 5 lands between 4 and 6: heads stay sorted by step, whatever order they were added
         // in.
         b.events[1].heads = {{4, {}}, {5, StaffAccidental::Flat}, {6, {}}};
       })},
      {"add a head on a taken step", three, AddHead{1, {}, 6}, std::nullopt},
      {"remove one head of a chord", three, RemoveHead{1, 0}, with([](StaffBarData& b) {
         // Heads are addressed by their index in the sorted list, so head 0 is the one on step 4.
         b.events[1].heads = {{6, {}}};
       })},
      {"remove the last head takes the event and its stem", three, RemoveHead{0, 0}, with([](StaffBarData& b) {
         b.events.erase(b.events.begin());
         // The only stored stem belonged to the removed event; left behind, it would pass to the
         // chord that is now event 0.
         b.stems = {};
       })},
      {"set a step re-sorts", three, SetStep{1, 0, 8}, with([](StaffBarData& b) {
         // Head 0 goes from step 4 to 8, past the one on 6, so its index changes to 1.
         b.events[1].heads = {{6, {}}, {8, {}}};
       })},
      {"a step onto another head", three, SetStep{1, 0, 6}, std::nullopt},
      {"an octave too high", three, SetStep{0, 0, 17}, std::nullopt},
      {"move with its stem", three, Move{0, 2}, with([](StaffBarData& b) {
         std::rotate(b.events.begin(), b.events.begin() + 1, b.events.end());
         // Event 0 ends at index 2 and takes Up along; the two Autos only fill the places before
         // it.
         b.stems = {S::Auto, S::Auto, S::Up};
       })},
      {"move onto itself", three, Move{1, 1}, std::nullopt},
      {"move past the end", three, Move{0, 3}, std::nullopt},
      {"make a rest", three, MakeRest{0}, with([](StaffBarData& b) {
         b.events[0].heads.clear();
         // A rest has no stem, so the stored one is dropped with the heads.
         b.stems = {};
       })},
      {"a rest made a rest again", three, MakeRest{2}, std::nullopt},
      {"an invalid time", three, SetTime{TimeSig{5, 6}}, std::nullopt},
      {"a valid time", three, SetTime{TimeSig{6, 8}}, with([](StaffBarData& b) {
         b.time = TimeSig{6, 8};
       })},
      {"sizes clamped", three, SetSize{2000, 1}, with([](StaffBarData& b) {
         b.length = 1200;
         b.space = 3;
       })},
      {"a size that is not a number", three, SetSize{NAN, 6}, std::nullopt},
      {"moved and kept on the page", three, MoveBy{0.7f, -0.1f}, with([](StaffBarData& b) {
         // 0.5 + 0.7 would be 1.2 and stops at the page edge, 1; y is within range and becomes
         // 0.4.
         b.pos = {1, 0.4f};
       })},
      {"flip a stem", three, SetStem{1, S::Down}, with([](StaffBarData& b) {
         // The stem list grows just far enough to reach the event that was set.
         b.stems = {S::Up, S::Down};
       })},
      {"a stem back to auto is dropped", three, SetStem{0, S::Auto}, with([](StaffBarData& b) { b.stems = {}; })},
      {"no stem on a rest", three, SetStem{2, S::Up}, std::nullopt},
      {"no stem on a whole note", bar_of({note({2}, NoteValue::Whole)}), SetStem{0, S::Up}, std::nullopt},
      {"an event outside the bar", three, SetValue{3, NoteValue::Half}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(staff_bar_edit(c.bar, c.edit), c.after);
  }
}

TEST(StaffBarEdit, TimeSignatureTexts) {
  struct Case {
    const char* text;
    // Counts from 1 to 16 are taken, so 16/16 reads while 0/4 and 17/4 do not. Spaces around the
    // slash and one plus sign before a number are allowed.
    std::optional<TimeSig> time;
  } cases[] = {{"12/8", TimeSig{12, 8}}, {"5 / 4", TimeSig{5, 4}}, {"+3/+4", TimeSig{3, 4}}, {"16/16", TimeSig{16, 16}},
               {"7/6", std::nullopt},    {"0/4", std::nullopt},    {"17/4", std::nullopt},   {"3", std::nullopt},
               {"a/4", std::nullopt},    {"3/", std::nullopt},     {"++3/4", std::nullopt},  {"3/4/4", std::nullopt},
               {"-3/4", std::nullopt},   {"300/4", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(parse_time_signature(c.text), c.time) << c.text;
  EXPECT_EQ(format_time_signature(3, 8), "3/8");
}

TEST(StaffBarEdit, NewBarsAndEvents) {
  StaffArmed armed;
  struct Case {
    const char* name;
    float x;
    std::optional<float> end;
    float space;
    // The expected left and length are in points on a page 600 wide. A click at 500 leaves 100 to
    // the edge and gets 94, 6 short of it; at 580 that would be 14, so the minimum of 48 applies.
    // A drag of only 30 points gets the click's 180.
    float left, length, want_space;
  } cases[] = {
      {"far from the edge", 100, std::nullopt, 6, 100, 180, 6},
      {"100 points from the edge", 500, std::nullopt, 6, 500, 94, 6},
      {"20 points from the edge", 580, std::nullopt, 2, 580, 48, 3},
      {"a short drag is a click", 100, 130, 40, 100, 180, 16},
      {"a drag right to left", 550, 50, NAN, 50, 500, 6},
      {"a long drag", 0, 2000, 6, 0, 1200, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    armed.space = c.space;
    // A time signature that is not valid is left out of the new bar instead of stopping it from
    // being made.
    armed.time = TimeSig{5, 6};
    const StaffBarData b = new_staff_bar("staff-x", "me", 3, c.x, 400, c.end, 600, 800, armed);
    EXPECT_FLOAT_EQ(b.pos.x, c.left / 600);
    EXPECT_FLOAT_EQ(b.pos.y, 0.5f);
    EXPECT_FLOAT_EQ(b.length, c.length);
    EXPECT_FLOAT_EQ(b.space, c.want_space);
    EXPECT_FALSE(b.time);
    EXPECT_TRUE(b.events.empty());
    EXPECT_EQ(b.page_index, 3);
  }
  armed.accidental = StaffAccidental::Sharp;
  armed.value = NoteValue::Eighth;
  EXPECT_EQ(make_staff_event(armed, 3), (StaffEvent{NoteValue::Eighth, false, {{3, StaffAccidental::Sharp}}}));
  // The armed sharp and eighth stay set; rest overrides the head, not the armed choices.
  armed.rest = true;
  EXPECT_TRUE(make_staff_event(armed, 3).heads.empty());
  // Stems: stored ones stand; auto follows the chord's middle.
  EXPECT_EQ(effective_stem(note({2, 4}), S::Auto), S::Up);
  // The chord's middle is step 5, above the middle line at step 4, so the stem points down; steps
  // 2 and 4 have their middle at 3 and point up.
  EXPECT_EQ(effective_stem(note({4, 6}), S::Auto), S::Down);
  EXPECT_EQ(effective_stem(note({4, 6}), S::Up), S::Up);
}

}  // namespace
}  // namespace tolvarine::core
