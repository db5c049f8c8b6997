// The host's question before other members' marks go: one question for the
// marks of a stroke, Cancel or Escape erasing nothing, Erase removing them
// (a mark already gone passed over) and remembering the room's mute once.
#include "tolvarine/client/rooms/owner_erase.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "../frame/frame_rig.hpp"
#include "../rig_folder.hpp"
#include "../ui/widget_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/markup/doc/access.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace frame;

struct OwnerEraseRig : FrameRig {
  tolvarine::client::test_support::TestFolder folder{"owner-erase"};
  std::filesystem::path settings = folder.settings();
  OwnerEraseRig() : FrameRig({0, 0, 1000, 800}) {
    state().history.path = settings;
    state().document.source = app::RoomDocument{"ROOM42", "Duets", 1};
    add_stroke("s1", "Lena");
    add_stroke("s2", "Tom");
    add_stroke("s3", "Lena");
    for (const char* id : {"s1", "s2", "s3", "gone"})
      app::record_of<records::ToolState>(state()).owner_erase_queue.emplace_back(
          core::MarkupKind{core::MarkupVariant::Stroke, id}, id[1] == '2' ? "Tom" : "Lena");
    app::record_of<records::ToolState>(state()).owner_erase_prompt = true;
    frame();  // the question takes its size in its first frame
  }
  std::size_t strokes() {
    std::size_t n = 0;
    auto txn = state().document.markup_doc->read();
    for (const char* id : {"s1", "s2", "s3"})
      if (core::markup_author(txn, core::MarkupKind{core::MarkupVariant::Stroke, id})) ++n;
    return n;
  }
  void click_text(const std::string& text) {
    const auto at = text_at(text);
    ASSERT_TRUE(at) << text;
    click(nudge(*at));
  }
};

TEST(OwnerErase, CancelAndEscapeEraseNothingAndEmptyTheQueue) {
  for (const bool escape : {false, true}) {
    OwnerEraseRig rig;
    rig.frame();
    EXPECT_TRUE(rig.text_at("Erase 4 marks by Lena and Tom?")) << escape;
    if (escape) rig.frame({press(toolkit::Key::Escape)});
    else rig.click_text("Cancel");
    EXPECT_FALSE(app::record_of<records::ToolState>(rig.state()).owner_erase_prompt);
    EXPECT_TRUE(app::record_of<records::ToolState>(rig.state()).owner_erase_queue.empty());
    EXPECT_EQ(rig.strokes(), 3u);
    rig.frame();
    EXPECT_FALSE(rig.text_at("Erase 4 marks by Lena and Tom?"));
  }
}

TEST(OwnerErase, EraseRemovesTheMarksAndMutesTheRoomOnce) {
  OwnerEraseRig rig;
  rig.state().history.config.erase_warning_muted_rooms = {"ROOM42"};
  rig.frame();
  rig.click_text("Don't show this again in this room");
  EXPECT_TRUE(app::record_of<records::ToolState>(rig.state()).owner_erase_mute_choice);
  rig.click_text("Erase");
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state()).owner_erase_prompt);
  EXPECT_EQ(rig.strokes(), 0u);
  EXPECT_TRUE(rig.state().document.markup.strokes.empty());
  EXPECT_EQ(rig.state().history.config.erase_warning_muted_rooms, std::vector<std::string>{"ROOM42"});
  auto loaded = core::load_history_config(rig.settings);
  EXPECT_EQ(loaded.config.erase_warning_muted_rooms, std::vector<std::string>{"ROOM42"});
}

TEST(OwnerErase, ALocalScoreIgnoresTheMuteChoice) {
  OwnerEraseRig rig;
  rig.state().document.source = app::LocalDocument{};
  rig.frame();
  rig.click_text("Don't show this again in this room");
  rig.click_text("Erase");
  EXPECT_EQ(rig.strokes(), 0u);
  EXPECT_TRUE(rig.state().history.config.erase_warning_muted_rooms.empty());
}

// The question waits for the stroke to end: it opens in the first frame in
// which no pointer button is down, with the mute choice cleared.
TEST(OwnerErase, TheQuestionOpensOnceNoButtonIsDown) {
  OwnerEraseRig rig;
  auto& t = app::record_of<records::ToolState>(rig.state());
  const Point at{900, 700};
  rig.frame({toolkit::PointerMoved{at}});
  rig.frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, true, {}}});
  // Marks queued while the button is held wait.
  t.owner_erase_prompt = false;
  t.owner_erase_mute_choice = true;
  rig.frame();
  rig.frame();
  EXPECT_FALSE(t.owner_erase_prompt);
  rig.frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, false, {}}});
  rig.frame();
  EXPECT_TRUE(t.owner_erase_prompt);
  EXPECT_FALSE(t.owner_erase_mute_choice);
  EXPECT_TRUE(rig.text_at("Erase 4 marks by Lena and Tom?"));
}

// The body alone: the check row toggles the flag in place, so two clicks
// leave it as it was; "Erase" answers 1 and leaves the flag to the driver;
// the separator is the palette's 1-point border line.
TEST(OwnerErase, TheBodyTogglesTheRowInPlaceAndAnswersErase) {
  bool mute = false;
  std::optional<int> result;
  ui::WidgetRig rig([&](toolkit::Context& c) { rooms::owner_erase_body(c, "Erase 2 marks by Lena?", mute, result); });
  rig.window_size = {500, 400};
  rig.frame();
  const auto centre_of = [&](std::string_view text) -> std::optional<toolkit::Point> {
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text == text) return toolkit::Point{t.pos.x + 4, t.pos.y + t.size / 2};
    return std::nullopt;
  };
  const auto row = centre_of("Don't show this again in this room");
  ASSERT_TRUE(row);
  rig.click(*row);
  EXPECT_TRUE(mute);
  EXPECT_FALSE(result);
  rig.click(*row);
  EXPECT_FALSE(mute);
  const auto erase = centre_of("Erase");
  ASSERT_TRUE(erase);
  rig.click(*erase);
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(mute);
  const toolkit::Color border = ui::palette(rig.context(), ui::PaletteRow::Border);
  bool separator = false;
  for (const auto& r : rig.shapes<toolkit::RectShape>())
    separator |= r.rect.height() == 1 && r.rect.width() > 300 && r.fill == border;
  EXPECT_TRUE(separator);
}

}  // namespace
}  // namespace tolvarine::client::rooms
