/*
 * Finds installed fonts that can stand in for Chinese, Japanese, Korean and emoji text, maps them
 * into memory and lists them in the order the user's locale prefers. Candidates come from fixed
 * path tables and from fontconfig; load_fallback_fonts then groups them by script, opens them
 * through a process-wide cache, checks that the wanted face exists and drops repeats. The cache is
 * shared by all callers under one mutex. The two finished lists are built on first use and kept,
 * so later changes to the environment or the installed fonts are not picked up.
 */
#include "tolvarine/client/ui/fonts/fallback.hpp"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::client::ui {
namespace fs = std::filesystem;
namespace {

// Held across the open as well as the lookup, so two threads asking for the same path cannot both
// map it.
std::mutex cache_mutex;
// Entries are not erased, so a mapped font stays in memory even after its last FallbackFont is
// gone. A null value records a path that failed to open, which is not tried again.
std::map<fs::path, std::shared_ptr<const MappedFile>> file_cache;
std::atomic<std::size_t> opens{0};

std::shared_ptr<const MappedFile> cached_file(const fs::path& path) {
  std::lock_guard lock(cache_mutex);
  auto it = file_cache.find(path);
  if (it != file_cache.end()) return it->second;
  // Counts attempts, not successes: a path that turns out to be missing adds one too, while a
  // cache hit adds nothing.
  ++opens;
  auto mapped = MappedFile::open(path);
  file_cache.emplace(path, mapped);
  return mapped;
}

// Reads four bytes, most significant first, so 00 01 00 00 gives 0x00010000. The caller must make
// sure that all four lie within the span, as indexing does not check.
std::uint32_t be32(std::span<const std::uint8_t> d, std::size_t at) {
  return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) | d[at + 3];
}

}  // namespace

std::shared_ptr<const MappedFile> MappedFile::open(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  // An empty file is turned away here because mmap refuses a zero length; directories and devices
  // fail S_ISREG.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    ::close(fd);
    return nullptr;
  }
  void* data = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (data == MAP_FAILED) return nullptr;
  return std::shared_ptr<const MappedFile>(
      new MappedFile(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(st.st_size)));
}

MappedFile::~MappedFile() { ::munmap(const_cast<std::uint8_t*>(data_), size_); }

// Normalises case and separator, then tests prefixes: zh_TW.UTF-8 becomes zh-tw.utf-8 and matches
// -tw, while zh_CN has no mark and falls through to SimplifiedChinese. That class is also the
// answer for a missing locale and for other languages such as en_US.
ScriptClass locale_script_class(std::optional<std::string_view> locale) {
  if (!locale || locale->empty()) return ScriptClass::SimplifiedChinese;
  std::string l(*locale);
  for (char& c : l) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '_') c = '-';
  }
  if (l.starts_with("ja")) return ScriptClass::Japanese;
  if (l.starts_with("ko")) return ScriptClass::Korean;
  if (l.starts_with("zh")) {
    for (const char* mark : {"hant", "-tw", "-hk", "-mo"})
      if (l.find(mark) != std::string::npos) return ScriptClass::TraditionalChinese;
  }
  return ScriptClass::SimplifiedChinese;
}

std::vector<ScriptClass> script_preference_order(ScriptClass first) {
  std::vector<ScriptClass> order{first};
  for (auto c : {ScriptClass::SimplifiedChinese, ScriptClass::TraditionalChinese, ScriptClass::Japanese,
                 ScriptClass::Korean, ScriptClass::Other})
    if (c != first) order.push_back(c);
  return order;
}

std::vector<FontCandidate> linux_font_candidates() {
  static const char* const noto[] = {
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/google-noto-sans-cjk-fonts/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
  };
  static const char* const wqy[] = {
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "/usr/share/fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc",
      "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
  };
  std::vector<FontCandidate> out;
  // The number is the face's index inside the Noto collection, so one file serves four scripts.
  // The order of these rows does not affect what gets loaded first, since load_fallback_fonts
  // regroups by script.
  const std::pair<ScriptClass, std::uint32_t> faces[] = {{ScriptClass::Japanese, 0},
                                                         {ScriptClass::SimplifiedChinese, 2},
                                                         {ScriptClass::TraditionalChinese, 3},
                                                         {ScriptClass::Korean, 1}};
  for (auto [script, face] : faces)
    for (const char* p : noto) out.push_back({p, face, script});
  // Three scripts name the same face 0 of these files. The duplicate check in load_fallback_fonts
  // keeps it once, under whichever of the three comes first in the order.
  for (auto script : {ScriptClass::SimplifiedChinese, ScriptClass::TraditionalChinese, ScriptClass::Japanese})
    for (const char* p : wqy) out.push_back({p, 0, script});
  out.push_back({"/usr/share/fonts/truetype/nanum/NanumGothic.ttf", 0, ScriptClass::Korean});
  for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                        "/usr/share/fonts/TTF/DejaVuSans.ttf"})
    out.push_back({p, 0, ScriptClass::Other});
  return out;
}

std::vector<FontCandidate> font_candidate_paths(FontPlatform platform) {
  using S = ScriptClass;
  switch (platform) {
    case FontPlatform::Windows:
      return {{"C:\\Windows\\Fonts\\YuGothM.ttc", 0, S::Japanese},
              {"C:\\Windows\\Fonts\\meiryo.ttc", 0, S::Japanese},
              {"C:\\Windows\\Fonts\\msgothic.ttc", 0, S::Japanese},
              {"C:\\Windows\\Fonts\\msyh.ttc", 0, S::SimplifiedChinese},
              {"C:\\Windows\\Fonts\\simsun.ttc", 0, S::SimplifiedChinese},
              {"C:\\Windows\\Fonts\\msjh.ttc", 0, S::TraditionalChinese},
              {"C:\\Windows\\Fonts\\mingliu.ttc", 0, S::TraditionalChinese},
              {"C:\\Windows\\Fonts\\malgun.ttf", 0, S::Korean},
              {"C:\\Windows\\Fonts\\gulim.ttc", 0, S::Korean},
              {"C:\\Windows\\Fonts\\segoeui.ttf", 0, S::Other},
              {"C:\\Windows\\Fonts\\arial.ttf", 0, S::Other}};
    case FontPlatform::MacOS:
      return {{"/System/Library/Fonts/\u30D2\u30E9\u30AE\u30CE\u89D2\u30B4\u30B7\u30C3\u30AF W3.ttc", 0, S::Japanese},
              {"/System/Library/Fonts/Hiragino Sans GB.ttc", 0, S::SimplifiedChinese},
              {"/System/Library/Fonts/STHeiti Light.ttc", 0, S::TraditionalChinese},
              {"/System/Library/Fonts/AppleSDGothicNeo.ttc", 0, S::Korean},
              {"/System/Library/Fonts/Supplemental/AppleGothic.ttf", 0, S::Korean},
              {"/System/Library/Fonts/Supplemental/Arial Unicode.ttf", 0, S::Other},
              {"/Library/Fonts/Arial Unicode.ttf", 0, S::Other}};
    case FontPlatform::Linux: break;
  }
  return linux_font_candidates();
}

std::vector<FontCandidate> fontconfig_candidates() {
  std::vector<FontCandidate> out;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return out;
  const std::pair<ScriptClass, const char*> langs[] = {{ScriptClass::Japanese, "ja"},
                                                       {ScriptClass::SimplifiedChinese, "zh-cn"},
                                                       {ScriptClass::TraditionalChinese, "zh-tw"},
                                                       {ScriptClass::Korean, "ko"}};
  for (auto [script, lang] : langs) {
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* wanted = FcLangSetCreate();
    FcLangSetAdd(wanted, reinterpret_cast<const FcChar8*>(lang));
    // The pattern takes its own copy of the language set, which is why wanted is destroyed
    // separately below.
    FcPatternAddLangSet(pattern, FC_LANG, wanted);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match != nullptr) {
      FcChar8* file = nullptr;
      int index = 0;
      FcLangSet* covered = nullptr;
      // FcFontMatch returns the nearest font even when it lacks the language, so coverage is
      // checked again. FcLangEqual also rejects a font that matches only in another territory,
      // such as zh-tw for zh-cn.
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
          FcPatternGetLangSet(match, FC_LANG, 0, &covered) == FcResultMatch &&
          FcLangSetHasLang(covered, reinterpret_cast<const FcChar8*>(lang)) == FcLangEqual) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // file points into match, so the path has to be copied out before FcPatternDestroy below.
        out.push_back({reinterpret_cast<const char*>(file), static_cast<std::uint32_t>(std::max(index, 0)), script});
      }
      FcPatternDestroy(match);
    }
    FcLangSetDestroy(wanted);
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return out;
}

// A collection holds its face count at byte offset 8, so a count of 4 accepts indexes 0 to 3; a
// single font accepts only 0. The 12-byte minimum covers both reads.
bool has_face(std::span<const std::uint8_t> data, std::uint32_t face_index) {
  if (data.size() < 12) return false;
  if (data[0] == 't' && data[1] == 't' && data[2] == 'c' && data[3] == 'f') return face_index < be32(data, 8);
  std::uint32_t tag = be32(data, 0);
  bool single = tag == 0x00010000 || tag == 0x4F54544F /* OTTO */ || tag == 0x74727565 /* true */;
  return single && face_index == 0;
}

std::vector<FallbackFont> load_fallback_fonts(const std::vector<FontCandidate>& candidates,
                                              const std::vector<ScriptClass>& order) {
  std::vector<FallbackFont> out;
  std::vector<std::pair<fs::path, std::uint32_t>> taken;
  // Script order ranks first and candidate order second; a candidate whose script is absent from
  // order is not even opened.
  for (ScriptClass script : order) {
    for (const auto& c : candidates) {
      if (c.script != script) continue;
      auto file = cached_file(c.path);
      if (!file || !has_face(file->bytes(), c.face_index)) continue;
      auto same = [&](const auto& t) { return t.first == c.path && t.second == c.face_index; };
      // The key is path and face together, so two faces of one collection both stay, whereas a
      // fixed path that fontconfig repeats is dropped.
      if (std::any_of(taken.begin(), taken.end(), same)) continue;
      taken.emplace_back(c.path, c.face_index);
      // Gives names such as system:NotoSansCJK-Regular.ttc#2.
      out.push_back({"system:" + base::utf8_lossy(c.path.filename().string()) + "#" + std::to_string(c.face_index),
                     file, c.face_index});
    }
  }
  return out;
}

std::size_t fallback_file_opens() { return opens.load(); }

const std::vector<FallbackFont>& cjk_fallback_fonts() {
  static const std::vector<FallbackFont> fonts = [] {
    std::optional<std::string_view> locale;
    // The first variable that is set and not empty wins: an empty LC_ALL with LANG=ja_JP.UTF-8
    // gives Japanese.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* v = std::getenv(name);
      if (v != nullptr && *v != '\0') {
        locale = v;
        break;
      }
    }
    auto candidates = font_candidate_paths(FontPlatform::Linux);
    for (auto& c : fontconfig_candidates()) candidates.push_back(std::move(c));
    return load_fallback_fonts(candidates, script_preference_order(locale_script_class(locale)));
  }();
  return fonts;
}

std::vector<FontCandidate> emoji_font_candidates() {
  return {{"/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf", 0, ScriptClass::Other}};
}

const std::vector<FallbackFont>& emoji_fallback_fonts() {
  static const std::vector<FallbackFont> fonts = [] {
    std::vector<FallbackFont> out = load_fallback_fonts(emoji_font_candidates(), {ScriptClass::Other});
    // Swaps the part up to the first colon, which load_fallback_fonts wrote, for the emoji prefix;
    // system:Symbola_hint.ttf#0 keeps Symbola_hint.ttf#0.
    for (FallbackFont& f : out) f.name = std::string(kEmojiFontPrefix) + f.name.substr(f.name.find(':') + 1);
    return out;
  }();
  return fonts;
}

}  // namespace tolvarine::client::ui
