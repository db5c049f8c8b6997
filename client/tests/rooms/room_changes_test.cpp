// Whatever a program's document does in a room reaches the room in the
// frame it happens: two programs in one room of the local room service and
// a room member that is a real Yjs document, the marks drawn with the pen
// on the page, undone and redone with the keys, erased with the eraser, and
// a member that leaves and comes back by the room's link.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "room/peers.hpp"
#include "room_program.hpp"
#include "room_teacher.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/doc/drag.hpp"
#include "tolvarine/core/markup/doc/moves.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using platform::testing::RoomService;
using platform::testing::wait_until;
using platform::testing::YjsMember;
using rooms::frames_until;
using rooms::RoomProgram;
using toolkit::Key;

class RoomChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("CRDT_SERVER_URL", service.url().c_str(), 1);
    // Ana opens her score and shares it; Ben joins with the room's code.
    std::filesystem::create_directories(dir);
    const auto pdf = rooms::score_pdf();
    ASSERT_TRUE(
        base::save_file(dir / "Duet.pdf", std::string_view(reinterpret_cast<const char*>(pdf.data()), pdf.size())));
    auto& s = ana.state();
    app::open_document(s, ana.rig.runner.context(), dir / "Duet.pdf");
    ASSERT_TRUE(frames_until({&ana}, [&] { return ana.page_shown(); })) << s.document.status_text.value_or("");
    rooms::create_room(s, ana.rig.runner.context(), "Duet");
    const auto* room = std::get_if<app::RoomDocument>(&s.document.source);
    ASSERT_TRUE(room) << s.document.status_text.value_or("");
    code = room->room_code;
    ASSERT_TRUE(frames_until({&ana}, [&] { return ana.rooms().connected(); }));
    rooms::join_room(ben.state(), ben.rig.runner.context(), code);
    ASSERT_TRUE(frames_until({&ana, &ben}, [&] { return ben.in_room() && ben.page_shown(); }))
        << ben.state().document.status_text.value_or("");
  }
  void TearDown() override {
    ::unsetenv("CRDT_SERVER_URL");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // The pen across the middle of the page at height `y`; answers the
  // stroke's id.
  static std::string draws(RoomProgram& p, float y) {
    p.tool(core::Tool::Pen);
    const auto before = p.marks().strokes;
    p.drag({p.on_page(0.3f, y), p.on_page(0.4f, y + 0.02f), p.on_page(0.5f, y), p.on_page(0.6f, y + 0.03f)});
    // The program's own new stroke: another's may arrive meanwhile.
    for (const auto& [id, stroke] : p.marks().strokes)
      if (!before.count(id) && stroke.author == p.state().history.config.username) return id;
    ADD_FAILURE() << "the pen drew nothing";
    return {};
  }
  std::string ben_draws(float y) { return draws(ben, y); }
  // The eraser down across the height `y` of the pen's strokes.
  static void erases(RoomProgram& p, float y) {
    p.tool(core::Tool::Eraser);
    p.press(p.on_page(0.45f, y - 0.04f));
    for (float at = y - 0.035f; at < y + 0.06f; at += 0.005f) p.move(p.on_page(0.45f, at));
    p.release(p.on_page(0.45f, y + 0.06f));
  }
  bool ana_has(const std::string& id) { return ana.marks().strokes.count(id) > 0; }
  static bool yjs_has(YjsMember& member, const std::string& id) {
    return member.keys("strokes_map").find(id) != std::string::npos;
  }

  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("tolvarine-room-changes-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  RoomService service;
  RoomProgram ana{"ana"};
  RoomProgram ben{"ben"};
  std::string code;
};

// Ctrl+Z takes the stroke out of the room in the frame it is pressed, and
// Ctrl+Y brings it back: the room's log grows with each.
TEST_F(RoomChanges, UndoAndRedoReachTheRoom) {
  YjsMember cleo(service.url(), code, "cleo");
  const std::string id = ben_draws(0.4f);
  ASSERT_TRUE(frames_until({&ana, &ben}, [&] { return ana_has(id) && yjs_has(cleo, id); }));
  const auto logged = [&] {
    const std::string stats = service.command("stats " + code);
    const auto at = stats.find("\"log\": ");
    return at == std::string::npos ? 0 : std::stoi(stats.substr(at + 7));
  };
  const int before_undo = logged();

  // The frame of the key sends it: the room has it with no later frame of Ben's.
  ben.key(Key::Z, frame::kCtrl);
  EXPECT_FALSE(ben.marks().strokes.count(id));
  EXPECT_TRUE(wait_until([&] { return logged() > before_undo && !yjs_has(cleo, id); }, std::chrono::minutes(1)))
      << "the undone stroke stays in the room";
  EXPECT_TRUE(frames_until({&ana}, [&] { return !ana_has(id); }));

  const int before_redo = logged();
  ben.key(Key::Y, frame::kCtrl);
  EXPECT_TRUE(ben.marks().strokes.count(id));
  EXPECT_TRUE(wait_until([&] { return logged() > before_redo && yjs_has(cleo, id); }, std::chrono::minutes(1)))
      << "the redone stroke never reaches the room";
  EXPECT_TRUE(frames_until({&ana}, [&] { return ana_has(id); }));
}

// The eraser over one's own stroke takes it out of the room too.
TEST_F(RoomChanges, ErasingOnesOwnStrokeReachesTheRoom) {
  YjsMember cleo(service.url(), code, "cleo");
  const std::string kept = ben_draws(0.3f);
  const std::string erased = ben_draws(0.6f);
  ASSERT_TRUE(frames_until({&ana, &ben}, [&] { return ana_has(kept) && ana_has(erased) && yjs_has(cleo, erased); }));
  erases(ben, 0.6f);
  ASSERT_FALSE(ben.marks().strokes.count(erased)) << "the eraser missed the stroke";
  // Sent by the eraser's frames, with no later frame of Ben's.
  EXPECT_TRUE(wait_until([&] { return !yjs_has(cleo, erased); }, std::chrono::minutes(1)))
      << "the erased stroke stays in the room";
  EXPECT_TRUE(frames_until({&ana}, [&] { return !ana_has(erased); }));
  EXPECT_TRUE(ana_has(kept));
  EXPECT_TRUE(yjs_has(cleo, kept));
}

// The ink goes to the room while the pen moves: the other program and the
// Yjs member have the stroke so far before the pen is lifted, then the
// finished stroke alone, which one undo takes away whole.
TEST_F(RoomChanges, AStrokeReachesTheOthersWhileItIsDrawn) {
  YjsMember cleo(service.url(), code, "cleo");
  ASSERT_TRUE(frames_until({&ana}, [&] { return ana.page_shown(); }));
  EXPECT_EQ(ana.ink_lines_on_page(), 0u);
  ben.tool(core::Tool::Pen);
  ben.press(ben.on_page(0.2f, 0.5f));
  ben.move(ben.on_page(0.25f, 0.52f));
  ben.move(ben.on_page(0.3f, 0.5f));
  const auto& drawing = app::record_of<records::ToolState>(ben.state()).live_stroke;
  ASSERT_TRUE(drawing);
  const std::string id = drawing->id;
  const auto points_at_ana = [&]() -> std::size_t {
    const auto& strokes = ana.state().document.markup.strokes;
    const auto it = strokes.find(id);
    return it == strokes.end() ? 0 : it->second.points.size();
  };
  // Sent by the pen's frames: the room has it with no later frame of Ben's.
  EXPECT_TRUE(wait_until([&] { return yjs_has(cleo, id); }, std::chrono::minutes(1)))
      << "nothing of the stroke arrived while it was drawn";
  // And Ana's page shows the ink so far.
  EXPECT_TRUE(frames_until({&ana}, [&] { return points_at_ana() >= 2 && ana.ink_lines_on_page() > 0; }))
      << ana.ink_lines_on_page() << " lines of ink on Ana's page";
  ASSERT_TRUE(drawing) << "the pen is still down";
  const std::size_t early = points_at_ana();
  ben.move(ben.on_page(0.4f, 0.55f));
  ben.move(ben.on_page(0.5f, 0.5f));
  EXPECT_TRUE(frames_until({&ana, &ben}, [&] { return points_at_ana() > early; }));
  ASSERT_TRUE(drawing);
  ben.release(ben.on_page(0.5f, 0.5f));
  ASSERT_FALSE(drawing);
  const auto finished = ben.marks().strokes.at(id);
  EXPECT_TRUE(frames_until({&ana, &ben}, [&] {
    const auto& strokes = ana.state().document.markup.strokes;
    return strokes.count(id) && strokes.at(id).points == finished.points;
  }));
  EXPECT_EQ(ana.marks().strokes.size(), 1u);
  ben.key(Key::Z, frame::kCtrl);
  EXPECT_TRUE(ben.marks().strokes.empty()) << "the live writes are no steps of the undo";
  EXPECT_TRUE(frames_until({&ana, &ben}, [&] { return !ana_has(id) && !yjs_has(cleo, id); }));
}

// An undone stroke stays undone when its author leaves and comes back by
// the room's link: the three documents are the same bytes.
TEST_F(RoomChanges, AnUndoneStrokeStaysGoneAfterARejoinByLink) {
  YjsMember cleo(service.url(), code, "cleo");
  const std::string id = ben_draws(0.5f);
  ASSERT_TRUE(frames_until({&ana, &ben}, [&] { return ana_has(id) && yjs_has(cleo, id); }));
  ben.key(Key::Z, frame::kCtrl);
  ASSERT_FALSE(ben.marks().strokes.count(id));
  rooms::leave_room(ben.state());
  ben.rig.frame();
  ASSERT_FALSE(ben.rooms().live.link.joined());
  ben.rooms().join_links.push_back("tolvarine://join/" + code);
  // Back in the room with its marks: the same document as Ana's.
  ASSERT_TRUE(frames_until({&ana, &ben}, [&] {
    return ben.rooms().live.link.joined() && ben.in_room() && ben.document_bytes() == ana.document_bytes();
  })) << ben.state().document.status_text.value_or("");
  EXPECT_FALSE(ben.marks().strokes.count(id)) << "the undone stroke came back";
  EXPECT_FALSE(ana_has(id));
  EXPECT_FALSE(yjs_has(cleo, id));
  EXPECT_TRUE(frames_until({&ana, &ben}, [&] { return cleo.state() == ana.document_bytes(); }));
}

}  // namespace
}  // namespace tolvarine::client::rooms

namespace tolvarine::client::rooms {
namespace {

// A text mark of the program's user written, moved and edited as the
// program's stages write them: each its own transaction of the document,
// no stage telling of its change.
void write_text(RoomProgram& p, const std::string& id, const std::string& text) {
  core::TextData mark{id, p.state().history.config.username, 0, {0.3f, 0.2f}, text, core::kOpaqueBlack, 1};
  core::store_record_in_doc(*p.state().document.markup_doc, core::markup_maps::texts, id, mark);
}
void move_text(RoomProgram& p, const std::string& id, float dx, float dy) {
  auto& d = p.state().document;
  auto txn = d.markup_doc->write();
  core::move_markup_in_doc(txn, d.markup, {core::MarkupVariant::Text, id}, dx, dy, 1, std::nullopt, {600, 800});
}
void edit_text(RoomProgram& p, const std::string& id, const std::string& text) {
  auto& d = p.state().document;
  auto txn = d.markup_doc->write();
  core::edit_record_in_doc(txn, core::markup_maps::texts, d.markup.texts, id,
                           [&](core::TextData& mark) { mark.text = text; });
}

// A session of two programs and a Yjs member that draw, erase, undo, redo,
// move and edit marks, leave and come back: at its end the three documents
// are the same bytes, each the whole document encoded as an update against
// an empty state vector (the program's own encoder, and Yjs's
// encodeStateAsUpdate for the member).
TEST_F(RoomChanges, ASessionOfTwoProgramsAndAYjsMemberEndsInTheSameDocument) {
  auto cleo = std::make_unique<YjsMember>(service.url(), code, "cleo");
  EXPECT_EQ(cleo->ask("track", "track"), "track");
  cleo->ask("put texts_map cleo-text " + platform::testing::text_mark_hex("cleo-text", "cleo"), "ok");
  const std::string ana_first = draws(ana, 0.3f);
  const std::string ben_kept = draws(ben, 0.5f);
  const std::string ben_erased = draws(ben, 0.7f);
  ASSERT_TRUE(frames_until({&ana, &ben}, [&] {
    return ben.marks().strokes.count(ana_first) && ana_has(ben_erased) && ana.marks().texts.count("cleo-text") &&
           ben.marks().texts.count("cleo-text");
  }));
  erases(ben, 0.7f);
  ASSERT_FALSE(ben.marks().strokes.count(ben_erased));
  // Ana undoes her stroke, brings it back and undoes it again.
  ana.key(Key::Z, frame::kCtrl);
  ana.key(Key::Y, frame::kCtrl);
  ASSERT_TRUE(frames_until({&ana, &ben}, [&] { return ben.marks().strokes.count(ana_first) > 0; }));
  ana.key(Key::Z, frame::kCtrl);
  // Ben writes a text mark, moves it and edits it; Cleo takes hers away and
  // puts it back with her own undo.
  write_text(ben, "ben-text", "dolce");
  ben.rig.frame();
  move_text(ben, "ben-text", 0.1f, 0.05f);
  ben.rig.frame();
  edit_text(ben, "ben-text", "dolce e legato");
  ben.rig.frame();
  cleo->ask("del texts_map cleo-text", "ok");
  ASSERT_TRUE(frames_until({&ana, &ben}, [&] { return !ana.marks().texts.count("cleo-text"); }));
  EXPECT_EQ(cleo->ask("undo", "undo"), "undo true");
  ASSERT_TRUE(frames_until({&ana, &ben}, [&] {
    const auto texts = ana.marks().texts;
    return !ben.marks().strokes.count(ana_first) && !ana_has(ben_erased) && texts.count("cleo-text") &&
           texts.count("ben-text") && texts.at("ben-text").text == "dolce e legato";
  }));

  // Ben leaves and comes back by the room's link; Cleo leaves and a fresh
  // copy of her joins; Ana draws once more.
  rooms::leave_room(ben.state());
  ben.rig.frame();
  cleo.reset();
  ben.rooms().join_links.push_back("tolvarine://join/" + code);
  ASSERT_TRUE(frames_until({&ana, &ben}, [&] { return ben.rooms().live.link.joined() && ben.in_room(); }));
  cleo = std::make_unique<YjsMember>(service.url(), code, "cleo");
  const std::string ana_last = draws(ana, 0.4f);

  // Ben's and Cleo's copies, made from the room, are the same bytes as
  // their encoders write them; Ana's keeps the content of her undone
  // stroke for her redo (as a Yjs document with an undo manager does), so
  // the three are held against each other as Yjs writes them again from a
  // fresh document.
  const auto same = [&] {
    const auto room = cleo->state();
    const auto canonical = cleo->canonical(room);
    return ben.document_bytes() == room && cleo->canonical(ana.document_bytes()) == canonical &&
           cleo->canonical(ben.document_bytes()) == canonical;
  };
  ASSERT_TRUE(frames_until({&ana, &ben}, same))
      << "the documents differ: " << ana.document_bytes().size() << " bytes at Ana's, " << ben.document_bytes().size()
      << " at Ben's, " << cleo->state().size() << " at Cleo's, " << cleo->canonical(ana.document_bytes()).size()
      << " of Ana's written again";
  // And they hold what the session left.
  const auto marks = ben.marks();
  std::set<std::string> strokes;
  for (const auto& [id, stroke] : marks.strokes) strokes.insert(id);
  EXPECT_EQ(strokes, (std::set<std::string>{ben_kept, ana_last}));
  ASSERT_TRUE(marks.texts.count("ben-text"));
  EXPECT_EQ(marks.texts.at("ben-text").text, "dolce e legato");
  EXPECT_NEAR(marks.texts.at("ben-text").pos.x, 0.4f, 1e-4f);
  EXPECT_NEAR(marks.texts.at("ben-text").pos.y, 0.25f, 1e-4f);
  EXPECT_TRUE(marks.texts.count("cleo-text"));
}

}  // namespace
}  // namespace tolvarine::client::rooms
