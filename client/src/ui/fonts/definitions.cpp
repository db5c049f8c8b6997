#include "tolvarine/client/ui/fonts/definitions.hpp"

#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_internal.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/toolkit/editor_text.hpp"
#include "tolvarine/client/ui/embedded.hpp"
#include "tolvarine/client/ui/fonts/atlas_file.hpp"
#include "tolvarine/client/ui/fonts/drawn_glyphs.hpp"

namespace tolvarine::client::ui {
namespace {

// Glyph ranges per font (pairs, zero-terminated); 0xFFFF is the atlas's limit.
std::vector<std::uint16_t> ranges_of(const std::string& name) {
  if (name == "DejaVuSans" || name == "DejaVuSansMono" || name == "DejaVuSansOblique")
    return {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x04FF, 0x2000, 0x209F, 0x2100, 0x21FF, 0x2200, 0x22FF, 0x2300,
            0x23FF, 0x2460, 0x24FF, 0x2500, 0x25FF, 0x2600, 0x26FF, 0x2700, 0x27BF, 0x2B00, 0x2BFF, 0};
  if (name == "Vazirmatn" || name == "NotoSansArabic")
    return {0x0600, 0x06FF, 0x0750, 0x077F, 0x08A0, 0x08FF, 0xFB50, 0xFDFF, 0xFE70, 0xFEFF, 0};
  if (name == "NotoSansHebrew") return {0x0590, 0x05FF, 0xFB1D, 0xFB4F, 0};
  if (name == "NotoMusic") return {0x2669, 0x266F, 0xE000, 0xF8FF, 0};
  // The space too: a dotted note is its note, a space and the dot.
  if (name == "Bravura") return {0x0020, 0x0020, 0xE000, 0xF8FF, 0};
  if (name == "EBGaramond" || name == "EBGaramondItalic") return {0x0020, 0x024F, 0x2000, 0x206F, 0};
  return {};
}

bool in_ranges(const std::vector<std::uint16_t>& ranges, char32_t c) {
  for (std::size_t i = 0; i + 1 < ranges.size() && ranges[i] != 0; i += 2)
    if (c >= ranges[i] && c <= ranges[i + 1]) return true;
  return false;
}

// The stretches both range lists hold.
std::vector<std::uint16_t> common_ranges(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b) {
  std::vector<std::uint16_t> out;
  for (std::size_t i = 0; i + 1 < a.size() && a[i] != 0; i += 2)
    for (std::size_t j = 0; j + 1 < b.size() && b[j] != 0; j += 2) {
      const std::uint16_t first = std::max(a[i], b[j]), last = std::min(a[i + 1], b[j + 1]);
      if (first <= last) out.insert(out.end(), {first, last});
    }
  out.push_back(0);
  return out;
}

FontData builtin(std::span<const std::uint8_t> bytes) { return FontData{bytes, 0, nullptr}; }

constexpr unsigned kMemoryId = 0x7F0A7501;
constexpr unsigned kOfferedId = 0x7F0A7504;

// A character beyond U+FFFF (or a private-use one whose code another
// character took) is drawn under the stand-in the text fields know it by
// (toolkit::editor_char), so that a field shows it as itself; at most this
// many such glyphs are in the atlas at once.
constexpr std::size_t kAstralStandIns = 32;
// A character beyond U+FFFF keeps its glyph until no text has needed it for
// this many frames (the screen it stood on is gone).
constexpr int kStandInRestFrames = 120;
// Those glyphs are drawn this many times larger than the atlas's size and
// shown at its size: music symbols are painted large, and a glyph drawn at
// the atlas's size blurs away its thin lines when ImGui scales it up.
constexpr float kAstralSupersample = 4.0f;
// The music font's atlas size: its symbols are drawn from a few points to
// several staff heights, and thin lines must not blur away.
constexpr float kMusicAtlasPixels = 40.0f;

// A glyph painted into the atlas after the build (under a custom
// rectangle): a character beyond U+FFFF drawn by FreeType under its
// stand-in, or one of our own drawn signs. Drawn `scale` times larger than
// the atlas font it belongs to; its box is set at the font's size.
struct PaintedGlyph {
  ImFont* font = nullptr;
  std::uint16_t code = 0;  // the character the atlas knows it by
  int rect = -1;
  int width = 0, height = 0;
  std::vector<std::uint8_t> coverage;    // width x height
  float left = 0, top = 0, advance = 0;  // at the drawn size
  float scale = 1;
};

// Our drawn signs are drawn at twice the atlas's size: text is shown larger
// and smaller than the atlas's size, and their thin strokes keep their
// edges either way.
constexpr float kDrawnSupersample = 2.0f;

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
std::optional<PaintedGlyph> draw_astral_glyph(FT_Library library, const FontDefinitions& definitions,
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
    std::optional<PaintedGlyph> out;
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em_pixels * 64)), 72, 72) == 0 &&
        FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
      const FT_Bitmap& b = face->glyph->bitmap;
      PaintedGlyph g;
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

// What a family's fonts hold of the drawn signs, the invisible marks and
// the stand-ins' own characters (the music font's private-use glyphs), and
// the size of its em in the atlas.
struct FamilyCover {
  std::set<char32_t> covered;
  float em = 0;
};

FamilyCover family_cover(FT_Library library, const FontDefinitions& definitions, const std::vector<std::string>& names,
                         float size, bool em_sized, const std::map<char32_t, std::uint16_t>& stand_ins) {
  FamilyCover out;
  if (em_sized) out.em = size;
  std::vector<char32_t> wanted;
  for (char32_t c : drawn_signs())
    if (c <= 0xFFFF) wanted.push_back(c);
  for (char32_t c : invisible_marks()) wanted.push_back(c);
  for (const auto& [c, stand_in] : stand_ins) wanted.push_back(stand_in);
  bool first = true;
  for (const auto& name : names) {
    auto it = definitions.fonts.find(name);
    if (it == definitions.fonts.end() || it->second.bytes.empty() || name.starts_with("system:")) continue;
    const auto ranges = ranges_of(name);
    if (ranges.size() < 3) continue;
    FT_Face face = nullptr;
    if (!library || FT_New_Memory_Face(library, it->second.bytes.data(), static_cast<FT_Long>(it->second.bytes.size()),
                                       static_cast<FT_Long>(it->second.face_index), &face) != 0)
      continue;
    // The atlas sizes the family by its first font's ascender to descender.
    const float span = static_cast<float>(face->ascender - face->descender);
    if (first && !em_sized && span > 0) out.em = size * static_cast<float>(face->units_per_EM) / span;
    first = false;
    for (char32_t c : wanted)
      if (in_ranges(ranges, c) && FT_Get_Char_Index(face, c) != 0) out.covered.insert(c);
    FT_Done_Face(face);
  }
  // A face FreeType could not open: an em of the usual proportion.
  if (!(out.em > 0)) out.em = size * 0.86f;
  return out;
}

// One drawn sign for a family's atlas font, under the character `code`.
std::optional<PaintedGlyph> drawn_glyph(char32_t c, std::uint16_t code, float em) {
  auto drawn = draw_sign(c, em * kDrawnSupersample);
  if (!drawn) return std::nullopt;
  PaintedGlyph g;
  g.code = code;
  g.width = drawn->width;
  g.height = drawn->height;
  g.coverage = std::move(drawn->coverage);
  g.left = drawn->left;
  g.top = drawn->top;
  g.advance = drawn->advance;
  g.scale = kDrawnSupersample;
  return g;
}

}  // namespace

FontDefinitions build_font_definitions(const std::vector<FallbackFont>& fallbacks,
                                       const std::vector<FallbackFont>& emoji) {
  FontDefinitions d;
  d.fonts["DejaVuSans"] = builtin(embedded_font_dejavu_sans());
  d.fonts["DejaVuSansMono"] = builtin(embedded_font_dejavu_sans_mono());
  d.families[std::string(kProportional)] = {"DejaVuSans"};
  d.families[std::string(kMonospace)] = {"DejaVuSansMono"};
  d.fonts["Vazirmatn"] = builtin(embedded_font_vazirmatn());
  d.fonts["NotoSansArabic"] = builtin(embedded_font_noto_sans_arabic());
  d.fonts["NotoSansHebrew"] = builtin(embedded_font_noto_sans_hebrew());
  d.fonts["NotoMusic"] = builtin(embedded_font_noto_music());
  d.fonts["Bravura"] = builtin(embedded_font_bravura());
  d.families[std::string(kSmufl)] = {"Bravura", "NotoMusic"};
  auto& proportional = d.families[std::string(kProportional)];
  for (const char* n : {"Vazirmatn", "NotoSansArabic", "NotoSansHebrew", "NotoMusic"}) proportional.push_back(n);
  for (const auto& f : fallbacks) {
    d.fonts[f.name] = {f.data->bytes(), f.face_index, f.data};
    proportional.push_back(f.name);
  }
  d.fonts["EBGaramond"] = builtin(embedded_font_eb_garamond());
  auto& serif = d.families[std::string(kSerif)];
  serif.push_back("EBGaramond");
  serif.insert(serif.end(), proportional.begin(), proportional.end());
  // Written words of the notation stamps ("cresc.", "rit.") are set in italics;
  // the music symbols among them come from the same fallback as upright text.
  d.fonts["DejaVuSansOblique"] = builtin(embedded_font_dejavu_sans_oblique());
  d.families[std::string(kItalic)] = {"DejaVuSansOblique", "NotoMusic"};
  // Hints are the program's own words: the serif italic for Latin, the
  // sans oblique for the signs it lacks.
  d.fonts["EBGaramondItalic"] = builtin(embedded_font_eb_garamond_italic());
  d.families[std::string(kSerifItalic)] = {"EBGaramondItalic", "DejaVuSansOblique"};
  auto& mono = d.families[std::string(kMonospace)];
  for (const char* n : {"Vazirmatn", "NotoSansArabic", "NotoSansHebrew", "NotoMusic"}) mono.push_back(n);
  for (const auto& f : fallbacks) mono.push_back(f.name);
  for (const auto& f : emoji) {
    d.fonts[f.name] = {f.data->bytes(), f.face_index, f.data};
    for (const std::string_view family : {kProportional, kSerif, kMonospace, kItalic})
      d.families[std::string(family)].push_back(f.name);
  }
  return d;
}

FontDefinitions build_font_definitions() {
  return build_font_definitions(cjk_fallback_fonts(), emoji_fallback_fonts());
}

InstalledFonts::InstalledFonts(toolkit::Context& context, FontDefinitions definitions, float size)
    : context_(context), definitions_(std::move(definitions)), size_(size) {
  rebuild();
}

bool InstalledFonts::require(std::string_view text) {
  bool added = false;
  int frame = 0;
  bool frame_known = false;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = base::next_scalar(text, pos);
    // A private-use character whose code another character took first
    // crosses the fields under another stand-in: its glyph is drawn there.
    const bool displaced = c >= 0xE000 && c <= 0xF8FF && toolkit::editor_char(c) != c;
    if (c > 0xFFFF || displaced) {
      if (!frame_known) {
        context_.make_current();
        frame = ImGui::GetFrameCount();
        frame_known = true;
      }
      if (astral_.contains(c)) {
        astral_needed_[c] = frame;
        continue;
      }
      const char32_t stand_in = toolkit::editor_char(c);
      if (stand_in == 0xFFFD) continue;  // every stand-in is taken
      bool room = astral_.size() < kAstralStandIns;
      if (!room) {
        // All glyphs are taken: the one needed longest ago, if that was
        // long enough ago that it is off the screen, gives its place up.
        auto oldest = std::min_element(astral_needed_.begin(), astral_needed_.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
        if (oldest != astral_needed_.end() && frame - oldest->second > kStandInRestFrames) {
          astral_.erase(oldest->first);
          astral_needed_.erase(oldest);
          room = true;
        }
      }
      if (room) {
        astral_.emplace(c, static_cast<std::uint16_t>(stand_in));
        astral_needed_[c] = frame;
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

namespace {

// A small text style's glyphs of a family's first font.
struct SizedFont {
  ImFont* base = nullptr;
  ImFont* font = nullptr;
};

}  // namespace

// What an atlas's build gives the context: the first font of each family
// and the small text style's fonts.
struct AtlasBuild {
  std::vector<std::pair<std::string, ImFont*>> families;
  std::vector<SizedFont> sized;
};

namespace {

// Where a text family's fonts after its first are the proportional
// family's from some font on (the serif and monospaced ones, which fall
// back on the same scripts): the place of that font in the proportional
// family's list.
std::optional<std::size_t> shared_tail(const FontDefinitions& definitions, const std::string& family,
                                       const std::vector<std::string>& names) {
  const auto proportional = definitions.families.find(std::string(kProportional));
  if (proportional == definitions.families.end() || family == kProportional || family == kSmufl || names.size() < 2)
    return std::nullopt;
  const auto& p = proportional->second;
  for (std::size_t k = 0; k < p.size(); ++k)
    if (p.size() - k == names.size() - 1 && std::equal(names.begin() + 1, names.end(), p.begin() + k)) return k;
  return std::nullopt;
}

// The fonts of the definitions added to `atlas` and built, with the glyphs
// painted after the build at `text_pixels` (the text families' size);
// touches no widget context. `kept_ranges` keeps the glyph ranges the
// atlas's fonts point into.
AtlasBuild build_atlas(ImFontAtlas& atlas, const FontDefinitions& definitions, float text_pixels,
                       const std::set<char32_t>& extra, const std::map<char32_t, std::uint16_t>& astral,
                       std::vector<std::vector<std::uint16_t>>& kept_ranges) {
  AtlasBuild out;
  std::vector<std::uint16_t> extra_ranges;
  for (char32_t c : extra) {
    extra_ranges.push_back(static_cast<std::uint16_t>(c));
    extra_ranges.push_back(static_cast<std::uint16_t>(c));
  }
  extra_ranges.push_back(0);
  const FreeTypeLibrary library;
  std::vector<PaintedGlyph> painted;
  std::vector<ImFont*> family_fonts;
  // A text family whose fonts after its first are the proportional family's
  // from some font on (the serif and monospaced ones, which fall back on
  // the same scripts) takes those fonts' glyphs from the proportional
  // family's, drawn once at the same size: only the characters the
  // proportional family's own earlier fonts could give are drawn for it.
  const auto proportional_names = definitions.families.find(std::string(kProportional));
  const auto font_ranges = [&](const std::string& name) {
    return name.starts_with("system:") ? extra_ranges : ranges_of(name);
  };
  struct Borrower {
    ImFont* font = nullptr;
    std::vector<std::uint16_t> own;  // the characters it draws itself from those fonts
  };
  std::vector<Borrower> borrowers;
  ImFont* proportional_font = nullptr;
  for (const auto& [family, names] : definitions.families) {
    ImFont* font = nullptr;
    bool first = true;
    std::optional<std::vector<std::uint16_t>> shared_own;
    if (const auto k = shared_tail(definitions, family, names)) {
      const auto& p = proportional_names->second;
      std::vector<std::uint16_t> own{0};
      for (std::size_t i = 0; i < *k; ++i) {
        auto more = font_ranges(p[i]);
        own.pop_back();
        own.insert(own.end(), more.begin(), more.end());
        if (own.empty() || own.back() != 0) own.push_back(0);
      }
      shared_own = std::move(own);
    }
    // A music font's em is four staff spaces, and its painters size it so;
    // its line metrics are far taller than the em (Bravura's span four ems),
    // which the usual sizing by ascender and descender would shrink it by.
    const bool music = family == kSmufl;
    const float atlas_pixels = music ? kMusicAtlasPixels : text_pixels;
    for (const auto& name : names) {
      auto it = definitions.fonts.find(name);
      if (it == definitions.fonts.end()) continue;
      auto ranges = font_ranges(name);
      if (shared_own && !first) ranges = common_ranges(ranges, *shared_own);
      if (ranges.size() < 3) continue;  // nothing to take from this font yet
      kept_ranges.push_back(std::move(ranges));
      ImFontConfig config;
      config.FontDataOwnedByAtlas = false;
      config.FontNo = static_cast<int>(it->second.face_index);
      config.MergeMode = !first;
      if (music) config.FontBuilderFlags |= ImGuiFreeTypeBuilderFlags_Bitmap;  // sized by the em
      std::snprintf(config.Name, sizeof(config.Name), "%s %s", family.c_str(), name.c_str());
      ImFont* added = atlas.AddFontFromMemoryTTF(const_cast<std::uint8_t*>(it->second.bytes.data()),
                                                 static_cast<int>(it->second.bytes.size()), atlas_pixels, &config,
                                                 reinterpret_cast<const ImWchar*>(kept_ranges.back().data()));
      if (first) font = added;
      first = false;
    }
    if (!font) continue;
    out.families.emplace_back(family, font);
    family_fonts.push_back(font);
    if (family == kProportional) proportional_font = font;
    if (shared_own) borrowers.push_back({font, std::move(*shared_own)});
    const FamilyCover cover = family_cover(library.get(), definitions, names, atlas_pixels, music, astral);
    const auto add = [&](PaintedGlyph glyph) {
      glyph.font = font;
      // The glyph's box is set at the atlas's size after the build.
      glyph.rect = atlas.AddCustomRectFontGlyph(font, static_cast<ImWchar>(glyph.code), std::max(glyph.width, 1),
                                                std::max(glyph.height, 1), glyph.advance / glyph.scale);
      painted.push_back(std::move(glyph));
    };
    // The marks that draw nothing: a blank box of no advance where no font
    // of the family has them.
    for (char32_t c : invisible_marks())
      if (!cover.covered.contains(c)) {
        PaintedGlyph blank;
        blank.code = static_cast<std::uint16_t>(c);
        add(std::move(blank));
      }
    // The signs none of the family's fonts has, drawn by us; the music
    // family sets no text.
    if (!music)
      for (char32_t c : drawn_signs())
        if (c <= 0xFFFF && !cover.covered.contains(c))
          if (auto glyph = drawn_glyph(c, static_cast<std::uint16_t>(c), cover.em)) add(std::move(*glyph));
    if (astral.empty() || !library.get()) continue;
    // The family's own fonts first, then our drawn signs, then the emoji
    // fonts.
    std::vector<std::string> own, emoji;
    for (const auto& name : names) (name.starts_with(kEmojiFontPrefix) ? emoji : own).push_back(name);
    for (const auto& [c, stand_in] : astral) {
      if (cover.covered.contains(stand_in)) continue;  // a glyph of the family's own stands there
      const auto from = [&](const std::vector<std::string>& fonts) {
        auto glyph = draw_astral_glyph(library.get(), definitions, fonts, c, atlas_pixels * kAstralSupersample, music);
        if (glyph) {
          glyph->code = stand_in;
          glyph->scale = kAstralSupersample;
        }
        return glyph;
      };
      auto glyph = from(own);
      if (!glyph && !music) glyph = drawn_glyph(c, stand_in, cover.em);
      if (!glyph) glyph = from(emoji);
      if (glyph) add(std::move(*glyph));
    }
  }
  // The small text style's glyphs of the Latin faces, rasterised at its
  // size (the face's first font only: a text with other characters is
  // drawn from the family's glyphs).
  std::vector<SizedFont>& sized = out.sized;
  const auto built_family = [&](std::string_view name) -> ImFont* {
    for (const auto& [family, font] : out.families)
      if (family == name) return font;
    return nullptr;
  };
  for (const std::string_view family : {kProportional, kSerif}) {
    ImFont* base = built_family(family);
    const auto names = definitions.families.find(std::string(family));
    if (!base || names == definitions.families.end() || names->second.empty()) continue;
    const auto it = definitions.fonts.find(names->second.front());
    if (it == definitions.fonts.end() || it->second.bytes.empty()) continue;
    kept_ranges.push_back(ranges_of(names->second.front()));
    if (kept_ranges.back().size() < 3) continue;
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    config.FontNo = static_cast<int>(it->second.face_index);
    std::snprintf(config.Name, sizeof(config.Name), "%s %s at %g", std::string(family).c_str(),
                  names->second.front().c_str(), static_cast<double>(kSmallTextPixels));
    ImFont* font = atlas.AddFontFromMemoryTTF(const_cast<std::uint8_t*>(it->second.bytes.data()),
                                              static_cast<int>(it->second.bytes.size()), kSmallTextPixels, &config,
                                              reinterpret_cast<const ImWchar*>(kept_ranges.back().data()));
    if (font) sized.push_back({base, font});
  }
  // The painted glyphs go into the coverage alone, which is all the window
  // keeps (the four channels, where anybody asks for them, are made from
  // it); an atlas drawn in colour has only its four channels.
  unsigned char* coverage = nullptr;
  unsigned char* colours = nullptr;
  int w = 0, h = 0;
  if (atlas.TexPixelsUseColors) atlas.GetTexDataAsRGBA32(&colours, &w, &h);
  else atlas.GetTexDataAsAlpha8(&coverage, &w, &h);
  // The borrowed glyphs: the same pictures, on the family's own baseline;
  // each family paints its own signs and stand-ins.
  std::set<ImWchar> painted_codes;
  for (const PaintedGlyph& g : painted)
    if (g.font == proportional_font) painted_codes.insert(g.code);
  for (const Borrower& b : borrowers) {
    if (!proportional_font) break;
    ImFont& to = *b.font;
    const float dy = std::round(to.Ascent) - std::round(proportional_font->Ascent);
    // The lookup's tab glyph is made again after the others.
    if (!to.Glyphs.empty() && to.Glyphs.back().Codepoint == '\t') to.Glyphs.pop_back();
    for (const ImFontGlyph& glyph : proportional_font->Glyphs) {
      const auto code = static_cast<ImWchar>(glyph.Codepoint);
      if (code == '\t' || in_ranges(b.own, code) || painted_codes.contains(code) || to.FindGlyphNoFallback(code))
        continue;
      ImFontGlyph copy = glyph;
      copy.Y0 += dy;
      copy.Y1 += dy;
      to.Glyphs.push_back(copy);
    }
    to.BuildLookupTable();
  }
  // Each small glyph advances as the family's glyph does at that size.
  for (const SizedFont& s : sized) {
    const float k = kSmallTextPixels / s.base->FontSize;
    for (ImFontGlyph& glyph : s.font->Glyphs) {
      const ImFontGlyph* wide = s.base->FindGlyphNoFallback(static_cast<ImWchar>(glyph.Codepoint));
      if (!wide) continue;
      glyph.AdvanceX = wide->AdvanceX * k;
      if (static_cast<int>(glyph.Codepoint) < s.font->IndexAdvanceX.Size)
        s.font->IndexAdvanceX[glyph.Codepoint] = glyph.AdvanceX;
    }
    family_fonts.push_back(s.font);
  }
  for (const PaintedGlyph& g : painted) {
    const ImFontAtlasCustomRect* r = atlas.GetCustomRectByIndex(g.rect);
    if (!r || !r->IsPacked() || (!coverage && !colours)) continue;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        const std::size_t at = static_cast<std::size_t>(r->Y + y) * static_cast<std::size_t>(w) + r->X + x;
        const unsigned char a = g.coverage[static_cast<std::size_t>(y * g.width + x)];
        if (coverage) {
          coverage[at] = a;
        } else {
          unsigned char* px = colours + at * 4;
          px[0] = px[1] = px[2] = 255;
          px[3] = a;
        }
      }
    // The box at the atlas's size, from the line's top: the baseline lies at
    // the font's rounded ascent.
    const float k = g.scale, baseline = std::round(g.font->Ascent);
    for (ImFontGlyph& glyph : g.font->Glyphs)
      if (glyph.Codepoint == g.code) {
        glyph.X0 = g.left / k;
        glyph.X1 = (g.left + static_cast<float>(g.width)) / k;
        glyph.Y0 = baseline - g.top / k;
        glyph.Y1 = baseline + (static_cast<float>(g.height) - g.top) / k;
      }
  }
  // The marks take no room and draw nothing, whichever font gave them (the
  // advance is also kept by character in the font's lookup table; building
  // that table again would hide glyphs it takes for missing spaces).
  for (ImFont* font : family_fonts)
    for (ImFontGlyph& glyph : font->Glyphs)
      if (is_invisible_mark(glyph.Codepoint)) {
        glyph.AdvanceX = 0;
        glyph.X1 = glyph.X0;
        glyph.Y1 = glyph.Y0;
        glyph.Visible = 0;
        if (static_cast<int>(glyph.Codepoint) < font->IndexAdvanceX.Size) font->IndexAdvanceX[glyph.Codepoint] = 0;
      }
  return out;
}

struct AtlasDelete {
  void operator()(ImFontAtlas* atlas) const { IM_DELETE(atlas); }
};

// The atlas is built in two parts, each with a texture of its own, then
// set one above the other in one texture, and where no widget context
// counts the allocations (prepare_fonts) the two parts are built at once.
// The first holds the proportional family, the families that take its
// glyphs and the small text style's fonts; the second the families that
// take nothing from it and give it nothing: the music family (thousands
// of glyphs at 40 pixels, about as long as all the text families) and the
// italic ones. Both parts are this wide, the width ImGui gives the whole
// atlas, so that one above the other they fill about the texture it would
// have.
constexpr int kAtlasWidth = 2048;

bool in_second_part(const FontDefinitions& definitions, const std::string& family,
                    const std::vector<std::string>& names) {
  if (family == kSmufl) return true;
  return family != kProportional && family != kSerif && !shared_tail(definitions, family, names);
}

FontDefinitions part_of(const FontDefinitions& definitions, bool second) {
  FontDefinitions part;
  part.fonts = definitions.fonts;
  for (const auto& [family, names] : definitions.families)
    if (in_second_part(definitions, family, names) == second) part.families.emplace(family, names);
  return part;
}

// The rows of a part's texture that hold anything (its glyphs, lines and
// cursors), from the top.
int used_rows(const ImFontAtlas& part) {
  const std::size_t width = static_cast<std::size_t>(part.TexWidth);
  for (int y = part.TexHeight; y > 0; --y) {
    const unsigned char* row = part.TexPixelsAlpha8 + static_cast<std::size_t>(y - 1) * width;
    for (std::size_t x = 0; x < width; ++x)
      if (row[x] != 0) return y;
  }
  return 0;
}

int power_of_two_above(int n) {
  int p = 1;
  while (p < n) p <<= 1;
  return p;
}

// Moves the parts (built, their pixels still there) into `atlas` (empty):
// the second part's texture below the first's rows, each font, its glyph
// rectangle and font configuration moved with its texture places. The
// sides stay powers of two and the places whole pixels, so every texture
// place is exact and a glyph is drawn as its part drew it.
void join_parts(ImFontAtlas& atlas, ImFontAtlas& first, ImFontAtlas& second) {
  unsigned char* unused = nullptr;
  first.GetTexDataAsAlpha8(&unused, nullptr, nullptr);
  second.GetTexDataAsAlpha8(&unused, nullptr, nullptr);
  const int top = used_rows(first) + std::max(first.TexGlyphPadding, 1);
  const int width = std::max(first.TexWidth, second.TexWidth);
  const int height = power_of_two_above(top + used_rows(second));
  atlas.TexWidth = width;
  atlas.TexHeight = height;
  atlas.TexUvScale = {1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)};
  atlas.TexPixelsUseColors = false;
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  atlas.TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(size));
  std::memset(atlas.TexPixelsAlpha8, 0, size);
  const auto copy_rows = [&](const ImFontAtlas& part, int at, int rows) {
    for (int y = 0; y < rows; ++y)
      std::memcpy(atlas.TexPixelsAlpha8 + static_cast<std::size_t>(at + y) * static_cast<std::size_t>(width),
                  part.TexPixelsAlpha8 + static_cast<std::size_t>(y) * static_cast<std::size_t>(part.TexWidth),
                  static_cast<std::size_t>(part.TexWidth));
  };
  copy_rows(first, 0, std::min(first.TexHeight, top));
  copy_rows(second, top, std::min(second.TexHeight, height - top));
  // A part's texture place in the atlas's: its pixel, then the atlas's
  // place of that pixel.
  const auto u = [&](const ImFontAtlas& part, float x) {
    return x * static_cast<float>(part.TexWidth) / static_cast<float>(width);
  };
  const auto v = [&](const ImFontAtlas& part, int top_row, float y) {
    return (y * static_cast<float>(part.TexHeight) + static_cast<float>(top_row)) / static_cast<float>(height);
  };
  const auto move_part = [&](ImFontAtlas& part, int y) {
    const int first_config = atlas.ConfigData.Size;
    for (int i = 0; i < part.ConfigData.Size; ++i) atlas.ConfigData.push_back(part.ConfigData[i]);
    for (ImFont* font : part.Fonts) {
      for (ImFontGlyph& g : font->Glyphs) {
        g.U0 = u(part, g.U0);
        g.U1 = u(part, g.U1);
        g.V0 = v(part, y, g.V0);
        g.V1 = v(part, y, g.V1);
      }
      if (font->ConfigData)
        font->ConfigData = atlas.ConfigData.Data + first_config + (font->ConfigData - part.ConfigData.Data);
      font->ContainerAtlas = &atlas;
      atlas.Fonts.push_back(font);
    }
    for (ImFontAtlasCustomRect rect : part.CustomRects) {
      if (rect.IsPacked()) rect.Y = static_cast<unsigned short>(rect.Y + y);
      atlas.CustomRects.push_back(rect);
    }
    // The part gives its fonts and their configurations (with the font
    // data they own) up to the atlas.
    part.Fonts.clear();
    part.ConfigData.clear();
    part.CustomRects.clear();
  };
  // The first part's white pixel, lines and cursors are the atlas's.
  atlas.Flags = first.Flags;
  atlas.TexGlyphPadding = first.TexGlyphPadding;
  atlas.TexUvWhitePixel = {u(first, first.TexUvWhitePixel.x), v(first, 0, first.TexUvWhitePixel.y)};
  for (int i = 0; i <= IM_DRAWLIST_TEX_LINES_WIDTH_MAX; ++i) {
    const ImVec4& l = first.TexUvLines[i];
    atlas.TexUvLines[i] = {u(first, l.x), v(first, 0, l.y), u(first, l.z), v(first, 0, l.w)};
  }
  atlas.PackIdMouseCursors = first.PackIdMouseCursors;
  atlas.PackIdLines = first.PackIdLines;
  move_part(first, 0);
  move_part(second, top);
  atlas.TexReady = true;
}

// The whole atlas of the definitions into `atlas` (empty): its two parts
// built (at once on two threads when `beside` allows it) and joined.
AtlasBuild build_joined_atlas(ImFontAtlas& atlas, const FontDefinitions& definitions, float text_pixels,
                              const std::set<char32_t>& extra, const std::map<char32_t, std::uint16_t>& astral,
                              std::vector<std::vector<std::uint16_t>>& kept_ranges, bool beside) {
  const FontDefinitions first = part_of(definitions, false), second = part_of(definitions, true);
  // Definitions without one of the parts are built whole.
  if (first.families.empty() || second.families.empty())
    return build_atlas(atlas, definitions, text_pixels, extra, astral, kept_ranges);
  std::unique_ptr<ImFontAtlas, AtlasDelete> parts[2] = {
      std::unique_ptr<ImFontAtlas, AtlasDelete>(IM_NEW(ImFontAtlas)()),
      std::unique_ptr<ImFontAtlas, AtlasDelete>(IM_NEW(ImFontAtlas)())};
  for (auto& part : parts) {
    part->FontBuilderIO = atlas.FontBuilderIO;
    part->TexDesiredWidth = kAtlasWidth;
  }
  std::vector<std::vector<std::uint16_t>> second_ranges;
  AtlasBuild second_build;
  const auto build_second = [&] {
    second_build = build_atlas(*parts[1], second, text_pixels, extra, astral, second_ranges);
  };
  std::optional<std::thread> second_thread;
  if (beside) second_thread.emplace(build_second);
  AtlasBuild out = build_atlas(*parts[0], first, text_pixels, extra, astral, kept_ranges);
  if (second_thread) second_thread->join();
  else build_second();
  for (auto& r : second_ranges) kept_ranges.push_back(std::move(r));
  join_parts(atlas, *parts[0], *parts[1]);
  out.families.insert(out.families.end(), second_build.families.begin(), second_build.families.end());
  return out;
}

// An atlas file larger than this is no atlas of ours.
constexpr std::uint64_t kLargestAtlasFile = std::uint64_t{256} << 20;

AtlasRoles roles_of(const ImFontAtlas& atlas, const AtlasBuild& build) {
  const auto place = [&](const ImFont* font) {
    for (int i = 0; i < atlas.Fonts.Size; ++i)
      if (atlas.Fonts[i] == font) return i;
    return -1;
  };
  AtlasRoles roles;
  for (const auto& [family, font] : build.families) roles.families.emplace_back(family, place(font));
  for (const SizedFont& s : build.sized) roles.sized.emplace_back(place(s.base), place(s.font));
  return roles;
}

AtlasBuild build_of(const ImFontAtlas& atlas, const AtlasRoles& roles) {
  AtlasBuild build;
  for (const auto& [family, font] : roles.families) build.families.emplace_back(family, atlas.Fonts[font]);
  for (const auto& [base, font] : roles.sized) build.sized.push_back({atlas.Fonts[base], atlas.Fonts[font]});
  return build;
}

}  // namespace

struct PreparedFonts {
  FontDefinitions definitions;
  float size = 0;
  std::unique_ptr<ImFontAtlas, AtlasDelete> atlas;
  AtlasBuild build;
  std::vector<std::vector<std::uint16_t>> ranges;
  bool from_file = false;
  std::optional<AtlasFileWrite> unsaved;
};

std::shared_ptr<PreparedFonts> prepare_fonts(FontDefinitions definitions, float size) {
  return prepare_fonts(std::move(definitions), size, std::filesystem::path{});
}

std::shared_ptr<PreparedFonts> prepare_fonts(FontDefinitions definitions, float size,
                                             const std::filesystem::path& state_folder) {
  auto prepared = std::make_shared<PreparedFonts>();
  prepared->definitions = std::move(definitions);
  prepared->size = size;
  prepared->atlas.reset(IM_NEW(ImFontAtlas)());
  ImFontAtlas& atlas = *prepared->atlas;
  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  const std::string key = state_folder.empty() ? std::string() : atlas_key(prepared->definitions, size);
  const std::filesystem::path file = atlas_file_path(state_folder);
  if (!key.empty()) {
    // The atlas an earlier start built from the same fonts, when its file is
    // whole; a file that is not is built again and replaced.
    if (auto bytes = base::read_regular_file(file, kLargestAtlasFile))
      if (auto roles = decode_atlas(*bytes, key, atlas)) {
        prepared->build = build_of(atlas, *roles);
        prepared->from_file = true;
        return prepared;
      }
  }
  prepared->build = build_joined_atlas(atlas, prepared->definitions, size, {}, {}, prepared->ranges, true);
  if (!key.empty())
    prepared->unsaved = AtlasFileWrite{file, encode_atlas_body(atlas, roles_of(atlas, prepared->build), key)};
  return prepared;
}

bool prepared_from_file(const PreparedFonts& prepared) { return prepared.from_file; }

std::optional<AtlasFileWrite> take_atlas_file_write(PreparedFonts& prepared) {
  return std::exchange(prepared.unsaved, std::nullopt);
}

InstalledFonts::InstalledFonts(toolkit::Context& context, PreparedFonts&& prepared)
    : context_(context), definitions_(std::move(prepared.definitions)), size_(prepared.size) {
  ranges_ = std::move(prepared.ranges);
  context_.make_current();
  // The context's own atlas (empty) gives way to the built one, which the
  // context then owns as it did its own.
  ImGuiIO& io = ImGui::GetIO();
  ImFontAtlas* own = std::exchange(io.Fonts, prepared.atlas.release());
  IM_DELETE(own);
  install(prepared.build);
}

void InstalledFonts::rebuild() {
  scheduled_ = false;
  context_.make_current();
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  ranges_.clear();
  install(build_joined_atlas(atlas, definitions_, size_, extra_, astral_, ranges_, false));
}

void InstalledFonts::install(const AtlasBuild& build) {
  for (const auto& [family, font] : build.families) context_.set_family(family, font);
  context_.clear_sized_fonts();
  for (const SizedFont& s : build.sized) context_.set_sized_font(s.base, kSmallTextPixels, s.font);
  context_.set_astral_stand_ins(astral_);
  if (ImFont* proportional = context_.family(std::string(kProportional))) ImGui::GetIO().FontDefault = proportional;
  context_.fonts_dirty = true;
}

void install_font_definitions(toolkit::Context& context) {
  auto& fonts = context.memory().data<std::shared_ptr<InstalledFonts>>(kMemoryId);
  if (!fonts) {
    auto& offered = context.memory().data<std::shared_ptr<PreparedFonts>>(kOfferedId);
    if (offered) fonts = std::make_shared<InstalledFonts>(context, std::move(*std::exchange(offered, nullptr)));
    else fonts = std::make_shared<InstalledFonts>(context, build_font_definitions());
  } else {
    fonts->rebuild_between_frames();
  }
  if (!context.has_text_observer()) {
    InstalledFonts* raw = fonts.get();
    context.set_text_observer([raw](std::string_view text) { raw->require(text); });
  }
}

void offer_prepared_fonts(toolkit::Context& context, std::shared_ptr<PreparedFonts> prepared) {
  context.memory().data<std::shared_ptr<PreparedFonts>>(kOfferedId) = std::move(prepared);
}

InstalledFonts* installed_fonts(toolkit::Context& context) {
  return context.memory().data<std::shared_ptr<InstalledFonts>>(kMemoryId).get();
}

FontSelection serif_font(const toolkit::Context& context, float size) {
  if (ImFont* serif = context.family(std::string(kSerif))) return {serif, size, true};
  return {context.family(std::string(kProportional)), size, false};
}

}  // namespace tolvarine::client::ui
