/*
 * Serialises MIDI events into bytes: big-endian words, variable-length quantities, meta events and
 * whole track chunks. A track is gathered in its own buffer first, because the chunk header states
 * the byte length before the data.
 */
#include <algorithm>
#include <array>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/score_reader/midi/midi_file.hpp"

namespace tolvarine::score_reader {

namespace {

void append_be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

bool is_channel_status(std::uint8_t b) { return b >= 0x80 && b < 0xF0; }

}  // namespace

void write_vlq(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // The loop below fills at most four 7-bit groups, so it relies on this cap.
  value = std::min(value, MIDI_VLQ_MAX);
  std::array<std::uint8_t, 4> groups{};
  std::size_t n = 0;
  // Groups come out lowest first and are written highest first, with the top bit set on all but
  // the last: 200 gives 0x48 and 0x01, written as 0x81 0x48. Testing at the end lets 0 still
  // produce one byte.
  do {
    groups[n++] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (n-- > 1) out.push_back(static_cast<std::uint8_t>(groups[n] | 0x80));
  out.push_back(groups[0]);
}

std::vector<std::uint8_t> midi_meta_event(std::uint8_t type, std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> out{0xFF, type};
  write_vlq(out, static_cast<std::uint32_t>(std::min<std::size_t>(data.size(), MIDI_VLQ_MAX)));
  out.insert(out.end(), data.begin(), data.begin() + std::min<std::size_t>(data.size(), MIDI_VLQ_MAX));
  return out;
}

void write_midi_track(std::vector<std::uint8_t>& out, std::vector<TrackEvent> events) {
  // The unsigned tick differences below need ascending ticks; stability keeps simultaneous events
  // in the caller's order.
  base::sort_stable(events.begin(), events.end(),
                    [](const TrackEvent& a, const TrackEvent& b) { return a.tick < b.tick; });
  std::vector<std::uint8_t> track;
  std::uint32_t previous = 0;
  std::uint8_t running = 0;  // 0: no running status
  for (const TrackEvent& e : events) {
    // An empty event leaves `previous` alone, so the next delta still counts from the last event
    // written.
    if (e.bytes.empty()) continue;
    write_vlq(track, e.tick - previous);
    previous = e.tick;
    const std::uint8_t status = e.bytes.front();
    if (is_channel_status(status)) {
      // A repeated status byte is left out: 90 3C 40 followed by 90 40 40 stores only 40 40 for
      // the second event, after its delta.
      const bool same = status == running;
      running = status;
      track.insert(track.end(), e.bytes.begin() + (same ? 1 : 0), e.bytes.end());
    } else {
      // Any other event ends running status, so the next channel event writes its status byte
      // again.
      running = 0;
      track.insert(track.end(), e.bytes.begin(), e.bytes.end());
    }
  }
  constexpr std::array<std::uint8_t, 4> kEndOfTrack{0x00, 0xFF, 0x2F, 0x00};
  track.insert(track.end(), kEndOfTrack.begin(), kEndOfTrack.end());
  for (char c : {'M', 'T', 'r', 'k'}) out.push_back(static_cast<std::uint8_t>(c));
  append_be32(out, static_cast<std::uint32_t>(track.size()));
  out.insert(out.end(), track.begin(), track.end());
}

}  // namespace tolvarine::score_reader
