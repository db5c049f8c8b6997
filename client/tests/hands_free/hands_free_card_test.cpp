// The frame's hands-free cards: the card of a score played from a setlist
// while the bottom bar is hidden (camera, paused or on, the setlist's
// previous and next scores), the pause message in its card fading with its
// text, and the disconnected pill of a live room in its dark red frame.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "exports/export_fixture.hpp"
#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/overlay_cards.hpp"
#include "tolvarine/client/hands_free/gestures.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/core/hands_free/notices.hpp"

namespace tolvarine::client::hands_free {
namespace {

// Whether the named card's window was filled with `fill` in the last frame.
bool window_filled_with(const char* name, toolkit::Color fill) {
  // ImGui keeps a window it has once seen, so finding it by name does not mean it was drawn;
  // `Active` tells that. The fill is then recognised by its exact packed colour on some vertex,
  // alpha included, so a card drawn half transparent does not match its opaque colour.
  const ImGuiWindow* window = ImGui::FindWindowByName(name);
  if (!window || !window->Active) return false;
  const ImU32 want = IM_COL32(fill.r, fill.g, fill.b, fill.a);
  const auto& vertices = window->DrawList->VtxBuffer;
  return std::any_of(vertices.begin(), vertices.end(), [&](const ImDrawVert& v) { return v.col == want; });
}

// The queue stands at index 1 of three, the one place with both a previous and a next score, which
// the card shows as "2 of 3". All the entries name the same real PDF, so that moving to another
// one has something to open.
struct SetlistCardRig : frame::FrameRig {
  SetlistCardRig() {
    auto& s = state();
    s.document.pdf_bytes = exports::fixture_bytes("reading/three_pages.pdf");
    app::record_of<library::LibraryState>(s).play_queue = core::library::PlayQueue{
        "Recital",
        {{"Prelude", exports::score_fixture("reading/three_pages.pdf")},
         {"Etude", exports::score_fixture("reading/three_pages.pdf")},
         {"Fugue", exports::score_fixture("reading/three_pages.pdf")}},
        1};
  }
};

TEST(HandsFreeCard, TheSetlistsScoresWithTheBottomBarHidden) {
  SetlistCardRig rig;
  auto& s = rig.state();
  app::record_of<records::ToolbarState>(s).show_bottom_bar = true;
  rig.frame();
  // The setlist is already playing here, so the visible bottom bar is what keeps the card away.
  // Hiding it and switching hands-free on come together in the next step.
  EXPECT_FALSE(rig.text_at(std::string(hands_free::kHandsFreeTitle))) << "the bottom bar serves";
  app::record_of<records::ToolbarState>(s).show_bottom_bar = false;
  s.history.config.hands_free.enabled = true;
  rig.frame();
  rig.frame();
  const auto title = rig.text_at(std::string(hands_free::kHandsFreeTitle));
  ASSERT_TRUE(title);
  // The title's x is the card's inset plus its inner margin, 16 + 24 = 40. The tolerance of 1
  // leaves room for rounding to whole pixels.
  EXPECT_NEAR(title->x, 16 + 24, 1) << "the card's left edge 16 in, its margin 24";
  EXPECT_TRUE(rig.text_at("Camera off"));
  EXPECT_TRUE(rig.text_at("\U0001f441 ON"));
  EXPECT_TRUE(rig.text_at("Recital \u00b7 2 of 3"));
  const ImGuiWindow* card = ImGui::FindWindowByName("hands_free_card");
  ASSERT_TRUE(card);
  // Measured on the window itself, not on a text: top plus height must come to 584 on a screen 600
  // high.
  EXPECT_NEAR(card->Pos.y + card->Size.y, 600 - 16, 1) << "16 above the screen's bottom";
  // Paused from the card.
  rig.click(frame::nudge(*rig.text_at("\U0001f441 ON")));
  // The click has to reach the hub that the gestures use, not just change the card's label.
  EXPECT_TRUE(hands_free::hands_free_hub(s).paused());
  rig.frame();
  EXPECT_TRUE(rig.text_at("\U0001f441 PAUSED"));
  // The next score of the setlist opens.
  rig.click(frame::nudge(*rig.text_at("Fugue \u203a")));
  // The click moves the queue from 1 to 2 at once. The buttons are read after one more frame, when
  // "Etude", the score just left, has become the previous one.
  EXPECT_EQ(app::record_of<library::LibraryState>(s).play_queue->index, 2u);
  rig.frame();
  EXPECT_FALSE(rig.text_at("Fugue \u203a")) << "the last score has no next";
  EXPECT_TRUE(rig.text_at("\u2039 Etude"));
  // No setlist played: no card.
  app::record_of<library::LibraryState>(s).play_queue.reset();
  // The bottom bar is still hidden and hands-free still on, so the missing queue alone takes the
  // card away.
  rig.frame();
  EXPECT_FALSE(rig.text_at(std::string(hands_free::kHandsFreeTitle)));
}

TEST(HandsFreeCard, ThePauseMessageFadesInItsCard) {
  frame::FrameRig rig;
  auto& s = rig.state();
  rig.frame();
  // Called without a key press and with hands-free off, which gives the off notice. Passing the
  // context's own time ties the fade to the frame clock, so the frames below look at it 0.05, 0.35
  // and 0.60 seconds later: opaque, half faded, gone.
  hands_free::toggle_auto_scroll_pause(s, false, rig.runner.context().input().time);
  const std::string notice(core::hands_free::kHandsFreeOffNotice);
  rig.runner.frame({}, {}, 0.05);
  EXPECT_TRUE(window_filled_with("hands_free_pause_message", {32, 27, 23, 255}));
  // Gives the colour of the notice's text in the last frame, or nothing if it was not drawn. The
  // alpha carries the fade, so one helper answers both whether it shows and how strongly.
  const auto shown = [&] {
    for (const auto& shape : rig.runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&shape.shape.kind); t && t->text == notice)
        return std::optional<toolkit::Color>(t->color);
    return std::optional<toolkit::Color>();
  };
  ASSERT_TRUE(shown());
  EXPECT_EQ(shown()->a, 255);
  rig.runner.frame({}, {}, 0.30);
  ASSERT_TRUE(shown());
  EXPECT_NEAR(shown()->a, 128, 2) << "half way through its fade";
  rig.runner.frame({}, {}, 0.25);
  EXPECT_FALSE(shown());
}

TEST(HandsFreeCard, TheDisconnectedPillHasItsDarkRedFrame) {
  frame::FrameRig rig;
  auto& s = rig.state();
  s.document.source = app::RoomDocument{"ROOM42", std::nullopt, 1};
  // The pill needs a live room that was joined and has lost its connection: the document and the
  // link name the same room, the phase is joined, and the new handles have not been marked
  // connected.
  app::record_of<room_link::RoomsState>(s).live.link = {core::RoomPhase::Joined, "ROOM42", false, false};
  app::record_of<room_link::RoomsState>(s).connection.handles = std::make_shared<platform::LiveConnectionHandles>();
  rig.frame();
  rig.frame();
  const auto text = rig.text_at(frame::kDisconnectedText);
  ASSERT_TRUE(text);
  EXPECT_TRUE(window_filled_with("disconnected_badge", {90, 40, 40, 255}));
  const ImGuiWindow* pill = ImGui::FindWindowByName("disconnected_badge");
  EXPECT_NEAR(pill->Pos.x, 400 - 130, 1);
  // Below the menu bar, over the board's top edge.
  EXPECT_NEAR(pill->Pos.y, chrome::kTopRowHeight + 8, 1);
  // The handles are shared, so setting the flag on them is enough for the next frame to drop the
  // pill; the room's phase is left as it was.
  app::record_of<room_link::RoomsState>(s).connection.handles->connected = true;
  rig.frame();
  EXPECT_FALSE(rig.text_at(frame::kDisconnectedText));
  app::record_of<room_link::RoomsState>(s).connection.handles.reset();
}

}  // namespace
}  // namespace tolvarine::client::hands_free
