#pragma once
// Which staff a note head belongs to when it stands on ledger lines between
// staves or far above or below one, and the treble clef a small octave digit
// below it belongs to. Points, y down.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

// The centres of the page's glyphs read as note heads, points.
std::vector<base::Point> head_glyph_centres(const PagePass& pass);

// Whether a head at (x, y) may belong to staff `staff` (false for an index
// outside the staves). `heads` are the page's head glyph centres; without
// them they are gathered for the call.
bool head_fits_staff(const PagePass& pass, std::size_t staff, float x, float y,
                     std::optional<std::span<const base::Point>> heads = std::nullopt);
// The preferred staff when the head fits it, else the nearest staff it fits,
// else the preferred staff.
std::size_t staff_for_head(const PagePass& pass, std::size_t preferred, float x, float y,
                           std::optional<std::span<const base::Point>> heads = std::nullopt);
std::optional<std::size_t> clef_staff_of_octave_mark(const PagePass& pass, float x, float y);

}  // namespace tolvarine::score_reader
