// The create-room prompt's panel in a headless window: its two ways to a
// score, the library's card out of reach while the library is empty, and
// "Not now".
#include "tolvarine/client/rooms/create_room_panel.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../ui/widget_rig.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;

constexpr std::uint8_t kNoChoice = 255;

struct PanelRig {
  rooms::RoomScores scores = rooms::RoomScores::EmptyLibrary;
  std::uint8_t outcome = kNoChoice;
  ui::WidgetRig rig{[this](toolkit::Context& c) {
    rooms::create_room_panel(c, toolkit::Color{120, 110, 100, 255}, scores, outcome);
  }};
  std::optional<toolkit::Point> text_at(const std::string& text) {
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text == text) return t.pos;
    return std::nullopt;
  }
  // The cards drawn with the highlight's wider outline.
  int highlighted_cards() {
    int n = 0;
    for (const auto& r : rig.shapes<toolkit::RectShape>()) n += r.stroke.width == 1.5f;
    return n;
  }
  std::uint8_t click(const std::string& text) {
    outcome = kNoChoice;
    const auto at = text_at(text);
    EXPECT_TRUE(at) << text;
    if (at) rig.click({at->x + 2, at->y + 3});
    return outcome;
  }
};

TEST(CreateRoomPanel, AnEmptyLibraryLeavesOnlyThePdfFile) {
  PanelRig p;
  p.rig.frame();
  p.rig.frame();
  for (const char* text :
       {"Host", "Create a room", "Pick from Local Library", "Your library is empty \u2014 open a PDF to start.",
        "Open a PDF File", "Browse this computer for a score.", "Not now"})
    EXPECT_TRUE(p.text_at(text)) << text;
  EXPECT_EQ(p.highlighted_cards(), 1);
  const auto pdf = p.text_at("Open a PDF File");
  ASSERT_TRUE(pdf);
  EXPECT_EQ(p.click("Pick from Local Library"), kNoChoice);  // disabled: no choice, nothing changed
  EXPECT_EQ(p.click("Open a PDF File"), rooms::kOpenPdfFile);
  EXPECT_EQ(p.click("Not now"), rooms::kNotNow);
  // No click keeps the prompt's own value.
  p.outcome = kNoChoice;
  p.rig.frame();
  p.rig.move({1, 1});
  EXPECT_EQ(p.outcome, kNoChoice);
}

TEST(CreateRoomPanel, WithScoresBothWaysAreOpenAndNeitherStandsOut) {
  PanelRig p;
  p.scores = rooms::RoomScores::Some;
  p.rig.frame();
  p.rig.frame();
  EXPECT_TRUE(p.text_at("Choose a score you have already added."));
  EXPECT_FALSE(p.text_at("Your library is empty \u2014 open a PDF to start."));
  EXPECT_EQ(p.highlighted_cards(), 0);
  EXPECT_EQ(p.click("Pick from Local Library"), rooms::kPickFromLibrary);
  EXPECT_EQ(p.click("Open a PDF File"), rooms::kOpenPdfFile);
}

}  // namespace
}  // namespace tolvarine::client::rooms
