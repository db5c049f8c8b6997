#include "tolvarine/core/sidecar/state.hpp"

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

std::size_t sidecar_encoded_len(const SidecarState& state) { return encoded_len(state); }

Result<Bytes, std::string> encode_sidecar(const SidecarState& state) {
  const std::size_t n = encoded_len(state);
  Bytes out(n);
  Writer w(out.data(), n);
  write_value(w, state);
  if (!w.exact()) return fail("the annotations could not be encoded: the size pass and the write pass disagree");
  return out;
}

// Every field takes its fewest bytes only at its empty value, so equal
// lengths mean an empty state.
bool sidecar_is_empty(const SidecarState& state) { return encoded_len(state) == kEmptySidecarLen; }

std::filesystem::path sidecar_path_for(const std::filesystem::path& pdf_path) {
  return std::filesystem::path(pdf_path).replace_extension("zelk");
}

std::filesystem::path sidecar_part_path_for(const std::filesystem::path& pdf_path) {
  return std::filesystem::path(pdf_path).replace_extension("zelk.part");
}

std::string sidecar_path_text(const std::filesystem::path& pdf_path) { return base::utf8_lossy(pdf_path.native()); }

namespace {
constexpr SidecarLayout layout(std::uint8_t version, std::uint8_t last_field) {
  return {version, last_field, version != 0, version >= 12 && version <= 25};
}
}  // namespace

const std::array<SidecarLayout, 29> kSidecarLayouts = {
    layout(kCurrentSidecarVersion, 37),
    layout(27, 36),
    layout(26, 35),
    layout(25, 35),
    layout(24, 34),
    layout(23, 33),
    layout(22, 31),
    layout(21, 30),
    layout(20, 29),
    layout(19, 28),
    layout(18, 27),
    layout(17, 26),
    layout(16, 25),
    layout(15, 24),
    layout(14, 22),
    layout(13, 21),
    layout(12, 20),
    layout(11, 18),
    layout(10, 17),
    layout(9, 16),
    layout(8, 15),
    layout(7, 14),
    layout(6, 13),
    layout(5, 12),
    layout(4, 11),
    layout(3, 10),
    layout(2, 8),
    layout(1, 7),
    layout(0, 7),
};

const SidecarLayout& sidecar_layout(std::uint8_t version) {
  if (version >= kCurrentSidecarVersion) return kSidecarLayouts.front();
  return kSidecarLayouts[kCurrentSidecarVersion - version];
}

std::size_t sidecar_layout_min_len(const SidecarLayout& layout) {
  std::size_t n = 0;
  for (std::size_t position = 1; position <= layout.last_field; ++position) {
    if (!layout.has_field(position)) continue;
    // The three optional fields take a tag byte; all others a u64 count or length.
    const bool tagged = position == 1 || position == kEmbeddedPdfField || position == kDocumentCropField;
    n += tagged ? 1 : 8;
  }
  return n;
}

}  // namespace tolvarine::core
