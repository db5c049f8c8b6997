#pragma once
// Boxes and hit tests of piano stamps and violin guides, and the toggles of
// pedal marks and bowings.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/piano.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/core/records/violin.hpp"

namespace tolvarine::core {

// "R3", "(L1)", "𝆮", "U.C.", ...
std::string fingering_stamp_text(PianoStampSymbol symbol, PianoHand hand, bool editorial);
// Half-width and half-height at unit size: the measured ink box, or an estimate.
std::pair<float, float> piano_stamp_half_extents(PianoStampSymbol symbol, PianoHand hand, bool editorial);
bool piano_stamp_hit(const PianoStampData& stamp, Point centre, float size_factor, Point query);

std::optional<PianoStampData> toggle_piano_pedal_symbol(const PianoStampData& stamp);
std::optional<ViolinStampData> toggle_violin_bow_symbol(const ViolinStampData& stamp);

inline constexpr std::uint8_t kGuideStart = 0, kGuideEnd = 1, kGuideBody = 2, kGuideMiss = 255;
std::uint8_t violin_guide_hit_part(const ViolinGuideData& guide, float page_width, float page_height, Point query,
                                   float scale);

}  // namespace tolvarine::core

#include "tolvarine/crdt/document.hpp"

namespace tolvarine::core {

// Piano symbol filters: 0 finger numbers, 1 pedal marks, 2 any.
bool piano_symbol_in_filter(PianoStampSymbol symbol, std::uint8_t filter);
// Violin symbol groups: 0 bowings, 1 positions, 2 strings, 3 techniques, 255 any.
bool violin_symbol_in_group(ViolinSymbol symbol, std::uint8_t group);

// The first stamp of the page whose box holds the point (page fractions), in
// view space; positions and sizes (times `size_scale`) are compared in drawn
// units of a page drawn `page_width` by `page_height`. Which of several
// overlapping stamps is found is not defined.
std::optional<PianoStampData> find_piano_stamp_at(const crdt::Transaction& txn, float x, float y,
                                                  std::uint16_t page_index, float page_width, float page_height,
                                                  float size_scale, std::uint8_t filter);
std::optional<ViolinStampData> find_violin_stamp_at(const crdt::Transaction& txn, float x, float y,
                                                    std::uint16_t page_index, float page_width, float page_height,
                                                    float size_scale, std::uint8_t group);

}  // namespace tolvarine::core
