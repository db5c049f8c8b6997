/*
 * Turns a built ImGui font atlas into one block of bytes and back, so that it can be restored
 * without rasterising its fonts again. The encoder writes the key, texture, rectangles, fonts and
 * roles in a fixed order, and the decoder reads the same fields in the same order, so a change to
 * one needs the same change in the other. Pointers between fonts, glyphs and rectangles are stored
 * as places in lists and made into pointers again on reading. A header with length and checksum is
 * tested before the body is parsed, and the key ties the body to one build, size and set of fonts.
 */
#include "tolvarine/client/ui/fonts/atlas_file.hpp"

#include <elf.h>
#include <link.h>

#include <imgui.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstring>
#include <optional>
#include <type_traits>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/hash.hpp"

namespace tolvarine::client::ui {
namespace fs = std::filesystem;
namespace {

constexpr char kMagic[8] = {'T', 'L', 'A', 'T', 'L', 'A', 'S', '1'};
// The header: the magic, the length of what follows it and its checksum.
constexpr std::size_t kHeaderSize = sizeof(kMagic) + 8 + 8;
// The checksum's key: a file's content checked against its own header.
constexpr std::uint64_t kChecksumKey0 = 0x746c76617469736bULL, kChecksumKey1 = 0x6174616c61736b31ULL;
// No atlas the program builds comes near these.
constexpr int kLargestSide = 16384;
// Counts elements, not bytes: 4194304, as many as the pixels of a 2048 x 2048 texture.
// Reader::get_array uses it wherever the caller gives no limit of its own.
constexpr std::uint64_t kLargestCount = 1u << 22;

// Taken over the body alone, both when sealing and when decoding; the header's own fields are not
// part of it.
std::uint64_t checksum(std::span<const std::uint8_t> bytes) {
  base::SipHash13 hash(kChecksumKey0, kChecksumKey1);
  hash.write(bytes);
  return hash.finish();
}

// The GNU build id of the running program, in hexadecimal; empty when it
// has none.
std::string program_build_id() {
  std::string out;
  // A nonzero return from the callback ends the walk, so only the first object reported is ever
  // looked at.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) -> int {
        auto& id = *static_cast<std::string*>(data);
        // The program itself comes first, under an empty name.
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_NOTE) continue;
          // p_vaddr is relative to where the program was loaded, so the load address is added to
          // reach the segment in memory.
          const auto* at = reinterpret_cast<const std::uint8_t*>(info->dlpi_addr + ph.p_vaddr);
          std::size_t left = ph.p_memsz;
          // Walks the notes of one segment; `left` is what remains of it, so neither a note's
          // header nor its content is read past the end.
          while (left >= sizeof(ElfW(Nhdr))) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            // Name and description are each padded to a multiple of 4, while the header keeps
            // their unpadded sizes: a name of 5 bytes takes up 8.
            const std::size_t name_size = (note.n_namesz + 3u) & ~std::size_t{3};
            const std::size_t desc_size = (note.n_descsz + 3u) & ~std::size_t{3};
            const std::size_t whole = sizeof note + name_size + desc_size;
            // Leaves this segment only; a later note segment of the program is still searched.
            if (whole > left) break;
            const auto* name = at + sizeof note;
            // The owner's name counts its terminating zero, hence 4 bytes for "GNU", and the
            // comparison covers that zero as well.
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
              base::append_hex_lower(id, {name + name_size, note.n_descsz});
              return 1;
            }
            at += whole;
            left -= whole;
          }
        }
        // Stops here even when no id was found; going on would take a shared library's id for the
        // program's.
        return 1;
      },
      &out);
  return out;
}

// Asks the library actually loaded, not the headers compiled against, since a different FreeType
// may rasterise differently. When it cannot start, "none" still gives the key a definite value.
std::string freetype_version() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return "none";
  FT_Int major = 0, minor = 0, patch = 0;
  FT_Library_Version(library, &major, &minor, &patch);
  FT_Done_FreeType(library);
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

// The bytes of the file, written field by field in the machine's order
// (the key holds the program's build, so only this program reads them).
class Writer {
 public:
  template <class T>
  void put(const T& value) {
    // The value's memory is copied as it lies, padding included, so a type that owns memory or has
    // gaps left unset must not be passed carelessly.
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* p = reinterpret_cast<const char*>(&value);
    out_.append(p, sizeof(T));
  }
  template <class T>
  void put_array(const T* data, std::size_t count) {
    static_assert(std::is_trivially_copyable_v<T>);
    // The count always goes first as 64 bits, even for an empty array, because Reader::get_array
    // expects it; three floats thus take 8 + 12 = 20 bytes.
    put(static_cast<std::uint64_t>(count));
    if (count) out_.append(reinterpret_cast<const char*>(data), sizeof(T) * count);
  }
  void put_text(std::string_view text) { put_array(text.data(), text.size()); }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

// A cursor over bytes it does not own, which must outlive it. `at_` never passes the end, so the
// subtractions for the remaining bytes cannot wrap around. A failed read may already have consumed
// an array's count, so the caller gives up at the first false.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  template <class T>
  bool get(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (bytes_.size() - at_ < sizeof(T)) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  // A counted array, at most `largest` long.
  template <class T>
  bool get_array(std::vector<T>& out, std::uint64_t largest = kLargestCount) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::uint64_t count = 0;
    // The count is checked before anything is allocated, and by division, so that a huge count
    // cannot overflow a product. With 100 bytes left, at most 25 floats are accepted.
    if (!get(count) || count > largest || count > (bytes_.size() - at_) / sizeof(T)) return false;
    out.resize(static_cast<std::size_t>(count));
    if (count) std::memcpy(out.data(), bytes_.data() + at_, sizeof(T) * out.size());
    at_ += sizeof(T) * out.size();
    return true;
  }
  bool get_text(std::string& out) {
    std::vector<char> chars;
    if (!get_array(chars)) return false;
    out.assign(chars.begin(), chars.end());
    return true;
  }
  bool at_end() const { return at_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// A custom rectangle with its font as a place in the atlas's list.
struct StoredRect {
  // The members leave no gaps (8 + 4 + 12 + 4 = 28 bytes), so writing the struct whole puts no
  // unset bytes in the file. A `font` of -1 means the rectangle belongs to none.
  unsigned short width, height, x, y;
  unsigned int glyph;
  float advance, offset_x, offset_y;
  int font;
};

// A font's metrics, as ImGui keeps them beside its glyph table.
struct StoredMetrics {
  // With a 16-bit ImWchar the three characters end at byte 30 and fallback_glyph starts at 32; the
  // encoder zeroes that gap.
  float size, scale, ascent, descent, fallback_advance;
  int total_surface;
  ImWchar fallback_char, ellipsis_char, dot_char;
  int fallback_glyph;  // a place in the glyph table, or -1
  ImU8 pages[sizeof(ImFont::Used4kPagesMap)];
};

int font_place(const ImFontAtlas& atlas, const ImFont* font) {
  for (int i = 0; i < atlas.Fonts.Size; ++i)
    if (atlas.Fonts[i] == font) return i;
  return -1;
}

// The file of a body: its header (the magic, the body's length and its
// checksum), then the body.
std::string sealed(std::string_view body) {
  // The magic has no terminating zero, so its size is passed explicitly.
  std::string file(kMagic, sizeof kMagic);
  const std::uint64_t length = body.size();
  const std::uint64_t sum = checksum({reinterpret_cast<const std::uint8_t*>(body.data()), body.size()});
  file.append(reinterpret_cast<const char*>(&length), sizeof length);
  file.append(reinterpret_cast<const char*>(&sum), sizeof sum);
  file += body;
  return file;
}

// Reads and checks the whole body into local variables first and touches the atlas only after the
// last check, so that no failure leaves it half filled. The returned roles hold places in
// atlas.Fonts, already known to be in range.
Result<AtlasRoles, std::string> decode_into(Reader& in, std::string_view key, ImFontAtlas& atlas) {
  std::string stored_key;
  if (!in.get_text(stored_key)) return fail("the key is cut short");
  // The key comes first in the body, so a file for other fonts is turned down before its texture
  // is read.
  if (stored_key != key) return fail("it was built from other fonts or by another build");
  int width = 0, height = 0;
  if (!in.get(width) || !in.get(height) || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
    return fail("the texture's size is not one of an atlas");
  std::vector<unsigned char> pixels;
  // The sides were bounded just above, so the product cannot overflow; 512 x 256 must come with
  // exactly 131072 pixels.
  if (!in.get_array(pixels) || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return fail("the texture's pixels do not fill it");
  ImVec2 uv_scale, uv_white;
  ImVec4 uv_lines[IM_DRAWLIST_TEX_LINES_WIDTH_MAX + 1];
  int flags = 0, padding = 0, cursors = 0, lines = 0;
  if (!in.get(uv_scale) || !in.get(uv_white) || !in.get(uv_lines) || !in.get(flags) || !in.get(padding) ||
      !in.get(cursors) || !in.get(lines))
    return fail("the texture's places are cut short");
  std::vector<StoredRect> rects;
  std::uint64_t font_count = 0;
  // The font count is bounded before the list is sized by it; an atlas without fonts is refused.
  if (!in.get_array(rects) || !in.get(font_count) || font_count == 0 || font_count > 4096)
    return fail("the rectangles or the fonts are cut short");
  // -1 stands for no rectangle; any other id must be a place in the list just read.
  const auto rect_ok = [&](int id) { return id == -1 || (id >= 0 && static_cast<std::size_t>(id) < rects.size()); };
  if (!rect_ok(cursors) || !rect_ok(lines)) return fail("a rectangle's place lies outside the list");
  struct Stored {
    StoredMetrics metrics;
    std::vector<ImFontGlyph> glyphs;
    std::vector<float> advances;
    std::vector<ImWchar> lookup;
  };
  std::vector<Stored> fonts(static_cast<std::size_t>(font_count));
  for (Stored& f : fonts) {
    // Glyph places are kept in ImWchar lookups whose highest value means no glyph, hence the limit
    // of 0xFFFF glyphs. Advances and lookups are indexed by character, 0 to 0xFFFF, so they may
    // have one entry more.
    if (!in.get(f.metrics) || !in.get_array(f.glyphs, 0xFFFF) || !in.get_array(f.advances, 0x10000) ||
        !in.get_array(f.lookup, 0x10000))
      return fail("a font's glyphs are cut short");
    const auto glyph_count = f.glyphs.size();
    if (f.metrics.fallback_glyph < -1 ||
        (f.metrics.fallback_glyph >= 0 && static_cast<std::size_t>(f.metrics.fallback_glyph) >= glyph_count))
      return fail("a font's fallback glyph lies outside its glyphs");
    // ImGui uses these entries as indices into the glyph table, so each must be the no-glyph mark
    // or lie inside it.
    for (ImWchar i : f.lookup)
      if (i != static_cast<ImWchar>(-1) && i >= glyph_count) return fail("a font's lookup points outside its glyphs");
  }
  // A rectangle the packer found no room for keeps its unpacked place.
  for (const StoredRect& r : rects)
    if (r.font < -1 || r.font >= static_cast<int>(font_count) ||
        (r.x != 0xFFFF && (static_cast<int>(r.x) + r.width > width || static_cast<int>(r.y) + r.height > height)))
      return fail("a rectangle lies outside the atlas");
  AtlasRoles roles;
  std::uint64_t family_count = 0, sized_count = 0;
  if (!in.get(family_count) || family_count > 64) return fail("the families are cut short");
  // The sign is tested before the cast, which would otherwise turn a negative place into a huge
  // one.
  const auto font_ok = [&](int i) { return i >= 0 && static_cast<std::uint64_t>(i) < font_count; };
  for (std::uint64_t i = 0; i < family_count; ++i) {
    std::string name;
    int font = 0;
    if (!in.get_text(name) || !in.get(font) || !font_ok(font)) return fail("a family's font is not in the atlas");
    roles.families.emplace_back(std::move(name), font);
  }
  if (!in.get(sized_count) || sized_count > 64) return fail("the small text styles are cut short");
  for (std::uint64_t i = 0; i < sized_count; ++i) {
    int base = 0, font = 0;
    if (!in.get(base) || !in.get(font) || !font_ok(base) || !font_ok(font))
      return fail("a small text style's font is not in the atlas");
    roles.sized.emplace_back(base, font);
  }
  // Bytes left over mean the reader and the writer disagree on the layout, even if every field so
  // far looked right.
  if (!in.at_end()) return fail("it goes on past its end");

  // All of it agrees: the atlas as it was built.
  atlas.TexWidth = width;
  atlas.TexHeight = height;
  atlas.TexUvScale = uv_scale;
  atlas.TexUvWhitePixel = uv_white;
  std::memcpy(atlas.TexUvLines, uv_lines, sizeof uv_lines);
  atlas.Flags = flags;
  atlas.TexGlyphPadding = padding;
  atlas.TexPixelsUseColors = false;
  // Comes from ImGui's allocator because the atlas releases its pixels through it.
  atlas.TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(pixels.size()));
  std::memcpy(atlas.TexPixelsAlpha8, pixels.data(), pixels.size());
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    ImFont* font = IM_NEW(ImFont);
    // Fonts are added in stored order, which is what keeps the places in the roles and rectangles
    // valid. The atlas owns them from here on.
    atlas.Fonts.push_back(font);
    Stored& f = fonts[i];
    font->FontSize = f.metrics.size;
    font->Scale = f.metrics.scale;
    font->Ascent = f.metrics.ascent;
    font->Descent = f.metrics.descent;
    font->FallbackAdvanceX = f.metrics.fallback_advance;
    font->MetricsTotalSurface = f.metrics.total_surface;
    font->FallbackChar = f.metrics.fallback_char;
    font->EllipsisChar = f.metrics.ellipsis_char;
    font->DotChar = f.metrics.dot_char;
    std::memcpy(font->Used4kPagesMap, f.metrics.pages, sizeof font->Used4kPagesMap);
    font->Glyphs.resize(static_cast<int>(f.glyphs.size()));
    if (!f.glyphs.empty()) std::memcpy(font->Glyphs.Data, f.glyphs.data(), f.glyphs.size() * sizeof(ImFontGlyph));
    font->IndexAdvanceX.resize(static_cast<int>(f.advances.size()));
    if (!f.advances.empty())
      std::memcpy(font->IndexAdvanceX.Data, f.advances.data(), f.advances.size() * sizeof(float));
    font->IndexLookup.resize(static_cast<int>(f.lookup.size()));
    if (!f.lookup.empty()) std::memcpy(font->IndexLookup.Data, f.lookup.data(), f.lookup.size() * sizeof(ImWchar));
    // Taken only now that the glyph table has its final size; resizing it afterwards could leave
    // this pointer dangling.
    font->FallbackGlyph = f.metrics.fallback_glyph >= 0 ? &font->Glyphs[f.metrics.fallback_glyph] : nullptr;
    font->ContainerAtlas = &atlas;
    // The file keeps no font sources or configurations, so a restored font has none to point to.
    font->ConfigData = nullptr;
    font->ConfigDataCount = 0;
    // The advance and lookup tables came from the file, so ImGui has no need to make them again.
    font->DirtyLookupTables = false;
  }
  // Runs after the fonts exist, since a rectangle's stored place becomes a pointer to one of them.
  for (const StoredRect& r : rects) {
    ImFontAtlasCustomRect rect;
    rect.Width = r.width;
    rect.Height = r.height;
    rect.X = r.x;
    rect.Y = r.y;
    rect.GlyphID = r.glyph;
    rect.GlyphAdvanceX = r.advance;
    rect.GlyphOffset = {r.offset_x, r.offset_y};
    rect.Font = r.font >= 0 ? atlas.Fonts[r.font] : nullptr;
    atlas.CustomRects.push_back(rect);
  }
  // Both are places in CustomRects, which is why the rectangles keep their stored order.
  atlas.PackIdMouseCursors = cursors;
  atlas.PackIdLines = lines;
  // Marks the texture as built, so that ImGui uses these pixels instead of starting a build of its
  // own.
  atlas.TexReady = true;
  return roles;
}

}  // namespace

// Lists, as text, what the atlas's look depends on; any difference makes decode_atlas refuse the
// file. Empty when the program has no build id, which the decoder refuses as well.
std::string atlas_key(const FontDefinitions& definitions, float size) {
  const std::string build = program_build_id();
  if (build.empty()) return {};
  std::string key = "build " + build + "\nfreetype " + freetype_version() + "\nimgui " IMGUI_VERSION "\n";
  char number[64];
  // Hexadecimal notation gives the exact value, so two sizes that would round to the same decimals
  // still get different keys: 13.5 becomes 0x1.bp+3.
  std::snprintf(number, sizeof number, "%a", static_cast<double>(size));
  key += std::string("size ") + number + "\n";
  for (const auto& [family, names] : definitions.families) {
    key += "family " + family + ":";
    for (const auto& name : names) {
      key += " " + name;
      auto it = definitions.fonts.find(name);
      // A name with no font data still leaves its name in the key, without the parentheses.
      if (it == definitions.fonts.end()) continue;
      const FontData& font = it->second;
      key += "#" + std::to_string(font.face_index) + "(" + std::to_string(font.bytes.size());
      // A font of the system (its file mapped) is known by its bytes' length
      // and their head and tail; the program's own are in its build.
      if (font.mapping) key += " " + std::to_string(base::fingerprint_bytes(font.bytes));
      key += ")";
    }
    key += "\n";
  }
  return key;
}

// Writes the body without its header, in the order decode_into reads it. The atlas must already be
// built with its coverage pixels in place.
std::string encode_atlas_body(const ImFontAtlas& atlas, const AtlasRoles& roles, std::string_view key) {
  Writer out;
  out.put_text(key);
  out.put(atlas.TexWidth);
  out.put(atlas.TexHeight);
  // Without coverage pixels an empty array is written, which the decoder refuses because it does
  // not fill the texture.
  out.put_array(atlas.TexPixelsAlpha8,
                atlas.TexPixelsAlpha8 ? static_cast<std::size_t>(atlas.TexWidth) * atlas.TexHeight : 0);
  out.put(atlas.TexUvScale);
  out.put(atlas.TexUvWhitePixel);
  out.put(atlas.TexUvLines);
  out.put(atlas.Flags);
  out.put(atlas.TexGlyphPadding);
  out.put(atlas.PackIdMouseCursors);
  out.put(atlas.PackIdLines);
  std::vector<StoredRect> rects;
  // Every rectangle is kept, unpacked ones too, so that the ids for lines and cursors still point
  // to the right entries.
  for (const ImFontAtlasCustomRect& r : atlas.CustomRects)
    rects.push_back({r.Width, r.Height, r.X, r.Y, r.GlyphID, r.GlyphAdvanceX, r.GlyphOffset.x, r.GlyphOffset.y,
                     r.Font ? font_place(atlas, r.Font) : -1});
  out.put_array(rects.data(), rects.size());
  out.put(static_cast<std::uint64_t>(atlas.Fonts.Size));
  for (const ImFont* font : atlas.Fonts) {
    StoredMetrics m;
    std::memset(&m, 0, sizeof m);  // the padding too: the checksum covers it
    m.size = font->FontSize;
    m.scale = font->Scale;
    m.ascent = font->Ascent;
    m.descent = font->Descent;
    m.fallback_advance = font->FallbackAdvanceX;
    m.total_surface = font->MetricsTotalSurface;
    m.fallback_char = font->FallbackChar;
    m.ellipsis_char = font->EllipsisChar;
    m.dot_char = font->DotChar;
    // The fallback pointer points into the font's own glyph table, so the difference from its
    // start is the glyph's place.
    m.fallback_glyph = font->FallbackGlyph ? static_cast<int>(font->FallbackGlyph - font->Glyphs.Data) : -1;
    std::memcpy(m.pages, font->Used4kPagesMap, sizeof m.pages);
    out.put(m);
    out.put_array(font->Glyphs.Data, static_cast<std::size_t>(font->Glyphs.Size));
    out.put_array(font->IndexAdvanceX.Data, static_cast<std::size_t>(font->IndexAdvanceX.Size));
    out.put_array(font->IndexLookup.Data, static_cast<std::size_t>(font->IndexLookup.Size));
  }
  out.put(static_cast<std::uint64_t>(roles.families.size()));
  for (const auto& [name, font] : roles.families) {
    out.put_text(name);
    out.put(font);
  }
  out.put(static_cast<std::uint64_t>(roles.sized.size()));
  for (const auto& [base, font] : roles.sized) {
    out.put(base);
    out.put(font);
  }
  return std::move(out.bytes());
}

std::string encode_atlas(const ImFontAtlas& atlas, const AtlasRoles& roles, std::string_view key) {
  return sealed(encode_atlas_body(atlas, roles, key));
}

// The tests run from cheap to costly: key, size and magic, length, checksum, and only then the
// body. A failure before the body leaves the atlas as it was; a failure inside it leaves the atlas
// cleared.
Result<AtlasRoles, std::string> decode_atlas(std::span<const std::uint8_t> bytes, std::string_view key,
                                             ImFontAtlas& atlas) {
  if (key.empty()) return fail("the program's build is not known");
  // The size is tested first, so the magic and the two header numbers are read only when all 24
  // bytes are there.
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return fail("it is not an atlas file");
  std::uint64_t length = 0, sum = 0;
  std::memcpy(&length, bytes.data() + sizeof kMagic, sizeof length);
  std::memcpy(&sum, bytes.data() + sizeof kMagic + 8, sizeof sum);
  const auto body = bytes.subspan(kHeaderSize);
  // Must match exactly, so both a shortened and a lengthened file fail: a file of 1000 bytes has
  // to state 976.
  if (length != body.size()) return fail("its length is not the one written");
  if (checksum(body) != sum) return fail("its checksum does not agree");
  Reader in(body);
  auto roles = decode_into(in, key, atlas);
  if (!roles) atlas.Clear();
  return roles;
}

// Takes the bare body and seals it here, so the checksum is computed at the time of writing. A
// folder that already exists is no error; one that cannot be made is reported with its path.
Result<void> write_atlas_file(const AtlasFileWrite& write) {
  std::error_code ec;
  fs::create_directories(write.file.parent_path(), ec);
  if (ec) return fail("cannot make " + write.file.parent_path().string() + ": " + ec.message());
  return base::save_file(write.file, sealed(write.body));
}

}  // namespace tolvarine::client::ui
