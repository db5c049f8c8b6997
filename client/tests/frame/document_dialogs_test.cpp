// The prompt before a score handed over in a room replaces the room's score.
#include <filesystem>
#include <fstream>
#include <functional>

#include "frame/frame_rig.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/crop/crop_dialog.hpp"
#include "tolvarine/client/crop/crop_window.hpp"
#include "tolvarine/client/frame/document_dialogs.hpp"
#include "tolvarine/client/records/board_record.hpp"

namespace tolvarine::client::frame {
namespace {

namespace fs = std::filesystem;

// A rig that starts inside a room, with a real PDF in a temporary folder to hand over. The
// folder's name holds the process id, so test programs running side by side don't share it; rigs
// within one process do, so each removes it when it ends.
struct OpenScoreRig : FrameRig {
  fs::path dir = fs::temp_directory_path() / ("tolvarine-open-score-" + std::to_string(::getpid()));
  // Built from dir, which must stay declared above it: members are initialized in the order of
  // their declaration.
  fs::path pdf = dir / "Nocturne.pdf";
  OpenScoreRig() {
    fs::create_directories(dir);
    // Overwriting lets the copy succeed over a file left by an earlier run that had the same
    // process id. Without it copy_file would throw.
    fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "render/tests/data/pages.pdf", pdf,
                  fs::copy_options::overwrite_existing);
    state().document.source = app::RoomDocument{"ROOM42", std::string("Lesson"), 1};
  }
  ~OpenScoreRig() {
    // The program is closed before its files go. The base's destructor runs only after this body,
    // so leaving the closing to it would delete the folder under a program still holding the
    // score.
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
  // A path that ends in a slash has no file name, so the whole path is shown. The byte 0xff is not
  // valid UTF-8 and comes out as the replacement character, the three bytes ef bf bd.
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
  // Opening a score is not itself a step that undo could take back.
  EXPECT_FALSE(d.markup_undo->can_undo());
}

TEST(DocumentDialogs, InARoomThePromptAsksFirst) {
  OpenScoreRig rig;
  auto& d = rig.state().document;
  // A copy, since d refers to the live document and its source is what the checks below compare.
  const app::DocumentSource room = d.source;
  d.pending_open_path = rig.pdf;
  // It stays up, Escape or not, until one of its buttons answers.
  rig.frame();
  rig.frame({press(toolkit::Key::Escape)});
  ASSERT_TRUE(rig.prompt_shown());
  EXPECT_TRUE(d.pending_open_path.has_value());
  EXPECT_EQ(d.source, room);
  rig.click(nudge(*rig.text_at(frame::kStayInRoom)));
  EXPECT_FALSE(d.pending_open_path.has_value());
  EXPECT_EQ(d.source, room);
  // One more frame, so that the check looks at what is drawn after the answer and not at the frame
  // that took the click.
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

// A local score of two pages without a PDF behind it, its page images in
// the board's textures.
struct CropRig : FrameRig {
  CropRig() {
    // Tall enough for the whole dialog.
    runner.next_input().screen = {0, 0, 1280, 800};
    auto& d = state().document;
    d.page_sizes = {{600, 800}, {800, 600}};
    // Only the first page has a known ink box, and it is the one the dialog's suggested crop is
    // worked out from.
    d.page_boxes = {core::NormRect{0.2f, 0.2f, 0.8f, 0.8f}, std::nullopt};
    auto& store = runner.context().textures();
    records::reset_page_textures(app::record_of<records::BoardRecord>(state()), store, 2);
    for (std::uint64_t page = 0; page < 2; ++page)
      (void)records::store_page_image(app::record_of<records::BoardRecord>(state()), store, page,
                                      toolkit::Image::solid(4, 4, toolkit::rgb(250, 250, 250)));
  }
  // Any interaction value other than 2 counts as open.
  bool open() { return app::record_of<chrome::MenuRecord>(state()).crop_dialog.interaction != 2; }
  // Reads the crop from the markup document itself, not from the dialog's working copy; it is
  // empty until a crop has been applied.
  std::optional<core::DocumentCrop> stored() {
    auto txn = state().document.markup_doc->read();
    return core::read_document_crop(txn);
  }
  // The texture of the quad the dialog drew its page with.
  toolkit::TextureId preview_texture() {
    // The quad is known by its first vertex lying exactly on the preview's top left corner. The
    // result is null if there is no preview, if no mesh starts there, or if the mesh has no
    // texture.
    const auto& rect = app::record_of<chrome::MenuRecord>(state()).crop_dialog.preview_rect;
    if (!rect) return nullptr;
    for (const auto& s : runner.context().shapes())
      if (const auto* m = std::get_if<toolkit::MeshShape>(&s.shape.kind);
          m && !m->vertices.empty() && m->vertices[0].pos == base::Point{rect->left, rect->top})
        return m->texture;
    return nullptr;
  }
  void press_text(const std::string& text) {
    // The window takes its new size over a frame or two.
    for (int i = 0; i < 3; ++i) frame();
    const auto at = text_at(text);
    // A failed assertion here returns from this helper only; the calling test goes on without the
    // click.
    ASSERT_TRUE(at) << text;
    click(nudge(*at));
  }
};

TEST(DocumentDialogs, TheCropModalAppliesOneUndoableCrop) {
  CropRig rig;
  rig.frame({press(toolkit::Key::M, kCtrlShift)}, kCtrlShift);
  ASSERT_TRUE(rig.open());
  rig.frame();
  rig.frame();
  // Opened on the suggestion: the ink of the first page with ten points round it.
  const auto& dialog = app::record_of<chrome::MenuRecord>(rig.state()).crop_dialog;
  // Ten points are taken against each side's own length: 0.2 - 10/600 is about 0.1833 across, and
  // 0.8 + 10/800 is 0.8125 down.
  EXPECT_NEAR(dialog.crop.left, 0.2f - 10 / 600.0f, 1e-6);
  EXPECT_NEAR(dialog.crop.bottom, 0.8f + 10 / 800.0f, 1e-6);
  rig.press_text(crop::kRotateRight);
  rig.press_text(crop::kApplyToAllPages);
  EXPECT_FALSE(rig.open());
  const auto crop = rig.stored();
  ASSERT_TRUE(crop);
  EXPECT_EQ(crop->rotation_degrees, 90);
  // A turn to the right brings the old left edge to the top, so the top is now 0.1833. The old
  // top, 0.2 - 10/800 = 0.1875, is well outside the tolerance, so an unturned crop would fail
  // here.
  EXPECT_NEAR(crop->top, 0.2f - 10 / 600.0f, 1e-6);
  // One undo step takes the whole crop back.
  ASSERT_TRUE(app::markup_undo_redo(rig.state().document, true));
  // With the crop undone the document reads as the full page, and the empty undo stack below shows
  // that rotating and applying made a single step.
  EXPECT_EQ(core::current_document_crop(*rig.state().document.markup_doc), core::kFullPageCrop);
  EXPECT_FALSE(rig.state().document.markup_undo->can_undo());
}

TEST(DocumentDialogs, TheCropModalClosesWithoutACrop) {
  const struct {
    const char* what;
    std::function<void(CropRig&)> act;
  } cases[] = {
      {"Escape", [](CropRig& r) { r.frame({press(toolkit::Key::Escape)}); }},
      {"Cancel", [](CropRig& r) { r.press_text(crop::kCropCancel); }},
      {"a guest",
       [](CropRig& r) {
         // The source changes under an open dialog, with no key or click. The dialog has to notice
         // in the next frame and close by itself.
         r.state().document.source = app::RoomDocument{"ROOM", std::nullopt, 2};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CropRig rig;
    crop::open_dialog(rig.state());
    rig.frame();
    rig.frame();
    c.act(rig);
    // Needed for the guest's case, whose action only changes the state and draws nothing.
    rig.frame();
    EXPECT_FALSE(rig.open());
    EXPECT_FALSE(rig.stored());
    EXPECT_FALSE(rig.text_at(crop::kCropTitle));
    EXPECT_FALSE(rig.state().document.markup_undo->can_undo());
  }
}

TEST(DocumentDialogs, TheCropModalsPage) {
  CropRig rig;
  crop::open_dialog(rig.state());
  auto& dialog = app::record_of<chrome::MenuRecord>(rig.state()).crop_dialog;
  // Beyond the last page: the last page, landscape.
  dialog.page = 9;
  rig.frame();
  rig.frame();
  // Page 9 of two is brought back to index 1, so the quad must carry the second page's texture.
  EXPECT_EQ(rig.preview_texture(), app::record_of<records::BoardRecord>(rig.state()).page_textures[1].id());
  ASSERT_TRUE(dialog.preview_rect);
  // A page of 800 by 600 is limited by the preview's width: at 420 across it would stand 315 high.
  EXPECT_NEAR(dialog.preview_rect->width(), 420, 1e-3);
  EXPECT_TRUE(rig.text_at("Page 2 of 2"));
  // A page whose image has not come yet is white; with no sizes known the
  // page is 612 by 792 points.
  rig.state().document.page_sizes.clear();
  // The reset leaves a page without an image, so its quad is drawn with no texture.
  records::reset_page_textures(app::record_of<records::BoardRecord>(rig.state()), rig.runner.context().textures(), 1);
  dialog.page = 0;
  rig.frame();
  rig.frame();
  EXPECT_EQ(rig.preview_texture(), nullptr);
  EXPECT_NEAR(dialog.preview_rect->height(), 380, 1e-3);
  // The fallback page is limited by the height instead: 380 high gives 612 * 380 / 792, about
  // 293.6 across.
  EXPECT_NEAR(dialog.preview_rect->width(), 612 * 380 / 792.0f, 1e-3);
}

}  // namespace
}  // namespace tolvarine::client::frame
