#pragma once
// The page's markup under the pointer: which record, and which part of it (a
// handle or the body), the page canvas and the tools act on. Layers are
// tested in a fixed order and the first hit wins; the caller's predicate
// decides, by id and author, which records may be hit at all.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "tolvarine/core/markup/doc/access.hpp"

namespace tolvarine::core {

using MayHit = std::function<bool(std::string_view id, std::string_view author)>;

// `pos` is normalised to the shown page, which is `page_width` by
// `page_height` screen units at `scale` screen units per page point (a scale
// that is not a finite number above 0 counts as 1).
std::optional<MarkupKind> hit_test_markup(Point pos, std::uint16_t page_index, float page_width, float page_height,
                                          float scale, const crdt::Transaction& txn, const MayHit& may_hit);

// The tapes of the page in view space, in the map's order.
std::vector<MaskingTapeData> collect_masking_tapes(const crdt::Transaction& txn, std::uint16_t page_index);
// The same, oldest first: by creation time, then by id.
std::vector<MaskingTapeData> masking_tapes_in_order(const crdt::Transaction& txn, std::uint16_t page_index);

inline constexpr std::uint8_t kMaskStartCorner = 0, kMaskEndCorner = 1, kMaskInside = 2, kMaskOutside = 255;
// `x`, `y` normalised; the page size and the corner radius in page points.
// Inside counts with a margin of 4 on every side.
std::uint8_t mask_part_at(const MaskingTapeData& tape, float x, float y, float page_width, float page_height,
                          float radius);

}  // namespace tolvarine::core
