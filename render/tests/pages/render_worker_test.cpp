#include "tolvarine/render/pages/render_worker.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "qpdf_peer.hpp"
#include "support.hpp"
#include "tolvarine/render/context.hpp"
#include "tolvarine/render/pages/page_copy.hpp"

using namespace tolvarine::render;
using namespace support;
using Msg = PdfRenderMsg;

namespace {

std::vector<std::uint64_t> image_order(const std::vector<Msg>& msgs) {
  std::vector<std::uint64_t> out;
  for (const auto* image : all_of<Msg::PageImage>(msgs)) out.push_back(image->page_index);
  return out;
}

// A binary PPM as mutool writes it.
struct Pnm {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

Pnm read_pnm(const fs::path& path) {
  const auto bytes = read_bytes(path);
  std::string head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(64, bytes.size())));
  std::istringstream in(head);
  std::string magic;
  int most = 0;
  Pnm pnm;
  in >> magic >> pnm.width >> pnm.height >> most;
  const auto start = static_cast<std::size_t>(in.tellg()) + 1;
  pnm.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
  return pnm;
}

TEST(RenderTargetSize, FollowsTheScaleUpToTheLongestSide) {
  struct Case {
    float width, height, scale;
    PixelSize expected;
  } cases[] = {
      {612, 792, 2.0f, {1224, 1584}},  // letter at twice the zoom
      {612, 792, 6.0f, {3165, 4096}},  // capped by its height
      {842, 595, 6.0f, {4096, 2894}},  // capped by its width
      {595, 842, 0.35f, {208, 294}},   // the quick render after a page operation
      {595, 842, 0.0001f, {1, 1}},     // never less than a pixel
      {595, NAN, 2.0f, {1190, 1}},     // a height that is no number
  };
  for (const auto& c : cases) {
    auto size = render_target_size(c.width, c.height, c.scale);
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, c.expected) << c.width << " x " << c.height << " at " << c.scale;
  }
  EXPECT_FALSE(render_target_size(0, 842, 2));
}

TEST(NextPageToRender, NearestToTheFocusLowerFirst) {
  struct Case {
    std::size_t pages, focus;
    std::vector<std::size_t> order;
  } cases[] = {
      {6, 2, {2, 1, 3, 0, 4, 5}},
      {6, 0, {0, 1, 2, 3, 4, 5}},
      {6, 9, {5, 4, 3, 2, 1, 0}},
      {0, 0, {}},
  };
  for (const auto& c : cases) {
    std::vector<bool> done(c.pages, false);
    std::vector<std::size_t> order;
    while (auto next = next_page_to_render(done, c.focus)) {
      done[*next] = true;
      order.push_back(*next);
    }
    EXPECT_EQ(order, c.order) << c.pages << " pages, focus " << c.focus;
  }
}

// Only the pages about the focus are drawn sharp; the others small, and a
// plan draws its pages alone at its own scales.
TEST(OpenAndRenderPdf, PagesFarFromTheFocusAreDrawnSmall) {
  const auto bytes = read_bytes(kData / "pages.pdf");
  const auto expected = peer::page_sizes(kData / "pages.pdf");
  {
    auto [tx, rx] = tolvarine::base::make_channel<Msg>();
    ASSERT_TRUE(open_and_render_pdf(bytes, 2.0f, tx, {}, false, focus_on(0)));
    const auto msgs = drain(rx);
    const auto images = all_of<Msg::PageImage>(msgs);
    ASSERT_EQ(images.size(), 4u);
    for (const auto* image : images) {
      const float scale = image->page_index <= kSharpPagesAfter ? 2.0f : kOverviewScale;
      EXPECT_FLOAT_EQ(image->scale, scale) << image->page_index;
      EXPECT_EQ(image->image.width, static_cast<std::uint32_t>(expected[image->page_index].width * scale));
    }
  }
  EXPECT_FLOAT_EQ(page_render_scale(40, 41, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(page_render_scale(39, 41, 3.0f), kOverviewScale);
  EXPECT_FLOAT_EQ(page_render_scale(43, 41, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(page_render_scale(44, 41, 3.0f), kOverviewScale);
  EXPECT_FLOAT_EQ(page_render_scale(90, 0, 0.3f), 0.3f) << "never larger than asked";
  auto [tx, rx] = tolvarine::base::make_channel<Msg>();
  const PagePlan plan[] = {{3, 1.0f}, {0, 0.25f}, {9, 1.0f}};
  ASSERT_TRUE(open_and_render_pdf(bytes, 2.0f, tx, {}, false, focus_on(0), plan));
  const auto msgs = drain(rx);
  EXPECT_EQ(image_order(msgs), (std::vector<std::uint64_t>{3, 0}));
  const auto images = all_of<Msg::PageImage>(msgs);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0]->image.width, static_cast<std::uint32_t>(expected[3].width * 1.0f));
  EXPECT_EQ(images[1]->image.width, static_cast<std::uint32_t>(expected[0].width * 0.25f));
  EXPECT_TRUE(std::holds_alternative<Msg::Done>(msgs.back().value));
}

// The sizes first, one ink box and one picture per page, Done last; the
// pictures are the pages' sizes at the scale.
TEST(OpenAndRenderPdf, SendsSizesThenEveryPageNearestTheFocus) {
  auto [tx, rx] = tolvarine::base::make_channel<Msg>();
  int repaints = 0;
  const auto bytes = read_bytes(kData / "pages.pdf");
  ASSERT_TRUE(open_and_render_pdf(
      bytes, 0.5f, tx, [&] { ++repaints; }, true, focus_on(2)));
  const auto msgs = drain(rx);
  ASSERT_FALSE(msgs.empty());
  const auto* sizes = std::get_if<Msg::PageSizes>(&msgs.front().value);
  ASSERT_NE(sizes, nullptr);
  const auto expected = peer::page_sizes(kData / "pages.pdf");
  ASSERT_EQ(sizes->sizes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(sizes->sizes[i].first, expected[i].width, 0.01);
    EXPECT_NEAR(sizes->sizes[i].second, expected[i].height, 0.01);
  }
  EXPECT_TRUE(std::holds_alternative<Msg::Done>(msgs.back().value));
  EXPECT_EQ(image_order(msgs), (std::vector<std::uint64_t>{2, 1, 3, 0}));
  for (const auto* image : all_of<Msg::PageImage>(msgs)) {
    const auto& size = expected[image->page_index];
    EXPECT_EQ(image->image.width, static_cast<std::uint32_t>(size.width * 0.5f));
    EXPECT_EQ(image->image.pixels.size(), std::size_t{image->image.width} * image->image.height * 4);
  }
  // Each ink box comes just before its page's picture.
  for (std::size_t i = 0; i < msgs.size(); ++i)
    if (const auto* image = std::get_if<Msg::PageImage>(&msgs[i].value)) {
      ASSERT_GT(i, 0u);
      const auto* bounds = std::get_if<Msg::ContentBounds>(&msgs[i - 1].value);
      ASSERT_NE(bounds, nullptr);
      EXPECT_EQ(bounds->page_index, image->page_index);
      ASSERT_TRUE(bounds->bounds);
      EXPECT_LT(bounds->bounds->left, bounds->bounds->right);
    }
  EXPECT_EQ(repaints, 1 + 4 + 1);
}

// The page that cannot be loaded keeps a place and a size and is named by an
// error; the pages after it still render.
TEST(OpenAndRenderPdf, ABrokenPageIsAnErrorOfItsOwnAndTheRestRender) {
  auto [tx, rx] = tolvarine::base::make_channel<Msg>();
  ASSERT_TRUE(open_and_render_pdf(read_bytes(kData / "broken_page.pdf"), 0.25f, tx, {}, true, focus_on(0)));
  const auto msgs = drain(rx);
  const auto sizes = all_of<Msg::PageSizes>(msgs);
  ASSERT_EQ(sizes.size(), 1u);
  ASSERT_EQ(sizes[0]->sizes.size(), 5u);
  EXPECT_EQ(sizes[0]->sizes[2], sizes[0]->sizes[1]) << "borrowed from the page before";
  EXPECT_EQ(sizes[0]->sizes[3], (std::pair(540.0f, 720.0f)));
  EXPECT_EQ(image_order(msgs), (std::vector<std::uint64_t>{0, 1, 3, 4}));
  const auto errors = all_of<Msg::PageError>(msgs);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->page_index, 2u);
  EXPECT_FALSE(errors[0]->text.empty());
  EXPECT_TRUE(std::holds_alternative<Msg::Done>(msgs.back().value));
}

TEST(OpenAndRenderPdf, NoPagesAndDocumentsThatDoNotOpen) {
  {
    auto [tx, rx] = tolvarine::base::make_channel<Msg>();
    ASSERT_TRUE(open_and_render_pdf(read_bytes(kData / "no_pages.pdf"), 1, tx, {}, true, focus_on(0)));
    const auto msgs = drain(rx);
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_TRUE(std::get<Msg::PageSizes>(msgs[0].value).sizes.empty());
    EXPECT_TRUE(std::holds_alternative<Msg::Done>(msgs[1].value));
  }
  struct Case {
    fs::path file;
    ErrorKind kind;
  } cases[] = {{kEngraved / "encrypted_user.pdf", ErrorKind::password},
               {kEngraved / "truncated.pdf", ErrorKind::format}};
  for (const auto& c : cases) {
    auto [tx, rx] = tolvarine::base::make_channel<Msg>();
    int repaints = 0;
    auto rendered = open_and_render_pdf(
        read_bytes(c.file), 1, tx, [&] { ++repaints; }, true, focus_on(0));
    ASSERT_FALSE(rendered) << c.file;
    EXPECT_EQ(rendered.error().kind, c.kind) << c.file;
    EXPECT_TRUE(drain(rx).empty()) << c.file;
    EXPECT_EQ(repaints, 0);
  }
}

// A zoom render sends no sizes; a focus moved after the first page moves the
// rendering there at once.
TEST(OpenAndRenderPdf, FollowsAFocusThatMoves) {
  const auto bytes = repeated_pages(kEngraved / "abc_tune.pdf", 6);
  auto [tx, rx] = tolvarine::base::make_channel<Msg>();
  auto focus = focus_on(0);
  ASSERT_TRUE(open_and_render_pdf(
      bytes, 0.1f, tx, [&] { focus->store(5); }, false, focus));
  const auto msgs = drain(rx);
  EXPECT_TRUE(all_of<Msg::PageSizes>(msgs).empty());
  EXPECT_TRUE(std::holds_alternative<Msg::ContentBounds>(msgs.front().value));
  EXPECT_EQ(image_order(msgs), (std::vector<std::uint64_t>{0, 5, 4, 3, 2, 1}));
}

// Pages below 30 get an ink box, page 30 does not; a receiver dropped while a
// page renders ends the job after that page.
TEST(OpenAndRenderPdf, InkBoxesBelowThirtyAndAbandonedJobs) {
  const auto bytes = repeated_pages(kEngraved / "abc_tune.pdf", 31);
  {
    auto [tx, rx] = tolvarine::base::make_channel<Msg>();
    ASSERT_TRUE(open_and_render_pdf(bytes, 0.05f, tx, {}, false, focus_on(30)));
    const auto msgs = drain(rx);
    ASSERT_TRUE(std::holds_alternative<Msg::PageImage>(msgs.front().value));
    EXPECT_EQ(std::get<Msg::PageImage>(msgs.front().value).page_index, 30u);
    EXPECT_TRUE(std::holds_alternative<Msg::ContentBounds>(msgs[1].value));
    EXPECT_EQ(std::get<Msg::ContentBounds>(msgs[1].value).page_index, 29u);
    EXPECT_EQ(all_of<Msg::ContentBounds>(msgs).size(), 30u);
    EXPECT_EQ(all_of<Msg::PageImage>(msgs).size(), 31u);
  }
  auto [tx, rx] = tolvarine::base::make_channel<Msg>();
  std::optional<tolvarine::base::Receiver<Msg>> receiver(std::move(rx));
  int repaints = 0;
  ASSERT_TRUE(open_and_render_pdf(
      bytes, 0.05f, tx,
      [&] {
        ++repaints;
        receiver.reset();
      },
      false, focus_on(0)));
  EXPECT_EQ(repaints, 2) << "the first picture, then Done into the closed channel";
}

struct Peer {
  fs::path file;
  int page;  // from 1, as mutool counts
};

// Pictures of engraved pages, a form, a scanned page and a page after a
// broken one, pixel for pixel against `mutool draw` at the same scale.
TEST(OpenAndRenderPdf, PicturesMatchMutoolDraw) {
  TempFolder temp("mutool");
  const Peer peers[] = {{kEngraved / "ms_piece.pdf", 1},
                        {kEngraved / "abc_tune.pdf", 1},
                        {kData / "form.pdf", 1},
                        {kData / "scan.pdf", 1},
                        {kData / "broken_page.pdf", 4}};
  auto ctx = Context::create();
  ASSERT_TRUE(ctx);
  for (const auto& p : peers) {
    const fs::path out = temp.path / "page.pnm";
    const auto drawn = run("mutool draw -q -r 144 -c rgb -o " + quoted(out) + " " + quoted(p.file) + " " +
                           std::to_string(p.page));
    ASSERT_EQ(drawn.status, 0) << drawn.output;
    const Pnm peer = read_pnm(out);
    auto doc = ctx->open_file(p.file);
    ASSERT_TRUE(doc);
    auto size = doc->page_size(p.page - 1);
    ASSERT_TRUE(size);
    auto target = render_target_size(size->width, size->height, 2.0f);
    ASSERT_TRUE(target);
    ASSERT_EQ(static_cast<int>(target->width), peer.width) << p.file;
    ASSERT_EQ(static_cast<int>(target->height), peer.height) << p.file;
    auto image = doc->render_page(p.page - 1, target->width, target->height);
    ASSERT_TRUE(image) << image.error().message;
    ASSERT_EQ(peer.rgb.size(), image->pixels.size() / 4 * 3);
    std::size_t differ = 0, inked = 0;
    for (std::size_t i = 0; i < peer.rgb.size() / 3; ++i) {
      int worst = 0;
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(int{peer.rgb[i * 3 + c]} - int{image->pixels[i * 4 + c]}));
      differ += worst > 8;
      inked += peer.rgb[i * 3] < 128;
      ASSERT_EQ(image->pixels[i * 4 + 3], 255);
    }
    EXPECT_GT(inked, 100u) << p.file << ": the page has ink";
    EXPECT_LE(differ, peer.rgb.size() / 3 / 1000) << p.file << ": pixels unlike mutool's";
  }
}

// The form's fields are drawn: the text field's pale blue and the check
// box's black square show where the widgets are.
TEST(OpenAndRenderPdf, DrawsFormFields) {
  auto ctx = Context::create();
  ASSERT_TRUE(ctx);
  auto doc = ctx->open_file(kData / "form.pdf");
  ASSERT_TRUE(doc);
  auto image = doc->render_page(0, 595, 842);
  ASSERT_TRUE(image);
  auto pixel = [&](int x, int y_from_bottom) {
    const std::size_t at = (static_cast<std::size_t>(842 - y_from_bottom) * 595 + static_cast<std::size_t>(x)) * 4;
    return std::array<int, 3>{image->pixels[at], image->pixels[at + 1], image->pixels[at + 2]};
  };
  const auto field = pixel(300, 704);
  EXPECT_LT(field[0], 240);
  EXPECT_GT(field[2], 240);
  EXPECT_LT(pixel(342, 696)[0], 40) << "the check box's frame";
}

}  // namespace

// A plan's part of a page is that rectangle of the page's whole picture
// (engraved pages, a scanned page, a form), sent with the part and no ink
// box; a part that reaches past the picture's edge is cut at it (the board
// asks by the page size it holds), one that starts past it is an error of
// its page. Its pixels are
// the whole picture's but for the shade of an edge's antialiasing (the
// library places the edges of the part a fraction of a pixel otherwise):
// a part one pixel off differs by whole staff lines.
TEST(OpenAndRenderPdf, APartIsThatRectangleOfTheWholePicture) {
  constexpr int kEdgeShade = 24;
  for (const fs::path& file :
       {kEngraved / "ly_choir.pdf", kEngraved / "ms_piece.pdf", kData / "scan.pdf", kData / "form.pdf"}) {
    SCOPED_TRACE(file.filename().string());
    const auto bytes = read_bytes(file);
    const float scale = 2.3f;
    const PicturePart part{301, 117, 283, 1190};
    const PagePlan plan[] = {{0, scale, part}, {0, scale, std::nullopt}};
    auto [tx, rx] = tolvarine::base::make_channel<Msg>();
    ASSERT_TRUE(open_and_render_pdf(bytes, scale, tx, {}, false, focus_on(0), plan));
    const auto msgs = drain(rx);
    const auto images = all_of<Msg::PageImage>(msgs);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(all_of<Msg::ContentBounds>(msgs).size(), 1u) << "the whole page's alone";
    const RgbaImage& piece = images[0]->image;
    const RgbaImage& whole = images[1]->image;
    EXPECT_EQ(images[0]->part, part);
    EXPECT_EQ(images[1]->part, std::nullopt);
    ASSERT_EQ(piece.width, part.width);
    ASSERT_EQ(piece.height, part.height);
    ASSERT_GE(whole.width, part.x + part.width);
    std::size_t differing = 0, ink = 0, most = 0;
    for (std::uint32_t y = 0; y < part.height; ++y)
      for (std::uint32_t x = 0; x < part.width; ++x) {
        const std::size_t at = (std::size_t{y} * part.width + x) * 4;
        const std::size_t in_whole = ((std::size_t{y} + part.y) * whole.width + x + part.x) * 4;
        for (int c = 0; c < 4; ++c) {
          const int diff = std::abs(int{piece.pixels[at + c]} - int{whole.pixels[in_whole + c]});
          most = std::max<std::size_t>(most, static_cast<std::size_t>(diff));
          differing += diff > kEdgeShade;
        }
        ink += piece.pixels[at] < 128;
      }
    EXPECT_EQ(differing, 0u) << "most " << most;
    EXPECT_GT(ink, 0u) << "the part holds some of the page";
  }
  const auto bytes = read_bytes(kData / "pages.pdf");
  auto [tx, rx] = tolvarine::base::make_channel<Msg>();
  const PagePlan outside[] = {
      {0, 1.0f, PicturePart{5000, 10, 5, 5}}, {1, 0.5f, std::nullopt}, {0, 1.0f, PicturePart{10, 10, 5000, 5}}};
  ASSERT_TRUE(open_and_render_pdf(bytes, 1.0f, tx, {}, false, focus_on(0), outside));
  const auto msgs = drain(rx);
  ASSERT_EQ(all_of<Msg::PageError>(msgs).size(), 1u);
  EXPECT_EQ(all_of<Msg::PageError>(msgs)[0]->page_index, 0u);
  EXPECT_EQ(image_order(msgs), (std::vector<std::uint64_t>{1, 0}));
  const auto cut = all_of<Msg::PageImage>(msgs).back();
  ASSERT_TRUE(cut->part);
  EXPECT_EQ(cut->part->x, 10u);
  EXPECT_EQ(cut->part->width, cut->image.width);
  EXPECT_LT(cut->part->width, 5000u) << "cut at the picture's right edge";
  EXPECT_EQ(cut->part->height, 5u);
}
