// Font programs read out of the font dictionaries of a PDF, and the identity
// under which the document's program cache knows each font.

#include "fonts/pdf_program.hpp"
#include "reading/qpdf_include.hpp"  // first: before any qpdf header

#include "pdf/document.hpp"
#include "pdf/font_names.hpp"

namespace tolvarine::score_reader {
namespace {

// The page reader's stream data as bytes.
std::optional<std::vector<std::uint8_t>> as_bytes(std::optional<std::string> data) {
  // Keeps "no data" apart from "empty data": a missing string stays missing, while an empty one
  // becomes an empty vector and still counts as a program that was found.
  if (!data) return std::nullopt;
  return std::vector<std::uint8_t>(data->begin(), data->end());
}

}  // namespace

// Defined here, where the list of unnumbered fonts is a complete type.
FontProgramCache::FontProgramCache() : unnumbered_(std::make_unique<UnnumberedFonts>()) {}
FontProgramCache::~FontProgramCache() = default;

// Tries the Type 3 route first, then the embedded font streams named by the descriptor. Each
// failure, thrown exceptions included, comes back as a null pointer, so callers need no handler of
// their own.
SharedFontProgram read_font_program(QPDFObjectHandle font) {
  try {
    if (!font.isDictionary()) return nullptr;
    QPDFObjectHandle subtype = font.getKey("/Subtype");
    if (subtype.isIndirect() || !subtype.isName()) return nullptr;
    std::string st = subtype.getName();
    bool type0 = false;
    // A Type0 font keeps its descriptor and its CID map on the descendant font, so the lookups
    // below go through this handle instead of the outer dictionary.
    QPDFObjectHandle descriptor_owner = font;
    if (st == "/Type0") {
      QPDFObjectHandle desc = font.getKey("/DescendantFonts");
      if (!desc.isArray() || desc.getArrayNItems() == 0) return nullptr;
      descriptor_owner = desc.getArrayItem(0);
      if (!descriptor_owner.isDictionary()) return nullptr;
      type0 = true;
    } else if (st == "/Type3") {
      QPDFObjectHandle procs = font.getKey("/CharProcs");
      if (!procs.isDictionary()) return nullptr;
      Type3Program t3;
      for (auto& [name, value] : procs.ditems()) {
        if (!value.isStream()) continue;
        auto bytes = as_bytes(stream_bytes_or_raw(value));
        // A procedure without readable data is left out, which costs that one glyph and not the
        // whole font.
        if (!bytes) continue;
        // The leading slash is dropped because glyph names are looked up without it: "/a" is
        // stored as "a".
        t3.procs[name.size() > 0 && name[0] == '/' ? name.substr(1) : name] = std::move(*bytes);
      }
      QPDFObjectHandle fm = font.getKey("/FontMatrix");
      if (!fm.isArray()) return nullptr;
      std::vector<float> nums;
      for (int i = 0; i < fm.getArrayNItems(); ++i) {
        QPDFObjectHandle v = fm.getArrayItem(i);
        double d;
        // Entries that are not numbers are passed over, and the count check after the loop then
        // demands exactly six values.
        if (v.getValueAsNumber(d)) nums.push_back(static_cast<float>(d));
      }
      if (nums.size() != 6) return nullptr;
      t3.font_matrix = {nums[0], nums[1], nums[2], nums[3], nums[4], nums[5]};
      return std::make_shared<const FontProgram>(std::move(t3));
    }
    QPDFObjectHandle fd = descriptor_owner.getKey("/FontDescriptor");
    if (!fd.isDictionary()) return nullptr;
    // The first of the three keys that yields bytes holds the program; a key
    // whose value is no stream is passed over.
    if (auto bytes = as_bytes(font_stream_bytes(fd, "FontFile2"))) {
      TrueTypeFontProgram tt;
      tt.is_type0 = type0;
      if (type0) {
        QPDFObjectHandle map = descriptor_owner.getKey("/CIDToGIDMap");
        // Only a stream gives a table. With a name such as /Identity, cid_to_gid stays empty and
        // font_program_glyph takes the code itself as the glyph id.
        if (map.isStream())
          if (auto m = as_bytes(stream_bytes_or_raw(map))) tt.cid_to_gid = cid_to_gid_values(*m);
      }
      auto p = parse_truetype_program(*bytes);
      // Once FontFile2 has yielded bytes the choice is final: a parse failure ends here and
      // FontFile3 is not tried.
      if (!p) return nullptr;
      tt.program = std::move(*p);
      return std::make_shared<const FontProgram>(std::move(tt));
    }
    if (auto bytes = as_bytes(font_stream_bytes(fd, "FontFile3"))) {
      const auto& b = *bytes;
      // The bytes 00 01 00 00 are the TrueType version tag, so this stream holds a TrueType font
      // although its key usually announces CFF data.
      if (b.size() >= 4 && b[0] == 0 && b[1] == 1 && b[2] == 0 && b[3] == 0) {
        auto p = parse_truetype_program(b);
        if (!p) return nullptr;
        return std::make_shared<const FontProgram>(TrueTypeFontProgram{std::move(*p), type0, std::nullopt});
      }
      auto p = parse_cff_program(b);
      if (!p) return nullptr;
      return std::make_shared<const FontProgram>(CffFontProgram{std::move(*p), type0});
    }
    if (auto bytes = as_bytes(font_stream_bytes(fd, "FontFile"))) {
      auto p = decode_type1_charstrings(*bytes);
      if (!p) return nullptr;
      return std::make_shared<const FontProgram>(std::move(*p));
    }
  } catch (...) {
  }
  return nullptr;
}

// Packs object number and generation into one number: object 12, generation 0 gives 12 * 65536 =
// 786432. Nothing in it names the document, so a cache must not be shared between documents.
std::uint64_t font_identity(FontProgramCache& cache, QPDFObjectHandle& font) {
  try {
    if (font.isIndirect()) {
      QPDFObjGen og = font.getObjGen();
      return (std::uint64_t(std::uint32_t(og.getObj())) << 16) ^ std::uint64_t(std::uint32_t(og.getGen()));
    }
  } catch (...) {
  }
  // Direct dictionaries are told apart by object identity; their ids lie
  // above the range of indirect ones.
  auto& unnumbered = cache.unnumbered_fonts();
  // Held over both the search and the insertion, so that two threads meeting the same new
  // dictionary cannot give it two ids.
  std::lock_guard lock(unnumbered.lock);
  for (auto& [h, id] : unnumbered.fonts)
    if (h.isSameObjectAs(font)) return id;
  // The list only grows here, so its size is a fresh number each time: the first direct font gets
  // 2^63, the second 2^63 + 1.
  std::uint64_t id = (1ull << 63) + unnumbered.fonts.size();
  unnumbered.fonts.emplace_back(font, id);
  return id;
}

SharedOutline load_font_program(FontProgramCache& cache, QPDFObjectHandle font, std::uint32_t code,
                                std::optional<std::string_view> glyph_name, std::optional<std::uint32_t> unicode,
                                std::uint64_t* work) {
  // The identity is taken first because it is the cache key; the dictionary itself is read only
  // when the cache holds no entry for that key.
  const std::uint64_t id = font_identity(cache, font);
  return cache.glyph(
      id, [&] { return read_font_program(font); }, code, glyph_name, unicode, work);
}

}  // namespace tolvarine::score_reader
