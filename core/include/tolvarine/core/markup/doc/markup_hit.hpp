#pragma once
// The markup item under the pointer on one page, and the part of it hit: the
// layers are asked in a fixed order (tapes on top, ink strokes last) and the
// first layer that answers wins; the stamps of every stamp kind are gathered
// and the one whose anchor lies nearest the pointer is taken.
//
// Units: the page is laid out `page_width` by `page_height` screen units and
// `scale` screen units make one page point. Handle radii are screen units,
// the boxes of texts, tapes and fretboards page points.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/records/page.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::core {

// The item hit, with the handle or body that was hit.
using MarkupHit = MarkupKind;

// Whether the item (id, author) may be hit at all; each caller has its rule.
using MayHit = std::function<bool(std::string_view id, std::string_view author)>;

// `pos` is the pointer as a fraction of the shown page. Reads only, inside
// the caller's transaction; records are seen in the calling thread's view.
std::optional<MarkupHit> hit_test_markup(Point pos, std::uint16_t page_index, float page_width, float page_height,
                                         float scale, const crdt::Transaction& txn, const MayHit& may_hit);

// The tapes of one page in the view, in map order; undecodable values are
// left out and a missing map gives none.
std::vector<MaskingTapeData> collect_masking_tapes(const crdt::Transaction& txn, std::uint16_t page_index);

// Whether a point (page points from a ruler's left end on its line) lies on
// the ruler's laid-out body: its width and vertical extent widened by 8 on
// every side, edges included. Laid out from its own configuration, or from
// its custom rhythm.
bool metric_ruler_hit(const MetricRulerConfig& config, float size, float width, float x, float y);
bool rhythm_ruler_hit(const MetricRulerConfig& config, const CustomRhythm& rhythm, float size, float width, float x,
                      float y);

// Whether `may_hit` admits the item a hit names; false when it is gone.
bool hit_allowed_by_author(const crdt::Transaction& txn, const MayHit& may_hit, const MarkupHit& hit);

}  // namespace tolvarine::core
