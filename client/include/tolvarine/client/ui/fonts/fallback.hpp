#pragma once
// Fonts of the system for Chinese, Japanese and Korean text: the candidate
// files, the user's script preference, and the list taken once per process.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvarine::client::ui {

// 0 Japanese, 1 Simplified Chinese, 2 Traditional Chinese, 3 Korean, 4 other.
enum class ScriptClass : std::uint8_t { Japanese, SimplifiedChinese, TraditionalChinese, Korean, Other };

struct FontCandidate {
  std::filesystem::path path;
  std::uint32_t face_index = 0;
  ScriptClass script = ScriptClass::Other;
  friend bool operator==(const FontCandidate&, const FontCandidate&) = default;
};

// A read-only mapping of a whole file, shared by every font that uses it.
class MappedFile {
 public:
  static std::shared_ptr<const MappedFile> open(const std::filesystem::path& path);
  ~MappedFile();
  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

 private:
  MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  const std::uint8_t* data_;
  std::size_t size_;
};

struct FallbackFont {
  std::string name;  // "system:<file name>#<face index>"
  std::shared_ptr<const MappedFile> data;
  std::uint32_t face_index = 0;
};

ScriptClass locale_script_class(std::optional<std::string_view> locale);
// The given class first, then 1, 2, 0, 3, 4 without it.
std::vector<ScriptClass> script_preference_order(ScriptClass first);

// The fixed Linux candidates (33 entries, Noto CJK collections first).
std::vector<FontCandidate> linux_font_candidates();
// The fixed candidates of each platform, in the order they are tried within
// a script class; the program asks for those of the platform it runs on.
enum class FontPlatform : std::uint8_t { Windows, MacOS, Linux };
std::vector<FontCandidate> font_candidate_paths(FontPlatform platform);
// What fontconfig offers for each script class's language, as candidates of
// that class (only fonts that cover the language).
std::vector<FontCandidate> fontconfig_candidates();

// Whether the font data has a face at the index (a collection's count, or
// one face for a single font).
bool has_face(std::span<const std::uint8_t> data, std::uint32_t face_index);

// Goes through the classes in preference order and the candidates of each
// class in order; each path is opened at most once per process (the cache
// also remembers a missing file), a path and face taken once.
std::vector<FallbackFont> load_fallback_fonts(const std::vector<FontCandidate>& candidates,
                                              const std::vector<ScriptClass>& order);
// How many times the cache opened a file (tests).
std::size_t fallback_file_opens();

// The process-wide list: the user's locale (LC_ALL, LC_MESSAGES, LANG), the
// Linux candidates followed by fontconfig's, built on first use.
const std::vector<FallbackFont>& cjk_fallback_fonts();

// The system's emoji font for the characters beyond U+FFFF no other font
// has: a monochrome outline font (Debian's fonts-symbola), whose glyphs the
// atlas draws like text. Named "emoji:<file name>#<face index>"; the list is
// taken once per process and may be empty.
std::vector<FontCandidate> emoji_font_candidates();
const std::vector<FallbackFont>& emoji_fallback_fonts();
inline constexpr std::string_view kEmojiFontPrefix = "emoji:";

}  // namespace tolvarine::client::ui
