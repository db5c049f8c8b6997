// The part picker: its rows, the choice kept as the board's places of the
// instruments, and the pill and the View menu's submenu changing the part
// the board shows, in headless frames.
#include "tolvarine/client/chrome/pills/part_picker.hpp"
#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/score_map/score_map.hpp"
#include "tolvarine/core/score_map/lookups.hpp"

namespace tolvarine::client::chrome {
namespace {

using chrome::PartPick;

// Ids that are not the instruments' places; the Tuba plays no band.
core::ScoreMap quartet() {
  // The places are Flute 0, Oboe 1, Tuba 2 and Horn 3, while their ids are 7, 3, 9 and 5. A mix-up
  // of place and id therefore shows in the tests.
  core::ScoreMap m;
  m.page_count = 1;
  m.instruments = {{7, "Flute", "", 1}, {3, "Oboe", "", 1}, {9, "Tuba", "", 1}, {5, "Horn", "", 1}};
  core::SystemMap s;
  s.bounds = {0.1f, 0.1f, 0.9f, 0.4f};
  s.bands = {{7, 0.1f, 0.2f}, {3, 0.2f, 0.3f}, {5, 0.3f, 0.4f}};
  m.pages = {{0, {s}}};
  return m;
}

// Gives the frame rig a one-page document and the quartet as its part map, which the pill needs in
// order to appear.
struct PickerRig : frame::FrameRig {
  PickerRig() {
    state().document.pdf_bytes = std::vector<std::uint8_t>{'%', 'P', 'D', 'F'};
    state().document.page_sizes = {{612, 792}};
    const core::ScoreMap map = quartet();
    EXPECT_TRUE(score_map::write_score_map(state(), &map));
  }
  // The stored selection holds indices into the map's instruments; chosen_parts gives the ids
  // instead. Empty stands for the full score.
  std::vector<std::uint16_t> places() { return app::record_of<records::BoardRecord>(state()).part_view_selection; }
};

TEST(PartPicker, RowsMarkTheChoice) {
  const core::ScoreMap map = quartet();
  const std::vector<core::Instrument> offered = core::part_view_entries(map);
  // The chosen ids may come in another order than the rows: {5, 7} marks Flute and Horn, which
  // stay in map order. An empty choice marks the All row.
  struct Case {
    std::vector<std::uint16_t> chosen;
    std::vector<bool> selected;  // All, Flute, Oboe, Horn
  };
  const Case cases[] = {
      {{}, {true, false, false, false}}, {{3}, {false, false, true, false}}, {{5, 7}, {false, true, false, true}}};
  for (const Case& c : cases) {
    const auto rows = chrome::part_picker_rows(c.chosen, offered);
    // Fatal, because the checks below index up to the fourth row.
    ASSERT_EQ(rows.size(), 4u) << "the Tuba plays nothing and is not offered";
    EXPECT_EQ(rows[0].label, "All (Full Score)");
    EXPECT_EQ(rows[0].pick, (PartPick{true, 0}));
    EXPECT_EQ(rows[3].label, "Horn");
    EXPECT_EQ(rows[3].pick, (PartPick{false, 5}));
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].selected, c.selected[i]) << i;
  }
}

TEST(PartPicker, ChoosingTogglesPartsInMapOrder) {
  PickerRig rig;
  chrome::choose_part(rig.state(), 3);
  EXPECT_EQ(rig.places(), (std::vector<std::uint16_t>{1})) << "the Oboe's place in the map";
  EXPECT_EQ(chrome::chosen_parts(rig.state()), (std::vector<std::uint16_t>{3}));
  // A pick adds to the choice instead of replacing it.
  chrome::choose_part(rig.state(), 5);
  EXPECT_EQ(chrome::chosen_parts(rig.state()), (std::vector<std::uint16_t>{3, 5}));
  chrome::choose_part(rig.state(), 3);
  EXPECT_EQ(chrome::chosen_parts(rig.state()), (std::vector<std::uint16_t>{5})) << "picked again: taken out";
  chrome::choose_part(rig.state(), 9);
  EXPECT_EQ(chrome::chosen_parts(rig.state()), (std::vector<std::uint16_t>{5})) << "not offered";
  // Id 7 is at place 0 and id 5 at place 3, so the places come out sorted as 0 and 3 although 5
  // was given first.
  chrome::set_chosen_parts(rig.state(), std::vector<std::uint16_t>{5, 7, 42});
  EXPECT_EQ(rig.places(), (std::vector<std::uint16_t>{0, 3})) << "map order, unknown ids dropped";
  // Choosing the three offered parts is stored as an empty selection, the same as All, even though
  // the Tuba was not named.
  chrome::set_chosen_parts(rig.state(), std::vector<std::uint16_t>{3, 5, 7});
  EXPECT_TRUE(rig.places().empty()) << "every part is the full score";
  // The same choice again: the view does not jump.
  chrome::set_chosen_parts(rig.state(), std::vector<std::uint16_t>{3});
  // Clearing the scroll request first lets the next checks tell whether a call made a new one. The
  // pick adds the Flute to the Oboe, which is a real change.
  app::record_of<records::BoardRecord>(rig.state()).scroll_to_page.reset();
  chrome::apply_part_pick(rig.state(), PartPick{false, 7});
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state()).scroll_to_page, 0u)
      << "a new choice brings the page back";
  app::record_of<records::BoardRecord>(rig.state()).scroll_to_page.reset();
  // Flute and Oboe are chosen already, and the other order gives the same places, so no scroll is
  // requested.
  chrome::set_chosen_parts(rig.state(), std::vector<std::uint16_t>{7, 3});
  EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state()).scroll_to_page);
  chrome::apply_part_pick(rig.state(), PartPick{true, 0});
  EXPECT_TRUE(rig.places().empty());
}

TEST(PartPicker, ThePillShowsTheChoiceAndAPickChangesThePart) {
  PickerRig rig;
  // The pill has to be laid out and painted before its rectangle and text can be looked up.
  rig.frame();
  rig.frame();
  ASSERT_TRUE(chrome::find_rect(rig.runner.context(), chrome::kPartPillId));
  ASSERT_TRUE(rig.text_at("Full Score"));
  rig.click(frame::nudge(*rig.text_at("Full Score")));
  rig.frame();
  ASSERT_TRUE(rig.text_at("All (Full Score)")) << "the list is open";
  // The list is driven by its visible labels, so each click depends on the text painted in the
  // latest frame.
  rig.click(frame::nudge(*rig.text_at("Oboe")));
  EXPECT_EQ(chrome::chosen_parts(rig.state()), (std::vector<std::uint16_t>{3}));
  rig.frame();
  // The list stays open: a second part is toggled without opening it again.
  ASSERT_TRUE(rig.text_at("All (Full Score)")) << "a pick leaves the list open";
  rig.click(frame::nudge(*rig.text_at("Horn")));
  EXPECT_EQ(chrome::chosen_parts(rig.state()), (std::vector<std::uint16_t>{3, 5}));
  rig.frame();
  // The All row clears both picks at once.
  rig.click(frame::nudge(*rig.text_at("All (Full Score)")));
  EXPECT_TRUE(rig.places().empty());
  rig.frame({toolkit::KeyEvent{toolkit::Key::Escape, true, false, {}}});
  rig.frame();
  EXPECT_FALSE(rig.text_at("All (Full Score)")) << "Escape closes the list";

  // The View menu's submenu: the same rows, each applying its pick.
  const auto rows = chrome::view_menu_entries(rig.state(), rig.runner.context());
  const chrome::MenuEntry* part = chrome::find_menu_entry(rows, "Part: Full Score");
  ASSERT_TRUE(part);
  auto entries = part->submenu(rig.state(), rig.runner.context());
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_TRUE(entries[0].selected);
  entries[3].action(rig.state(), rig.runner.context());
  // The submenu is built anew on each call, so it has to be asked again to show the new marks; the
  // earlier entries describe the state before the action.
  entries = part->submenu(rig.state(), rig.runner.context());
  EXPECT_EQ(entries[3].label, "Horn");
  EXPECT_TRUE(entries[3].selected);
  EXPECT_FALSE(entries[0].selected);
  EXPECT_TRUE(chrome::find_menu_entry(chrome::view_menu_entries(rig.state(), rig.runner.context()), "Part: Horn"));

  // Without a part map there is no pill.
  ASSERT_TRUE(score_map::write_score_map(rig.state(), nullptr));
  // Removing the map changes just the state; the pill goes when the next frames are drawn.
  rig.frame();
  rig.frame();
  EXPECT_FALSE(chrome::find_rect(rig.runner.context(), chrome::kPartPillId));
}

}  // namespace
}  // namespace tolvarine::client::chrome
