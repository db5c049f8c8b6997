/*
 * Gives back a voice reading already made for equal input, so that resolve_voices runs only when
 * none is kept. Each call packs its items, request and pitches into a list of words, compares it
 * with the sixteen readings kept per thread, and on a miss resolves and writes over the oldest
 * slot. The hash only rules slots out quickly; the full word comparison decides. The memory is
 * thread-local, so calls need no lock.
 */
#include "voices/remembered.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace tolvarine::score_reader {

namespace {

// Everything resolve_voices reads of its inputs, as words.
class Key {
 public:
  void add(std::uint64_t v) { words_.push_back(v); }
  // The bit pattern is kept, not the value: a NaN matches itself, while 0.0 and -0.0 count as
  // different.
  void add(float v) { add(std::uint64_t{std::bit_cast<std::uint32_t>(v)}); }
  void add(Frac v) { add(std::uint64_t{v.num} << 32 | v.den); }
  void add(const std::optional<Frac>& v) {
    add(std::uint64_t{v.has_value()});
    if (v) add(*v);
  }
  void clear() { words_.clear(); }
  const std::vector<std::uint64_t>& words() const { return words_; }
  std::uint64_t hash() const {
    std::uint64_t h = words_.size();
    for (std::uint64_t w : words_) h = (h ^ w) * 0x9e3779b97f4a7c15u;
    return h;
  }

 private:
  std::vector<std::uint64_t> words_;
};

void make_key(Key& key, const VoiceItems& items, const VoiceRequest& request, const HeadPitches& pitches) {
  key.clear();
  key.add(request.expected);
  key.add(request.width);
  key.add(std::uint64_t{request.partial} | std::uint64_t{request.exhaustive} << 1 |
          std::uint64_t{request.shared_heads} << 2 | std::uint64_t{request.by_stem} << 3 |
          std::uint64_t{request.stems_by_pitch} << 4);
  for (const VoiceItem* item : items) {
    const std::uint64_t up = item->up ? 1 + std::uint64_t{*item->up} : 0;
    // The head count keeps keys unambiguous: without it, the heads of one item could be taken for
    // words of the next. The stem takes 0 for none, 1 for down and 2 for up.
    key.add(std::uint64_t{static_cast<std::uint8_t>(item->kind.tag)} | std::uint64_t{item->kind.whole} << 8 | up << 16 |
            std::uint64_t{item->heads.size()} << 24);
    key.add(item->dur);
    key.add(item->x);
    for (HeadId h : item->heads) {
      key.add(h);
      const auto pitch = pitches.find(h);
      // Shifted by one so that a head without a pitch (0) differs from one with pitch 0 (1).
      key.add(pitch == pitches.end() ? std::uint64_t{0} : 1 + std::uint64_t{pitch->second});
    }
  }
}

struct Remembered {
  std::uint64_t hash = 0;
  std::vector<std::uint64_t> key;
  VoiceResolution resolution;
};

// A staff is read again straight after the reading before, its few bars in
// the same order: the last sixteen readings hold them. The oldest is
// written over, its room taken again.
constexpr std::size_t kRemembered = 16;

struct Memory {
  Key key;
  std::array<Remembered, kRemembered> kept;
  std::size_t used = 0;
  std::size_t next = 0;
};

}  // namespace

VoiceResolution remembered_voices(const VoiceItems& items, const VoiceRequest& request, const HeadPitches& pitches) {
  thread_local Memory memory;
  make_key(memory.key, items, request, pitches);
  const std::vector<std::uint64_t>& key = memory.key.words();
  const std::uint64_t hash = memory.key.hash();
  for (std::size_t i = 0; i < memory.used; ++i)
    if (memory.kept[i].hash == hash && memory.kept[i].key == key) return memory.kept[i].resolution;
  // Resolved before any slot is touched, so an exception here leaves the kept readings as they
  // were.
  VoiceResolution resolution = resolve_voices(items, request, pitches);
  Remembered& slot = memory.kept[memory.next];
  memory.next = (memory.next + 1) % kRemembered;
  if (memory.used < kRemembered) ++memory.used;
  slot.hash = hash;
  slot.key = key;
  slot.resolution = resolution;
  return resolution;
}

}  // namespace tolvarine::score_reader
