// Opening scores, annotation files and pictures, and saving annotations, in
// headless frames over real engraved PDFs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "first_run.hpp"
#include "rig_folder.hpp"
#include "room/peers.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/frame/opening_prompts.hpp"
#include "tolvarine/client/frame/page_render.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/sidecar/file.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
namespace fs = std::filesystem;
using platform::testing::wait_until;

namespace {

// Fixtures are read or copied from under this folder, which the build passes in as a macro. The
// tests write only into their own rig's folder.
const fs::path kSource = TOLVARINE_SOURCE_DIR;

// A file that cannot be opened gives an empty vector instead of an error, so two unreadable files
// compare equal.
std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the whole program shell headless over a private folder. Members are destroyed in reverse
// order, so the runner, which is handed the shell, goes before the folder object does.
struct OpenRig {
  // The process id keeps parallel test processes apart and the test name keeps tests within one
  // process apart. current_test_info() is null outside a running test, so a rig can only be built
  // inside one.
  test_support::RigFolder folder{fs::temp_directory_path() /
                                 ("tolvarine-open-" + std::to_string(::getpid()) + "-" +
                                  testing::UnitTest::GetInstance()->current_test_info()->name())};
  // Copied from folder, so it has to stay declared after it.
  fs::path dir = folder.path;
  HeadlessRunner runner;
  // Borrowed: the runner is given ownership. It is set inside the create callback, and the
  // accessors below dereference it.
  program::Shell* shell = nullptr;
  OpenRig() {
    // A test that builds several rigs in a loop gets the same folder name each time, so whatever
    // an earlier rig left is cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir / "scores");
    // The folder has just been emptied, so there is no history.json here and no recent items from
    // an earlier rig can steer an opening.
    core::LoadedSettings settings = core::load_history_config(dir / "history.json");
    runner.create([&](CreationContext&) {
      auto s = std::make_unique<program::Shell>(
          app::construct_app_state(tolvarine::client::test::picker_answered(std::move(settings))));
      // The raw pointer must be taken before the move on the next line, after which s is null.
      shell = s.get();
      return std::unique_ptr<App>(std::move(s));
    });
  }
  app::AppState& state() { return shell->state(); }
  app::DocumentRecord& doc() { return state().document; }
  // Opens directly, without running a frame. Prompts, picture conversion and page rendering make
  // progress only when the test calls frame() afterwards.
  void open(const fs::path& path) { app::open_document(state(), runner.context(), path); }
  // `to` is relative to the rig's folder and its parent folders are made as needed. copy_file
  // without options throws if the target exists, so a target name can be used once per rig.
  fs::path copy(const char* from, const fs::path& to) {
    fs::create_directories((dir / to).parent_path());
    fs::copy_file(kSource / from, dir / to);
    return dir / to;
  }
  // Puts the stroke in the plain markup first and then writes that markup into the shared
  // document, which is where has_stroke looks. A score must be open, since markup_doc is
  // dereferenced. An id used before is replaced, not added twice.
  void add_stroke(const std::string& id) {
    core::StrokeData stroke;
    stroke.id = id;
    stroke.points = {{0.1f, 0.1f}, {0.2f, 0.2f}};
    doc().markup.strokes[id] = stroke;
    core::write_markup_doc(doc().markup, *doc().markup_doc);
  }
  // Reads the strokes back out of the shared document, not out of doc().markup, so it shows what
  // that document really holds.
  bool has_stroke(const std::string& id) { return core::read_markup_doc(*doc().markup_doc).strokes.count(id) == 1; }
  void frame(std::vector<RawEvent> events = {}) { runner.frame(std::move(events)); }
};

// Only the key going down. These tests send no release, even between two presses of Escape.
KeyEvent press(Key k) { return {k, true, false, {}}; }

// Follows one score through save, reopening while open, and reopening from the annotation file
// alone. Each stage relies on the file or document the one before it left.
TEST(Opening, SaveAndReopenAScoreWithItsAnnotations) {
  OpenRig rig;
  fs::path pdf = rig.copy("score_reader/tests/data/ly_violin.pdf", "scores/Etude.pdf");
  rig.open(pdf);
  ASSERT_TRUE(app::is_local(rig.doc()));
  EXPECT_EQ(rig.doc().path, pdf);
  rig.add_stroke("stroke-1");
  // The message on standard output is part of what is checked. Later tests capture it only to keep
  // it out of the log.
  testing::internal::CaptureStdout();
  app::save_annotations(rig.state());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Successfully saved annotations to: " + (rig.dir / "scores/Etude.zelk").string() + "\n");
  EXPECT_EQ(rig.doc().status_text, "Saved annotations (.zelk)");
  auto saved = core::read_sidecar_file(rig.dir / "scores/Etude.zelk");
  ASSERT_TRUE(saved);
  // The annotation file carries the PDF's full bytes as well as its path, so it can be opened even
  // when the PDF itself is gone.
  EXPECT_EQ(saved->embedded_pdf, read_bytes(pdf));
  EXPECT_EQ(saved->pdf_path, pdf.string());
  EXPECT_EQ(saved->strokes.count("stroke-1"), 1u);
  // Reopening the open PDF keeps its document and its undo history.
  const crdt::Doc* document = rig.doc().markup_doc.get();
  const crdt::UndoManager* undo = rig.doc().markup_undo.get();
  rig.open(pdf);
  EXPECT_TRUE(rig.has_stroke("stroke-1"));
  // Addresses are compared, not contents: a document rebuilt from the saved file would hold the
  // same stroke and pass the check above, but would have lost its undo history.
  EXPECT_EQ(rig.doc().markup_doc.get(), document);
  EXPECT_EQ(rig.doc().markup_undo.get(), undo);
  // Opened by itself from another folder, the annotation file finds its PDF
  // by the path it records (inside the folder: no question).
  app::close_document(rig.state());
  // The score was closed first, so the stroke found below must have come from the file and not
  // from a document still in memory.
  rig.open(rig.dir / "scores/Etude.zelk");
  EXPECT_FALSE(rig.doc().pending_annotation_open.has_value());
  EXPECT_EQ(rig.doc().path, pdf);
  EXPECT_TRUE(rig.has_stroke("stroke-1"));
}

// A remembered zoom is held between 0.25 and 5: 9.0 becomes 5.0, 0.1 becomes 0.25 and 1.5 stays.
// With none remembered the zoom is worked out instead, here 800 / 612, about 1.31.
TEST(Opening, ZoomComesFromTheRecentItemClamped) {
  struct Case {
    std::optional<float> recent_zoom;
    float zoom;
  } cases[] = {{9.0f, 5.0f}, {0.1f, 0.25f}, {1.5f, 1.5f}, {std::nullopt, 800.0f / 612.0f}};
  OpenRig rig;
  fs::path pdf = rig.copy("score_reader/tests/data/ly_violin.pdf", "scores/Etude.pdf");
  for (const auto& c : cases) {
    core::HistoryItem item;
    // The recent item is matched to the score by its path, so the id must be the same string the
    // path gives.
    item.id = pdf.string();
    item.zoom_factor = c.recent_zoom;
    item.blank_color = core::Rgb{1, 2, 3};
    rig.state().history.config.items = {item};
    // Opening a PDF that is already open keeps its document, so each case closes it first to make
    // the recent item count again.
    app::close_document(rig.state());
    rig.open(pdf);
    EXPECT_FLOAT_EQ(rig.doc().zoom, c.zoom);
    EXPECT_EQ(rig.doc().document_blank_color, item.blank_color);
  }
}

// Opening may read an annotation file but not write it. This one holds no embedded PDF, so an
// opening that filled it in would change its bytes.
TEST(Opening, AnnotationFileWithoutThePdfIsNotRewrittenAtOpen) {
  OpenRig rig;
  fs::path pdf = rig.copy("score_reader/tests/data/ms_piece.pdf", "scores/Menuet.pdf");
  core::SidecarState state;
  state.strokes["s"].id = "s";
  state.strokes["s"].points = {{0.1f, 0.1f}, {0.2f, 0.2f}};
  ASSERT_TRUE(core::save_sidecar(rig.dir / "scores/Menuet.zelk", state));
  auto before = read_bytes(rig.dir / "scores/Menuet.zelk");
  rig.open(pdf);
  EXPECT_TRUE(rig.has_stroke("s"));
  EXPECT_EQ(read_bytes(rig.dir / "scores/Menuet.zelk"), before);
}

// The recorded path leads nowhere, so the embedded bytes are the only source. The document's path
// is then made from the annotation file's own folder and name: Tune.zelk gives Tune.pdf, not the
// recorded /nowhere/Tune.pdf.
TEST(Opening, EmbeddedPdfOpensWithNoPdfAnywhere) {
  OpenRig rig;
  core::SidecarState state;
  state.embedded_pdf = read_bytes(kSource / "score_reader/tests/data/abc_tune.pdf");
  state.pdf_path = "/nowhere/Tune.pdf";
  ASSERT_TRUE(core::save_sidecar(rig.dir / "scores/Tune.zelk", state));
  rig.open(rig.dir / "scores/Tune.zelk");
  EXPECT_EQ(rig.doc().path, rig.dir / "scores/Tune.pdf");
  EXPECT_EQ(rig.doc().pdf_bytes, state.embedded_pdf);
}

// A recorded path outside the annotation file's folder is not followed silently. The same file is
// opened three times: declined, agreed to, and headless.
TEST(Opening, PdfPathOutOfTheFolderWaitsForTheUsersConsent) {
  OpenRig rig;
  fs::path elsewhere = rig.copy("score_reader/tests/data/ly_piano.pdf", "elsewhere/Sonata.pdf");
  core::SidecarState state;
  state.pdf_path = elsewhere.string();
  ASSERT_TRUE(core::save_sidecar(rig.dir / "scores/Sonata.zelk", state));
  // Two PDFs with other names lie beside the annotation file. Neither is taken in place of the
  // missing one, so the search still ends in a question.
  rig.copy("score_reader/tests/data/ly_piano.pdf", "scores/a.pdf");
  rig.copy("score_reader/tests/data/ly_piano.pdf", "scores/b.pdf");
  // Declined: the search goes on and, with nothing else found, asks for the PDF.
  rig.open(rig.dir / "scores/Sonata.zelk");
  ASSERT_TRUE(rig.doc().pending_annotation_open.has_value());
  EXPECT_TRUE(std::holds_alternative<core::AskToFollowPdfPath>(rig.doc().pending_annotation_open->question));
  EXPECT_FALSE(app::is_local(rig.doc()));
  // The opening ran outside a frame, so this one shows the prompt before the key arrives.
  rig.frame();
  rig.frame({press(Key::Escape)});
  ASSERT_TRUE(rig.doc().pending_annotation_open.has_value());
  // The first Escape declines the recorded path and replaces the question with the next one. Only
  // the second Escape gives up and leaves the status text.
  EXPECT_TRUE(std::holds_alternative<core::AskForPdf>(rig.doc().pending_annotation_open->question));
  rig.frame({press(Key::Escape)});
  EXPECT_FALSE(rig.doc().pending_annotation_open.has_value());
  EXPECT_EQ(rig.doc().status_text,
            "Could not open Sonata.zelk: PDF sheet music not found. Please locate the PDF file.");
  // Agreed: that PDF opens.
  rig.open(rig.dir / "scores/Sonata.zelk");
  rig.frame();
  rig.frame({press(Key::Enter)});
  EXPECT_FALSE(rig.doc().pending_annotation_open.has_value());
  EXPECT_EQ(rig.doc().path, elsewhere);
  // Headless, nobody is asked and the path is not followed (the recent
  // item the open made would find it again: it goes).
  app::close_document(rig.state());
  rig.state().history.config.items.clear();
  rig.state().headless = true;
  rig.open(rig.dir / "scores/Sonata.zelk");
  EXPECT_FALSE(rig.doc().pending_annotation_open.has_value());
  EXPECT_FALSE(app::is_local(rig.doc()));
}

// Scan.pdf is already taken, so the converted picture must become "Scan (1).pdf" and leave the
// other file's bytes alone. The capital .JPG also checks that the case of the extension does not
// matter.
TEST(Opening, PictureBecomesAPdfBesideItUnderAFreeName) {
  OpenRig rig;
  fs::path picture = rig.copy("render/tests/data/pictures/halves.jpg", "scores/Scan.JPG");
  fs::path taken = rig.copy("score_reader/tests/data/abc_tune.pdf", "scores/Scan.pdf");
  fs::path open = rig.copy("score_reader/tests/data/ly_violin.pdf", "scores/Open.pdf");
  rig.open(open);
  rig.add_stroke("unsaved");
  rig.open(picture);
  // The open score stays open and unsaved while the picture converts.
  EXPECT_TRUE(rig.doc().converting_picture);
  EXPECT_EQ(rig.doc().path, open);
  // Nothing is saved when the conversion starts. The matching check at the end finds the file, so
  // the save happens when the new PDF replaces the open score.
  EXPECT_FALSE(fs::exists(rig.dir / "scores/Open.zelk"));
  // The condition runs a frame itself, because the finished conversion is taken up in a frame.
  // Waiting without frames would never see the flag fall.
  ASSERT_TRUE(wait_until([&] {
    rig.frame();
    return !rig.doc().converting_picture;
  }));
  EXPECT_EQ(rig.doc().status_text, "Converted image to PDF successfully!");
  EXPECT_EQ(rig.doc().path, rig.dir / "scores/Scan (1).pdf");
  EXPECT_EQ(read_bytes(taken), read_bytes(kSource / "score_reader/tests/data/abc_tune.pdf"));
  EXPECT_EQ(rig.doc().pdf_bytes, read_bytes(rig.dir / "scores/Scan (1).pdf"));
  // The marks of the score it replaced were saved first.
  EXPECT_TRUE(fs::exists(rig.dir / "scores/Open.zelk"));
}

TEST(Opening, PictureThatIsNoPictureShowsTheConvertersText) {
  OpenRig rig;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // file is opened.
  std::ofstream(rig.dir / "scores/fake.png") << "not a picture";
  rig.open(rig.dir / "scores/fake.png");
  ASSERT_TRUE(wait_until([&] {
    // GoogleTest allows one capture of standard error at a time, so each poll starts and ends its
    // own. Any poll may be the one in which the failure is printed.
    testing::internal::CaptureStderr();
    rig.frame();
    (void)testing::internal::GetCapturedStderr();
    return !rig.doc().converting_picture;
  }));
  ASSERT_TRUE(rig.doc().status_text.has_value());
  // rfind with position 0 looks only at the start, so this is a "begins with" test. The reason
  // inside the brackets is left open.
  EXPECT_EQ(rig.doc().status_text->rfind("That image could not be read (", 0), 0u);
  EXPECT_FALSE(fs::exists(rig.dir / "scores/fake.pdf"));
}

TEST(Opening, FailedSaveIsShownAndLosesNothing) {
  OpenRig rig;
  fs::path pdf = rig.copy("score_reader/tests/data/ly_violin.pdf", "scores/Etude.pdf");
  rig.open(pdf);
  rig.add_stroke("first");
  testing::internal::CaptureStdout();
  app::save_annotations(rig.state());
  (void)testing::internal::GetCapturedStdout();
  // The result of the good first save, which the failed second save must leave byte for byte as it
  // is.
  auto before = read_bytes(rig.dir / "scores/Etude.zelk");
  rig.add_stroke("second");
  // The save cannot write its temporary file: as root a read-only folder
  // does not stop it, a folder in the temporary file's place does.
  fs::create_directory(rig.dir / "scores/Etude.zelk.part");
  if (::geteuid() != 0) fs::permissions(rig.dir / "scores", fs::perms::owner_write, fs::perm_options::remove);
  // Clears the message of the first save, so the text checked below can only come from the failing
  // one.
  rig.doc().status_text.reset();
  testing::internal::CaptureStderr();
  app::save_annotations(rig.state());
  std::string error = testing::internal::GetCapturedStderr();
  // Write permission returns before any check can end the test, since files cannot be removed from
  // a read-only folder. For root this changes nothing.
  fs::permissions(rig.dir / "scores", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(error.rfind("Failed to save .zelk file: ", 0), 0u) << error;
  // The status line gives the reason the save failed.
  const std::string head = "Could not save the annotation file " + (rig.dir / "scores/Etude.zelk").string() + ": ";
  ASSERT_TRUE(rig.doc().status_text.has_value());
  EXPECT_EQ(rig.doc().status_text->rfind(head, 0), 0u) << *rig.doc().status_text;
  // Longer than the fixed beginning, so some reason follows the colon whatever its wording.
  EXPECT_GT(rig.doc().status_text->size(), head.size());
  EXPECT_EQ(read_bytes(rig.dir / "scores/Etude.zelk"), before);
  // The stroke that did not reach the disk is still in the open document, ready for another save.
  EXPECT_TRUE(rig.has_stroke("second"));
}

// Three degrees of damage: two files that must fail with one fixed text, and one that must open
// with a warning. Each case has its own rig, so no status or page carries over.
TEST(Opening, ADamagedPdfSaysSoAndAnOpenableOneWarns) {
  struct Case {
    const char* name;
    std::size_t keep;  // bytes of the engraved score kept; 0: the fixture cut beyond repair
    bool opens;
  };
  const Case cases[] = {{"damaged beyond repair", 0, false},
                        {"cut inside a dictionary", 5546, false},
                        {"cut short, still readable", 36000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenRig rig;
    fs::path pdf = rig.dir / "scores/Cut.pdf";
    if (c.keep == 0) {
      fs::copy_file(kSource / "score_reader/tests/data/truncated.pdf", pdf);
    } else {
      auto bytes = read_bytes(kSource / "score_reader/tests/data/ly_violin.pdf");
      // Keeps the first bytes, for example 5546 of them. resize would pad a shorter file with
      // zeros, so the fixture must stay longer than the largest count here, 36000.
      bytes.resize(c.keep);
      std::ofstream(pdf, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    rig.open(pdf);
    // The receiver is dropped once the render has answered, and frames are what take the answer
    // in. The status and page sizes are final only after that.
    ASSERT_TRUE(wait_until([&] {
      rig.frame();
      return !rig.doc().page_render_rx;
    }));
    ASSERT_TRUE(rig.doc().status_text.has_value());
    const std::string& status = *rig.doc().status_text;
    // No engine's name, and the word the user needs.
    EXPECT_EQ(status.find("Pdfium"), std::string::npos) << status;
    EXPECT_NE(status.find("damaged"), std::string::npos) << status;
    EXPECT_EQ(rig.doc().render_failed, !c.opens) << status;
    if (c.opens) {
      EXPECT_EQ(status, frame::kRepairedPdfText);
      EXPECT_FALSE(rig.doc().page_sizes.empty());
    } else {
      // Not the PDF engine's own words ("invalid key in dict").
      EXPECT_EQ(status, "Failed to load PDF: the file is damaged or incomplete");
    }
  }
}

// Calls may_close directly, as a request to close the window. It returns true when nothing is left
// to save; when the save fails it returns false and leaves a prompt with the reason.
TEST(Opening, QuittingWithMarksThatCouldNotBeSavedOffersToSaveThemElsewhere) {
  OpenRig rig;
  fs::path pdf = rig.copy("score_reader/tests/data/ly_violin.pdf", "scores/Etude.pdf");
  rig.open(pdf);
  Context& context = rig.runner.context();
  // Nothing changed: the window closes at once.
  EXPECT_TRUE(rig.shell->may_close(context));
  rig.add_stroke("bowing");
  // The folder takes no file: a folder stands where the temporary file goes.
  fs::create_directory(rig.dir / "scores/Etude.zelk.part");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(rig.shell->may_close(context));
  (void)testing::internal::GetCapturedStderr();
  ASSERT_TRUE(rig.doc().quit_prompt.has_value());
  EXPECT_EQ(rig.doc().quit_prompt->reason.rfind("Could not save the annotation file ", 0), 0u)
      << rig.doc().quit_prompt->reason;
  // Escape: the program stays open with the marks.
  rig.frame();
  rig.frame({press(Key::Escape)});
  EXPECT_FALSE(rig.doc().quit_prompt.has_value());
  // Escape must only dismiss the prompt. A close command here would end the program with the marks
  // unsaved.
  EXPECT_FALSE(context.output().commands.close);
  EXPECT_TRUE(rig.has_stroke("bowing"));
  // Asked again, the marks go where the user says, then the window closes.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(rig.shell->may_close(context));
  (void)testing::internal::GetCapturedStderr();
  fs::create_directories(rig.dir / "elsewhere");
  const fs::path elsewhere = rig.dir / "elsewhere/Etude";
  // Typed without an extension. The file read back below is Etude.zelk, so the extension is added
  // for the user.
  rig.doc().quit_prompt->typed_path = elsewhere.string();
  rig.frame();
  rig.frame();
  testing::internal::CaptureStdout();
  rig.frame({press(Key::Enter)});
  (void)testing::internal::GetCapturedStdout();
  EXPECT_FALSE(rig.doc().quit_prompt.has_value());
  // The earlier request was refused, so agreeing in the prompt has to issue the close command
  // itself.
  EXPECT_TRUE(context.output().commands.close);
  auto saved = core::read_sidecar_file(rig.dir / "elsewhere/Etude.zelk");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->strokes.count("bowing"), 1u);
  // Once the marks are saved elsewhere nothing counts as unsaved, although the blocked file in the
  // score's folder was never written.
  EXPECT_TRUE(rig.shell->may_close(context));
}

// The second argument asks for "save as". Headless it must not raise a prompt; otherwise the
// prompt starts with the path beside the score.
TEST(Opening, SaveAsAsksForThePathUnlessHeadless) {
  OpenRig rig;
  fs::path pdf = rig.copy("score_reader/tests/data/ly_violin.pdf", "scores/Etude.pdf");
  rig.open(pdf);
  rig.add_stroke("s");
  rig.state().headless = true;
  app::save_annotations(rig.state(), true);
  EXPECT_FALSE(rig.doc().save_as_prompt.has_value());
  rig.state().headless = false;
  app::save_annotations(rig.state(), true);
  ASSERT_TRUE(rig.doc().save_as_prompt.has_value());
  EXPECT_EQ(rig.doc().save_as_prompt->typed_path, (rig.dir / "scores/Etude.zelk").string());
  rig.doc().save_as_prompt->typed_path = (rig.dir / "Copy").string();
  testing::internal::CaptureStdout();
  rig.frame();
  rig.frame({press(Key::Enter)});
  (void)testing::internal::GetCapturedStdout();
  EXPECT_FALSE(rig.doc().save_as_prompt.has_value());
  EXPECT_TRUE(fs::exists(rig.dir / "Copy.zelk"));
  // The open document moves with the copy: saving as Copy.zelk makes its path Copy.pdf in the same
  // folder.
  EXPECT_EQ(rig.doc().path, rig.dir / "Copy.pdf");
  // Covers both calls above: neither the headless one nor the prompted one wrote to the usual
  // place.
  EXPECT_FALSE(fs::exists(rig.dir / "scores/Etude.zelk"));
}

// A desktop with no file chooser to show (no portal, no zenity).
struct NoChooser : platform::FileDialogs {
  // The start folder of each open_file call, in order, so a test can check where the chooser would
  // have begun.
  std::vector<fs::path> started_in;
  platform::DialogAnswer open_file(std::string_view, const platform::FileFilter&) override {
    started_in.push_back(start_folder);
    // An error with a text, which is what makes the program fall back to its own typed path.
    return tl::unexpected(std::string("No file dialog could be shown (zenity: No such file or directory)"));
  }
  platform::DialogAnswer save_file(std::string_view, std::string_view, const platform::FileFilter&) override {
    return tl::unexpected(std::string("none"));
  }
  platform::DialogAnswer open_folder(std::string_view) override { return tl::unexpected(std::string("none")); }
};

TEST(Opening, WithoutAFileChooserThePathIsTypedInTheProgram) {
  OpenRig rig;
  const fs::path first = rig.copy("score_reader/tests/data/ly_violin.pdf", "scores/Etude.pdf");
  const fs::path second = rig.copy("score_reader/tests/data/ly_violin.pdf", "scores/Second.pdf");
  rig.open(first);
  auto chooser = std::make_shared<NoChooser>();
  // The test keeps its own share of the chooser, so it can read started_in after the program has
  // used it.
  app::record_of<chrome::MenuRecord>(rig.state()).file_dialogs = chooser;
  EXPECT_FALSE(chrome::open_score_file_dialog(rig.state()).has_value());
  EXPECT_EQ(chooser->started_in, std::vector<fs::path>{rig.dir / "scores"})
      << "the chooser starts in the score's folder";
  ASSERT_TRUE(rig.doc().open_path_prompt.has_value());
  // The prompt starts with the score's folder and its closing slash, so a bare file name can be
  // typed straight after it.
  EXPECT_EQ(rig.doc().open_path_prompt->typed_path, (rig.dir / "scores/").string());
  EXPECT_TRUE(frame::opening_prompt_open(rig.state())) << "the board's keys wait";

  // Escape leaves everything as it was; typed and Enter opens the file.
  rig.frame();
  rig.frame({press(Key::Escape)});
  EXPECT_FALSE(rig.doc().open_path_prompt.has_value());
  EXPECT_EQ(rig.doc().path, first);
  (void)chrome::open_score_file_dialog(rig.state());
  // Appending to the prefilled ".../scores/" gives ".../scores/Second.pdf". The prompt was raised
  // again by the call above, since Escape had removed the first.
  rig.doc().open_path_prompt->typed_path += "Second.pdf";
  rig.frame();
  rig.frame({press(Key::Enter)});
  EXPECT_FALSE(rig.doc().open_path_prompt.has_value());
  EXPECT_EQ(rig.doc().path, second);
}

}  // namespace
