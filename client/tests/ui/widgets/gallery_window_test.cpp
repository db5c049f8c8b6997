// The widget kit in a real OpenGL window under Xvfb, once per theme: a
// gallery of the accent pill, the checkbox, the dropdown button, swatches,
// choice chips and both cards, compared with a stored reference. The
// screenshot is averaged over 4 x 4 blocks first, so that the comparison
// tolerates the rasteriser's edge differences and the references stay small.
// TOLVARINE_WRITE_REFERENCES=1 writes the references afresh (check them by
// eye); TOLVARINE_KEEP_SCREENSHOTS keeps the screenshots in the temporary
// folder. Skipped where no display exists.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "test_paths.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/checkbox.hpp"
#include "tolvarine/client/ui/widgets/dropdown.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using core::AppTheme;

namespace tolvarine::client::ui {

namespace {

constexpr float kWidth = 360, kHeight = 300;
constexpr std::uint32_t kBlock = 4;

struct Gray {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

Gray blocks_of(const Image& shot) {
  Gray out{shot.width / kBlock, shot.height / kBlock, {}};
  out.rgb.resize(std::size_t{out.width} * out.height * 3);
  for (std::uint32_t by = 0; by < out.height; ++by)
    for (std::uint32_t bx = 0; bx < out.width; ++bx)
      for (int c = 0; c < 3; ++c) {
        unsigned sum = 0;
        for (std::uint32_t y = 0; y < kBlock; ++y)
          for (std::uint32_t x = 0; x < kBlock; ++x)
            sum += shot.rgba[(std::size_t(by * kBlock + y) * shot.width + bx * kBlock + x) * 4 + c];
        out.rgb[(std::size_t(by) * out.width + bx) * 3 + c] = static_cast<std::uint8_t>(sum / (kBlock * kBlock));
      }
  return out;
}

void write_ppm(const std::filesystem::path& path, std::uint32_t w, std::uint32_t h, const std::uint8_t* rgb,
               std::size_t stride) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << w << " " << h << "\n255\n";
  for (std::size_t i = 0; i < std::size_t{w} * h; ++i) out.write(reinterpret_cast<const char*>(rgb + i * stride), 3);
}

std::optional<Gray> read_ppm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  Gray g;
  int max = 0;
  if (!(in >> magic >> g.width >> g.height >> max) || magic != "P6" || max != 255) return std::nullopt;
  in.get();
  g.rgb.resize(std::size_t{g.width} * g.height * 3);
  if (!in.read(reinterpret_cast<char*>(g.rgb.data()), static_cast<std::streamsize>(g.rgb.size()))) return std::nullopt;
  return g;
}

struct GalleryApp : App {
  AppTheme theme;
  bool checked = true, unchecked = false;
  std::optional<std::string> key = "G";
  GalleryApp(Context& context, AppTheme t) : theme(t) { ui::apply_app_theme(context, t); }
  void update(Context& c) override {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kWidth, kHeight));
    ImGui::Begin("gallery", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ui::small_glow_pill(c, "Open Score");
    ImGui::SameLine();
    ui::large_glow_pill(c, "Join Room");
    ui::themed_checkbox(c, checked, "Prefer flats");
    ImGui::SameLine();
    ui::themed_checkbox(c, unchecked, "Include masking tape");
    const std::vector<ui::DropdownItem<std::optional<std::string>>> items = {
        ui::DropdownOption<std::optional<std::string>>{"G major", "G"}};
    ui::themed_dropdown_bound(c, "key", std::string("Key"), key, items, 150);
    ImGui::SameLine();
    ui::color_swatch_button(c, "red", 0xFF3030D0u, true);
    ImGui::SameLine();
    ui::color_swatch_button(c, "blue", 0xFFD06020u, false);
    ui::choice_chip(c, "Strings", true);
    ImGui::SameLine();
    ui::choice_chip(c, "Winds", false);
    ui::fading_rule(c);
    ui::raised_card(c, "recent_rooms", [&] {
      ui::small_accent_label(c, "Recent rooms");
      ui::inset_card(c, "library_room", true, [&] { ImGui::Dummy(ImVec2(10, 14)); });
    });
    ImGui::End();
  }
  void save(Storage&) override {}
  std::array<float, 4> clear_color() const override { return {0, 0, 0, 1}; }
};

}  // namespace

TEST(GalleryWindow, EachThemeMatchesItsReference) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const auto folder = std::filesystem::path(TOLVARINE_SOURCE_DIR) / "client/tests/ui/data";
  const bool write = std::getenv("TOLVARINE_WRITE_REFERENCES") != nullptr;
  const std::pair<AppTheme, const char*> themes[] = {{AppTheme::DarkRosewood, "dark_rosewood"},
                                                     {AppTheme::IvoryWhite, "ivory_white"},
                                                     {AppTheme::SonataGold, "sonata_gold"},
                                                     {AppTheme::Spruce, "spruce"},
                                                     {AppTheme::Nocturn, "nocturn"}};
  for (const auto& [theme, name] : themes) {
    SCOPED_TRACE(name);
    auto shot = capture_frames(
        kWidth, kHeight, [&](CreationContext& cc) { return std::make_unique<GalleryApp>(cc.context, theme); }, 4);
    ASSERT_TRUE(shot) << shot.error();
    const Gray got = blocks_of(*shot);
    const auto path = folder / (std::string("gallery_") + name + ".ppm");
    if (write) write_ppm(path, got.width, got.height, got.rgb.data(), 3);
    const auto want = read_ppm(path);
    ASSERT_TRUE(want) << path;
    ASSERT_EQ(want->width, got.width);
    ASSERT_EQ(want->height, got.height);
    double total = 0;
    std::size_t off = 0;
    for (std::size_t i = 0; i < got.rgb.size(); ++i) {
      const int diff = std::abs(int(got.rgb[i]) - int(want->rgb[i]));
      total += diff;
      if (diff > 24) ++off;
    }
    EXPECT_LT(total / double(got.rgb.size()), 1.5);
    EXPECT_LT(off, got.rgb.size() / 200);
    // The window's own fill shows below the cards: the theme's panel.
    const auto* corner = &shot->rgba[(std::size_t(shot->height - 8) * shot->width + shot->width / 2) * 4];
    const Color panel = ui::theme_visuals(theme).panel_fill;
    EXPECT_NEAR(corner[0], panel.r, 2);
    EXPECT_NEAR(corner[2], panel.b, 2);
    if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
      write_ppm(std::filesystem::temp_directory_path() / (std::string("gallery-") + name + ".ppm"), shot->width,
                shot->height, shot->rgba.data(), 4);
  }
}

namespace {

// Pairs of punctuation at the small text style's size on a dark ground:
// each pair a row, a comma beside a full stop (a semicolon beside a colon),
// in the proportional and the serif face, the rows at every quarter-pixel
// height a layout may give a line.
constexpr const char* kPairs[][2] = {{",", "."}, {";", ":"}};
constexpr float kPhases[] = {0, 0.25f, 0.5f, 0.75f};
constexpr const char* kFaces[] = {"", "Serif"};

base::Point punctuation_at(std::size_t pair, std::size_t phase, std::size_t face, std::size_t mark) {
  return {20 + 80 * float(face) + 30 * float(mark),
          20 + 24 * float(pair * std::size(kPhases) + phase) + kPhases[phase]};
}

struct PunctuationApp : App {
  explicit PunctuationApp(Context& context) { ui::apply_app_theme(context, AppTheme::SonataGold); }
  void update(Context& context) override {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kWidth, kHeight));
    ImGui::Begin("punctuation", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground);
    context.paint({RectShape{{0, 0, kWidth, kHeight}, {}, rgb(20, 20, 20), {}}});
    for (std::size_t pair = 0; pair < std::size(kPairs); ++pair)
      for (std::size_t phase = 0; phase < std::size(kPhases); ++phase)
        for (std::size_t face = 0; face < std::size(kFaces); ++face)
          for (std::size_t mark = 0; mark < 2; ++mark)
            context.paint({TextShape{punctuation_at(pair, phase, face, mark), kPairs[pair][mark], ui::kSmallTextPixels,
                                     rgb(255, 255, 255), kFaces[face]}});
    ImGui::End();
  }
  void save(Storage&) override {}
};

}  // namespace

// Small text keeps its commas and semicolons: each one's tail reaches below
// the full stop's (the colon's) foot, at whatever height its line stands
// (drawn from the glyphs of the atlas's larger size, the tail vanished at
// some of them and "BWV 1006, and" read "BWV 1006. and").
TEST(GalleryWindow, SmallTextKeepsTheTailsOfItsCommasAtEveryHeight) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  auto shot = capture_frames(
      kWidth, kHeight, [](CreationContext& cc) { return std::make_unique<PunctuationApp>(cc.context); }, 4);
  ASSERT_TRUE(shot) << shot.error();
  // The lowest row of a mark's ink near where it was drawn.
  const auto foot = [&](base::Point at) {
    int lowest = -1;
    for (int y = int(at.y); y < int(at.y) + 20; ++y)
      for (int x = int(at.x) - 2; x < int(at.x) + 12; ++x)
        if (shot->rgba[(std::size_t(y) * shot->width + x) * 4] > 90) lowest = std::max(lowest, y);
    return lowest;
  };
  for (std::size_t pair = 0; pair < std::size(kPairs); ++pair)
    for (std::size_t phase = 0; phase < std::size(kPhases); ++phase)
      for (std::size_t face = 0; face < std::size(kFaces); ++face) {
        SCOPED_TRACE(std::string(kPairs[pair][0]) + " at +" + std::to_string(kPhases[phase]) + " in \"" + kFaces[face] +
                     "\"");
        const int tail = foot(punctuation_at(pair, phase, face, 0)), stop = foot(punctuation_at(pair, phase, face, 1));
        ASSERT_GE(stop, 0);
        EXPECT_GE(tail, stop + 1);
      }
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
    write_ppm(std::filesystem::temp_directory_path() / "small-punctuation.ppm", shot->width, shot->height,
              shot->rgba.data(), 4);
}

}  // namespace tolvarine::client::ui
