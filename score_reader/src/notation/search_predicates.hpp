#pragma once
// Small tests and lookups that the staff, voice and play-order readers hand
// to their shared searches, and the stem reading beside a note head.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

bool onset_matches_filter(const std::optional<Frac>& filter, Frac onset);
bool onset_within_filter(const std::optional<Frac>& filter, bool before_allowed, Frac onset);
bool frac_equals(Frac f, Frac onset);
bool frac_before(Frac f, Frac onset);

// The kind of an item of a voice: a chord, or a rest that may fill a whole bar.
struct VoiceItemKind {
  enum class Tag : std::uint8_t { Chord, Rest } tag = Tag::Chord;
  bool whole = false;  // rests only
};
bool is_whole_rest(const VoiceItemKind& item);
// The acoustic anchors' tests of a bar of the play order: its page is one of
// `pages`; it is on `page` and its index (a bar's, or its system's) is one of
// `indices`.
bool anchor_entry_in_list(std::span<const std::uint64_t> pages, std::uint64_t entry_page);
bool anchor_entry_on_page(std::uint64_t page, std::span<const std::uint64_t> indices, std::uint64_t entry_page,
                          std::uint64_t entry_index);

struct KeyEntry {
  float x = 0;
  std::array<std::int32_t, 7> alterations{};
};
std::int32_t key_alteration_at(std::span<const KeyEntry> keys, float x, std::int32_t step);

// Stems beside a note head (page coordinates, y down).
struct StemQuery {
  float x = 0, y = 0;
  float clear_x0 = 0, clear_x1 = 0;  // stems keep clear of these
  float unused0 = 0, unused1 = 0;
  float space = 0;
  float unit_divisor = 1;
};
struct StemCandidate {
  float left = 0, right = 0, top = 0, bottom = 0;
};
struct PageFlag {
  float x = 0, y = 0, width = 0;
  std::uint8_t count = 0;
};
using BeamQuad = std::array<PagePoint, 4>;
struct StemSegment {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // y0 the upper end
};
struct StemRead {
  std::uint8_t beam = 0;
  float beam_y = 0;
  bool has_flag = false;
  PageFlag flag;
  float x = 0;
  float free_end = 0;
  float head_end = 0;
  bool up = false;
};

std::vector<StemCandidate> group_stem_candidates(std::span<const StemSegment> segments, const StemQuery& q);
std::optional<std::pair<float, float>> beam_edges_at(const BeamQuad& beam, float x);
std::optional<float> stem_beam_end(std::span<const BeamQuad> beams, const StemCandidate& candidate, float stem_x,
                                   float free_end, bool up, float space);
std::vector<StemRead> find_stems(std::span<const PagePoint> heads, std::span<const PageFlag> flags,
                                 std::span<const BeamQuad> beams, std::span<const StemSegment> segments,
                                 const StemQuery& q);

}  // namespace tolvarine::score_reader
