#pragma once
// Bars of voice items built by hand for the voice tests: items own their
// storage in a Bar, which hands out the reference list the readers take.

#include <deque>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <vector>

#include "voices/layout.hpp"

namespace tolvarine::score_reader::testing {

inline Frac fr(std::uint32_t num, std::uint32_t den) { return Frac{num, den}; }

struct Bar {
  Bar() = default;
  // The items point into the head store: moved, never copied.
  Bar(const Bar&) = delete;
  Bar& operator=(const Bar&) = delete;
  Bar(Bar&&) = default;
  Bar& operator=(Bar&&) = default;

  std::deque<VoiceItem> store;
  std::deque<std::vector<HeadId>> head_store;  // the items' heads
  HeadPitches pitches;
  HeadId next_head = 0;

  // A chord at x with one head per midi number (heads numbered in order).
  Bar& chord(float x, Frac dur, std::optional<bool> up, std::initializer_list<int> midi) {
    VoiceItem item;
    item.kind.tag = VoiceItemKind::Tag::Chord;
    item.dur = dur, item.x = x, item.up = up;
    std::vector<HeadId>& heads = head_store.emplace_back();
    for (int m : midi) {
      pitches[next_head] = static_cast<std::uint8_t>(m);
      heads.push_back(next_head++);
    }
    item.heads = heads;
    store.push_back(item);
    return *this;
  }
  Bar& note(float x, Frac dur, std::optional<bool> up, int midi = 60) { return chord(x, dur, up, {midi}); }
  Bar& rest(float x, Frac dur, bool whole = false) {
    VoiceItem item;
    item.kind = {VoiceItemKind::Tag::Rest, whole};
    item.dur = dur, item.x = x;
    store.push_back(item);
    return *this;
  }
  VoiceItems items() const {
    VoiceItems out;
    for (const VoiceItem& i : store) out.push_back(&i);
    return out;
  }
};

// (onset, dur, midi, voice) of each event, for comparing readings.
struct Sounding {
  Frac onset, dur;
  int midi = 0;
  int voice = 0;
  friend bool operator==(const Sounding&, const Sounding&) = default;
};

inline void PrintTo(const Sounding& s, std::ostream* os) {
  *os << "{" << s.onset.num << "/" << s.onset.den << " +" << s.dur.num << "/" << s.dur.den << " midi " << s.midi << " v"
      << s.voice << "}";
}

inline std::vector<Sounding> sounding(const std::vector<VoiceEvent>& events) {
  std::vector<Sounding> out;
  for (const VoiceEvent& e : events) out.push_back({e.onset, e.dur, e.midi, e.voice});
  return out;
}

}  // namespace tolvarine::score_reader::testing
