#pragma once
// A performance of a score made here: the notes of the play order at a tempo
// that may drift (rubato), written as a Standard MIDI File with our MIDI
// writer's pieces, played through FluidSynth with Debian's General MIDI
// piano, with reverb and room noise added by sox (in its repeatable mode, so
// every run hears the same noise). The audio is kept in the
// build tree by the hash of its MIDI file, so a second run reads it back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/core/listening/anchors.hpp"
#include "tolvarine/score_reader/midi/midi_file.hpp"

namespace tolvarine::core::listening::test {

inline constexpr const char* kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
inline constexpr std::uint32_t kPerformanceRate = 48000;

// Seconds from the first note to a beat of the timeline.
using TimeOfBeat = std::function<double(double beat)>;

// The MIDI file of the notes played at `time_of` from `lead_in` seconds on,
// by a General MIDI program (the grand piano unless told).
// The file runs at 60 quarters a minute, so a tick is 1/480 s.
inline std::vector<std::uint8_t> performance_midi(const std::vector<ScoreEvent>& events, double end_beat,
                                                  const TimeOfBeat& time_of, double lead_in, std::uint8_t program = 0) {
  namespace sr = score_reader;
  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0};
  std::vector<sr::TrackEvent> track;
  const std::uint8_t tempo[] = {0x0F, 0x42, 0x40};  // 1,000,000 us a quarter
  track.push_back({0, sr::midi_meta_event(0x51, tempo)});
  track.push_back({0, {0xC0, program}});
  const auto tick = [&](double seconds) { return static_cast<std::uint32_t>(std::lround((lead_in + seconds) * 480)); };
  for (std::size_t i = 0; i < events.size(); ++i) {
    const double on = time_of(events[i].start_beat);
    const double next = i + 1 < events.size() ? events[i + 1].start_beat : end_beat;
    const double off = on + 0.92 * (time_of(next) - on);
    for (const std::uint8_t p : events[i].pitches) {
      track.push_back({tick(on), {0x90, p, 84}});
      track.push_back({tick(off), {0x80, p, 0}});
    }
  }
  sr::write_midi_track(file, std::move(track));
  return file;
}

// The mono samples of a performance, rendered once and kept in the build tree.
inline std::vector<float> render_performance(const std::vector<std::uint8_t>& midi, double seconds) {
  const std::filesystem::path dir = std::filesystem::current_path() / "listening_audio";
  std::filesystem::create_directories(dir);
  const std::uint64_t key = base::fnv1a_64(std::span(midi.data(), midi.size()));
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(key));
  const auto raw = dir / (std::string(name) + ".f32");
  if (!std::filesystem::exists(raw)) {
    const auto mid = dir / (std::string(name) + ".mid");
    const auto dry = dir / (std::string(name) + ".wav");
    std::ofstream(mid, std::ios::binary)
        .write(reinterpret_cast<const char*>(midi.data()), static_cast<std::streamsize>(midi.size()));
    const std::string synth = "fluidsynth -ni -q -g 0.7 -r 48000 -F '" + dry.string() + "' " + kSoundFont + " '" +
                              mid.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(synth.c_str()), 0) << synth;
    // A room: pink noise about 40 dB under the playing, mixed in, then reverb.
    const std::string mixed = "sox -R -q -m '" + dry.string() + "' '|sox -R -q -n -r 48000 -c 2 -p synth " +
                              std::to_string(seconds) + " pinknoise vol 0.006' -c 1 -r 48000 -t f32 '" + raw.string() +
                              ".part' reverb 35 50 60 && mv '" + raw.string() + ".part' '" + raw.string() + "'";
    EXPECT_EQ(std::system(mixed.c_str()), 0) << mixed;
    std::filesystem::remove(dry);
  }
  std::vector<float> samples(std::filesystem::file_size(raw) / sizeof(float));
  std::ifstream(raw, std::ios::binary)
      .read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
  return samples;
}

}  // namespace tolvarine::core::listening::test
