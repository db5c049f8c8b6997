// The shell in headless frames: a real ImGui context, synthetic events.
#include <gtest/gtest.h>
#include <imgui.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "first_run.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/program/creator.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/sidecar/file.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("tolvarine-shell-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  // A folder that cannot be removed is no reason to end the whole run.
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

fs::path copy_score(const fs::path& dir, const std::string& name) {
  fs::path to = dir / name;
  fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "render/tests/data/pages.pdf", to);
  return to;
}

KeyEvent press(Key k, Modifiers m = {}) { return {k, true, false, m}; }

// A shell on a headless runner with settings in `dir`.
struct ShellRig {
  HeadlessRunner runner;
  program::Shell* shell = nullptr;
  ShellRig(const fs::path& dir, std::vector<std::string> args = {"tolvarine"}) {
    core::LoadedSettings settings = core::load_history_config(dir / "history.json");
    runner.create([&](CreationContext& c) {
      auto s = program::app_creator(c, tolvarine::client::test::picker_answered(settings), args);
      shell = s.get();
      return std::unique_ptr<App>(std::move(s));
    });
  }
  app::AppState& state() { return shell->state(); }
  void add_stroke() {
    core::StrokeData stroke;
    stroke.id = "stroke-1";
    stroke.points = {{0.1f, 0.1f}, {0.2f, 0.2f}};
    state().document.markup.strokes["stroke-1"] = stroke;
    core::write_markup_doc(state().document.markup, *state().document.markup_doc);
  }
};

}  // namespace

TEST(Shell, ImeFilterOnSyntheticEvents) {
  struct Case {
    const char* what;
    bool composing_before, committed_before, focus;
    std::vector<RawEvent> events;
    std::size_t kept;
    bool composing_after, committed_after;
  };
  Modifiers ctrl;
  ctrl.ctrl = ctrl.command = true;
  Modifiers shift;
  shift.shift = true;
  const Case cases[] = {
      {"plain keys while composing are dropped, Ctrl shortcuts stay",
       false,
       false,
       true,
       {ImeEvent{ImeKind::Enabled, ""}, press(Key::A), press(Key::A, shift), press(Key::S, ctrl)},
       2,
       true,
       false},
      {"an empty pre-edit ends the composition",
       true,
       false,
       true,
       {ImeEvent{ImeKind::Preedit, ""}, press(Key::A)},
       2,
       false,
       false},
      {"the commit's text event is dropped, another text stays",
       false,
       false,
       true,
       {ImeEvent{ImeKind::Commit, "日本"}, TextEvent{"日本"}, TextEvent{"x"}},
       2,
       false,
       true},
      {"the Enter after a commit does not reach the field",
       false,
       true,
       true,
       {press(Key::Enter), press(Key::Escape), press(Key::Enter, ctrl), press(Key::B)},
       2,
       false,
       false},
      {"without a focused widget composition is forgotten", true, false, false, {press(Key::A)}, 1, false, false},
  };
  for (const auto& c : cases) {
    bool composing = c.composing_before, committed = c.committed_before;
    auto events = c.events;
    app::filter_ime_events(composing, committed, c.focus, events);
    EXPECT_EQ(events.size(), c.kept) << c.what;
    EXPECT_EQ(composing, c.composing_after) << c.what;
    EXPECT_EQ(committed, c.committed_after) << c.what;
  }
}

TEST(Shell, TitlesAndTheCommittedTextInsertedOnce) {
  TempDir dir;
  ShellRig rig(dir.path);
  app::AppState& s = rig.state();
  EXPECT_EQ(app::window_title(s), "Tolvarine");
  s.document.source = app::LocalDocument{};
  s.document.path = "/scores/Etude.pdf";
  EXPECT_EQ(app::window_title(s), "Etude.pdf - Tolvarine");
  s.document.source = app::RoomDocument{"ABC123", std::nullopt, 1};
  s.document.path.clear();
  EXPECT_EQ(app::window_title(s), "Room ABC123 - Tolvarine");
  s.document.source = app::RoomDocument{"ABC123", "Quartet", 1};
  EXPECT_EQ(app::window_title(s), "Quartet - Tolvarine");

  // The title goes to the window only when it changes.
  s.document.source = app::NoDocument{};
  rig.runner.frame();
  rig.runner.frame();
  EXPECT_FALSE(rig.runner.context().output().commands.title.has_value());
  s.document.source = app::LocalDocument{};
  s.document.path = "/scores/Etude.pdf";
  rig.runner.frame();
  EXPECT_EQ(rig.runner.context().output().commands.title, "Etude.pdf - Tolvarine");
  s.document.source = app::NoDocument{};

  // A text field with an input method: the commit lands once, the Enter that
  // confirmed it is dropped, and the input-method area is the text cursor.
  std::string text;
  bool submitted = false;
  s.document.source = app::LocalDocument{};
  frame::board_stages().push_back(
      {"probe", [&](app::AppState&, Context& c, frame::FrameOutputs&) {
         ImGui::SetNextWindowPos(ImVec2(10, 10));
         ImGui::Begin("field");
         if (!ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere();
         char buf[64] = {};
         std::snprintf(buf, sizeof(buf), "%s", text.c_str());
         if (ImGui::InputText("##t", buf, sizeof(buf), ImGuiInputTextFlags_EnterReturnsTrue)) submitted = true;
         text = buf;
         ImGui::End();
         (void)c;
       }});
  rig.runner.frame();
  rig.runner.frame();
  rig.runner.frame({ImeEvent{ImeKind::Enabled, ""}, ImeEvent{ImeKind::Preedit, "nihon"}});
  rig.runner.frame({ImeEvent{ImeKind::Commit, "日本"}, TextEvent{"日本"}});
  rig.runner.frame({press(Key::Enter)});
  rig.runner.frame({KeyEvent{Key::Enter, false, false, {}}});
  EXPECT_EQ(text, "日本");
  EXPECT_FALSE(submitted);
  auto ime = rig.runner.context().output().ime;
  ASSERT_TRUE(ime.has_value());
  EXPECT_EQ(ime->field, ime->cursor);
  EXPECT_LT(ime->cursor.width(), 2.0f);
  frame::board_stages().pop_back();
  s.document.source = app::NoDocument{};
}

TEST(Shell, AutosaveWritesOnlyChangesThroughThePartFile) {
  TempDir dir;
  fs::path score = copy_score(dir.path, "Etude.pdf");
  ShellRig rig(dir.path, {"tolvarine", score.string()});
  app::AppState& s = rig.state();
  ASSERT_TRUE(app::is_local(s.document));
  fs::path zelk = dir.path / "Etude.zelk";
  app::autosave_sidecar(s);
  EXPECT_FALSE(fs::exists(zelk)) << "no annotation file for a document without annotations";

  rig.add_stroke();
  app::autosave_sidecar(s);
  ASSERT_TRUE(fs::exists(zelk));
  EXPECT_FALSE(fs::exists(dir.path / "Etude.zelk.part"));
  auto loaded = core::read_sidecar_file(zelk);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->strokes.size(), 1u);
  EXPECT_EQ(loaded->pdf_path, score.string());
  ASSERT_TRUE(loaded->embedded_pdf);

  // Unchanged: no second write (the file is not touched).
  fs::remove(zelk);
  app::autosave_sidecar(s);
  EXPECT_FALSE(fs::exists(zelk));

  // A failing write: the message, no part file left, a retry next time.
  core::StrokeData second;
  second.id = "stroke-2";
  s.document.markup.strokes["stroke-2"] = second;
  core::write_markup_doc(s.document.markup, *s.document.markup_doc);
  fs::create_directory(zelk);  // nothing can be renamed over a folder
  testing::internal::CaptureStderr();
  app::autosave_sidecar(s);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Failed to autosave .zelk file: "), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path / "Etude.zelk.part"));
  fs::remove(zelk);
  app::autosave_sidecar(s);
  ASSERT_TRUE(fs::is_regular_file(zelk));
  EXPECT_EQ(core::read_sidecar_file(zelk)->strokes.size(), 2u);

  // Every annotation deleted: the existing file is rewritten, empty.
  {
    auto txn = s.document.markup_doc->write();
    for (const char* id : {"stroke-1", "stroke-2"}) (void)txn.get_or_create_map("strokes_map").remove(txn, id);
  }
  app::autosave_sidecar(s);
  EXPECT_TRUE(core::read_sidecar_file(zelk)->strokes.empty());

  // Save records the document in the recent items.
  rig.shell->save(rig.runner.storage());
  ASSERT_FALSE(s.history.config.items.empty());
  EXPECT_EQ(s.history.config.items.front().id, score.string());
}

TEST(Shell, AnUnreadableAnnotationFileIsKeptBeforeTheFirstSave) {
  TempDir dir;
  fs::path score = copy_score(dir.path, "Song.pdf");
  fs::path zelk = dir.path / "Song.zelk";
  std::ofstream(zelk, std::ios::binary) << "not an annotation file";
  ShellRig rig(dir.path, {"tolvarine", score.string()});
  app::AppState& s = rig.state();
  ASSERT_TRUE(app::is_local(s.document));
  app::autosave_sidecar(s);  // nothing new: the unreadable file stays where it is
  EXPECT_TRUE(fs::exists(zelk));
  rig.add_stroke();
  app::autosave_sidecar(s);
  std::vector<fs::path> kept;
  for (const auto& e : fs::directory_iterator(dir.path))
    if (e.path().filename().string().starts_with("Song.zelk.rejected-")) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(kept[0]);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "not an annotation file");
  EXPECT_TRUE(core::read_sidecar_file(zelk));
  ASSERT_TRUE(s.document.status_text);
  EXPECT_NE(s.document.status_text->find(kept[0].filename().string()), std::string::npos);
}

// The bytes of the annotation file of `score` once `strokes` strokes were
// drawn on it and saved.
std::string saved_annotation_bytes(const fs::path& folder, const fs::path& score, int strokes) {
  {
    ShellRig rig(folder, {"tolvarine", score.string()});
    for (int i = 0; i < strokes; ++i) rig.add_stroke();
    app::autosave_sidecar(rig.state());
  }
  fs::path zelk = score;
  std::ifstream in(zelk.replace_extension("zelk"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Shell, AFileReadAsAnOlderLayoutIsKeptBeforeTheFirstSave) {
  TempDir dir;
  fs::path score = copy_score(dir.path, "Song.pdf");
  fs::path zelk = dir.path / "Song.zelk";
  // The counts of the last two fields cut off: the file still reads, as an
  // older layout, with its stroke.
  std::string bytes = saved_annotation_bytes(dir.path, score, 1);
  ASSERT_GT(bytes.size(), 16u);
  bytes.resize(bytes.size() - 16);
  std::ofstream(zelk, std::ios::binary | std::ios::trunc) << bytes;
  auto opened = core::open_sidecar_file(zelk);
  ASSERT_TRUE(opened) << opened.error().message();
  ASSERT_TRUE(opened->keep_before_save());

  ShellRig rig(dir.path, {"tolvarine", score.string()});
  app::AppState& s = rig.state();
  EXPECT_EQ(s.document.markup.strokes.size(), 1u);
  // The user is told at once how the file was read and what it gave.
  ASSERT_TRUE(s.document.status_text);
  EXPECT_EQ(*s.document.status_text, core::sidecar_load_notice(zelk, *opened));
  app::autosave_sidecar(s);  // unchanged: nothing written, nothing kept
  auto kept_files = [&] {
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(dir.path))
      if (e.path().filename().string().starts_with("Song.zelk.orig-")) kept.push_back(e.path());
    return kept;
  };
  EXPECT_TRUE(kept_files().empty());
  rig.add_stroke();
  app::autosave_sidecar(s);
  auto kept = kept_files();
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(kept[0], std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), bytes);
  auto saved = core::open_sidecar_file(zelk);
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->keep_before_save());
  EXPECT_EQ(saved->state.strokes.size(), 1u);
  ASSERT_TRUE(s.document.status_text);
  EXPECT_NE(s.document.status_text->find("was read as " + opened->how_read()), std::string::npos);
  EXPECT_NE(s.document.status_text->find(kept[0].filename().string()), std::string::npos);
  // Later saves keep nothing more.
  rig.add_stroke();
  app::autosave_sidecar(s);
  EXPECT_EQ(kept_files().size(), 1u);
}

// A damaged file saved with Ctrl+S: the line about the kept original is not
// replaced by the line of the save.
TEST(Shell, TheKeptOriginalIsStillNamedAfterAnExplicitSave) {
  TempDir dir;
  fs::path score = copy_score(dir.path, "Song.pdf");
  fs::path zelk = dir.path / "Song.zelk";
  // Cut inside the counts of its last fields, past the embedded PDF and the strokes.
  std::string bytes = saved_annotation_bytes(dir.path, score, 2);
  bytes.resize(bytes.size() - 101);
  std::ofstream(zelk, std::ios::binary | std::ios::trunc) << bytes;
  ShellRig rig(dir.path, {"tolvarine", score.string()});
  app::AppState& s = rig.state();
  ASSERT_TRUE(s.document.status_text);
  EXPECT_NE(s.document.status_text->find("is damaged"), std::string::npos) << *s.document.status_text;
  app::save_annotations(s);
  ASSERT_TRUE(s.document.status_text);
  EXPECT_NE(s.document.status_text->find("the original was kept as Song.zelk.orig-"), std::string::npos)
      << *s.document.status_text;
  EXPECT_NE(s.document.status_text->find("Saved annotations (.zelk)"), std::string::npos) << *s.document.status_text;
}

TEST(Shell, AMissingPathOnTheCommandLineIsSaidSo) {
  TempDir dir;
  const fs::path missing = dir.path / "Etude in D.pdf";
  {
    ShellRig rig(dir.path, {"tolvarine", missing.string()});
    EXPECT_EQ(rig.state().document.status_text, "Could not open " + missing.string() + ": the file does not exist");
  }
  {
    ShellRig rig(dir.path, {"tolvarine", "file://" + dir.path.string() + "/Etude%20in%20D.pdf"});
    EXPECT_EQ(rig.state().document.status_text, "Could not open " + missing.string() + ": the file does not exist");
  }
  {
    ShellRig rig(dir.path, {"tolvarine", dir.path.string()});
    EXPECT_EQ(rig.state().document.status_text, "Could not open " + dir.path.string() + ": it is not a file");
  }
  // A file that opens says nothing of the others.
  fs::path a = copy_score(dir.path, "a.pdf");
  ShellRig rig(dir.path, {"tolvarine", missing.string(), a.string()});
  EXPECT_EQ(rig.state().document.path, a);
  EXPECT_FALSE(rig.state().document.status_text && rig.state().document.status_text->starts_with("Could not open"));
}

TEST(Shell, StartupPathsDropsAndTheNewestItem) {
  TempDir dir;
  fs::path a = copy_score(dir.path, "a.pdf");
  fs::path b = copy_score(dir.path, "b.pdf");
  {
    ShellRig rig(dir.path, {"tolvarine", "-psn_0_1", dir.path.string(), (dir.path / "none.pdf").string(), a.string(),
                            b.string()});
    EXPECT_EQ(rig.state().document.path, a);
    // A drop while nothing else changes: the first file that opens wins.
    fs::path notes = dir.path / "notes.txt";
    std::ofstream(notes) << "x";
    rig.runner.frame({}, {{std::nullopt, "clip"}, {notes, "notes.txt"}, {b, "b.pdf"}, {a, "a.pdf"}});
    EXPECT_EQ(rig.state().document.path, b);
    rig.shell->save(rig.runner.storage());
  }
  {
    // No paths: the newest recent item reopens at its zoom.
    core::LoadedSettings settings = core::load_history_config(dir.path / "history.json");
    ASSERT_FALSE(settings.config.items.empty());
    // Both were opened within one second: make b the newest for certain.
    auto& items = settings.config.items;
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.id == b.string(); });
    ASSERT_NE(it, items.end());
    std::rotate(items.begin(), it, it + 1);
    items.front().zoom_factor = 1.5f;
    (void)core::save_history_config(settings);
    ShellRig rig(dir.path);
    EXPECT_EQ(rig.state().document.path, b);
    EXPECT_TRUE(app::is_local(rig.state().document));
    EXPECT_FLOAT_EQ(rig.state().document.zoom, 1.5f);
    // Handed-over paths wait while a room is joined.
    rig.state().document.source = app::RoomDocument{"ROOM42", std::nullopt, 1};
    app::open_handed_over_paths(rig.state(), rig.runner.context(), {a});
    EXPECT_EQ(rig.state().document.pending_open_path, a);
    EXPECT_TRUE(rig.runner.context().output().commands.focus);
  }
}

// A room as the newest recent item opens nothing at start: it is asked to be
// entered again, at its zoom, by the frame loop once signed in.
TEST(Shell, ANewestRoomIsEnteredAgain) {
  TempDir dir;
  core::LoadedSettings settings = core::load_history_config(dir.path / "history.json");
  core::note_history_item(settings.config, "ROOM42", core::HistoryItemType::RemoteRoom, 1.25f, std::nullopt, "Duets",
                          core::unix_seconds_now());
  (void)core::save_history_config(settings);
  ShellRig rig(dir.path);
  const auto& pending = app::record_of<room_link::RoomsState>(rig.state()).pending_room_request;
  ASSERT_TRUE(pending);
  EXPECT_EQ(*pending, room_link::RoomRequest(room_link::JoinRoomRequest{"ROOM42"}));
  EXPECT_FALSE(rig.state().document.pdf_bytes);
  EXPECT_FLOAT_EQ(rig.state().document.zoom, 1.25f);
}

TEST(Shell, WidgetMemoryAndTheThemeGoToTheStateFile) {
  TempDir dir;
  fs::path ini = dir.path / "imgui.ini";
  {
    HeadlessRunner runner({0, 0, 800, 600}, ini);
    core::LoadedSettings settings;
    settings.path = dir.path / "history.json";
    settings.config.theme = core::AppTheme::Spruce;
    runner.create([&](CreationContext& c) {
      return std::unique_ptr<App>(program::app_creator(c, tolvarine::client::test::picker_answered(settings), {}));
    });
    runner.frame();
    runner.close();
  }
  std::ifstream in(ini);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("[Tolvarine][Memory]\ntheme=Spruce\n"), std::string::npos);
  HeadlessRunner again({0, 0, 800, 600}, ini);
  EXPECT_EQ(again.context().memory().persisted("theme"), "Spruce");
  // The kept copy says Spruce, the settings say Nocturn: the settings win at
  // start and the copy follows them.
  core::LoadedSettings settings;
  settings.path = dir.path / "history.json";
  settings.config.theme = core::AppTheme::Nocturn;
  again.create([&](CreationContext& c) {
    return std::unique_ptr<App>(program::app_creator(c, tolvarine::client::test::picker_answered(settings), {}));
  });
  EXPECT_EQ(ui::current_app_theme(again.context()), core::AppTheme::Nocturn);
  // A copy changed behind the settings' back is put right by the next frame.
  again.context().memory().set_persisted("theme", "DarkRosewood");
  again.frame();
  EXPECT_EQ(ui::current_app_theme(again.context()), core::AppTheme::Nocturn);
  EXPECT_EQ(again.context().memory().persisted("theme"), "Nocturn");
}

namespace {

// How many threads of this process draw the library's pictures now (a
// thread that ends while they are counted is not one).
int picture_threads() {
  int n = 0;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    n += std::getline(comm, name) && name == "library-thumbna";
  }
  return n;
}

}  // namespace

// Once the program has gone, none of its workers is left to write into the
// user's folder (the library's pictures of the sample scores were still
// being drawn as it closed): the folder can be removed, and stays removed.
TEST(Shell, NothingWritesIntoTheUsersFolderOnceTheProgramHasGone) {
  TempDir dir;
  const int before = picture_threads();
  {
    HeadlessRunner runner({0, 0, 1280, 900}, dir.path / "imgui.ini");
    core::LoadedSettings settings;
    settings.path = dir.path / "history.json";
    runner.create([&](CreationContext& c) {
      return std::unique_ptr<App>(program::app_creator(c, tolvarine::client::test::picker_answered(settings), {}));
    });
    runner.frame();
    runner.frame();
    ASSERT_TRUE(fs::exists(dir.path / "libraries")) << "the library holds its sample scores";
    EXPECT_EQ(picture_threads(), before + 1) << "the home screen asked for their pictures";
  }
  EXPECT_EQ(picture_threads(), before);
  fs::remove_all(dir.path);
  EXPECT_FALSE(fs::exists(dir.path));
}

TEST(Shell, TheStateFileIsReadAndSavedLikeAUserFile) {
  TempDir dir;
  // A state file that is a link to one kept elsewhere stays a link.
  fs::create_directory(dir.path / "kept");
  fs::path target = dir.path / "kept" / "imgui.ini";
  { std::ofstream(target) << "[Window][Debug##Default]\nPos=60,60\n"; }
  fs::path ini = dir.path / "imgui.ini";
  fs::create_symlink(target, ini);
  {
    HeadlessRunner runner({0, 0, 800, 600}, ini);
    runner.context().memory().set_persisted("theme", "2");
    ASSERT_TRUE(runner.storage().save(runner.context(), true));
  }
  EXPECT_TRUE(fs::is_symlink(ini));
  std::ifstream in(target);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("theme=2"), std::string::npos);
  // A FIFO in its place never blocks the start; it is left alone.
  fs::path fifo = dir.path / "fifo.ini";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  HeadlessRunner runner({0, 0, 800, 600}, fifo);
  EXPECT_EQ(runner.context().memory().persisted("theme"), std::nullopt);
}

TEST(Shell, TheLessonCopyWriterSavesBesideThePdfAndReportsAFailure) {
  TempDir dir;
  core::SidecarState sidecar = core::new_markup_state();
  sidecar.embedded_pdf = core::Bytes{'%', 'P', 'D', 'F'};
  fs::path pdf = dir.path / "Lesson - d.pdf";
  ASSERT_TRUE(core::write_annotation_file(sidecar, pdf));
  EXPECT_EQ(sidecar.pdf_path, pdf.string());
  auto read = core::read_sidecar_file(dir.path / "Lesson - d.zelk");
  ASSERT_TRUE(read) << read.error().message();
  EXPECT_EQ(read->pdf_path, pdf.string());
  EXPECT_EQ(read->embedded_pdf, sidecar.embedded_pdf);
  // A folder that is not there: nothing is written, and the caller hears why.
  auto failed = core::write_annotation_file(sidecar, dir.path / "gone" / "x.pdf");
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().find("x.zelk"), std::string::npos) << failed.error();
  EXPECT_FALSE(fs::exists(dir.path / "gone"));
}
