// The Add Pages window and the blank page dialog in headless frames: the
// window's size per screen, Escape, the strip's highlight per typed pages,
// the notices, and what the blank page dialog answers.

#include "tolvarine/client/page_additions/add_pages_window.hpp"

#include <filesystem>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/page_additions/blank_pages_modal.hpp"
#include "tolvarine/client/page_additions/page_additions.hpp"
#include "tolvarine/client/page_additions/record.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::client::page_additions {
namespace {

using page_additions::AddPagesGeometry;

TEST(AddPagesWindow, GeometryFollowsTheScreen) {
  // In each row the fifth value is the third less 34 (320 - 34 = 286), and the fourth is 0.77 of
  // the fifth. The last row gives 360 by 300 on a screen of 300 by 200: the window has a least
  // size and may be larger than the screen.
  const struct {
    float sw, sh;
    AddPagesGeometry expected;
  } cases[] = {
      {1280, 720, {880, 590, 320, 286 * 0.77f, 286}},
      {800, 600, {680, 470, 220, 186 * 0.77f, 186}},
      {300, 200, {360, 300, 80, 46 * 0.77f, 46}},
  };
  for (const auto& c : cases) EXPECT_EQ(page_additions::add_pages_geometry(c.sw, c.sh), c.expected) << c.sw;
  EXPECT_NEAR(page_additions::add_pages_geometry(1280, 720).thumb_width, 220.22f, 0.005f);
  EXPECT_NEAR(page_additions::add_pages_geometry(800, 600).thumb_width, 143.22f, 0.005f);
}

struct WindowRig : frame::FrameRig {
  // Four pages' pictures, as the worker would have sent them.
  void open_with_pages(std::string range) {
    auto& a = app::record_of<page_additions::PageAdditionsRecord>(state());
    a.add_pages_open = true;
    a.add_pages_source_path = "/scores/Etude.pdf";
    // One byte is enough for the window to have a source; the tests that use this helper do not
    // confirm, so it is not merged.
    a.add_pages_source_pdf = std::vector<std::uint8_t>{'%'};
    a.add_pages_source_pages = 4;
    a.add_pages_range_text = std::move(range);
    for (int i = 0; i < 4; ++i)
      a.add_pages_thumbs.push_back(
          runner.context().textures().load("thumb", toolkit::Image::solid(8, 10, toolkit::Color{255, 255, 255, 255})));
  }
  // The labels "Page N" painted in the highlight colour.
  std::vector<std::string> highlighted() {
    // The labels come out in the order they were painted, which the test expects to be page order.
    // The colour is compared exactly, so a change of the highlight in the window must be made here
    // too.
    std::vector<std::string> out;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind);
          t && t->text.starts_with("Page ") && t->color == toolkit::Color{200, 170, 120, 255})
        out.push_back(t->text);
    return out;
  }
  int gold_frames() {
    // A picked page has a gold border two units wide. Counting these checks the frames separately
    // from the labels.
    int n = 0;
    for (const auto& s : runner.context().shapes())
      if (const auto* r = std::get_if<toolkit::RectShape>(&s.shape.kind);
          r && r->stroke.width == 2 && r->stroke.color == toolkit::Color{212, 175, 55, 255})
        ++n;
    return n;
  }
};

TEST(AddPagesWindow, TheStripHighlightsThePickedPages) {
  const struct {
    const char* range;
    std::vector<std::string> pages;
  } cases[] = {
      {"all", {"Page 1", "Page 2", "Page 3", "Page 4"}},
      {"2-3", {"Page 2", "Page 3"}},
      {"2,2", {"Page 2"}},
      {"x", {}},
  };
  // A fresh rig for each range. "2,2" names page 2 twice but must give one label and one frame,
  // and "x" cannot be read, so nothing is picked.
  for (const auto& c : cases) {
    WindowRig rig;
    rig.open_with_pages(c.range);
    rig.frame();
    rig.frame();
    EXPECT_EQ(rig.highlighted(), c.pages) << c.range;
    EXPECT_EQ(rig.gold_frames(), static_cast<int>(c.pages.size())) << c.range;
    const auto texts = rig.texts();
    // All four labels are painted whatever is picked; only their colour and frame tell the picked
    // ones.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("Page "); }),
              4);
    EXPECT_TRUE(rig.text_at("Etude.pdf"));
    EXPECT_TRUE(rig.text_at("\u00b7 4 pages"));
  }
  // The range is checked while the window is drawn: the error shows after one frame, with no
  // attempt to confirm.
  WindowRig rig;
  rig.open_with_pages("x");
  rig.frame();
  EXPECT_TRUE(rig.text_at("\"x\" is not a page number"));
}

TEST(AddPagesWindow, NoticesAndTheSpinnerBeforeAnyPicture) {
  WindowRig rig;
  auto& a = app::record_of<page_additions::PageAdditionsRecord>(rig.state());
  // Open but with no source and no pictures yet. Prepending brings the notice about markups, and a
  // room document brings the one about the room.
  a.add_pages_open = true;
  a.add_pages_range_text = "all";
  a.add_pages_append = false;
  rig.state().document.source = app::RoomDocument{"ROOM1", std::nullopt, 1};
  rig.frame();
  rig.frame();
  const auto texts = rig.texts();
  const auto markup = std::find(texts.begin(), texts.end(), "Existing markups move down with their pages.");
  const auto room = std::find(texts.begin(), texts.end(), "Everyone in the room will see the new pages.");
  ASSERT_NE(markup, texts.end());
  ASSERT_NE(room, texts.end());
  EXPECT_LT(markup, room);
  EXPECT_FALSE(rig.text_at("selected PDF"));
  EXPECT_FALSE(rig.text_at("Page 1"));
  // No source: the add button does nothing.
  const auto add = rig.text_at("Add Pages");
  ASSERT_TRUE(add);
  // The spinner has the same gold as the frames of picked pages. Those are rectangles, so looking
  // only at paths keeps the two apart.
  bool arc = false;
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* p = std::get_if<toolkit::PathShape>(&s.shape.kind))
      arc = arc || p->stroke.color == toolkit::Color{212, 175, 55, 255};
  EXPECT_TRUE(arc);
}

TEST(AddPagesWindow, EscapeClosesItBeforeItIsDrawn) {
  WindowRig rig;
  rig.open_with_pages("all");
  rig.frame();
  // Seen here first, so that its absence below means something. The key press and that check share
  // one frame: Escape has to be handled before the window is painted, or "Page 1" would still be
  // among the frame's shapes.
  ASSERT_TRUE(rig.text_at("Page 1"));
  rig.frame({frame::press(toolkit::Key::Escape)});
  EXPECT_FALSE(app::record_of<page_additions::PageAdditionsRecord>(rig.state()).add_pages_open);
  EXPECT_TRUE(app::record_of<page_additions::PageAdditionsRecord>(rig.state()).add_pages_thumbs.empty());
  EXPECT_FALSE(rig.text_at("Page 1"));
}

TEST(AddPagesWindow, CancelAndTheSideLabels) {
  WindowRig rig;
  rig.open_with_pages("all");
  rig.frame();
  rig.frame();
  const auto top = rig.text_at("Add to top");
  ASSERT_TRUE(top);
  // The click goes to where the label was painted, so a frame must have run before text_at. The
  // notice below then shows without a further call to frame().
  rig.click(frame::nudge(*top));
  EXPECT_FALSE(app::record_of<page_additions::PageAdditionsRecord>(rig.state()).add_pages_append);
  EXPECT_TRUE(rig.text_at("Existing markups move down with their pages."));
  const auto cancel = rig.text_at("Cancel");
  ASSERT_TRUE(cancel);
  rig.click(frame::nudge(*cancel));
  EXPECT_FALSE(app::record_of<page_additions::PageAdditionsRecord>(rig.state()).add_pages_open);
}

TEST(BlankPageModal, EscapeCancelsAndTheInsertButtonInserts) {
  frame::FrameRig rig;
  rig.state().document.pdf_bytes = std::nullopt;
  page_additions::open_blank_page_modal(rig.state());
  // The first frame sizes the window to its content.
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.text_at("Insert Blank Pages"));
  EXPECT_TRUE(rig.text_at("Insert 1 page"));
  EXPECT_TRUE(rig.text_at("Matches this score's pages"));
  EXPECT_FALSE(rig.text_at("Existing markups move down with their pages"));
  rig.frame({frame::press(toolkit::Key::Escape)});
  EXPECT_FALSE(app::record_of<page_additions::PageAdditionsRecord>(rig.state()).blank_score_dialog);

  page_additions::open_blank_page_modal(rig.state());
  rig.frame();
  rig.frame();
  const auto prepend = rig.text_at("Prepend to beginning");
  ASSERT_TRUE(prepend);
  rig.click(frame::nudge(*prepend));
  EXPECT_EQ(app::record_of<page_additions::PageAdditionsRecord>(rig.state()).blank_score_dialog->place,
            page_additions::BlankPagesPlace::Prepend);
  EXPECT_TRUE(rig.text_at("Existing markups move down with their pages"));
  // Set directly, so another frame is needed before the button's label can show the new count.
  app::record_of<page_additions::PageAdditionsRecord>(rig.state()).blank_score_dialog->page_count = 3;
  rig.frame();
  const auto insert = rig.text_at("Insert 3 pages");
  ASSERT_TRUE(insert);
  rig.click(frame::nudge(*insert));
  // Confirmed: closed and remembered; with no PDF open nothing is inserted.
  EXPECT_FALSE(app::record_of<page_additions::PageAdditionsRecord>(rig.state()).blank_score_dialog);
  // The colour is remembered on confirming even though no page was inserted. Here it is the
  // default the dialog opened with.
  EXPECT_EQ(rig.state().history.config.last_blank_page_color, (core::Rgb{0x1a, 0x16, 0x13}));
}

TEST(BlankPageModal, ANewScoreAndTheTypedColour) {
  frame::FrameRig rig;
  page_additions::open_blank_page_modal(rig.state());
  // A reference into the record's optional, so it may be used only while the dialog stays open.
  auto& dialog = *app::record_of<page_additions::PageAdditionsRecord>(rig.state()).blank_score_dialog;
  dialog.place = page_additions::BlankPagesPlace::NewScore;
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.text_at("Create Blank Page"));
  EXPECT_TRUE(rig.text_at("Create"));
  EXPECT_TRUE(rig.text_at("Letter Portrait"));
  // US Letter is 8.5 by 11 inches; at 72 points to the inch that is 612 by 792.
  EXPECT_TRUE(rig.text_at("612 \u00d7 792 pt"));
  EXPECT_FALSE(rig.text_at("Append to end"));

  // Both hashes are dropped and lower case is accepted: f4, ec and d8 are 244, 236 and 216.
  page_additions::type_blank_color(dialog, "##f4ecd8");
  EXPECT_EQ(dialog.color, (std::array<std::uint8_t, 3>{244, 236, 216}));
  EXPECT_FALSE(dialog.color_error);
  // Five digits are no colour: the error is set and the last good colour stays in use.
  page_additions::type_blank_color(dialog, "F4ECD");
  EXPECT_EQ(dialog.color_error, "That is not a colour \u2014 try #F4ECD8.");
  EXPECT_EQ(dialog.color, (std::array<std::uint8_t, 3>{244, 236, 216}));
  rig.frame();
  EXPECT_TRUE(rig.text_at("That is not a colour \u2014 try #F4ECD8."));
  const auto swatch = rig.text_at("Pure White");
  ASSERT_TRUE(swatch);
  // The swatch is painted above its name, so the click goes 20 units up from the label. Picking a
  // preset also replaces the typed text and clears the error left by the bad input.
  rig.click({swatch->x + 4, swatch->y - 20});
  EXPECT_EQ(dialog.color, (std::array<std::uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(dialog.color_text, "#FFFFFF");
  EXPECT_FALSE(dialog.custom_color);
  EXPECT_FALSE(dialog.color_error);

  // Counts are held between 1 and 100, and text that gives no usable number counts as 1. That
  // includes a number too large for 64 bits: the last row gives 1, while 250 is cut to 100. A plus
  // sign and outer spaces are accepted.
  const struct {
    const char* text;
    std::uint64_t count;
  } counts[] = {{"250", 100}, {"0", 1}, {"+7", 7}, {"-3", 1}, {"", 1}, {" 12 ", 12}, {"99999999999999999999", 1}};
  for (const auto& c : counts) EXPECT_EQ(page_additions::read_page_count(c.text), c.count) << c.text;
}

TEST(BlankPageModal, CreateSavesOpensAndRemembersTheNewScore) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tolvarine-blank-score-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    frame::FrameRig rig;
    auto dialogs = std::make_shared<platform::QueuedFileDialogs>();
    // This answer takes the place of the user's choice in the save dialog, so it must be queued
    // before Create is clicked. It has no extension; the path checked below has gained .pdf.
    dialogs->save_answers.push_back(dir / "Sketch");
    app::record_of<chrome::MenuRecord>(rig.state()).file_dialogs = dialogs;
    page_additions::open_blank_page_modal(rig.state());
    auto& dialog = *app::record_of<page_additions::PageAdditionsRecord>(rig.state()).blank_score_dialog;
    dialog.place = page_additions::BlankPagesPlace::NewScore;
    dialog.page_count = 2;
    dialog.color = {0xf4, 0xec, 0xd8};
    rig.frame();
    rig.frame();
    const auto create = rig.text_at("Create");
    ASSERT_TRUE(create);
    rig.click(frame::nudge(*create));
    const auto& d = rig.state().document;
    EXPECT_EQ(d.status_text, "New blank score \u2014 2 pages");
    EXPECT_EQ(d.path, dir / "Sketch.pdf");
    EXPECT_TRUE(d.blank_score_open);
    EXPECT_EQ(d.document_blank_color, (std::array<std::uint8_t, 3>{0xf4, 0xec, 0xd8}));
    ASSERT_TRUE(d.pdf_bytes);
    auto context = render::Context::create();
    auto doc = context->open_bytes(*d.pdf_bytes);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->page_count(), 2);
    EXPECT_EQ(doc->page_size(1)->width, 612);
    bool remembered = false;
    for (const auto& item : rig.state().history.config.items)
      remembered = remembered || item.blank_color == core::Rgb{0xf4, 0xec, 0xd8};
    EXPECT_TRUE(remembered);
    // The runner is closed and the rig destroyed inside the block, before the directory that holds
    // the open score is removed.
    rig.runner.close();
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tolvarine::client::page_additions
