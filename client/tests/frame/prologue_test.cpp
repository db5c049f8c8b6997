// The frame prologue's worker results and the crop kept in step each frame.
#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/records/stored.hpp"

namespace tolvarine::client::frame {
namespace {

// Checks three things that are kept up to date per frame: a picture conversion's result, the home
// screen's status text and the document crop. The first two run whole frames through the rig and
// read painted texts and document state. The crop test has no rig: it builds an app state and
// calls the sync function itself, so no other frame code can touch the scroll request. Time is
// simulated by backdating the status time, and the worker by a channel whose sender the test
// holds.
TEST(Prologue, TheConvertingScreenEndsTheFrameUntilThePictureIsConverted) {
  struct Case {
    const char* what;
    std::optional<std::string> error;  // none: the worker ends without a word
    std::string status;
  };
  const Case cases[] = {
      {"gone", std::nullopt, "Image Conversion Error: thread panicked"},
      {"its text", std::string("That image could not be read (bad header)"),
       "That image could not be read (bad header)"},
  };
  for (const auto& c : cases) {
    FrameRig rig;
    auto& d = rig.state().document;
    int stages = 0;
    // The probe goes at the end of the shared stage table and counts the frames that get that far.
    // It is popped when the case ends, before the counter it refers to is gone, so the next case
    // starts without it.
    Row probe(frame::board_stages(),
              frame::FrameStage{"probe", [&](app::AppState&, toolkit::Context&, frame::FrameOutputs&) { ++stages; }});
    auto [tx, rx] = base::make_channel<app::PictureConversionResult>();
    d.picture_conversion_rx = std::move(rx);
    d.converting_picture = true;
    // A tool key of the same frame still works: the shortcuts come first.
    rig.frame({press(toolkit::Key::P)});
    rig.frame();
    EXPECT_EQ(stages, 0) << c.what;
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, 1) << c.what;
    // The spinner, then the line centred 20 points below it, 0.35 of the
    // screen down.
    const auto at = rig.text_at(frame::kConvertingText);
    ASSERT_TRUE(at.has_value()) << c.what;
    // On the 600-point-high screen this is 210 + 45 + 20 = 275.
    EXPECT_NEAR(at->y, 0.35f * 600 + 45 + 20, 0.5f) << c.what;
    EXPECT_GT(at->x, 0);
    // A centred line starts left of the middle of the 800-point-wide screen.
    EXPECT_LT(at->x, 400);
    // A result is queued before the sender is destroyed. Without one, the closed channel is all
    // the frame sees, and it must still end the conversion with an error text.
    if (c.error) (void)tx.send(app::PictureConversionResult{*c.error});
    { auto gone = std::move(tx); }
    rig.frame();
    EXPECT_EQ(d.status_text, c.status) << c.what;
    EXPECT_FALSE(d.converting_picture) << c.what;
    // Exactly one: the two waiting frames never reached the probe, and the frame that takes the
    // result goes on to the stages itself.
    EXPECT_EQ(stages, 1) << c.what;
    EXPECT_FALSE(rig.text_at(frame::kConvertingText).has_value()) << c.what;
  }
}

// On the home screen the status text is a card for under three seconds,
// then it is gone for good.
TEST(Prologue, TheHomeScreensStatusCardShowsUnderThreeSecondsThenTheTextGoes) {
  struct Case {
    std::chrono::milliseconds age;
    bool shown;
  };
  // The limit itself counts as expired. The real clock runs on during the frame, so the shown case
  // keeps 100 ms in hand.
  for (const Case c : {Case{std::chrono::milliseconds(2900), true}, Case{std::chrono::milliseconds(3000), false},
                       Case{std::chrono::milliseconds(7000), false}}) {
    FrameRig rig;
    auto& d = rig.state().document;
    d.source = app::NoDocument{};
    d.status_text = "Saved";
    d.status_time = toolkit::Clock::now() - c.age;
    rig.frame();
    EXPECT_EQ(rig.text_at("Saved").has_value(), c.shown) << c.age.count();
    EXPECT_EQ(d.status_text.has_value(), c.shown) << c.age.count();
    if (!c.shown) continue;
    // The card that was just shown is now aged to the limit, so the same text has to disappear.
    d.status_time = toolkit::Clock::now() - std::chrono::milliseconds(3000);
    rig.frame();
    rig.frame();
    EXPECT_FALSE(rig.text_at("Saved")) << "not shown again";
    EXPECT_FALSE(d.status_text);
  }
}

TEST(Prologue, AChangedCropKeepsTheCurrentPageInView) {
  struct Case {
    const char* what;
    std::size_t pages;
    records::GoToKind go_to;
    std::uint16_t rotation;
    std::optional<std::uint64_t> scroll;
  };
  const Case cases[] = {
      {"rotation only", 4, records::GoToKind::None, 90, 2},
      {"unchanged", 4, records::GoToKind::None, 0, std::nullopt},
      {"no pages", 0, records::GoToKind::None, 90, std::nullopt},
      {"a followed view waits", 4, records::GoToKind::Position, 90, std::nullopt},
  };
  for (const auto& c : cases) {
    app::AppState state = app::construct_app_state({});
    state.document.page_sizes.assign(c.pages, {612, 792});
    state.document.current_page = 2;
    app::record_of<records::BoardRecord>(state).pending_go_to.kind = c.go_to;
    (void)frame::sync_document_crop(state);
    // The first sync settles the cache on a document without a crop record; any request it made is
    // dropped, so what is found later comes from the second sync.
    app::record_of<records::BoardRecord>(state).scroll_to_page.reset();
    // The write transaction ends with its block, before the sync reads the crop.
    auto map = state.document.markup_doc->get_or_create_map(core::markup_maps::document_crop);
    {
      auto txn = state.document.markup_doc->write();
      (void)map.insert(txn, core::kCropKey,
                       crdt::Value::bytes(core::to_record_bytes(core::DocumentCrop{0, 0, 1, 1, c.rotation})));
    }
    (void)frame::sync_document_crop(state);
    // A stored crop with rotation 0 equals having none, so it asks for no scroll. A real change
    // asks for the current page, index 2, unless there are no pages or a go-to is pending.
    EXPECT_EQ(app::record_of<records::BoardRecord>(state).scroll_to_page, c.scroll) << c.what;
    // The cache follows the rotation even in the cases where no scroll is requested.
    EXPECT_EQ(state.document.document_crop_cache.rotation_degrees, c.rotation) << c.what;
  }
}

}  // namespace
}  // namespace tolvarine::client::frame
