// The Transpose window's export rows in headless frames over the LilyPond
// three-page score: when each button can be pressed, and what a press does.

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "../playback/playback_rig.hpp"
#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/transposition/state.hpp"
#include "tolvarine/client/transposition/transpose_window.hpp"

namespace tolvarine::client::transposition {
namespace {

namespace fs = std::filesystem;

// The label ends in the single character U+2026, written as its UTF-8 bytes E2 80 A6; three full
// stops would be a different text.
const std::string kPdf = "Export transposed PDF\xE2\x80\xA6";
const std::string kMusicXml = "Export MusicXML\xE2\x80\xA6";
const std::string kMxl = "Export compressed MusicXML (.mxl)\xE2\x80\xA6";

struct ExportsRig : frame::FrameRig {
  // The process id keeps test runs going on at once out of each other's folder. Rigs in one
  // process share the path, so each one clears it when it goes.
  fs::path dir = fs::temp_directory_path() / ("tolvarine-transpose-exports-" + std::to_string(::getpid()));
  // Shared with the menu record, so a test can queue an answer here and later see whether the
  // window took it.
  std::shared_ptr<platform::QueuedFileDialogs> dialogs = std::make_shared<platform::QueuedFileDialogs>();
  ExportsRig() {
    runner.next_input().screen = {0, 0, 1200, 1000};  // the whole window shows
    fs::create_directories(dir);
    playback::open_three_pages(state());
    state().document.render_failed = true;  // no page pictures needed
    state().document.path = dir / "Three Pages.pdf";
    app::record_of<chrome::MenuRecord>(state()).file_dialogs = dialogs;
    transposition::open_transpose_dialog(state());
    settle();
  }
  // The error_code form of remove_all reports a failure without throwing, as an exception leaving
  // a destructor would end the program.
  ~ExportsRig() {
    runner.close();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  void settle() {
    frame();
    frame();
  }
  void press_text(const std::string& text) {
    // A failed ASSERT returns from this helper alone; the calling test carries on with its next
    // line.
    const auto at = text_at(text);
    ASSERT_TRUE(at) << text;
    click(frame::nudge(*at));
    settle();
  }
  transposition::TranspositionState& t() { return app::record_of<transposition::TranspositionState>(state()); }
};

// Which buttons a press reaches: the PDF export needs an interval or a page
// set, and a page error stops all three.
TEST(TransposeExports, EnabledButtonsRunTheirExport) {
  // Page numbers in the sets count from 0, so {1} is the score's second page; nullopt stands for
  // every page.
  const struct {
    const char* what;
    std::int8_t semitones;
    std::optional<std::set<std::uint64_t>> pages;
    bool page_error;
    std::string button;
    bool runs;
  } cases[] = {
      {"concert pitch, every page", 0, std::nullopt, false, kPdf, false},
      {"concert pitch, a page set", 0, std::set<std::uint64_t>{1}, false, kPdf, true},
      {"a page error", 2, std::nullopt, true, kPdf, false},
      {"MusicXML at concert pitch", 0, std::nullopt, false, kMusicXml, true},
      {"MusicXML under a page error", 2, std::nullopt, true, kMusicXml, false},
      {"compressed, transposed", 2, std::set<std::uint64_t>{0, 2}, false, kMxl, true},
      {"compressed under a page error", 0, std::set<std::uint64_t>{0}, true, kMxl, false},
  };
  for (const auto& c : cases) {
    ExportsRig rig;
    transposition::set_transposition(rig.state(), c.semitones, false);
    rig.t().page_set = c.pages;
    // Put straight into the state, so the row tests the buttons without the pages field.
    if (c.page_error) rig.t().page_error = "Page 7 is past the last page (3).";
    const fs::path out = rig.dir / "out";
    // One answer is queued for each case. A press that asks for a file name takes it, so an empty
    // queue afterwards means the export got as far as the dialog.
    rig.dialogs->save_answers.push_back(out);
    rig.settle();
    rig.press_text(c.button);
    EXPECT_EQ(rig.dialogs->save_answers.empty(), c.runs) << c.what;
    EXPECT_EQ(fs::exists(out), c.runs) << c.what;
    EXPECT_EQ(rig.t().status_text.has_value(), c.runs) << c.what;
    if (c.runs) {
      ASSERT_TRUE(rig.t().status_text);
      EXPECT_EQ(rig.t().status_text->rfind("Saved out", 0), 0u) << *rig.t().status_text;
      const auto shown = rig.texts();
      EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& s) {
        return s.rfind("Saved", 0) == 0;
      })) << "shown under the buttons";
      // A finished export leaves the window open.
      EXPECT_TRUE(rig.t().dialog_open) << c.what;
    }
  }
}

}  // namespace
}  // namespace tolvarine::client::transposition
