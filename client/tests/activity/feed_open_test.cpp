// A feed comment opened in its score, in the program's own frames over an
// engraved PDF: the score opens, and once its pages are known the board
// goes to the comment and opens it; a comment of a room asks to join it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "frame/frame_rig.hpp"
#include "rig_folder.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/activity/feed_card.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/room_link/state.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
namespace fs = std::filesystem;

namespace tolvarine::client::activity {
namespace {

// The folder is declared first: it goes only after the program has ended.
struct OpenRig {
  test_support::RigFolder folder{fs::temp_directory_path() /
                                 ("tolvarine-feed-open-" + std::to_string(::getpid()) + "-" +
                                  testing::UnitTest::GetInstance()->current_test_info()->name())};
  frame::FrameRig program;
  OpenRig() {
    fs::remove_all(folder.path);
    fs::create_directories(folder.path);
    state().document.source = app::NoDocument{};
  }
  app::AppState& state() { return program.state(); }
  lessons::LessonsState& lessons() { return lessons::lessons_state(state()); }
  // Frames until the request is carried out or given up.
  void settle() {
    ASSERT_TRUE(program.frames_until([&] { return !lessons().feed_opening; }));
  }
  toolkit::Context& context() { return program.runner.context(); }
};

core::FeedEntry local_entry(const fs::path& pdf, std::uint16_t page) {
  core::FeedEntry e;
  e.source = core::FeedLocal{pdf.string(), "Etude"};
  e.comment_id = "c1";
  e.page_index = page;
  e.pos = {0.25f, 0.75f};
  return e;
}

TEST(FeedOpening, TheScoreOpensAtTheCommentWhichOpens) {
  OpenRig rig;
  const fs::path pdf = rig.folder.path / "Etude.pdf";
  fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/ly_violin.pdf", pdf);
  rig.lessons().feed_opening = lessons::FeedOpening{local_entry(pdf, 0)};
  rig.settle();
  auto& s = rig.state();
  EXPECT_FALSE(rig.lessons().feed_opening);
  ASSERT_TRUE(app::is_local(s.document));
  EXPECT_EQ(s.document.path, pdf);
  EXPECT_EQ(app::record_of<comments::CommentPinState>(s).open_comment_id, "c1");
  EXPECT_EQ(s.document.current_page, 0u);
  EXPECT_EQ(app::record_of<records::BoardRecord>(s).go_to_location.page, 0u);
  EXPECT_FLOAT_EQ(app::record_of<records::BoardRecord>(s).go_to_location.pos.y, 0.75f);

  // A comment on a page the score does not have opens the score only.
  app::record_of<comments::CommentPinState>(s).open_comment_id.reset();
  rig.lessons().feed_opening = lessons::FeedOpening{local_entry(pdf, 400)};
  rig.settle();
  EXPECT_FALSE(rig.lessons().feed_opening);
  EXPECT_FALSE(app::record_of<comments::CommentPinState>(s).open_comment_id);
  EXPECT_EQ(s.document.path, pdf);
}

TEST(FeedOpening, ARoomsCommentJoinsItsRoomAndAMissingScoreIsGivenUp) {
  OpenRig rig;
  auto& s = rig.state();
  core::FeedEntry room;
  room.source = core::FeedRoom{std::string("Trio"), "TRIO01"};
  room.comment_id = "t1";
  rig.lessons().feed_opening = lessons::FeedOpening{room};
  // The room's link is handed to the rooms as an opened link would be.
  activity::open_feed_comment_step(s, rig.context());
  EXPECT_EQ(std::vector<std::string>(app::record_of<room_link::RoomsState>(s).join_links.begin(),
                                     app::record_of<room_link::RoomsState>(s).join_links.end()),
            std::vector<std::string>{"tolvarine://join/TRIO01"});
  EXPECT_TRUE(rig.lessons().feed_opening->started);
  app::record_of<room_link::RoomsState>(s).join_links.clear();
  activity::open_feed_comment_step(s, rig.context());
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(s).join_links.empty()) << "asked once";

  // A score that is gone: the open fails, and the request is dropped once
  // its time is up.
  rig.lessons().feed_opening = lessons::FeedOpening{local_entry(rig.folder.path / "gone.pdf", 0)};
  activity::open_feed_comment_step(s, rig.context());
  ASSERT_TRUE(rig.lessons().feed_opening);
  rig.lessons().feed_opening->deadline = -1;
  activity::open_feed_comment_step(s, rig.context());
  EXPECT_FALSE(rig.lessons().feed_opening);
  EXPECT_FALSE(app::is_local(s.document) && s.document.path == rig.folder.path / "gone.pdf");
}

}  // namespace
}  // namespace tolvarine::client::activity
