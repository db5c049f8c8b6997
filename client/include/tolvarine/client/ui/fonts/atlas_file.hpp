#pragma once
// A built font atlas kept in a file, so that a later start loads it in
// place of rasterising every glyph again.
//
// The file holds a key (what the atlas was built from), the atlas's
// coverage pixels, its custom rectangles and each font's glyph tables, and
// a checksum of all of it. A file is used only when its size, checksum,
// key and every index in it agree; anything else is a miss, and the atlas
// is built as without a file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"

struct ImFontAtlas;

namespace tolvarine::client::ui {

// The fonts a build hands the context, by their place in the atlas's font
// list: each family's first font, and each small text style's font with the
// family font it stands in for.
struct AtlasRoles {
  std::vector<std::pair<std::string, int>> families;
  std::vector<std::pair<int, int>> sized;  // (base, font)
  bool operator==(const AtlasRoles&) const = default;
};

// What the first atlas of the definitions at `size` is built from: the
// program's build (its embedded fonts, glyph ranges and drawn signs, and the
// atlas library linked into it), the FreeType it runs with, the size, and
// each family's fonts with, for a font of the system, the length of its
// bytes and a fingerprint of them. Empty when the program's build cannot be told:
// no atlas is then kept.
std::string atlas_key(const FontDefinitions& definitions, float size);

// The file's bytes for a built atlas whose pixels are still there (before
// the renderer took them); its body alone is all but the header and the
// checksum, which its writer adds.
std::string encode_atlas(const ImFontAtlas& atlas, const AtlasRoles& roles, std::string_view key);
std::string encode_atlas_body(const ImFontAtlas& atlas, const AtlasRoles& roles, std::string_view key);

// The atlas of `bytes` loaded into `atlas` (which must hold no font), when
// the bytes are a whole atlas file of `key`; else an error that says what
// did not agree, and `atlas` is left empty.
Result<AtlasRoles, std::string> decode_atlas(std::span<const std::uint8_t> bytes, std::string_view key,
                                             ImFontAtlas& atlas);

// The atlas file in the program's state folder.
inline std::filesystem::path atlas_file_path(const std::filesystem::path& state_folder) {
  return state_folder / "font-atlas.bin";
}

// An atlas file to write once there is time for it: its body.
struct AtlasFileWrite {
  std::filesystem::path file;
  std::string body;
};
// Writes it, sealed with its header, through a temporary file and a rename,
// making its folder.
Result<void> write_atlas_file(const AtlasFileWrite& write);

// The definitions' atlas prepared as prepare_fonts does, loaded from the
// state folder's atlas file when an earlier start kept one of the same key
// there; else built, with its file left for the caller to write.
std::shared_ptr<PreparedFonts> prepare_fonts(FontDefinitions definitions, float size,
                                             const std::filesystem::path& state_folder);
// Whether a prepared atlas was loaded from its file.
bool prepared_from_file(const PreparedFonts& prepared);
// The atlas file a prepared atlas's build left to write (once).
std::optional<AtlasFileWrite> take_atlas_file_write(PreparedFonts& prepared);

}  // namespace tolvarine::client::ui
