#pragma once
// The program's fonts and font families, and their installation into the
// toolkit's font atlas.
//
// Families: "proportional" and "monospace" (the toolkit's defaults, DejaVu,
// then the Arabic, Persian, Hebrew and music fonts and the system's CJK
// fonts), "smufl" (Bravura, then Noto Music) and "Serif" (EB Garamond, then
// the whole proportional list); the text families end with the system's
// emoji font.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/fonts/fallback.hpp"

struct ImFont;

namespace tolvarine::client::ui {

inline constexpr std::string_view kProportional = "proportional";
inline constexpr std::string_view kMonospace = "monospace";
inline constexpr std::string_view kSmufl = "smufl";
inline constexpr std::string_view kSerif = "Serif";
inline constexpr std::string_view kItalic = "italic";
// The serif's italic, for the program's own hints (Latin text only).
inline constexpr std::string_view kSerifItalic = "Serif Italic";
// The size of the small text style, whose Latin glyphs the proportional and
// serif families also rasterise at that size: drawn from the glyphs of the
// atlas's size, a comma's or a semicolon's tail (one pixel there) fell
// between the rows of the smaller text and it read as a full stop or a
// colon. Those glyphs keep the advances of the atlas's size, so that text
// measures the same whichever glyphs draw it.
inline constexpr float kSmallTextPixels = 12;

struct FontData {
  std::span<const std::uint8_t> bytes;
  std::uint32_t face_index = 0;
  std::shared_ptr<const MappedFile> mapping;  // keeps a system font mapped
};

struct FontDefinitions {
  std::map<std::string, FontData> fonts;
  std::map<std::string, std::vector<std::string>> families;
};

// The built-in fonts and the given system fallbacks, then the emoji fonts
// at the end of every text family (they give only characters beyond U+FFFF
// that nothing before them has, our own drawn signs included).
FontDefinitions build_font_definitions(const std::vector<FallbackFont>& fallbacks,
                                       const std::vector<FallbackFont>& emoji = {});
// The same with the process's CJK fallback and emoji lists.
FontDefinitions build_font_definitions();

// The definitions installed in one context's atlas. CJK characters and those
// beyond U+FFFF are rasterised only once text needs them: `require` collects
// new ones and the
// atlas grows between frames.
struct PreparedFonts;
struct AtlasBuild;

// The definitions' atlas built away from any widget context, e.g. on
// another thread while the window opens. No widget context may exist
// meanwhile: the atlas's allocations are counted in the current one.
std::shared_ptr<PreparedFonts> prepare_fonts(FontDefinitions definitions, float size = 15.0f);

class InstalledFonts {
 public:
  InstalledFonts(toolkit::Context& context, FontDefinitions definitions, float size = 15.0f);
  // The prepared atlas in place of the context's own, as it was built.
  InstalledFonts(toolkit::Context& context, PreparedFonts&& prepared);
  // Notes the text's characters that only the system fonts have; true when
  // the atlas will grow before the next frame.
  bool require(std::string_view text);
  // Rebuilds the atlas now (between frames only).
  void rebuild();
  // Rebuilds it once the frame has ended (at once outside a frame).
  void rebuild_between_frames();
  const FontDefinitions& definitions() const { return definitions_; }
  const std::set<char32_t>& extra_glyphs() const { return extra_; }
  // Characters beyond U+FFFF the atlas draws, by the stand-in each has in it.
  const std::map<char32_t, std::uint16_t>& astral_stand_ins() const { return astral_; }

 private:
  toolkit::Context& context_;
  FontDefinitions definitions_;
  float size_;
  std::set<char32_t> extra_;
  // Musical symbols (U+1D100...) and other characters beyond U+FFFF: drawn
  // by FreeType (or as our drawn signs) into the atlas under stand-ins among
  // the 32 noncharacters U+FDD0..U+FDEF, which no font maps; the first 32
  // asked for get one. Once all are given, a character no text has needed
  // for a while gives its stand-in up to the next one asked for.
  std::map<char32_t, std::uint16_t> astral_;
  std::map<char32_t, int> astral_needed_;  // the frame each was last needed in
  bool scheduled_ = false;
  std::vector<std::vector<std::uint16_t>> ranges_;  // alive while the atlas is built

  // The built atlas's fonts into the context.
  void install(const AtlasBuild& build);
};

// (Re)installs the fonts, as every theme application does; the first call
// per context builds the definitions (or takes the atlas offered to it),
// later ones rebuild the atlas from them (after the frame when called inside
// one: the frame's fonts stay valid).
void install_font_definitions(toolkit::Context& context);
// The atlas the context's first installation takes in place of building its
// own.
void offer_prepared_fonts(toolkit::Context& context, std::shared_ptr<PreparedFonts> prepared);

// A font at a size: the "Serif" family when the installed fonts have it,
// else the proportional family (none before any fonts are installed: the
// current font).
struct FontSelection {
  ImFont* font = nullptr;
  float size = 0;
  bool serif = false;
};
FontSelection serif_font(const toolkit::Context& context, float size);
InstalledFonts* installed_fonts(toolkit::Context& context);

}  // namespace tolvarine::client::ui
