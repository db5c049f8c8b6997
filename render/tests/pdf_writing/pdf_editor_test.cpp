// Drawing onto engraved pages: the page keeps its own drawing and text, the
// marks land where they were asked for on the page as shown, and MuPDF reads
// the texts back.
#include "tolvarine/render/pdf_writing/pdf_editor.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "qpdf_peer.hpp"
#include "support.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::render {
namespace {

using support::read_bytes;

// The tests share this one engraved page but read and open it afresh each time, so marks drawn by
// one test can't show up in another.
const std::filesystem::path kSong = support::kEngraved / "ly_song.pdf";
const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Page coordinates are points counted from the lower left corner with y going up, so (x, y) is the
// square's lower left corner and (x + side, y + side) its upper right. The close step takes no
// position; its empty point is only a placeholder.
PathObject square(float x, float y, float side, Rgba colour) {
  PathObject path;
  path.steps = {{PathOp::move, {x, y}},
                {PathOp::line, {x + side, y}},
                {PathOp::line, {x + side, y + side}},
                {PathOp::line, {x, y + side}},
                {PathOp::close, {}}};
  path.fill = FillRule::nonzero;
  path.fill_color = colour;
  return path;
}

struct Rendered {
  RgbaImage image;
  PageSize size;
};

// Draws one page with the library's own renderer, at one pixel a point when scale is 1. The size
// is cut down to whole pixels, while the exact page size is returned beside the picture for
// turning heights around. Any failure gives an empty Rendered, so a test that goes on to read
// pixels relies on the drawing having worked.
Rendered render(const std::vector<std::uint8_t>& bytes, int page, float scale = 1) {
  auto context = Context::create();
  auto doc = context->open_bytes(bytes);
  if (!doc) return {};
  auto size = doc->page_size(page);
  if (!size) return {};
  auto image = doc->render_page(page, static_cast<std::uint32_t>(size->width * scale),
                                static_cast<std::uint32_t>(size->height * scale));
  if (!image) return {};
  return {std::move(*image), *size};
}

// Four bytes a pixel, row after row without padding: in a picture 600 wide, pixel (120, 2) starts
// at byte (2 * 600 + 120) * 4 = 5280. The cast keeps the product out of 32-bit arithmetic. Nothing
// checks the range, so x and y must lie inside the picture.
std::array<std::uint8_t, 4> pixel(const RgbaImage& image, std::uint32_t x, std::uint32_t y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

// The pixels that differ, as the smallest box around them (top-left origin);
// none when the pictures agree.
std::optional<std::array<std::uint32_t, 4>> changed_box(const RgbaImage& a, const RgbaImage& b) {
  // Both pictures must have the same size: the loops follow a's width and height and read b at the
  // same places.
  std::optional<std::array<std::uint32_t, 4>> box;
  for (std::uint32_t y = 0; y < a.height; ++y)
    for (std::uint32_t x = 0; x < a.width; ++x) {
      if (pixel(a, x, y) == pixel(b, x, y)) continue;
      // The first differing pixel starts a box of one pixel, and later ones only widen it. The
      // right and bottom values are the last differing pixels themselves, not one past them.
      if (!box) box = std::array<std::uint32_t, 4>{x, y, x, y};
      auto& r = *box;
      r = {std::min(r[0], x), std::min(r[1], y), std::max(r[2], x), std::max(r[3], y)};
    }
  return box;
}

TEST(PdfEditor, DrawsOnlyWhereAskedAndKeepsThePage) {
  const auto original = read_bytes(kSong);
  auto editor = PdfEditor::open(original);
  ASSERT_TRUE(editor.has_value()) << editor.error().message;
  const int pages = editor->page_count();
  auto size = editor->page_size(0);
  ASSERT_TRUE(size.has_value());
  // A red square 40 points wide, 100 points from the left, 100 up from the bottom.
  const std::vector<PageObject> objects{square(100, 100, 40, {255, 0, 0, 255})};
  ASSERT_TRUE(editor->draw(0, objects).has_value());
  auto saved = editor->save();
  ASSERT_TRUE(saved.has_value()) << saved.error().message;
  editor = unexpected(Error{});  // lets go of the library before rendering

  const Rendered before = render(original, 0), after = render(*saved, 0);
  auto box = changed_box(before.image, after.image);
  ASSERT_TRUE(box.has_value());
  // The square's upper edge is 100 + 40 = 140 points up from the bottom, and the picture counts
  // its rows from the top. Dropping the fraction can move this by part of a pixel, hence the
  // tolerance of 1 above and below.
  const auto top = static_cast<std::uint32_t>(before.size.height - 140);
  EXPECT_NEAR((*box)[0], 100, 1);
  EXPECT_NEAR((*box)[2], 140, 1);
  EXPECT_NEAR((*box)[1], top, 1);
  EXPECT_NEAR((*box)[3], top + 40, 1);
  // The middle of the square, 20 pixels from each edge, where no smoothing of edges can mix in the
  // paper's colour.
  EXPECT_EQ(pixel(after.image, 120, top + 20), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));

  auto context = Context::create();
  auto old_doc = context->open_bytes(original);
  auto new_doc = context->open_bytes(*saved);
  EXPECT_EQ(new_doc->page_count(), pages);
  // The whole search results are compared, places included, so a word that is still there but has
  // moved fails too.
  for (const char* word : {"Evening", "Star"}) EXPECT_EQ(new_doc->search_page(0, word), old_doc->search_page(0, word));
}

TEST(PdfEditor, PlacesMarksOnTheTurnedPageAsShown) {
  const auto original = read_bytes(support::kData / "pages.pdf");
  auto editor = PdfEditor::open(original);
  ASSERT_TRUE(editor.has_value());
  const auto size = *editor->page_size(1);  // the page turned by a quarter
  ASSERT_GT(size.width, size.height);
  // The size is that of the page as shown, already turned. The square's upper edge is at height -
  // 30 + 20, 10 points under the top, so in the picture it covers 10 to 30 both across and down,
  // with its middle at (20, 20).
  const std::vector<PageObject> objects{square(10, size.height - 30, 20, {0, 0, 255, 255})};
  ASSERT_TRUE(editor->draw(1, objects).has_value());
  auto saved = *editor->save();
  editor = unexpected(Error{});
  const Rendered after = render(saved, 1);
  EXPECT_EQ(pixel(after.image, 20, 20), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
  // qpdf finds the written file sound, with the pages and sizes it had.
  support::TempFolder folder("pdf-editor");
  support::write_bytes(folder.path / "drawn.pdf", saved);
  support::write_bytes(folder.path / "source.pdf", original);
  const auto check = support::run("qpdf --check '" + (folder.path / "drawn.pdf").string() + "'");
  EXPECT_EQ(check.status, 0) << check.output;
  // Comparing the two lists checks the number of pages as well as each one's size after its crop
  // box and rotation, so a lost or altered rotation shows up here.
  EXPECT_EQ(peer::page_sizes(folder.path / "drawn.pdf"), peer::page_sizes(folder.path / "source.pdf"));
  auto box = changed_box(render(original, 1).image, after.image);
  ASSERT_TRUE(box.has_value());
  // The square ends at 30 both ways; one more pixel is allowed for a smoothed edge. Had the mark
  // been placed by the unturned page's axes, it would fall outside this corner.
  EXPECT_LE((*box)[2], 31u);
  EXPECT_LE((*box)[3], 31u);
}

TEST(PdfEditor, AlphaGivesTransparencyAndStrokesHaveTheirWidth) {
  const auto original = read_bytes(kSong);
  auto editor = PdfEditor::open(original);
  PathObject line;
  line.steps = {{PathOp::move, {20, 20}}, {PathOp::line, {80, 20}}};
  line.stroke = true;
  line.width = 10;
  line.stroke_color = {0, 0, 0, 255};
  const std::vector<PageObject> objects{square(20, 60, 20, {0, 0, 0, 128}), line};
  ASSERT_TRUE(editor->draw(0, objects).has_value());
  auto saved = *editor->save();
  editor = unexpected(Error{});
  const Rendered after = render(saved, 0);
  const auto h = static_cast<std::uint32_t>(after.size.height);
  // The middle of the square, which spans 60 to 80 points up. Black at alpha 128 over white leaves
  // 255 * (1 - 128 / 255) = 127.
  EXPECT_NEAR(pixel(after.image, 30, h - 70)[0], 127, 2);
  // Butt caps: the line covers 20..80 and 15..25 up from the bottom.
  EXPECT_EQ(pixel(after.image, 50, h - 18)[0], 0);
  // Between 27 and 28 points up, just above the line's edge at 25: a stroke drawn much wider than
  // asked would darken it.
  EXPECT_EQ(pixel(after.image, 50, h - 28)[0], 255);
  // Level with the line but 4 points past its end. Round or square caps would add half the width,
  // 5 points, and cover this pixel.
  EXPECT_EQ(pixel(after.image, 84, h - 20)[0], 255);
}

TEST(PdfEditor, TextsInStandardAndEmbeddedFontsAreFoundBySearch) {
  const auto original = read_bytes(kSong);
  auto editor = PdfEditor::open(original);
  const FontId helvetica = editor->standard_font(StandardFont::helvetica);
  auto dejavu = editor->load_font(read_bytes(kDejaVu));
  ASSERT_TRUE(dejavu.has_value()) << dejavu.error().message;
  // The answers differ by font, which is why the Hebrew text further down is drawn with the loaded
  // font and not with Helvetica.
  EXPECT_TRUE(editor->has_glyph(helvetica, U'é'));
  EXPECT_FALSE(editor->has_glyph(helvetica, U'ש'));
  EXPECT_TRUE(editor->has_glyph(*dejavu, U'ש'));
  // Each glyph's own box, not the font's.
  auto roman = editor->text_bounds(*dejavu, "VII", 16);
  ASSERT_TRUE(roman.has_value());
  EXPECT_NEAR(roman->right - roman->left, 18.7, 1);
  // Capitals stand on the baseline, so their box ends at 0. A box for the whole font would reach
  // below it to make room for descenders.
  EXPECT_NEAR(roman->bottom, 0, 0.2);

  auto bounds = editor->text_bounds(helvetica, "Allegro", 20);
  // The bounds are measured from the start of the baseline with y going up, so the top is positive
  // and a descender gives a negative bottom.
  ASSERT_TRUE(bounds.has_value());
  EXPECT_NEAR(bounds->left, 0, 1.5);
  EXPECT_NEAR(bounds->top, 14.3, 1);       // the cap height of Helvetica
  EXPECT_NEAR(bounds->bottom, -4.4, 0.5);  // the tail of the "g"
  EXPECT_GT(bounds->right, 60);
  // A space leaves no ink, so there is no box at all rather than one of zero size.
  EXPECT_FALSE(editor->text_bounds(helvetica, " ", 20).has_value());

  const std::vector<PageObject> objects{TextObject{helvetica, "Allegro (Café)", 20, 60, 60, {0, 0, 0, 255}},
                                        TextObject{*dejavu, "Zwölf שלום", 14, 60, 30, {0, 0, 200, 255}}};
  ASSERT_TRUE(editor->draw(0, objects).has_value());
  auto saved = *editor->save();
  editor = unexpected(Error{});
  auto context = Context::create();
  auto doc = context->open_bytes(saved);
  const float h = doc->page_size(0)->height, w = doc->page_size(0)->width;
  auto found = doc->search_page(0, "Allegro (Café)");
  ASSERT_EQ(found->size(), 1u);
  const core::NormRect& r = found->front().front();
  EXPECT_NEAR(r.left * w, 60, 2);
  // The bounds are those of "Allegro" alone, while the text found also has " (Café)" after it. The
  // 75 is a rough width for that rest, hence the wide tolerance.
  EXPECT_NEAR(r.right * w, 60 + bounds->right + 75, 40);
  // Search results are fractions of the page counted from the top, so the baseline, 60 points up,
  // lies at h - 60. The box has to reach down at least to within 2 points of it.
  EXPECT_GT(r.bottom * h, h - 62);
  EXPECT_EQ(doc->search_page(0, "Zwölf")->size(), 1u);
  EXPECT_EQ(doc->search_page(0, "שלום")->size(), 1u);
}

TEST(PdfEditor, RefusesWhatItCannotOpenOrDraw) {
  // It starts like a PDF, so looking at the first bytes alone is not enough to refuse it.
  const std::string junk = "%PDF-1.4 this is not a document";
  auto broken = PdfEditor::open(std::span(reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size()));
  EXPECT_FALSE(broken.has_value());
  auto editor = PdfEditor::open(read_bytes(kSong));
  const std::vector<PageObject> objects{square(1, 1, 1, {0, 0, 0, 255})};
  // Pages count from 0, so the page count itself is the first index past the end.
  EXPECT_EQ(editor->draw(editor->page_count(), objects).error().kind, ErrorKind::page);
  EXPECT_FALSE(editor->load_font(std::vector<std::uint8_t>(100, 7)).has_value());
  // This editor has handed out no font, so 42 names none; the draw has to report that as an error.
  const std::vector<PageObject> no_font{TextObject{42, "x", 10, 0, 0, {}}};
  EXPECT_FALSE(editor->draw(0, no_font).has_value());
}

}  // namespace
}  // namespace tolvarine::render
