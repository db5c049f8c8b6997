// The recap's "Export PDF Snapshot" of a hosted room: the program hosts a
// room of the local room service where a Yjs member marks the score; the
// path the chooser answers gets the annotated PDF, which MuPDF draws with the
// member's ink, and a path that cannot be written is said in the window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "../exported_ink.hpp"
#include "../rooms/room_rig.hpp"
#include "../rooms/room_teacher.hpp"
#include "room/peers.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/platform/desktop/file_dialogs.hpp"

namespace tolvarine::client::lessons {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
namespace fs = std::filesystem;

class RecapSnapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("CRDT_SERVER_URL", rooms_service.url().c_str(), 1);
    fs::create_directories(dir);
    auto& s = rig.state();
    s.history.config.username = "tess";
    s.document.pdf_bytes = rooms::score_pdf();
    s.document.path = "/scores/Etude.pdf";
    rooms::create_room(s, rig.runner.context(), "Etude");
    ASSERT_TRUE(app::is_room(s.document)) << s.document.status_text.value_or("");
    code = std::get<app::RoomDocument>(s.document.source).room_code;
    ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).connected(); }));
  }
  void TearDown() override {
    ::unsetenv("CRDT_SERVER_URL");
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  core::LessonRecapState& recap() { return *lessons::lessons_state(rig.state()).recap; }
  platform::QueuedFileDialogs& dialogs() {
    return dynamic_cast<platform::QueuedFileDialogs&>(chrome::file_dialogs(rig.state()));
  }
  // Clicks the label holding `text` once it has stood still for three
  // frames: the window takes its new size (a line of news under its
  // buttons) over a few frames and moves as it does.
  void click(const std::string& text) {
    const auto where = [&]() -> std::optional<toolkit::Point> {
      for (const auto& t : rig.texts())
        if (t.find(text) != std::string::npos) return rig.text_at(t);
      return std::nullopt;
    };
    std::optional<toolkit::Point> at;
    int still = 0;
    ASSERT_TRUE(rig.frames_until([&] {
      const auto now = where();
      still = now && at && now->x == at->x && now->y == at->y ? still + 1 : 0;
      at = now;
      return still >= 3;
    })) << text;
    rig.click({at->x + 2, at->y + 4});
  }

  fs::path dir = fs::temp_directory_path() / ("tolvarine-recap-snapshot-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  platform::testing::RoomService rooms_service;
  platform::testing::TestService api;
  rooms::ServiceRig program{api, {0, 0, 1200, 1000}};
  frame::FrameRig& rig = program.rig;
  std::string code;
};

TEST_F(RecapSnapshot, TheChosenPathGetsTheAnnotatedScoreAndAFailureIsSaid) {
  // A student's red stroke across the middle of the page.
  platform::testing::YjsMember sam(rooms_service.url(), code, "sam");
  core::StrokeData stroke;
  stroke.id = "sam-stroke";
  stroke.author = "sam";
  stroke.color = {255, 0, 0, 255};
  stroke.thickness = 4;
  stroke.points = {{0.2f, 0.5f}, {0.8f, 0.5f}};
  sam.ask("put strokes_map sam-stroke " + platform::testing::hex_of(core::to_record_bytes(stroke)), "ok");
  auto& s = rig.state();
  ASSERT_TRUE(rig.frames_until([&] { return s.document.markup.strokes.count("sam-stroke") > 0; }));

  ASSERT_TRUE(registry::run_command("lesson recap", s, rig.runner.context()));
  ASSERT_TRUE(lessons::lessons_state(s).recap);
  const fs::path chosen = dir / "Etude recap.pdf";
  dialogs().save_answers.push_back(chosen);
  click("Export PDF Snapshot");
  ASSERT_TRUE(rig.frames_until([&] { return recap().notice || recap().error; }));
  EXPECT_FALSE(recap().error) << *recap().error;
  EXPECT_EQ(recap().notice, "PDF snapshot saved to " + chosen.string() + ".");
  ASSERT_TRUE(fs::exists(chosen));
  rig.frame();
  EXPECT_TRUE(program.shows_words("PDF snapshot saved to")) << ::testing::PrintToString(rig.texts());

  // MuPDF opens the file and draws the student's ink on the page.
  const auto bytes = base::read_regular_file(chosen, 1 << 26);
  ASSERT_TRUE(bytes);
  auto context = render::Context::create();
  ASSERT_TRUE(context);
  auto doc = context->open_bytes(*bytes);
  ASSERT_TRUE(doc) << doc.error().message;
  EXPECT_EQ(doc->page_count(), 1);
  const auto size = doc->page_size(0);
  ASSERT_TRUE(size);
  const auto w = static_cast<std::uint32_t>(size->width), h = static_cast<std::uint32_t>(size->height);
  auto page = doc->render_page(0, w, h);
  ASSERT_TRUE(page) << page.error().message;
  const auto red = test::ink_box(page->pixels.data(), page->width, page->height,
                                 {0, 0, static_cast<float>(w), static_cast<float>(h)},
                                 [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 90 && p[2] < 90; });
  ASSERT_TRUE(red) << "no ink of the stroke on the page";
  EXPECT_NEAR((red->top + red->bottom) / 2, h * 0.5f, h * 0.03f);
  EXPECT_GT(red->width(), w * 0.5f);

  // A folder where a plain file stands: the window says why, and nothing
  // is written.
  ASSERT_TRUE(base::save_file(dir / "plain", "x"));
  const fs::path nowhere = dir / "plain" / "recap.pdf";
  dialogs().save_answers.push_back(nowhere);
  click("Export PDF Snapshot");
  ASSERT_TRUE(rig.frames_until([&] { return recap().error.has_value(); }));
  EXPECT_TRUE(recap().error->starts_with("The PDF snapshot could not be saved: ")) << *recap().error;
  EXPECT_FALSE(fs::exists(nowhere));
  rig.frame();
  EXPECT_TRUE(program.shows_words("The PDF snapshot could not be saved")) << ::testing::PrintToString(rig.texts());
}

}  // namespace
}  // namespace tolvarine::client::lessons
