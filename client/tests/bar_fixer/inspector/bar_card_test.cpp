// The bar card's fixed controls in headless frames: when "Erase", "Remove"
// and "Play this note" may be used, the header's texts, the transport's
// Play or Pause and its reach chips, and the close button's hover text.
#include "tolvarine/client/bar_fixer/inspector/bar_card.hpp"

#include <gtest/gtest.h>

#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using ui::WidgetRig;

// A placed note and a placed rest differ here in the rest flag alone; the other fields keep their
// defaults.
core::BarEdit placed(bool rest) {
  core::BarEdit e;
  e.rest = rest;
  return e;
}

// The note is Played either way, and the kHeadFound bit alone separates a head that can be sounded
// from one that cannot. The bit is or-ed in, so any default flags stay set.
core::NoteTarget pick(bool head_point) {
  core::NoteTarget p;
  p.note.kind = core::NoteRef::Played;
  if (head_point) p.flags |= core::kHeadFound;
  return p;
}

core::ScorePatch slur_draft() {
  core::ScorePatch p;
  p.operation = core::patch_operation::InsertSlur{};
  return p;
}

TEST(BarCard, WhenEraseAndPlayThisNoteMayBeUsed) {
  struct Case {
    const char* what;
    bool printed;
    std::optional<core::NoteTarget> note;
    std::vector<core::BarEdit> edits;
    bool slur;
    bool erase, play;
  };
  // Erasing needs something selected, placed or drafted; playing needs a note to sound. In the
  // fifth row the edits are a note and then a rest: the rest, being last, turns playing off
  // although a head is selected. The last row has a selection, an edit and a draft at once, and
  // comparing with the printed bar still turns both off.
  const Case cases[] = {
      {"nothing selected, placed or drafted", false, std::nullopt, {}, false, false, false},
      {"a selected head", false, pick(true), {}, false, true, true},
      {"a selected note without its head point", false, pick(false), {}, false, true, false},
      {"a placed note", false, std::nullopt, {placed(false)}, false, true, true},
      {"a placed rest last, a head selected", false, pick(true), {placed(false), placed(true)}, false, true, false},
      {"a drafted slur", false, std::nullopt, {}, true, true, false},
      {"the bar as printed", true, pick(true), {placed(false)}, true, false, false},
  };
  for (const Case& c : cases) {
    // A fresh session for each row keeps one row's selection, edits or draft out of the next.
    core::BarFixerSession s = core::new_bar_fixer_session();
    s.comparing_printed = c.printed;
    s.selected_note = c.note;
    s.edits = c.edits;
    if (c.slur) s.draft_patch = slur_draft();
    EXPECT_EQ(erase_enabled(s), c.erase) << c.what;
    EXPECT_EQ(play_note_enabled(s), c.play) << c.what;
  }
}

TEST(BarCard, HeaderNamesTheBarAndPageAndErases) {
  core::BarFixerSession s = core::new_bar_fixer_session();
  // The page is stored counting from 0 and shown counting from 1, so 2 reads "Page 3", while the
  // bar number 17 is shown as it is.
  s.selected_bar = core::BarLocation{2, 5, 0, 17};
  s.selected_note = pick(true);
  bool erased = false;
  // The header reports the click as its return value for one frame. Collecting it with |= keeps a
  // true from being overwritten by a later frame's false.
  WidgetRig rig([&](toolkit::Context& c) { erased |= bar_card_header(c, s); });
  rig.frame();
  bool bar = false, page = false;
  for (const auto& t : rig.shapes<toolkit::TextShape>()) {
    bar |= t.text == "Bar 17";
    page |= t.text == "Page 3";
  }
  EXPECT_TRUE(bar);
  EXPECT_TRUE(page);
  const auto erase = chrome::remembered_button_rect(rig.context(), "Erase");
  ASSERT_TRUE(erase);
  EXPECT_EQ(erase->width(), 28);
  rig.click(ui::middle(*erase));
  EXPECT_TRUE(erased);
  // While the bar as printed shows, Erase takes no click.
  erased = false;
  s.comparing_printed = true;
  // The session is captured by reference, so the changed flag reaches the next frame drawn. The
  // rectangle found earlier serves again, which puts the click on the same spot as the one that
  // erased.
  rig.click(ui::middle(*erase));
  EXPECT_FALSE(erased);
}

// Both rows draw a button under the same name, "Remove", so the patch id handed to each call has
// to decide which row a click belongs to.
TEST(BarCard, RemoveGivesItsRowsPatchId) {
  bool enabled = true;
  std::optional<std::string> removed;
  WidgetRig rig([&](toolkit::Context& c) {
    // The id is taken over only when a row returns one; assigning every result would let the
    // unclicked row wipe the clicked row's id.
    if (auto id = change_remove_button(c, enabled, "patch-a")) removed = id;
    if (auto id = change_remove_button(c, enabled, "patch-b")) removed = id;
  });
  rig.frame();
  // The rectangle kept is the last row's.
  const auto second = chrome::remembered_button_rect(rig.context(), "Remove");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->width(), 20);
  rig.click(ui::middle(*second));
  EXPECT_EQ(removed, "patch-b");
  // Without this reset the earlier "patch-b" would remain and the last check would fail even
  // though the disabled button did nothing.
  removed.reset();
  enabled = false;
  rig.click(ui::middle(*second));
  EXPECT_FALSE(removed);
}

TEST(BarCard, TransportPlaysPausesAndReaches) {
  core::BarFixerSession s = core::new_bar_fixer_session();
  s.selected_note = pick(true);
  // Captured by reference, so setting it below changes what the next frame draws.
  bool playing = false;
  TransportRequests got;
  WidgetRig rig([&](toolkit::Context& c) {
    const TransportRequests r = bar_transport_row(c, s, playing);
    got.play_bar |= r.play_bar;
    got.play_note |= r.play_note;
  });
  rig.frame();
  EXPECT_TRUE(chrome::remembered_button_rect(rig.context(), "Play"));
  EXPECT_FALSE(chrome::remembered_button_rect(rig.context(), "Pause"));
  playing = true;
  rig.frame();
  EXPECT_TRUE(chrome::remembered_button_rect(rig.context(), "Pause"));
  rig.click(ui::middle(*chrome::remembered_button_rect(rig.context(), "Pause")));
  EXPECT_TRUE(got.play_bar);
  // Requests pile up in got and are not cleared, so this has to be checked before "Play this note"
  // is clicked. It also shows that Pause arrives as play_bar, the transport having one request for
  // both.
  EXPECT_FALSE(got.play_note);
  rig.click(ui::middle(*chrome::remembered_button_rect(rig.context(), "Play this note")));
  EXPECT_TRUE(got.play_note);

  // The reach chips flip the session's flags at once, also on bar 1.
  rig.click(ui::middle(*chrome::remembered_button_rect(rig.context(), "Prev Bar")));
  // The row writes the reach into the session itself instead of returning a request, so the
  // session is what gets checked.
  EXPECT_TRUE(s.reach_previous_bar);
  EXPECT_FALSE(s.reach_next_bar);
  rig.click(ui::middle(*chrome::remembered_button_rect(rig.context(), "Prev Bar")));
  EXPECT_FALSE(s.reach_previous_bar);
  rig.click(ui::middle(*chrome::remembered_button_rect(rig.context(), "Next Bar")));
  EXPECT_TRUE(s.reach_next_bar);
}

TEST(BarCard, WholeBarConfirmWithoutALabelHasNoTick) {
  WholeBarRequests got;
  WidgetRig rig([&](toolkit::Context& c) {
    const WholeBarRequests r = whole_bar_confirm(c, std::nullopt, false);
    // The whole result is copied in the frame that confirms, so same_issue below is the value
    // delivered together with the confirmation.
    if (r.confirm) got = r;
  });
  rig.frame();
  EXPECT_FALSE(chrome::remembered_button_rect(rig.context(), "same issue checkmark"));
  rig.click(ui::middle(*chrome::remembered_button_rect(rig.context(), "Whole bar looks correct")));
  EXPECT_TRUE(got.confirm);
  EXPECT_FALSE(got.same_issue);
}

TEST(BarCard, CloseButtonShowsItsHoverText) {
  bool closed = false;
  WidgetRig rig([&](toolkit::Context& c) { closed |= close_repair_tools_button(c); });
  rig.frame();
  const auto rect = chrome::remembered_button_rect(rig.context(), "close_repair_tools");
  ASSERT_TRUE(rect);
  rig.move(ui::middle(*rect));
  // The pointer has to rest on the button before the painted texts are searched, to give the hover
  // text time to appear. The button itself is found by its id, not by that text.
  rig.wait(1.5);
  bool hover = false;
  for (const auto& t : rig.shapes<toolkit::TextShape>()) hover |= t.text == "Close Repair Tools";
  EXPECT_TRUE(hover);
  rig.click(ui::middle(*rect));
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
