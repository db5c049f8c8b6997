// File > "Export to PDF" in headless frames: the options dialog the masking
// tapes bring, the save dialog's answer, the file written and the failures
// shown in the status line with nothing written.
#include "tolvarine/client/exports/pdf_export.hpp"

#include <unistd.h>

#include <filesystem>

#include "exports/export_fixture.hpp"
#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/exports/annotated_pdf/options_dialog.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::client::exports {
namespace {

namespace fs = std::filesystem;

// A document with one stroke, and file dialogs answered from a queue. With nothing queued the save
// dialog counts as cancelled. The process id in the folder's name keeps test processes running
// side by side out of each other's files.
struct PdfExportRig : frame::FrameRig {
  fs::path dir = fs::temp_directory_path() / ("tolvarine-pdf-export-" + std::to_string(::getpid()));
  std::shared_ptr<platform::QueuedFileDialogs> dialogs = std::make_shared<platform::QueuedFileDialogs>();
  PdfExportRig() {
    runner.next_input().screen = {0, 0, 1200, 900};
    fs::create_directories(dir);
    state().document.pdf_bytes = exports::fixture_bytes("ly_song.pdf");
    app::record_of<chrome::MenuRecord>(state()).file_dialogs = dialogs;
    add_stroke("stroke-1");
  }
  ~PdfExportRig() {
    // Closed by hand because the base's destructor runs only after this body, when the folder is
    // already gone.
    runner.close();
    fs::remove_all(dir);
  }
  // Lays a tape from (0.1, 0.1) to (0.4, 0.2) in fractions of the page, so its middle is at (0.25,
  // 0.15), the point the pixel checks sample. The map and the markup document are both brought up
  // to date, so they agree.
  void add_tape(const std::string& id) {
    core::MaskingTapeData tape;
    tape.id = id;
    tape.start = {0.1f, 0.1f};
    tape.end = {0.4f, 0.2f};
    state().document.markup.masks[id] = tape;
    core::write_markup_doc(state().document.markup, *state().document.markup_doc);
  }
  // Runs the row's action directly instead of clicking through the menu, then draws two frames.
  // With no tape and an answer queued, the file is written by the time this returns.
  void choose_export_to_pdf() {
    for (auto& entry : chrome::file_menu_entries(state()))
      if (entry.label == "Export to PDF") entry.action(state(), runner.context());
    frame();
    frame();
  }
  // The frame comes first so that the text is looked up where it is painted now. A failed
  // ASSERT_TRUE leaves only this helper; the calling test goes on without the click.
  void click_text(const std::string& text) {
    frame();
    const auto at = text_at(text);
    ASSERT_TRUE(at) << text;
    click(frame::nudge(*at));
  }
  std::string status() { return state().document.status_text.value_or(""); }
};

TEST(PdfExport, WithoutTapesTheSaveDialogComesAtOnce) {
  PdfExportRig rig;
  rig.choose_export_to_pdf();  // the save dialog is cancelled
  EXPECT_FALSE(app::record_of<exports::PdfExportRecord>(rig.state()).dialog);
  EXPECT_TRUE(fs::is_empty(rig.dir));

  // The same rig goes on after the cancelled try, which also shows that cancelling leaves the
  // document ready for another export.
  const fs::path out = rig.dir / "Marked.pdf";
  rig.dialogs->save_answers.push_back(out);
  rig.choose_export_to_pdf();
  EXPECT_EQ(rig.status(), "Exported PDF to " + out.string());
  auto context = render::Context::create();
  auto doc = context->open_file(out);
  ASSERT_TRUE(doc.has_value()) << doc.error().message;
  EXPECT_EQ(doc->page_count(), 1);
  // Finding a word of the song means the exported page still holds searchable text, not just a
  // picture of it.
  EXPECT_FALSE(doc->search_page(0, "Evening")->empty());
}

TEST(PdfExport, TheSaveDialogOffersANameInTheScoresFolder) {
  PdfExportRig rig;
  // No file is made at this path: the offered name and the start folder come from the path alone.
  rig.state().document.path = rig.dir / "Etude in D.pdf";
  rig.choose_export_to_pdf();
  // The name alone: the chooser starts in the score's folder, where the
  // desktop's chooser is handed the one path.
  ASSERT_EQ(rig.dialogs->offered_names.size(), 1u);
  // The score's extension is dropped before the suffix is added: "Etude in D.pdf" gives "Etude in
  // D (annotated).pdf".
  EXPECT_EQ(rig.dialogs->offered_names[0], "Etude in D (annotated).pdf");
  EXPECT_EQ(rig.dialogs->start_folder, rig.dir);
  EXPECT_EQ(platform::gtk_dialog_arguments(true, "Export to PDF", rig.dialogs->offered_names[0], {"PDF", {}},
                                           rig.dialogs->start_folder)
                .back(),
            "--filename=" + (rig.dir / "Etude in D (annotated).pdf").string());
  // With no file behind the score, a plain name.
  rig.state().document.path.clear();
  rig.choose_export_to_pdf();
  // The names pile up over the rig's life, even for cancelled dialogs, so the second offer is at
  // index 1.
  ASSERT_EQ(rig.dialogs->offered_names.size(), 2u);
  EXPECT_EQ(rig.dialogs->offered_names[1], "Score (annotated).pdf");
}

TEST(PdfExport, TheOptionsDialogAsksAboutTheTapes) {
  EXPECT_EQ(exports::masking_tape_caption(1),
            "1 tape on this score. Left off, the score prints clean; turn it on for a practice copy with the tape in "
            "place.");
  EXPECT_TRUE(exports::masking_tape_caption(3).starts_with("3 tapes on this score. "));

  PdfExportRig rig;
  rig.add_tape("mask-1");
  rig.choose_export_to_pdf();
  ASSERT_TRUE(app::record_of<exports::PdfExportRecord>(rig.state()).dialog);
  EXPECT_EQ(app::record_of<exports::PdfExportRecord>(rig.state()).dialog->tape_count, 1u);
  for (const char* text : {"Export to PDF", "MASKING TAPE", "Include masking tape", "Export", "Cancel"})
    EXPECT_TRUE(rig.text_at(text)) << text;
  EXPECT_FALSE(rig.text_at("AUDIO"));

  // Cancel and Escape export nothing and leave the masking-tape choice as it was.
  const struct {
    // Between them the three rounds cover Cancel after a toggle, Escape with nothing touched and
    // Escape after a toggle.
    bool toggle;
    bool escape;
  } cancels[] = {{true, false}, {false, true}, {true, true}};
  for (const auto& c : cancels) {
    // In the first round the dialog is still open from the checks above. Choosing the row again
    // must leave a dialog open with the toggle off.
    rig.choose_export_to_pdf();
    ASSERT_TRUE(app::record_of<exports::PdfExportRecord>(rig.state()).dialog);
    EXPECT_FALSE(app::record_of<exports::PdfExportRecord>(rig.state()).include_masking_tape)
        << "cleared when the dialog opens";
    if (c.toggle) rig.click_text("Include masking tape");
    if (c.escape) rig.frame({frame::press(toolkit::Key::Escape)});
    else rig.click_text("Cancel");
    EXPECT_FALSE(app::record_of<exports::PdfExportRecord>(rig.state()).dialog);
    EXPECT_FALSE(app::record_of<exports::PdfExportRecord>(rig.state()).include_masking_tape) << c.toggle << c.escape;
  }
  EXPECT_TRUE(fs::is_empty(rig.dir));

  const fs::path out = rig.dir / "Practice copy.pdf";
  rig.dialogs->save_answers.push_back(out);
  rig.choose_export_to_pdf();
  rig.click_text("Include masking tape");
  rig.click_text("Export");
  EXPECT_FALSE(app::record_of<exports::PdfExportRecord>(rig.state()).dialog);
  EXPECT_TRUE(app::record_of<exports::PdfExportRecord>(rig.state()).include_masking_tape);
  EXPECT_TRUE(fs::is_regular_file(out));
  EXPECT_EQ(rig.status(), "Exported PDF to " + out.string());

  // The tape covers its part of the page only when the toggle was on.
  const fs::path clean = rig.dir / "Clean.pdf";
  rig.dialogs->save_answers.push_back(clean);
  // The export before this one left the choice on in the record. Opening the dialog clears it, so
  // this file is written without the tape although the tape is still in the document.
  rig.choose_export_to_pdf();
  rig.click_text("Export");
  auto context = render::Context::create();
  auto taped = context->open_file(out), plain = context->open_file(clean);
  // The score's own bytes carry neither stroke nor tape, which makes them the base for both
  // comparisons.
  auto original = context->open_bytes(*rig.state().document.pdf_bytes);
  ASSERT_TRUE(taped && plain && original);
  // Renders the first page at one pixel a point, with fractions of a point cut off. The exports
  // keep the score's page size, so one byte offset means the same spot in all three pictures.
  auto picture = [](const render::Document& doc) {
    auto size = doc.page_size(0);
    return *doc.render_page(0, static_cast<std::uint32_t>(size->width), static_cast<std::uint32_t>(size->height));
  };
  const render::RgbaImage with_tape = picture(*taped), without = picture(*plain), before = picture(*original);
  // The middle of the tape, in pixels of the page at one pixel a point.
  const std::size_t at = (static_cast<std::size_t>(0.15f * with_tape.height) * with_tape.width +
                          static_cast<std::size_t>(0.25f * with_tape.width)) *
                         4;
  // On a page of 612 by 792 points, for example, the row is 118 (0.15 * 792 = 118.8, cut), the
  // column 153, and the offset (118 * 612 + 153) * 4 = 289476. The four bytes from there are one
  // pixel.
  EXPECT_NE(std::vector<std::uint8_t>(with_tape.pixels.begin() + at, with_tape.pixels.begin() + at + 4),
            std::vector<std::uint8_t>(before.pixels.begin() + at, before.pixels.begin() + at + 4));
  // The stroke alone would make this differ, so the proof of the tape is the single pixel above.
  EXPECT_NE(with_tape, before);
  EXPECT_NE(without, before) << "the stroke is there";
  // This relies on the stroke not crossing the sampled pixel. A stroke or tape moved in the rig
  // can upset it.
  EXPECT_EQ(std::vector<std::uint8_t>(without.pixels.begin() + at, without.pixels.begin() + at + 4),
            std::vector<std::uint8_t>(before.pixels.begin() + at, before.pixels.begin() + at + 4));
}

TEST(PdfExport, FailuresAreShownAndNothingIsWritten) {
  const struct {
    const char* name;
    bool corrupt;
    bool missing_folder;
  } cases[] = {{"a folder that is not there", false, true}, {"a PDF that does not open", true, false}};
  for (const auto& c : cases) {
    // A new rig for each case: the last one's folder is removed at the end of its round and made
    // again here under the same name.
    PdfExportRig rig;
    // Just the eight bytes of a PDF header with no body behind them, so there are bytes to export
    // but no document to open.
    if (c.corrupt) rig.state().document.pdf_bytes = std::vector<std::uint8_t>{'%', 'P', 'D', 'F', '-', '1', '.', '7'};
    // The folder "gone" is never made, and the export must not make it either; the check for an
    // empty folder below would catch that as well as a half-written file.
    const fs::path out = c.missing_folder ? rig.dir / "gone" / "out.pdf" : rig.dir / "out.pdf";
    rig.dialogs->save_answers.push_back(out);
    rig.choose_export_to_pdf();
    EXPECT_TRUE(rig.status().starts_with("Failed to export PDF: ")) << c.name << ": " << rig.status();
    EXPECT_FALSE(fs::exists(out)) << c.name;
    EXPECT_TRUE(fs::is_empty(rig.dir)) << c.name;
  }
  PdfExportRig rig;
  // No bytes at all is a case of its own, with its own message instead of the "Failed to export
  // PDF: " prefix.
  rig.state().document.pdf_bytes.reset();
  rig.choose_export_to_pdf();
  EXPECT_EQ(rig.status(), "There is no score to export.");
}

}  // namespace
}  // namespace tolvarine::client::exports
