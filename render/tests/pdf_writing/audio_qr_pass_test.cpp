// Audio QR codes drawn into an engraved page's margin: the page grows by
// its strip and keeps its own drawing, and the drawn code reads back with
// a real QR decoder (zbar) as the link exactly, lower-case letters kept.
#include "tolvarine/render/pdf_writing/audio_qr_pass.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "support.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::render {
namespace {

const std::filesystem::path kSong = support::kEngraved / "ly_song.pdf";

// The picture's region (top-left origin) read by zbarimg; "<no zbarimg>"
// when it is not installed.
std::string decode_region(const RgbaImage& image, std::uint32_t x0, std::uint32_t y0, std::uint32_t side) {
  if (std::system("command -v zbarimg >/dev/null 2>&1") != 0) return "<no zbarimg>";
  auto path = std::filesystem::temp_directory_path() / ("tolvarine-qr-page-" + std::to_string(::getpid()) + ".pgm");
  {
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << side << " " << side << "\n255\n";
    for (std::uint32_t y = y0; y < y0 + side; ++y)
      for (std::uint32_t x = x0; x < x0 + side; ++x) {
        bool inside = x < image.width && y < image.height;
        out.put(
            static_cast<char>(inside ? image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 1] : 255));
      }
  }
  std::string text;
  if (FILE* pipe = ::popen(("zbarimg --quiet --raw " + path.string() + " 2>/dev/null").c_str(), "r")) {
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    ::pclose(pipe);
  }
  std::filesystem::remove(path);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TEST(AudioQrPass, CodesInTheRightStripReadBack) {
  const auto original = support::read_bytes(kSong);
  auto editor = PdfEditor::open(original);
  ASSERT_TRUE(editor) << editor.error().message;
  const auto before = *editor->page_size(0);
  const std::string link = "https://tolvarine.app/a/aBc-123_xyz";
  const core::AudioQrItem items[] = {{"note-1", {link.begin(), link.end()}, 7.0f, 0.5f, 0.3f, 0}};
  // No items: nothing changes.
  ASSERT_TRUE(draw_audio_qr_margins(*editor, {}, {}));
  EXPECT_EQ(editor->page_size(0)->width, before.width);
  ASSERT_TRUE(draw_audio_qr_margins(*editor, items, {}));
  EXPECT_FLOAT_EQ(editor->page_size(0)->width, before.width + 54);
  EXPECT_FLOAT_EQ(editor->page_size(0)->height, before.height);
  auto bytes = editor->save();
  ASSERT_TRUE(bytes);
  const std::string text(bytes->begin(), bytes->end());
  EXPECT_NE(text.find(link), std::string::npos) << "the link annotation opens the link as sent";

  auto context = Context::create();
  auto grown = context->open_bytes(*bytes);
  auto plain = context->open_bytes(original);
  ASSERT_TRUE(grown && plain);
  EXPECT_FALSE(grown->search_page(0, "P. 1 \u00B7 0:07")->empty());
  // About 9 pixels a module: a phone's camera sees a printed code as sharply.
  const float scale = 8;
  auto size = *grown->page_size(0);
  auto picture = grown->render_page(0, static_cast<std::uint32_t>(size.width * scale),
                                    static_cast<std::uint32_t>(size.height * scale));
  auto old_picture = plain->render_page(0, static_cast<std::uint32_t>(before.width * scale),
                                        static_cast<std::uint32_t>(before.height * scale));
  ASSERT_TRUE(picture && old_picture);
  // The page's own drawing keeps its place: a row through the music is the
  // same left of the strip (the leader line and pin lie elsewhere).
  std::uint32_t row = static_cast<std::uint32_t>(before.height * scale * 0.15f);
  std::size_t differing = 0;
  for (std::uint32_t x = 0; x < old_picture->width; ++x)
    for (int c = 0; c < 3; ++c)
      differing += picture->pixels[(static_cast<std::size_t>(row) * picture->width + x) * 4 + c] !=
                   old_picture->pixels[(static_cast<std::size_t>(row) * old_picture->width + x) * 4 + c];
  EXPECT_LT(differing, 8u);
  // The code sits at x = w + 9, centred on the note's height, 36 points wide.
  const float top = before.height * 0.3f - 18;
  std::string decoded = decode_region(*picture, static_cast<std::uint32_t>((before.width + 9 - 6) * scale),
                                      static_cast<std::uint32_t>((top - 6) * scale),
                                      static_cast<std::uint32_t>(48 * scale));
  if (decoded == "<no zbarimg>") GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
  EXPECT_EQ(decoded, link);
}

TEST(AudioQrPass, BottomStripGrowsDownward) {
  auto editor = PdfEditor::open(support::read_bytes(kSong));
  ASSERT_TRUE(editor);
  const auto before = *editor->page_size(0);
  const core::AudioQrItem items[] = {{"a", {'x'}, std::nullopt, 0.2f, 0.9f, 0},
                                     {"b", std::vector<std::uint8_t>(4000, 'y'), std::nullopt, 0.6f, 0.9f, 0}};
  ASSERT_TRUE(draw_audio_qr_margins(*editor, items, {36, core::QrPlacement::Bottom, true}));
  EXPECT_FLOAT_EQ(editor->page_size(0)->width, before.width);
  EXPECT_FLOAT_EQ(editor->page_size(0)->height, before.height + 54);
  auto bytes = editor->save();
  auto context = Context::create();
  auto doc = context->open_bytes(*bytes);
  // The link too long for a QR symbol is left out with its caption.
  EXPECT_EQ(doc->search_page(0, "P. 1")->size(), 1u);
}

}  // namespace
}  // namespace tolvarine::render
