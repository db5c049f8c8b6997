#include "tolvarine/client/ui/fonts/definitions.hpp"

#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_internal.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/embedded.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::client::ui {
namespace {

using app::embedded_font_bravura;

// Glyph ranges per font (pairs, zero-terminated); 0xFFFF is the atlas's limit.
std::vector<std::uint16_t> ranges_of(const std::string& name) {
  if (name == "DejaVuSans" || name == "DejaVuSansMono" || name == "DejaVuSansOblique")
    return {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x04FF, 0x2000, 0x206F, 0x2190, 0x21FF,
            0x2200, 0x22FF, 0x2500, 0x25FF, 0x2600, 0x26FF, 0x2700, 0x27BF, 0};
  if (name == "Vazirmatn" || name == "NotoSansArabic")
    return {0x0600, 0x06FF, 0x0750, 0x077F, 0x08A0, 0x08FF, 0xFB50, 0xFDFF, 0xFE70, 0xFEFF, 0};
  if (name == "NotoSansHebrew") return {0x0590, 0x05FF, 0xFB1D, 0xFB4F, 0};
  if (name == "NotoMusic") return {0x2669, 0x266F, 0xE000, 0xF8FF, 0};
  if (name == "Bravura") return {0xE000, 0xF8FF, 0};
  if (name == "EBGaramond") return {0x0020, 0x024F, 0x2000, 0x206F, 0};
  return {};
}

FontData builtin(std::span<const std::uint8_t> bytes) { return FontData{bytes, 0, nullptr}; }

constexpr unsigned kMemoryId = 0x7F0A7501;

// The noncharacters U+FDD0..U+FDEF stand in for characters beyond U+FFFF.
constexpr std::uint16_t kFirstAstralStandIn = 0xFDD0;
constexpr std::size_t kAstralStandIns = 32;
// Those glyphs are drawn this many times larger than the atlas's size and
// shown at its size: music symbols are painted large, and a glyph drawn at
// the atlas's size blurs away its thin lines when ImGui scales it up.
constexpr float kAstralSupersample = 4.0f;
// The music font's atlas size: its symbols are drawn from a few points to
// several staff heights, and thin lines must not blur away.
constexpr float kMusicAtlasPixels = 40.0f;

// One character beyond U+FFFF drawn by FreeType for one family's atlas font,
// as ImGui scales that font: its pixel size spans the face's ascender to
// descender, or is the em itself for the music family.
struct AstralGlyph {
  ImFont* font = nullptr;
  std::uint16_t stand_in = 0;
  int rect = -1;
  int width = 0, height = 0;
  std::vector<std::uint8_t> coverage;    // width x height
  float left = 0, top = 0, advance = 0;  // at the drawn size
};

class FreeTypeLibrary {
 public:
  FreeTypeLibrary() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  ~FreeTypeLibrary() {
    if (library_) FT_Done_FreeType(library_);
  }
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
  FT_Library get() const { return library_; }

 private:
  FT_Library library_ = nullptr;
};

// The glyph of `c` from the first font of the list that has it, drawn at the
// scale ImGui gives that font at `size` pixels; none when no font has it.
std::optional<AstralGlyph> draw_astral_glyph(FT_Library library, const FontDefinitions& definitions,
                                             const std::vector<std::string>& names, char32_t c, float size,
                                             bool em_sized) {
  for (const auto& name : names) {
    auto it = definitions.fonts.find(name);
    if (it == definitions.fonts.end() || it->second.bytes.empty()) continue;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, it->second.bytes.data(), static_cast<FT_Long>(it->second.bytes.size()),
                           static_cast<FT_Long>(it->second.face_index), &face) != 0)
      continue;
    const FT_UInt index = FT_Get_Char_Index(face, c);
    const float span = static_cast<float>(face->ascender - face->descender);
    if (index == 0 || !(span > 0)) {
      FT_Done_Face(face);
      continue;
    }
    const float em_pixels = em_sized ? size : size * static_cast<float>(face->units_per_EM) / span;
    std::optional<AstralGlyph> out;
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em_pixels * 64)), 72, 72) == 0 &&
        FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
      const FT_Bitmap& b = face->glyph->bitmap;
      AstralGlyph g;
      g.width = static_cast<int>(b.width);
      g.height = static_cast<int>(b.rows);
      g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
      for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
          g.coverage[static_cast<std::size_t>(y * g.width + x)] = b.buffer[y * b.pitch + x];
      g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
      g.left = static_cast<float>(face->glyph->bitmap_left);
      g.top = static_cast<float>(face->glyph->bitmap_top);
      out = std::move(g);
    }
    FT_Done_Face(face);
    if (out) return out;
  }
  return std::nullopt;
}

}  // namespace

FontDefinitions build_font_definitions(const std::vector<FallbackFont>& fallbacks) {
  FontDefinitions d;
  d.fonts["DejaVuSans"] = builtin(app::embedded_font_dejavu_sans());
  d.fonts["DejaVuSansMono"] = builtin(app::embedded_font_dejavu_sans_mono());
  d.families[std::string(kProportional)] = {"DejaVuSans"};
  d.families[std::string(kMonospace)] = {"DejaVuSansMono"};
  d.fonts["Vazirmatn"] = builtin(app::embedded_font_vazirmatn());
  d.fonts["NotoSansArabic"] = builtin(app::embedded_font_noto_sans_arabic());
  d.fonts["NotoSansHebrew"] = builtin(app::embedded_font_noto_sans_hebrew());
  d.fonts["NotoMusic"] = builtin(app::embedded_font_noto_music());
  d.fonts["Bravura"] = builtin(embedded_font_bravura());
  d.families[std::string(kSmufl)] = {"Bravura", "NotoMusic"};
  auto& proportional = d.families[std::string(kProportional)];
  for (const char* n : {"Vazirmatn", "NotoSansArabic", "NotoSansHebrew", "NotoMusic"}) proportional.push_back(n);
  for (const auto& f : fallbacks) {
    d.fonts[f.name] = {f.data->bytes(), f.face_index, f.data};
    proportional.push_back(f.name);
  }
  d.fonts["EBGaramond"] = builtin(app::embedded_font_eb_garamond());
  auto& serif = d.families[std::string(kSerif)];
  serif.push_back("EBGaramond");
  serif.insert(serif.end(), proportional.begin(), proportional.end());
  // Written words of the notation stamps ("cresc.", "rit.") are set in italics;
  // the music symbols among them come from the same fallback as upright text.
  d.fonts["DejaVuSansOblique"] = builtin(app::embedded_font_dejavu_sans_oblique());
  d.families[std::string(kItalic)] = {"DejaVuSansOblique", "NotoMusic"};
  auto& mono = d.families[std::string(kMonospace)];
  for (const char* n : {"Vazirmatn", "NotoSansArabic", "NotoSansHebrew", "NotoMusic"}) mono.push_back(n);
  for (const auto& f : fallbacks) mono.push_back(f.name);
  return d;
}

FontDefinitions build_font_definitions() { return build_font_definitions(cjk_fallback_fonts()); }

InstalledFonts::InstalledFonts(toolkit::Context& context, FontDefinitions definitions, float size)
    : context_(context), definitions_(std::move(definitions)), size_(size) {
  rebuild();
}

bool InstalledFonts::require(std::string_view text) {
  bool added = false;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = base::next_scalar(text, pos);
    if (c > 0xFFFF) {
      if (astral_.size() < kAstralStandIns && !astral_.contains(c)) {
        astral_.emplace(c, static_cast<std::uint16_t>(kFirstAstralStandIn + astral_.size()));
        added = true;
      }
      continue;
    }
    // Scripts the built-in fonts do not cover: CJK and Hangul (the atlas stops at U+FFFF).
    bool cjk = (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
               (c >= 0xFF00 && c <= 0xFFEF);
    if (cjk && extra_.insert(c).second) added = true;
  }
  if (added) rebuild_between_frames();
  return added;
}

void InstalledFonts::rebuild_between_frames() {
  context_.make_current();
  if (!GImGui->WithinFrameScope) return rebuild();
  if (scheduled_) return;
  scheduled_ = true;
  context_.run_between_frames([this] { rebuild(); });
  context_.request_repaint();
}

void InstalledFonts::rebuild() {
  scheduled_ = false;
  context_.make_current();
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  ranges_.clear();
  std::vector<std::uint16_t> extra_ranges;
  for (char32_t c : extra_) {
    extra_ranges.push_back(static_cast<std::uint16_t>(c));
    extra_ranges.push_back(static_cast<std::uint16_t>(c));
  }
  extra_ranges.push_back(0);
  const FreeTypeLibrary library;
  std::vector<AstralGlyph> astral_glyphs;
  for (const auto& [family, names] : definitions_.families) {
    ImFont* font = nullptr;
    bool first = true;
    // A music font's em is four staff spaces, and its painters size it so;
    // its line metrics are far taller than the em (Bravura's span four ems),
    // which the usual sizing by ascender and descender would shrink it by.
    const bool music = family == kSmufl;
    const float atlas_pixels = music ? kMusicAtlasPixels : size_;
    for (const auto& name : names) {
      auto it = definitions_.fonts.find(name);
      if (it == definitions_.fonts.end()) continue;
      auto ranges = name.starts_with("system:") ? extra_ranges : ranges_of(name);
      if (ranges.size() < 3) continue;  // nothing to take from this font yet
      ranges_.push_back(std::move(ranges));
      ImFontConfig config;
      config.FontDataOwnedByAtlas = false;
      config.FontNo = static_cast<int>(it->second.face_index);
      config.MergeMode = !first;
      if (music) config.FontBuilderFlags |= ImGuiFreeTypeBuilderFlags_Bitmap;  // sized by the em
      std::snprintf(config.Name, sizeof(config.Name), "%s %s", family.c_str(), name.c_str());
      ImFont* added = atlas.AddFontFromMemoryTTF(const_cast<std::uint8_t*>(it->second.bytes.data()),
                                                 static_cast<int>(it->second.bytes.size()), atlas_pixels, &config,
                                                 reinterpret_cast<const ImWchar*>(ranges_.back().data()));
      if (first) font = added;
      first = false;
    }
    if (font) context_.set_family(family, font);
    if (!font || astral_.empty() || !library.get()) continue;
    for (const auto& [c, stand_in] : astral_) {
      auto glyph = draw_astral_glyph(library.get(), definitions_, names, c, atlas_pixels * kAstralSupersample, music);
      if (!glyph) continue;
      glyph->font = font;
      glyph->stand_in = stand_in;
      // The glyph's box is set at the atlas's size after the build.
      glyph->rect = atlas.AddCustomRectFontGlyph(font, static_cast<ImWchar>(stand_in), std::max(glyph->width, 1),
                                                 std::max(glyph->height, 1), glyph->advance / kAstralSupersample);
      astral_glyphs.push_back(std::move(*glyph));
    }
  }
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
  for (const AstralGlyph& g : astral_glyphs) {
    const ImFontAtlasCustomRect* r = atlas.GetCustomRectByIndex(g.rect);
    if (!r || !r->IsPacked() || !pixels) continue;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        unsigned char* px = pixels + (static_cast<std::size_t>(r->Y + y) * static_cast<std::size_t>(w) + r->X + x) * 4;
        px[0] = px[1] = px[2] = 255;
        px[3] = g.coverage[static_cast<std::size_t>(y * g.width + x)];
      }
    // The box at the atlas's size, from the line's top: the baseline lies at
    // the font's rounded ascent.
    const float k = kAstralSupersample, baseline = std::round(g.font->Ascent);
    for (ImFontGlyph& glyph : g.font->Glyphs)
      if (glyph.Codepoint == g.stand_in) {
        glyph.X0 = g.left / k;
        glyph.X1 = (g.left + static_cast<float>(g.width)) / k;
        glyph.Y0 = baseline - g.top / k;
        glyph.Y1 = baseline + (static_cast<float>(g.height) - g.top) / k;
      }
  }
  context_.set_astral_stand_ins(astral_);
  if (ImFont* proportional = context_.family(std::string(kProportional))) ImGui::GetIO().FontDefault = proportional;
  context_.fonts_dirty = true;
}

void install_font_definitions(toolkit::Context& context) {
  auto& fonts = context.memory().data<std::shared_ptr<InstalledFonts>>(kMemoryId);
  if (!fonts) fonts = std::make_shared<InstalledFonts>(context, build_font_definitions());
  else fonts->rebuild_between_frames();
  if (!context.has_text_observer()) {
    InstalledFonts* raw = fonts.get();
    context.set_text_observer([raw](std::string_view text) { raw->require(text); });
  }
}

InstalledFonts* installed_fonts(toolkit::Context& context) {
  return context.memory().data<std::shared_ptr<InstalledFonts>>(kMemoryId).get();
}

FontSelection serif_font(const toolkit::Context& context, float size) {
  if (ImFont* serif = context.family(std::string(kSerif))) return {serif, size, true};
  return {context.family(std::string(kProportional)), size, false};
}

}  // namespace tolvarine::client::ui
