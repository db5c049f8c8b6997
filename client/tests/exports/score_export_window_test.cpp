// The score export dialog in headless frames: the File menu's row, the
// dialog's choices, and real exports of an engraved score's reading written
// to a folder and read back by independent readers.
#include "tolvarine/client/exports/score_export_window.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bar_fixer/rig.hpp"
#include "exports/export_fixture.hpp"
#include "frame/frame_rig.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/exports/pdf_export.hpp"
#include "tolvarine/client/frame/opening_prompts.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/score_reading/reading.hpp"

namespace tolvarine::client::exports {
namespace {

namespace fs = std::filesystem;
using core::ExportFormat;

std::string shell_path(const fs::path& p) { return "'" + p.string() + "'"; }

// The command's standard output; `status` its exit status.
std::string run(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return out;
  }
  std::array<char, 4096> chunk;
  while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) out.append(chunk.data(), n);
  const int raw = ::pclose(pipe);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

std::vector<std::string> labels(const std::vector<chrome::MenuEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.label);
  return out;
}

struct ExportRig : frame::FrameRig {
  fs::path dir = fs::temp_directory_path() / ("tolvarine-score-export-" + std::to_string(::getpid()));
  std::shared_ptr<platform::QueuedFileDialogs> dialogs = std::make_shared<platform::QueuedFileDialogs>();
  explicit ExportRig(const std::string& fixture = "ly_violin_bare_triplet.pdf",
                     const std::string& name = "Violin Study.pdf") {
    runner.next_input().screen = {0, 0, 1200, 1000};  // the whole dialog shows
    fs::create_directories(dir);
    auto& d = state().document;
    d.path = dir / name;
    d.pdf_bytes = exports::fixture_bytes(fixture);
    d.reading = exports::fixture_reading(fixture);
    // The reading given is this document's: the frame's background reading
    // keeps it rather than reading the fixture again.
    d.reading_key = app::ReadingKey{base::fingerprint_bytes(*d.pdf_bytes), {}};
    app::record_of<chrome::MenuRecord>(state()).file_dialogs = dialogs;
    state().history.path = dir / "settings.json";
  }
  ~ExportRig() {
    runner.close();
    fs::remove_all(dir);
  }
  exports::ExportDialogState* dialog() {
    return app::record_of<std::shared_ptr<exports::ExportDialogState>>(state()).get();
  }
  // Opens the dialog and lets it settle.
  void open() {
    exports::open_score_export(state());
    frame();
    frame();
  }
  // A click on a painted text once the window has settled (it follows the
  // height of its body a frame late, and stays centred).
  void click_text(const std::string& text) {
    frame();
    frame();
    const auto at = text_at(text);
    ASSERT_TRUE(at) << text;
    click(frame::nudge(*at));
  }
};

TEST(ScoreExportDialog, TheFileMenuRowAndAReadingNotReady) {
  ExportRig rig;
  auto& d = rig.state().document;
  EXPECT_EQ(labels(chrome::file_menu_entries(rig.state())),
            (std::vector<std::string>{"Open File...", "Import forScore Collection...", "Export Library\u2026",
                                      "Import Library\u2026", "Add Pages...", "Insert Blank Page...", "", "Save",
                                      "Save As...", "Export to PDF", "Export Score...", "", "Quit"}));
  d.reading.reset();
  for (auto& entry : chrome::file_menu_entries(rig.state()))
    if (entry.label == "Export Score...") entry.action(rig.state(), rig.runner.context());
  EXPECT_EQ(d.status_text, std::string(exports::kStillBeingRead));
  EXPECT_EQ(rig.dialog(), nullptr);
  d.pdf_bytes.reset();
  EXPECT_EQ(labels(chrome::file_menu_entries(rig.state())),
            (std::vector<std::string>{"Open File...", "Import forScore Collection...", "Export Library\u2026",
                                      "Import Library\u2026", "Add Pages...", "Insert Blank Page...", "", "Save",
                                      "Save As...", "Export to PDF", "", "Quit"}));
}

// "With Manual Edits" exports what the user fixed in the bar fixer.
TEST(ScoreExportDialog, TheDocumentsFixesGoWithTheExport) {
  ExportRig rig;
  paint::write_score_patch(rig.state(), bar_fixer::head_patch("patch-a"));
  rig.open();
  ASSERT_NE(rig.dialog(), nullptr);
  ASSERT_EQ(rig.dialog()->source.edits.note_edits.size(), 1u);
  EXPECT_EQ(rig.dialog()->source.edits.note_edits[0].x, 0.3f);
}

// Each choice of the body, clicked, changes its setting and the summary; the
// export score is built again only for a choice that changes what is read.
TEST(ScoreExportDialog, ChoicesChangeTheSettingsAndTheSummary) {
  ExportRig rig;
  rig.state().history.config.export_format = ExportFormat::MusicXml;
  rig.open();
  ASSERT_NE(rig.dialog(), nullptr);
  EXPECT_EQ(rig.dialog()->settings.format, ExportFormat::MusicXml) << "the remembered format";
  EXPECT_EQ(rig.dialog()->summary.extension, "musicxml");
  const struct {
    std::string label;
    std::function<bool(const exports::ExportDialogState&)> holds;
    std::size_t builds;
  } cases[] = {
      {"Standard MIDI (.mid)",
       [](const auto& s) { return s.settings.format == ExportFormat::Midi && s.summary.extension == "mid"; }, 1},
      {"Compressed MusicXML (.mxl)",
       [](const auto& s) { return s.summary.mime_type == "application/vnd.recordare.musicxml"; }, 1},
      {"Compressed MusicXML (.mxl)", [](const auto& s) { return s.settings.format == ExportFormat::Mxl; }, 1},
      {"Raw Engine", [](const auto& s) { return s.settings.source == exports::ExportSource::RawEngine; }, 2},
      {"I Feel Lucky",
       [](const auto& s) {
         return s.settings.policy == exports::ShortfallPolicy::IFeelLucky && !s.summary.precision_applies;
       },
       3},
      {"Flag and Annotate",
       [](const auto& s) {
         return s.settings.policy == exports::ShortfallPolicy::FlagAndAnnotate && s.summary.precision_applies;
       },
       3},
  };
  for (const auto& c : cases) {
    rig.click_text(c.label);
    ASSERT_NE(rig.dialog(), nullptr) << c.label;
    EXPECT_TRUE(c.holds(*rig.dialog())) << c.label;
    EXPECT_EQ(rig.dialog()->source.builds, c.builds) << c.label;
  }
  EXPECT_TRUE(rig.text_at("Write every bar the reader made anything of, checked or not, at your own risk. Only a "
                          "bar with nothing read is a rest. A small note over the first bar lists the bars in "
                          "doubt.") == std::nullopt)
      << "the explanation follows the policy";
}

// Escape, Cancel and a cancelled save dialog write nothing; only the last
// keeps the dialog with its choices.
TEST(ScoreExportDialog, CancelWritesNothing) {
  ExportRig rig;
  rig.open();
  ASSERT_TRUE(rig.text_at(std::string(exports::kExportDialogTitle)));
  rig.frame({frame::press(toolkit::Key::Escape)});
  EXPECT_EQ(rig.dialog(), nullptr);
  EXPECT_FALSE(rig.text_at(std::string(exports::kExportDialogTitle))) << "no body in the frame Escape closes it";
  rig.open();
  rig.click_text("Cancel");
  EXPECT_EQ(rig.dialog(), nullptr);
  rig.open();
  rig.click_text("Standard MIDI (.mid)");
  rig.click_text("Flag and Annotate");
  ASSERT_TRUE(rig.dialog()->summary.ready);
  rig.click_text("Export");
  ASSERT_NE(rig.dialog(), nullptr) << "the save dialog was cancelled";
  EXPECT_EQ(rig.dialog()->settings.format, ExportFormat::Midi);
  EXPECT_EQ(rig.state().history.config.export_format, ExportFormat::Mxl);
  std::vector<fs::path> files;
  // The library keeps its own folder beside the settings from the first
  // frame; no export may have been written.
  for (const auto& entry : fs::directory_iterator(rig.dir))
    if (entry.path().filename() != "libraries") files.push_back(entry.path());
  EXPECT_TRUE(files.empty()) << files.front();
}

// What a reader independent of the writer finds in each exported file.
std::string read_back(ExportFormat format, const fs::path& file, int& status) {
  std::string script;
  switch (format) {
    case ExportFormat::MusicXml:
      script =
          "import sys, xml.etree.ElementTree as E\n"
          "r = E.parse(sys.argv[1]).getroot()\n"
          "print(len(r.findall('part')), len(r.find('part').findall('measure')))";
      break;
    case ExportFormat::Mxl:
      script =
          "import sys, zipfile, xml.etree.ElementTree as E\n"
          "z = zipfile.ZipFile(sys.argv[1])\n"
          "n = z.namelist()[2]\n"
          "r = E.fromstring(z.read(n))\n"
          "print(n, len(r.findall('part')), len(r.find('part').findall('measure')))";
      break;
    case ExportFormat::Midi:
      script =
          "import sys, struct\n"
          "b = open(sys.argv[1], 'rb').read()\n"
          "print(b[:4].decode(), *struct.unpack('>IHHH', b[4:14]), b.count(b'MTrk'))";
      break;
  }
  const fs::path program = file.parent_path() / "read_back.py";
  std::ofstream(program) << script << "\n";
  return run("python3 " + shell_path(program) + " " + shell_path(file), status);
}

TEST(ScoreExportDialog, ExportsAreWrittenWhereTheUserChose) {
  const struct {
    std::string label;
    ExportFormat format;
    std::string file, read_back;
  } cases[] = {
      {"MusicXML (.musicxml)", ExportFormat::MusicXml, "out.musicxml", "1 8\n"},
      {"Standard MIDI (.mid)", ExportFormat::Midi, "out.mid", "MThd 6 1 2 480 2\n"},
      {"Compressed MusicXML (.mxl)", ExportFormat::Mxl, "out.mxl", "Violin Study.musicxml 1 8\n"},
  };
  for (const auto& c : cases) {
    ExportRig rig;
    rig.state().history.config.export_format = ExportFormat::Mxl;
    rig.open();
    rig.click_text(c.label);
    rig.click_text("Flag and Annotate");
    const fs::path out = rig.dir / c.file;
    rig.dialogs->save_answers.push_back(out);
    rig.click_text("Export");
    EXPECT_EQ(rig.dialog(), nullptr) << c.label;
    EXPECT_EQ(rig.state().document.status_text, "Saved " + out.string() + " (7 of 8 bars)");
    int status = 0;
    EXPECT_EQ(read_back(c.format, out, status), c.read_back) << c.label;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(rig.state().history.config.export_format, c.format);
    std::ifstream settings(rig.dir / "settings.json");
    const std::string text{std::istreambuf_iterator<char>(settings), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.empty(), c.format == ExportFormat::Mxl) << "saved only when the format changed";
    if (c.format == ExportFormat::MusicXml) {
      // MuseScore 3 imports the export and engraves it.
      const fs::path pdf = rig.dir / "engraved.pdf";
      run("HOME=" + shell_path(rig.dir) + " QT_QPA_PLATFORM=offscreen mscore3 -o " + shell_path(pdf) + " " +
              shell_path(out) + " >/dev/null 2>&1",
          status);
      EXPECT_EQ(status, 0);
      EXPECT_TRUE(fs::exists(pdf) && fs::file_size(pdf) > 0);
    }
  }
}

// A scripted run exports to its own path without a dialog; a file that
// cannot be written is named in the status line and the dialog goes.
TEST(ScoreExportDialog, ScriptedPathsAndFailedWrites) {
  const struct {
    bool scripted;
    std::string file;
    std::string status_start;
    bool written;
  } cases[] = {
      {true, "scripted.mid", "Saved ", true},
      {false, "missing/out.mid", "Could not save ", false},
  };
  for (const auto& c : cases) {
    ExportRig rig;
    rig.open();
    rig.click_text("Standard MIDI (.mid)");
    rig.click_text("Flag and Annotate");
    const fs::path out = rig.dir / c.file;
    if (c.scripted) {
      rig.state().test_driver_active = true;
      rig.state().scripted_export_path = out;
    } else {
      rig.dialogs->save_answers.push_back(out);
    }
    rig.click_text("Export");
    EXPECT_EQ(rig.dialog(), nullptr) << c.file;
    ASSERT_TRUE(rig.state().document.status_text) << c.file;
    EXPECT_EQ(rig.state().document.status_text->rfind(c.status_start + out.string(), 0), 0u)
        << *rig.state().document.status_text;
    EXPECT_EQ(fs::exists(out), c.written) << c.file;
    EXPECT_FALSE(rig.state().scripted_export_path) << "taken";
  }
}

// One file a movement: the first where the user chose, the others beside it
// under their own names.
TEST(ScoreExportDialog, SplitMovementsWriteOneFileEach) {
  ExportRig rig("parts/ms_movements.pdf", "Sonatina.pdf");
  rig.open();
  ASSERT_NE(rig.dialog(), nullptr);
  ASSERT_TRUE(rig.dialog()->summary.can_split);
  rig.click_text("MusicXML (.musicxml)");
  rig.click_text("Flag and Annotate");
  rig.click_text(std::string(exports::kSplitMovementsLabel));
  ASSERT_TRUE(rig.dialog()->settings.split_movements);
  const fs::path out = rig.dir / "first.musicxml";
  rig.dialogs->save_answers.push_back(out);
  rig.click_text("Export");
  EXPECT_EQ(rig.state().document.status_text, "Saved 3 movements in " + rig.dir.string());
  for (const fs::path& file : {out, rig.dir / "Sonatina - 2 Menuetto.musicxml", rig.dir / "Sonatina - 3 Trio.musicxml"})
    EXPECT_TRUE(fs::exists(file)) << file;
}

TEST(ScoreExportDialog, HoldsTheBoardsKeysAndClicksBack) {
  ExportRig rig;
  auto& s = rig.state();
  s.document.page_sizes.assign(3, {612, 792});
  app::record_of<records::ToolState>(s).active_tool = 1;  // the pen
  rig.open();
  ASSERT_NE(rig.dialog(), nullptr);
  rig.frame({frame::press(toolkit::Key::E)});
  EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 1);
  rig.frame({frame::press(toolkit::Key::Right, frame::kCtrl)}, frame::kCtrl);
  EXPECT_EQ(s.document.current_page, 0u);
  rig.frame({toolkit::PointerMoved{{30, 960}}});
  rig.frame({toolkit::PointerMoved{{31, 961}}});
  const ImGuiWindow* hovered = ImGui::GetCurrentContext()->HoveredWindow;
  ASSERT_TRUE(hovered);
  EXPECT_EQ(std::string(hovered->Name).rfind(std::string(exports::kScoreExportDialogId) + "_shield", 0), 0u);
  // Escape closes the dialog, and only the dialog.
  rig.frame({frame::press(toolkit::Key::Escape)});
  EXPECT_EQ(rig.dialog(), nullptr);
  EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 1);
}

// The bars left out and the bars written in doubt under their collapsible
// headers: closed at first, opened by a click; a click on a row closes the
// dialog and hands that bar to the bar fixer.
TEST(ScoreExportDialog, TheBarListsOpenAndARowTakesItsBarToTheBarFixer) {
  ExportRig rig;
  auto& s = rig.state();
  s.document.page_sizes.assign(1, {612, 792});
  rig.open();
  ASSERT_NE(rig.dialog(), nullptr);
  rig.click_text("Flag and Annotate");
  const auto& summary = rig.dialog()->summary;
  ASSERT_EQ(summary.left_out.size(), 1u) << "one bar under 95%";
  const exports::ExportBarRow row = summary.left_out[0];
  EXPECT_EQ(row.page, 1u);
  EXPECT_GT(row.bar, 0u);
  EXPECT_GT(row.bar_on_staff, 0u);
  const std::string left_out = "Bars left out (1)";
  rig.frame();
  rig.frame();
  ASSERT_TRUE(rig.text_at(left_out));
  if (!summary.flagged.empty()) {
    EXPECT_TRUE(rig.text_at("Bars written in doubt (" + std::to_string(summary.flagged.size()) + ")"));
  }
  EXPECT_FALSE(rig.text_at(std::string(exports::kBarListHint))) << "closed at first";
  rig.click_text(left_out);
  ASSERT_TRUE(rig.text_at(std::string(exports::kBarListHint)));
  // One line a row (wrapped when long): its first line is the painted text
  // that starts with the bar and its page.
  const std::string where = "Bar " + std::to_string(row.bar) + ", page 1  ";
  ASSERT_EQ(exports::bar_row_text(row), where + row.text);
  std::string heading;
  for (const auto& t : rig.texts())
    if (t.starts_with(where)) heading = t;
  ASSERT_FALSE(heading.empty()) << where;
  EXPECT_TRUE((where + row.text).starts_with(heading));
  // A row whose bar has no place on its page opens nothing.
  rig.dialog()->summary.left_out[0].bar_on_staff = 0;
  rig.click_text(heading);
  ASSERT_NE(rig.dialog(), nullptr);
  EXPECT_NE(app::record_of<records::ToolState>(s).active_tool, records::kBarFixerTool);
  rig.dialog()->summary.left_out[0] = row;
  rig.click_text(heading);
  EXPECT_EQ(rig.dialog(), nullptr);
  EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, records::kBarFixerTool);
  ASSERT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(s).session.selected_bar);
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(s).session.selected_bar->page, 0u);
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(s).session.selected_bar->staff, row.staff);
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(s).session.selected_bar->bar, row.bar);
}

}  // namespace
}  // namespace tolvarine::client::exports

namespace tolvarine::client::exports {
namespace {

// A desktop where no file chooser can be shown (no portal, no zenity).
struct NoChooser : platform::FileDialogs {
  std::vector<std::string> offered;
  platform::DialogAnswer open_file(std::string_view, const platform::FileFilter&) override {
    return tl::unexpected(std::string("no chooser"));
  }
  platform::DialogAnswer save_file(std::string_view, std::string_view name, const platform::FileFilter&) override {
    offered.emplace_back(name);
    return tl::unexpected(std::string("No file dialog could be shown (zenity: No such file or directory)"));
  }
  platform::DialogAnswer open_folder(std::string_view) override { return tl::unexpected(std::string("no chooser")); }
};

// Enter pressed and let go, each in its frame.
void enter(ExportRig& rig) {
  rig.frame({frame::press(toolkit::Key::Enter)});
  rig.frame({toolkit::KeyEvent{toolkit::Key::Enter, false, false, {}}});
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Without a chooser every export asks for its path in the program: the name
// the chooser would have offered, in the score's folder; Cancel brings the
// score export's choices back; a typed name gets the format's extension; a
// file already there is replaced only when asked twice.
TEST(ScoreExportDialog, WithoutAChooserThePathIsTypedInTheProgram) {
  ExportRig rig;
  auto chooser = std::make_shared<NoChooser>();
  app::record_of<chrome::MenuRecord>(rig.state()).file_dialogs = chooser;
  auto& d = rig.state().document;
  rig.open();
  rig.click_text("Flag and Annotate");
  rig.click_text("Export");
  ASSERT_TRUE(d.save_path_prompt.has_value());
  EXPECT_EQ(d.save_path_prompt->typed_path, (rig.dir / "Violin Study.mxl").string());
  EXPECT_EQ(rig.dialog(), nullptr);
  EXPECT_EQ(d.status_text, "No file dialog could be shown (zenity: No such file or directory)");
  rig.frame();
  EXPECT_TRUE(frame::opening_prompt_open(rig.state())) << "the prompt holds the keys";
  rig.frame({frame::press(toolkit::Key::Escape)});
  EXPECT_FALSE(d.save_path_prompt.has_value());
  ASSERT_NE(rig.dialog(), nullptr) << "Cancel gives the choices back";

  rig.click_text("Export");
  ASSERT_TRUE(d.save_path_prompt.has_value());
  d.save_path_prompt->typed_path = (rig.dir / "typed").string();
  rig.frame();
  enter(rig);
  EXPECT_FALSE(d.save_path_prompt.has_value());
  EXPECT_TRUE(fs::exists(rig.dir / "typed.mxl"));
  EXPECT_EQ(d.status_text, "Saved " + (rig.dir / "typed.mxl").string() + " (7 of 8 bars)");

  // The annotated PDF: offered beside the score; an existing file is kept
  // until Save is pressed again for it.
  const fs::path pdf = rig.dir / "Violin Study (annotated).pdf";
  std::ofstream(pdf) << "keep";
  exports::run_pdf_export(rig.state());
  ASSERT_TRUE(d.save_path_prompt.has_value());
  EXPECT_EQ(d.save_path_prompt->typed_path, pdf.string());
  rig.frame();
  enter(rig);
  ASSERT_TRUE(d.save_path_prompt.has_value()) << "asked before replacing";
  EXPECT_EQ(d.save_path_prompt->replacing, pdf);
  EXPECT_EQ(file_text(pdf), "keep");
  rig.frame();
  enter(rig);
  EXPECT_FALSE(d.save_path_prompt.has_value());
  EXPECT_EQ(file_text(pdf).substr(0, 5), "%PDF-");
  EXPECT_EQ(d.status_text, "Exported PDF to " + pdf.string());
  EXPECT_EQ(chooser->offered.size(), 3u);
}

// A test session in a window, with no save path queued for it: Export
// says that it shows no chooser and asks for the path in the program,
// rather than doing nothing.
TEST(ScoreExportDialog, ATestSessionWithoutAQueuedPathAsksForIt) {
  ExportRig rig;
  auto& s = rig.state();
  app::record_of<chrome::MenuRecord>(s).file_dialogs.reset();
  s.test_session = true;
  s.headless = false;
  ::unsetenv("TOLVARINE_SAVE_DIALOG_ANSWERS");
  rig.open();
  rig.click_text("Flag and Annotate");
  rig.click_text("Export");
  auto& d = s.document;
  ASSERT_TRUE(d.save_path_prompt.has_value());
  EXPECT_EQ(d.save_path_prompt->why, chrome::kNoChooserInTestSession);
  EXPECT_EQ(d.status_text, std::string(chrome::kNoChooserInTestSession));
  d.save_path_prompt->typed_path = (rig.dir / "typed").string();
  rig.frame();
  enter(rig);
  EXPECT_TRUE(fs::exists(rig.dir / "typed.mxl"));
}

}  // namespace
}  // namespace tolvarine::client::exports
