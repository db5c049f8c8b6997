/*
 * Checks by key signature whether a part really transposes as its name suggests. The parts at
 * concert pitch vote on a shared concert key, and another part's distance from it on the circle of
 * fifths then confirms or rejects the suggested transposition. Names and keys are paired by index,
 * so both lists must keep the same part order. The functions share no state; the concert key has
 * to be found before the parts are settled.
 */
#include "export_parts/written_key/written_key.hpp"

#include <algorithm>
#include <utility>

namespace tolvarine::score_reader {
namespace {

using Tag = musicxml::NameTransposition::Tag;

// The % operator keeps the sign of its left side, so -14 % 12 is -2 and the added 12 turns it into
// 10.
int mod12(std::int64_t v) { return static_cast<int>(((v % 12) + 12) % 12); }

}  // namespace

std::vector<std::optional<std::string>> part_name_texts(std::span<const ExportPart> parts) {
  std::vector<std::optional<std::string>> out;
  out.reserve(parts.size());
  for (const ExportPart& part : parts) out.push_back(part.name);
  return out;
}

std::optional<std::int32_t> first_key_of_part(const ExportPart& part) {
  const auto keyed = std::find_if(part.measures.begin(), part.measures.end(),
                                  [](const PartMeasure& m) { return m.key.has_key; });
  if (keyed == part.measures.end()) return std::nullopt;
  return keyed->key.fifths;
}

std::optional<std::int32_t> concert_key_of_parts(std::span<const musicxml::NameTransposition> names,
                                                 std::span<const std::optional<std::int32_t>> keys) {
  const std::size_t n = std::min(names.size(), keys.size());
  std::vector<std::pair<std::int32_t, std::size_t>> tally;  // in order of first appearance
  for (std::size_t i = 0; i < n; ++i) {
    const musicxml::NameTransposition& s = names[i];
    const bool concert = s.tag == Tag::Concert || (s.tag == Tag::Known && s.chromatic == 0);
    if (!concert || !keys[i]) continue;
    const auto found = std::find_if(tally.begin(), tally.end(), [&](const auto& t) { return t.first == *keys[i]; });
    if (found == tally.end()) tally.emplace_back(*keys[i], 1);
    else ++found->second;
  }
  std::optional<std::int32_t> key;
  std::size_t best = 0;
  // The >= lets a later entry win a tie: keys 0, -3, -3, 0 tally two each and give -3.
  for (const auto& [fifths, count] : tally)
    if (count >= best) key = fifths, best = count;
  return key;
}

std::vector<musicxml::NameTransposition> settle_part_transposition(std::span<const musicxml::NameTransposition> names,
                                                                   std::span<const std::optional<std::int32_t>> keys,
                                                                   std::optional<std::int32_t> concert_key) {
  const std::size_t n = std::min(names.size(), keys.size());
  std::vector<musicxml::NameTransposition> out(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    musicxml::NameTransposition& t = out[i];
    if (t.tag != Tag::Known) continue;
    if (t.chromatic == 0 || !concert_key || !keys[i]) {
      t = musicxml::NameTransposition::unresolved();
      continue;
    }
    // A semitone is seven steps on the circle of fifths, taken modulo 12 so that enharmonic keys
    // match. Chromatic -2 gives 14, hence 2: with concert key -3, a part written in -1 is
    // confirmed.
    const int expected = mod12(-7 * std::int64_t{t.chromatic});
    const int actual = mod12(std::int64_t{*keys[i]} - *concert_key);
    if (actual == expected) continue;
    t = actual == 0 && *concert_key != 0 ? musicxml::NameTransposition::concert()
                                         : musicxml::NameTransposition::unresolved();
  }
  return out;
}

PartTransposition as_part_transposition(const musicxml::NameTransposition& t) {
  switch (t.tag) {
    case Tag::Concert: return PartTransposition{};
    case Tag::Known: return PartTransposition{1, t.diatonic, t.chromatic, t.octave_change};
    case Tag::Unresolved: break;
  }
  return PartTransposition{2, 0, 0, 0};
}

}  // namespace tolvarine::score_reader
