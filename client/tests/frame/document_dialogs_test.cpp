// The prompt before a score handed over in a room replaces the room's score.
#include <fstream>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/frame/document_dialogs.hpp"

namespace frame_test {
namespace {

namespace fs = std::filesystem;

struct OpenScoreRig : FrameRig {
  fs::path dir = fs::temp_directory_path() / ("tolvarine-open-score-" + std::to_string(::getpid()));
  fs::path pdf = dir / "Nocturne.pdf";
  OpenScoreRig() {
    fs::create_directories(dir);
    fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "render/tests/data/pages.pdf", pdf,
                  fs::copy_options::overwrite_existing);
    state().document.source = app::RoomDocument{"ROOM42", std::string("Lesson"), 1};
  }
  ~OpenScoreRig() {
    runner.close();
    fs::remove_all(dir);
  }
  bool prompt_shown() { return text_at(frame::kLeaveRoomAndOpen).has_value(); }
};

TEST(DocumentDialogs, TheOpenScoreNameAndText) {
  struct Case {
    fs::path path;
    std::string name;
  };
  const Case cases[] = {
      {"/scores/Nocturne.pdf", "Nocturne.pdf"},
      {"/scores/", "/scores/"},
      {fs::path(std::string("/scores/\xff"
                            "tude.pdf")),
       "\xef\xbf\xbdtude.pdf"},
  };
  for (const auto& c : cases) EXPECT_EQ(frame::open_score_display_name(c.path), c.name) << c.path;
  EXPECT_EQ(frame::open_score_prompt_text("Nocturne.pdf"),
            "Opening \u201cNocturne.pdf\u201d will leave this collaborative room. Your markings in the room are "
            "already saved with it.");
}

TEST(DocumentDialogs, OutsideARoomAPathOpensAtOnce) {
  OpenScoreRig rig;
  auto& d = rig.state().document;
  d.source = app::LocalDocument{};
  d.pending_open_path = rig.pdf;
  rig.frame();
  EXPECT_FALSE(d.pending_open_path.has_value());
  EXPECT_TRUE(app::is_local(d));
  EXPECT_EQ(d.path, rig.pdf);
  EXPECT_FALSE(rig.prompt_shown());
  EXPECT_FALSE(d.markup_undo->can_undo());
}

TEST(DocumentDialogs, InARoomThePromptAsksFirst) {
  OpenScoreRig rig;
  auto& d = rig.state().document;
  const app::DocumentSource room = d.source;
  d.pending_open_path = rig.pdf;
  // It stays up, Escape or not, until one of its buttons answers.
  rig.frame();
  rig.frame({press(Key::Escape)});
  ASSERT_TRUE(rig.prompt_shown());
  EXPECT_TRUE(d.pending_open_path.has_value());
  EXPECT_EQ(d.source, room);
  rig.click(nudge(*rig.text_at(frame::kStayInRoom)));
  EXPECT_FALSE(d.pending_open_path.has_value());
  EXPECT_EQ(d.source, room);
  rig.frame();
  EXPECT_FALSE(rig.prompt_shown());
  // Asked again, leaving the room opens the score as a local one.
  d.pending_open_path = rig.pdf;
  rig.frame();
  rig.frame();
  rig.click(nudge(*rig.text_at(frame::kLeaveRoomAndOpen)));
  EXPECT_FALSE(d.pending_open_path.has_value());
  EXPECT_TRUE(app::is_local(d));
  EXPECT_EQ(d.path, rig.pdf);
  EXPECT_FALSE(d.room_read_only);
}

}  // namespace
}  // namespace frame_test
