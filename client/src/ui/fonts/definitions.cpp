#include "tolvarine/client/ui/fonts/definitions.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "app/embedded.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::client::ui {
namespace {

using app::embedded_font_bravura;

// Glyph ranges per font (pairs, zero-terminated); 0xFFFF is the atlas's limit.
std::vector<std::uint16_t> ranges_of(const std::string& name) {
  if (name == "DejaVuSans" || name == "DejaVuSansMono")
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
  for (const auto& [family, names] : definitions_.families) {
    ImFont* font = nullptr;
    bool first = true;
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
      std::snprintf(config.Name, sizeof(config.Name), "%s %s", family.c_str(), name.c_str());
      ImFont* added = atlas.AddFontFromMemoryTTF(const_cast<std::uint8_t*>(it->second.bytes.data()),
                                                 static_cast<int>(it->second.bytes.size()), size_, &config,
                                                 reinterpret_cast<const ImWchar*>(ranges_.back().data()));
      if (first) font = added;
      first = false;
    }
    if (font) context_.set_family(family, font);
  }
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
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
