#include "tolvarine/client/ui/fonts/definitions.hpp"

#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_internal.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/toolkit/editor_text.hpp"
#include "tolvarine/client/ui/embedded.hpp"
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
    if (proportional_names != definitions.families.end() && family != kProportional && family != kSmufl &&
        names.size() >= 2) {
      const auto& p = proportional_names->second;
      for (std::size_t k = 0; k < p.size() && !shared_own; ++k)
        if (p.size() - k == names.size() - 1 && std::equal(names.begin() + 1, names.end(), p.begin() + k)) {
          std::vector<std::uint16_t> own{0};
          for (std::size_t i = 0; i < k; ++i) {
            auto more = font_ranges(p[i]);
            own.pop_back();
            own.insert(own.end(), more.begin(), more.end());
            if (own.empty() || own.back() != 0) own.push_back(0);
          }
          shared_own = std::move(own);
        }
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
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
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
  // Painted in both copies of the atlas's pixels: the window's texture keeps
  // only the coverage.
  unsigned char* coverage = atlas.TexPixelsAlpha8;
  for (const PaintedGlyph& g : painted) {
    const ImFontAtlasCustomRect* r = atlas.GetCustomRectByIndex(g.rect);
    if (!r || !r->IsPacked() || !pixels) continue;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        const std::size_t at = static_cast<std::size_t>(r->Y + y) * static_cast<std::size_t>(w) + r->X + x;
        unsigned char* px = pixels + at * 4;
        px[0] = px[1] = px[2] = 255;
        px[3] = g.coverage[static_cast<std::size_t>(y * g.width + x)];
        if (coverage) coverage[at] = px[3];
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

}  // namespace

struct PreparedFonts {
  FontDefinitions definitions;
  float size = 0;
  std::unique_ptr<ImFontAtlas, AtlasDelete> atlas;
  AtlasBuild build;
  std::vector<std::vector<std::uint16_t>> ranges;
};

std::shared_ptr<PreparedFonts> prepare_fonts(FontDefinitions definitions, float size) {
  auto prepared = std::make_shared<PreparedFonts>();
  prepared->definitions = std::move(definitions);
  prepared->size = size;
  prepared->atlas.reset(IM_NEW(ImFontAtlas)());
  prepared->atlas->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  prepared->build = build_atlas(*prepared->atlas, prepared->definitions, size, {}, {}, prepared->ranges);
  return prepared;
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
  install(build_atlas(atlas, definitions_, size_, extra_, astral_, ranges_));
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
