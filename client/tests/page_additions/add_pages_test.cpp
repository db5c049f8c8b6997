// Adding pages to the open document: the marks that follow a prepend, the
// room fact of the shift, the file rewritten after a one-time backup, the
// status line, and the window's errors.

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/page_additions/page_additions.hpp"
#include "tolvarine/client/page_additions/record.hpp"

#include <filesystem>
#include <fstream>
#include <thread>

#include "frame/frame_rig.hpp"
#include "room/peers.hpp"
#include "test_paths.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::client::page_additions {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector and no error, so comparing it with real
// content fails the test.
std::vector<std::uint8_t> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bytes that do not open give -1, which equals no expected count, so a broken merge fails the
// check.
int page_count(const std::vector<std::uint8_t>& pdf) {
  auto context = render::Context::create();
  auto doc = context->open_bytes(pdf);
  return doc ? doc->page_count() : -1;
}

// Reads the shift stored in the room metadata, a text of the form sequence:pages; "1:2" is the
// first shift, by two pages. A missing map, a missing key and a value that is not text all read as
// an empty string.
std::string last_page_shift(crdt::Doc& doc) {
  auto txn = doc.read();
  auto map = txn.find_map(core::markup_maps::room_metadata);
  if (!map) return {};
  const crdt::Value* value = map->get(txn, core::kLastPageShiftKey);
  return value && value->as_text() ? *value->as_text() : std::string();
}

// A one-page score on disk and open in the client, with one stroke on its only page. The process
// id keeps parallel runs apart, but rigs in one process share the directory, so only one may live
// at a time. dir is declared before pdf because the initialiser of pdf uses it.
struct AddPagesRig : frame::FrameRig {
  fs::path dir = fs::temp_directory_path() / ("tolvarine-add-pages-" + std::to_string(::getpid()));
  fs::path pdf = dir / "Etude.pdf";
  fs::path source = fs::path(TOLVARINE_SOURCE_DIR) / "render/tests/data/pages.pdf";
  std::vector<std::uint8_t> original;
  AddPagesRig() {
    fs::create_directories(dir);
    fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/abc_tune.pdf", pdf,
                  fs::copy_options::overwrite_existing);
    original = read_file(pdf);
    auto& d = state().document;
    d.path = pdf;
    d.pdf_bytes = original;
    add_stroke("strokes-1");
  }
  ~AddPagesRig() {
    runner.close();
    fs::remove_all(dir);
  }
  app::AppState& s() { return state(); }
  toolkit::Context& c() { return runner.context(); }
  std::uint16_t stroke_page() {
    // Reads the stroke from the shared document and not from d.markup, so a test can check that
    // both moved. at() throws if the stroke is gone.
    return core::read_markup_doc(*s().document.markup_doc).strokes.at("strokes-1").page_index;
  }
  // Takes the strip worker's messages until it ends.
  void drain_thumbs() {
    // The record drops its receiver once the worker has ended, so an empty receiver means there is
    // nothing left to take. A timeout fails the test but leaves only this helper; the caller runs
    // on.
    ASSERT_TRUE(platform::testing::wait_until([&] {
      page_additions::poll_add_pages_thumbs(s(), c());
      return !app::record_of<page_additions::PageAdditionsRecord>(s()).add_pages_thumbs_rx;
    }));
  }
  // The Add Pages window with the source chosen and its pages counted.
  void choose_source() {
    page_additions::open_add_pages_source(s(), c(), source);
    // Set by hand so that a test can confirm at once without polling the worker. It has to agree
    // with pages.pdf, since typed ranges are checked against this number.
    app::record_of<page_additions::PageAdditionsRecord>(s()).add_pages_source_pages = 4;
  }
};

TEST(AddPages, PrependShiftsTheMarksAndAppendTouchesNothing) {
  AddPagesRig rig;
  auto& d = rig.s().document;
  // This lies beyond the one page of the score: the shift simply adds to it, so 4 becomes 6 with
  // no clamping.
  d.current_page = 4;
  rig.choose_source();
  app::record_of<page_additions::PageAdditionsRecord>(rig.s()).add_pages_range_text = "2-3";
  app::record_of<page_additions::PageAdditionsRecord>(rig.s()).add_pages_append = false;
  // The range 2-3 picks two of the four source pages, so one page grows to three and the stroke
  // moves from index 0 to index 2.
  EXPECT_EQ(page_additions::confirm_add_pages(rig.s(), rig.c()), 2u);
  EXPECT_FALSE(app::record_of<page_additions::PageAdditionsRecord>(rig.s()).add_pages_open);
  EXPECT_EQ(rig.stroke_page(), 2);
  EXPECT_EQ(d.markup.strokes.at("strokes-1").page_index, 2);
  EXPECT_EQ(last_page_shift(*d.markup_doc), "1:2");
  EXPECT_EQ(app::record_of<page_additions::PageAdditionsRecord>(rig.s()).last_page_shift_seq, 1u);
  EXPECT_EQ(d.current_page, 6u);
  EXPECT_EQ(d.pending_page_jump, 6u);
  EXPECT_FALSE(d.markup_undo->can_undo());
  EXPECT_EQ(d.status_text, "Added 2 pages");
  EXPECT_EQ(page_count(read_file(rig.pdf)), 3);
  EXPECT_EQ(page_count(*d.pdf_bytes), 3);
  // The backup is the file as it was before the first add.
  const fs::path backup = rig.dir / "Etude.bak.pdf";
  EXPECT_EQ(page_additions::add_pages_backup_path(rig.pdf), backup);
  EXPECT_EQ(read_file(backup), rig.original);

  rig.choose_source();
  app::record_of<page_additions::PageAdditionsRecord>(rig.s()).add_pages_range_text = "1";
  // The side chosen last stays chosen.
  EXPECT_FALSE(app::record_of<page_additions::PageAdditionsRecord>(rig.s()).add_pages_append);
  // Now the page goes to the end: the stroke, the current page and the stored shift must keep
  // their values from the prepend, while the count goes from 3 to 4.
  app::record_of<page_additions::PageAdditionsRecord>(rig.s()).add_pages_append = true;
  EXPECT_EQ(page_additions::confirm_add_pages(rig.s(), rig.c()), 1u);
  EXPECT_EQ(rig.stroke_page(), 2);
  EXPECT_EQ(last_page_shift(*d.markup_doc), "1:2");
  EXPECT_EQ(d.current_page, 6u);
  EXPECT_EQ(d.status_text, "Added 1 page");
  EXPECT_EQ(page_count(read_file(rig.pdf)), 4);
  // The second add must not renew the backup, or the three-page file would replace the original.
  EXPECT_EQ(read_file(backup), rig.original);
}

TEST(AddPages, TheShiftSequenceGrowsFromWhatIsStored) {
  AddPagesRig rig;
  auto& doc = *rig.s().document.markup_doc;
  // "7:3" becomes "8:5": the sequence goes up by one and the new page count replaces the old. Text
  // without a readable number before the colon counts as sequence 0, so the next is 1.
  const struct {
    const char* stored;
    const char* next;
  } cases[] = {{"7:3", "8:5"}, {"junk", "1:5"}, {":4", "1:5"}};
  for (const auto& c : cases) {
    {
      // The block ends this write transaction before the calls below use the same document.
      auto map = doc.get_or_create_map(core::markup_maps::room_metadata);
      auto txn = doc.write();
      (void)map.insert(txn, core::kLastPageShiftKey, crdt::Value::text(c.stored));
      txn.commit();
    }
    page_additions::record_page_shift(rig.s(), 5);
    EXPECT_EQ(last_page_shift(doc), c.next) << c.stored;
  }
  // A shift of zero pages writes nothing: the value from the last case stays and the sequence does
  // not rise.
  page_additions::record_page_shift(rig.s(), 0);
  EXPECT_EQ(last_page_shift(doc), "1:5");
}

TEST(AddPages, WindowErrorsKeepItOpen) {
  AddPagesRig rig;
  const auto before = *rig.s().document.pdf_bytes;
  rig.choose_source();
  auto& a = app::record_of<page_additions::PageAdditionsRecord>(rig.s());
  // Each row fails in a different way against its page count. The last range is well formed, but
  // "all" of zero pages picks nothing, which is an error too.
  const struct {
    const char* text;
    std::uint64_t pages;
    const char* error;
  } cases[] = {
      {"0", 4, "Pages are numbered from 1"},
      {"5", 4, "Page 5 is past the end (this PDF has 4)"},
      {"3-1", 4, "Range 3-1 runs backwards"},
      {"all", 0, "No pages selected"},
  };
  for (const auto& c : cases) {
    a.add_pages_range_text = c.text;
    a.add_pages_source_pages = c.pages;
    EXPECT_EQ(page_additions::confirm_add_pages(rig.s(), rig.c()), 0u) << c.text;
    EXPECT_EQ(a.add_pages_error, c.error);
    EXPECT_TRUE(a.add_pages_open);
  }
  // Page 1 of 1 is a valid range, so confirming gets past the range check and the failure comes
  // from the junk bytes themselves.
  a.add_pages_source_pdf = std::vector<std::uint8_t>{'j', 'u', 'n', 'k'};
  a.add_pages_range_text = "1";
  a.add_pages_source_pages = 1;
  EXPECT_EQ(page_additions::confirm_add_pages(rig.s(), rig.c()), 0u);
  ASSERT_TRUE(a.add_pages_error);
  EXPECT_TRUE(a.add_pages_error->starts_with("PDF error: "));
  EXPECT_EQ(*rig.s().document.pdf_bytes, before);
  EXPECT_EQ(read_file(rig.pdf), rig.original);
}

TEST(AddPages, AFailedRewriteShowsAndLeavesNoBackup) {
  AddPagesRig rig;
  auto& d = rig.s().document;
  d.path = rig.dir / "gone" / "Etude.pdf";
  rig.choose_source();
  // The result counts pages added to the open document, so it is 4 although the file could not be
  // written: its directory does not exist.
  EXPECT_EQ(page_additions::confirm_add_pages(rig.s(), rig.c()), 4u);
  ASSERT_TRUE(d.status_text);
  EXPECT_TRUE(d.status_text->starts_with("Could not save the merged PDF: ")) << *d.status_text;
  // The board already has the merged pages.
  EXPECT_EQ(page_count(*d.pdf_bytes), 5);
}

TEST(AddPages, ViewOnlyRoomChangesNothing) {
  AddPagesRig rig;
  auto& d = rig.s().document;
  d.room_read_only = true;
  rig.choose_source();
  // Prepending is the side that would move the stroke, so index 0 afterwards shows that the marks
  // were not shifted either.
  app::record_of<page_additions::PageAdditionsRecord>(rig.s()).add_pages_append = false;
  (void)page_additions::confirm_add_pages(rig.s(), rig.c());
  EXPECT_EQ(*d.pdf_bytes, rig.original);
  EXPECT_EQ(rig.stroke_page(), 0);
  EXPECT_EQ(read_file(rig.pdf), rig.original);
  EXPECT_FALSE(fs::exists(rig.dir / "Etude.bak.pdf"));
}

TEST(AddPages, SourcesThatCannotBeRead) {
  AddPagesRig rig;
  page_additions::open_add_pages_source(rig.s(), rig.c(), rig.dir / "missing.pdf");
  EXPECT_FALSE(app::record_of<page_additions::PageAdditionsRecord>(rig.s()).add_pages_open);
  ASSERT_TRUE(rig.s().document.status_text);
  EXPECT_TRUE(rig.s().document.status_text->starts_with("Could not read that file: "));
  // The temporary stream closes at the end of the statement, so the bytes are written before the
  // file is opened below.
  std::ofstream(rig.dir / "broken.png") << "not a picture";
  page_additions::open_add_pages_source(rig.s(), rig.c(), rig.dir / "broken.png");
  EXPECT_FALSE(app::record_of<page_additions::PageAdditionsRecord>(rig.s()).add_pages_open);
  EXPECT_TRUE(rig.s().document.status_text->starts_with("That image could not be read"));
}

TEST(AddPages, APictureBecomesOnePageWithItsThumbnail) {
  AddPagesRig rig;
  page_additions::open_add_pages_source(rig.s(), rig.c(),
                                        fs::path(TOLVARINE_SOURCE_DIR) / "render/tests/data/pictures/wide.png");
  auto& a = app::record_of<page_additions::PageAdditionsRecord>(rig.s());
  ASSERT_TRUE(a.add_pages_open);
  EXPECT_EQ(a.add_pages_range_text, "all");
  rig.drain_thumbs();
  EXPECT_EQ(a.add_pages_source_pages, 1u);
  ASSERT_EQ(a.add_pages_thumbs.size(), 1u);
  const auto* info = rig.c().textures().find(a.add_pages_thumbs[0].id());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->name, "merge_preview_0");
  EXPECT_EQ(info->height, render::kPageStripPictureHeight);
  page_additions::close_add_pages(rig.s());
  EXPECT_TRUE(a.add_pages_thumbs.empty());
  EXPECT_FALSE(a.add_pages_source_pdf);

  // A file that is no PDF opens the window; its error line tells.
  std::ofstream(rig.dir / "junk.pdf") << "junk";
  page_additions::open_add_pages_source(rig.s(), rig.c(), rig.dir / "junk.pdf");
  rig.drain_thumbs();
  ASSERT_TRUE(a.add_pages_error);
  EXPECT_TRUE(a.add_pages_error->starts_with("Could not read that PDF: ")) << *a.add_pages_error;
  EXPECT_TRUE(a.add_pages_thumbs.empty());
}

TEST(BlankPages, InsertedAppendedOrPrependedInTheFirstPageSize) {
  AddPagesRig rig;
  auto& d = rig.s().document;
  d.page_sizes = {{400, 500}};
  page_additions::insert_blank_pages(rig.s(), rig.c(), 1, {0xf4, 0xec, 0xd8}, true);
  EXPECT_EQ(d.status_text, "Added 1 page");
  EXPECT_EQ(rig.stroke_page(), 0);
  // The last argument is true for the end and false for the beginning. Three pages in front move
  // the stroke from 0 to 3 and make 2 + 3 = 5 pages: three blanks, the score, then the earlier
  // blank. So index 0 and index 4 below are both blanks.
  page_additions::insert_blank_pages(rig.s(), rig.c(), 3, {0xf4, 0xec, 0xd8}, false);
  EXPECT_EQ(d.status_text, "Added 3 pages");
  EXPECT_EQ(rig.stroke_page(), 3);
  const auto merged = read_file(rig.pdf);
  EXPECT_EQ(page_count(merged), 5);
  auto context = render::Context::create();
  auto doc = context->open_bytes(merged);
  EXPECT_EQ(doc->page_size(0)->width, 400);
  EXPECT_EQ(doc->page_size(4)->height, 500);

  // Above 100 the whole request is refused, not cut to 100, so the file keeps its five pages.
  page_additions::insert_blank_pages(rig.s(), rig.c(), 101, {0, 0, 0}, true);
  EXPECT_EQ(d.status_text, "That is 101 pages; 100 at a time is the most this can add.");
  EXPECT_EQ(page_count(read_file(rig.pdf)), 5);
}

TEST(BlankPages, TheDialogOpensWithTheDocumentsColour) {
  AddPagesRig rig;
  page_additions::open_blank_page_modal(rig.s());
  auto dialog = app::record_of<page_additions::PageAdditionsRecord>(rig.s()).blank_score_dialog;
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->color_text, "#1a1613");
  EXPECT_EQ(dialog->color, (std::array<std::uint8_t, 3>{0x1a, 0x16, 0x13}));
  EXPECT_FALSE(dialog->custom_color);
  EXPECT_EQ(dialog->page_count, 1u);
  rig.s().document.document_blank_color = std::array<std::uint8_t, 3>{0x12, 0x34, 0x56};
  // Opening again replaces the dialog's state, and the document's own colour now takes the place
  // of the default.
  page_additions::open_blank_page_modal(rig.s());
  EXPECT_EQ(app::record_of<page_additions::PageAdditionsRecord>(rig.s()).blank_score_dialog->color_text, "#123456");
  EXPECT_TRUE(app::record_of<page_additions::PageAdditionsRecord>(rig.s()).blank_score_dialog->custom_color);
  // The lowest byte is red: 0x13161a holds 1a, 16, 13 from low to high.
  EXPECT_EQ(page_additions::packed_color_text(0x13161a), "#1a1613");
}

}  // namespace
}  // namespace tolvarine::client::page_additions
