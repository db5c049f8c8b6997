#pragma once
// The follower's performance corpus: small pieces engraved by LilyPond
// (tests/data/listening/corpus), each played here by one sound (a General
// MIDI instrument of FluidSynth's sound font, or a bowed string made here),
// with smooth rubato within 20 % of the tempo, the written tempo changes,
// reverb and pink room noise 20 dB under the music (sox), in takes that play
// the piece through or skip a bar on its first page and play a bar of its
// second twice. A take is fed to the tracker as the program feeds it: the
// anchors of the page shown, the follow sections of that page, cued
// following after a three-beat count-in at the written tempo, 2048-sample
// blocks; a turn moves the page shown as the program does. What it measures:
// the cursor's error in beats against where the player is, how long the
// cursor takes to find the player after a skip or a repeat, each page
// turn's time against the onset of the page's last note, and the tracker's
// cost against real time.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/core/hands_free/page_turn.hpp"
#include "tolvarine/core/listening/tracker.hpp"
#include "tolvarine/score_reader/bars/reading_bars.hpp"
#include "tolvarine/score_reader/midi/midi_file.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::core::listening::corpus {

inline constexpr const char* kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
inline constexpr std::uint32_t kRate = 44100;
inline constexpr double kNoiseUnderMusicDb = 20;
inline constexpr const char* kReverb = "reverb 50 50 80";  // reverberance, HF damping, room scale (%)
inline constexpr double kCueAt = 0.5;                      // seconds of signal before the count-in
inline constexpr std::size_t kBlock = 2048;                // the listener's block

// A sound: a General MIDI program, or the bowed string made here.
struct Sound {
  const char* name;
  int program;  // -1: the bowed string
};
inline constexpr Sound kViolin{"violin", 40}, kPiano{"piano", 0}, kFlute{"flute", 73}, kOboe{"oboe", 68},
    kVoice{"voice", 53}, kClarinet{"clarinet", 71}, kBowed{"bowed", -1}, kCello{"cello", 42}, kTrumpet{"trumpet", 56},
    kBassoon{"bassoon", 70}, kHorn{"horn", 60}, kChoir{"choir", 52}, kGuitar{"guitar", 24}, kViola{"viola", 41},
    kAltoSax{"saxophone", 65}, kHarp{"harp", 46}, kTuba{"tuba", 58}, kEnglishHorn{"english_horn", 69},
    kTrombone{"trombone", 57}, kRecorder{"recorder", 74}, kAccordion{"accordion", 21}, kContrabass{"contrabass", 43},
    kPiccolo{"piccolo", 72}, kMarimba{"marimba", 12}, kOrgan{"organ", 19}, kMutedTrumpet{"muted_trumpet", 59},
    kHarmonica{"harmonica", 22}, kPizzicato{"pizzicato", 45}, kTenorSax{"tenor_saxophone", 66},
    kVibraphone{"vibraphone", 11}, kReedOrgan{"reed_organ", 20}, kBanjo{"banjo", 105}, kCelesta{"celesta", 8},
    kOcarina{"ocarina", 79}, kStrings{"string_ensemble", 48}, kSopranoSax{"soprano_saxophone", 64},
    kXylophone{"xylophone", 13}, kHarpsichord{"harpsichord", 6}, kPanFlute{"pan_flute", 75}, kFiddle{"fiddle", 110},
    kTubularBells{"tubular_bells", 14}, kBrass{"brass_section", 61}, kSynthVoice{"synth_voice", 54}, kKoto{"koto", 107},
    kShakuhachi{"shakuhachi", 77}, kBaritoneSax{"baritone_saxophone", 67}, kKalimba{"kalimba", 108},
    kSteelGuitar{"steel_guitar", 25}, kClavinet{"clavinet", 7}, kSitar{"sitar", 104}, kWhistle{"whistle", 78},
    kElectricPiano{"electric_piano", 4}, kAcousticBass{"acoustic_bass", 32}, kBandoneon{"bandoneon", 23},
    kDulcimer{"dulcimer", 15}, kJazzGuitar{"jazz_guitar", 26}, kSteelDrums{"steel_drums", 114},
    kShamisen{"shamisen", 106}, kMusicBox{"music_box", 10}, kSlowStrings{"slow_strings", 49}, kShanai{"shanai", 111},
    kCleanGuitar{"clean_guitar", 27}, kDrawbarOrgan{"drawbar_organ", 16}, kFretlessBass{"fretless_bass", 35},
    kMutedGuitar{"muted_guitar", 28}, kTremoloStrings{"tremolo_strings", 44}, kBagpipe{"bagpipe", 109},
    kHonkyTonk{"honky_tonk_piano", 3}, kPickedBass{"picked_bass", 34}, kOverdrivenGuitar{"overdriven_guitar", 29},
    kBlownBottle{"blown_bottle", 76}, kSynthBrass{"synth_brass", 62}, kRockOrgan{"rock_organ", 18},
    kElectricGrand{"electric_grand", 2}, kTimpani{"timpani", 47}, kSlapBass{"slap_bass", 36},
    kSynthStrings{"synth_strings", 50}, kSquareLead{"square_lead", 80}, kCalliope{"calliope", 82},
    kPercussiveOrgan{"percussive_organ", 17}, kFmPiano{"fm_piano", 5}, kBrightPiano{"bright_piano", 1},
    kFingerBass{"finger_bass", 33}, kSawtoothLead{"sawtooth_lead", 81}, kSynthBrass2{"synth_brass_2", 63},
    kChiffLead{"chiff_lead", 83}, kVoiceLead{"voice_lead", 85}, kGlockenspiel{"glockenspiel", 9},
    kSynthBass{"synth_bass", 38}, kSynthStrings2{"synth_strings_2", 51}, kPolysynth{"polysynth", 90},
    kTinkleBell{"tinkle_bell", 112}, kSlapBass2{"slap_bass_2", 37}, kCharang{"charang", 84},
    kNewAgePad{"new_age_pad", 88}, kSynthBass2{"synth_bass_2", 39}, kChoirPad{"choir_pad", 91},
    kWarmPad{"warm_pad", 89}, kBowedPad{"bowed_pad", 92}, kAgogo{"agogo", 113},
    kDistortionGuitar{"distortion_guitar", 30}, kMetallicPad{"metallic_pad", 93}, kHaloPad{"halo_pad", 94},
    kBassLead{"bass_lead", 87}, kSweepPad{"sweep_pad", 95}, kGuitarHarmonics{"guitar_harmonics", 31},
    kCrystal{"crystal", 98}, kFifthsLead{"fifths_lead", 86}, kBrightness{"brightness", 100};

struct Piece {
  const char* name;
  const char* file;  // in the corpus folder
  Sound sound;
  double bpm;  // the written tempo, and the count-in's
  std::uint8_t low_midi, high_midi;
  std::size_t slower_from_bar = 0;  // 1-based play-order bar from which the tempo is `slower` times longer
  double slower = 1;
  std::uint8_t octave = 1;  // the anchors' octave flag: 0 for a part written an octave above sounding
  int sounds = 0;           // semitones the instrument sounds from the written notes the player reads
};

inline const std::vector<Piece>& pieces() {
  static const std::vector<Piece> all = {
      {"violin", "violin.pdf", kViolin, 96, 55, 100}, {"piano", "piano.pdf", kPiano, 100, 33, 100},
      {"flute", "flute.pdf", kFlute, 104, 55, 100},   {"oboe", "oboe.pdf", kOboe, 100, 55, 100, 13, 1.3},
      {"voice", "voice.pdf", kVoice, 60, 33, 100},    {"clarinet", "clarinet.pdf", kClarinet, 92, 33, 100},
      {"bowed", "violin.pdf", kBowed, 84, 55, 100},
  };
  return all;
}

// The pieces of the page-turn benchmark, no test having played them when it
// was made: each instrument's range on the setting a player of it would
// choose (the piano's for the low ones, the violin's for the trumpet, the
// guitar's, an octave under the written notes, for the guitar). The cello's
// first page ends on E3 played twice, the choir's on D3 sung twice; the
// trumpet's repeat runs from its first page over the turn and back; the
// bassoon's air is slow, in long notes.
inline const std::vector<Piece>& fresh_pieces() {
  static const std::vector<Piece> all = {
      {"cello", "cello.pdf", kCello, 88, 33, 100},       {"trumpet", "trumpet.pdf", kTrumpet, 108, 55, 100},
      {"bassoon", "bassoon.pdf", kBassoon, 60, 33, 100}, {"horn", "horn.pdf", kHorn, 84, 33, 100},
      {"choir", "baritone.pdf", kChoir, 76, 33, 100},    {"guitar", "guitar.pdf", kGuitar, 96, 40, 88, 0, 1, 0},
  };
  return all;
}

// Pieces kept out of all tuning: measured on the follower as it stood when
// they were made, before any change, and not used to choose one until the
// early turns of the harp's and the soprano's skip takes were mended. The
// viola's first page ends on A3 played twice, the tuba's on C2; the
// saxophone's repeat runs from its first page over the turn and back; the
// soprano sings long notes, the clarinet dances in its low register, the
// harp plays arpeggios and the piano's left hand a walking bass.
inline const std::vector<Piece>& held_out_pieces() {
  static const std::vector<Piece> all = {
      {"viola", "viola.pdf", kViola, 80, 33, 100},        {"saxophone", "saxophone.pdf", kAltoSax, 112, 33, 100},
      {"harp", "harp.pdf", kHarp, 72, 33, 100},           {"soprano", "soprano.pdf", kVoice, 66, 55, 100},
      {"tuba", "tuba.pdf", kTuba, 92, 33, 100},           {"chalumeau", "chalumeau.pdf", kClarinet, 120, 33, 100},
      {"lefthand", "lefthand.pdf", kPiano, 100, 33, 100},
  };
  return all;
}

// A second set kept out of all tuning, made when the first held-out set
// had been looked at: measured on the follower as it stood then, before
// any change. The oboe sings in eighths and dotted figures; the flute runs
// in sixteenths; the violin's waltz strikes G4 three and four times in a
// row and its first page ends on G4 played twice; the English horn plays a
// slow air in long, tied notes.
inline const std::vector<Piece>& unseen_pieces() {
  static const std::vector<Piece> all = {
      {"oboe_song", "oboe_song.pdf", kOboe, 96, 55, 100},
      {"flute_runs", "flute_runs.pdf", kFlute, 80, 55, 100},
      {"violin_waltz", "violin_waltz.pdf", kViolin, 120, 55, 100},
      {"slow_air", "slow_air.pdf", kEnglishHorn, 56, 33, 100},
  };
  return all;
}

// A third set kept out of all tuning, made when the second had been
// looked at and measured on the follower as it stood then, before any
// change: meters and figures no other piece has. The clarinet's march in
// 2/2 repeats its first strain with first and second endings, the first
// ending closing its first page (the second pass turns from the bar before
// it), and repeats its second strain from its second page's last bar back
// on that page; the cello's gigue in 12/8 runs in eighths with a system in
// tenor clef; the trombone's chorale in 3/2 moves in half notes; the
// piano's right hand plays a study in 3/8 in sixteenths and thirds.
inline const std::vector<Piece>& untried_pieces() {
  static const std::vector<Piece> all = {
      {"clarinet_march", "clarinet_march.pdf", kClarinet, 132, 33, 100},
      {"cello_gigue", "cello_gigue.pdf", kCello, 144, 33, 100},
      {"trombone_chorale", "trombone_chorale.pdf", kTrombone, 96, 33, 100},
      {"right_hand", "right_hand.pdf", kPiano, 72, 33, 100},
  };
  return all;
}

// A fourth set kept out of all tuning, made when the third had been
// measured, and measured on the follower as it stood then, before any
// change: sounds, meters and tempi no other piece has. The alto recorder's
// lament in 6/4 is slow, and its opening figure comes back two bars before
// its first page's end, at its second page's start and near its end; the
// accordion's dance in 7/8 runs in eighths, repeats its first system and
// closes its first page on A4 struck four times; the double bass's song in
// 5/4 in bass clef closes its first page on D3 after D4 and sounds, as the
// instrument does, an octave under its written notes (D2 to F#3; the sound
// font's double bass sounds nothing from B3 up).
inline const std::vector<Piece>& unheard_pieces() {
  static const std::vector<Piece> all = {
      {"recorder_lament", "recorder_lament.pdf", kRecorder, 52, 55, 100},
      {"accordion_dance", "accordion_dance.pdf", kAccordion, 126, 55, 100},
      {"contrabass_song", "contrabass_song.pdf", kContrabass, 86, 33, 100, 0, 1, 1, -12},
  };
  return all;
}

// A sixth set, made when the fifth had been measured, and measured on the
// follower as it stood then, before any change: an oboe's air in 3/4 at 84
// whose second page opens on a figure, C D E-flat C, that the bar after it
// starts again, so that the take playing that bar (bar 17) twice plays the
// figure three times running.
inline const std::vector<Piece>& replayed_pieces() {
  static const std::vector<Piece> all = {
      {"oboe_air", "oboe_air.pdf", kOboe, 84, 55, 100},
  };
  return all;
}

// A seventh set, made when the sixth had been measured, and measured on
// the follower as it stood then, before any change: sounds, ranges, meters,
// keys and tempi no other piece has. The piccolo's jig in 9/8 in B minor
// runs in eighths high in the instrument, F#5 to B6; the marimba's rondo in
// 5/8 in A-flat major is quick, three pages of eighths; the organ's hymn in
// 4/2 in F minor moves in half notes, its repeat running from its first
// page's last system over the turn into its second page and back; the
// muted trumpet's march in E major closes its first page on B4 played
// twice; the harmonica's song in C minor is slow, in dotted figures; the
// pizzicato strings' bass line in 3/4 in C-sharp minor plucks E2 to E4 over
// three pages, its second page closing on G#2 plucked twice.
inline const std::vector<Piece>& untouched_pieces() {
  static const std::vector<Piece> all = {
      {"piccolo_jig", "piccolo_jig.pdf", kPiccolo, 129, 55, 100},
      {"marimba_rondo", "marimba_rondo.pdf", kMarimba, 160, 33, 100},
      {"organ_hymn", "organ_hymn.pdf", kOrgan, 116, 33, 100},
      {"muted_trumpet", "muted_trumpet.pdf", kMutedTrumpet, 138, 55, 100},
      {"harmonica_song", "harmonica_song.pdf", kHarmonica, 70, 55, 100},
      {"pizzicato_bass", "pizzicato_bass.pdf", kPizzicato, 150, 33, 100},
  };
  return all;
}

// An eighth set, made when the seventh had been measured, and measured on
// the follower as it stood then, before any change: sounds, ranges, meters,
// keys and tempi no other piece has. The tenor saxophone's ballad in 12/8
// in D-flat major, at concert pitch in bass clef (A-flat2 to F4), repeats
// from its first page's last system over the turn into its second page and
// back; the vibraphone's song in 7/4 in F-sharp major moves in quarters and
// halves; the harmonium's hymn in 3/4 in E-flat minor is slow, its first
// page closing on B-flat4 held and played again; the banjo's reel in 2/2 in
// B major is quick, over three pages, its second strain repeated with a
// first ending that closes the second page and a second that opens the
// third; the celesta's lullaby in 6/8 in G-sharp minor lies high (G#4 to
// D#6); the ocarina's dance in 7/8 (three, two and two eighths) in B-flat
// minor; the string ensemble's pavane in 9/4 in G-flat major closes its
// first page on B-flat4 bowed three times.
inline const std::vector<Piece>& unplayed_pieces() {
  static const std::vector<Piece> all = {
      {"tenor_sax_ballad", "tenor_sax_ballad.pdf", kTenorSax, 84, 33, 100},
      {"vibraphone_song", "vibraphone_song.pdf", kVibraphone, 132, 55, 100},
      {"harmonium_hymn", "harmonium_hymn.pdf", kReedOrgan, 56, 33, 100},
      {"banjo_reel", "banjo_reel.pdf", kBanjo, 176, 40, 88},
      {"celesta_lullaby", "celesta_lullaby.pdf", kCelesta, 108, 55, 100},
      {"ocarina_dance", "ocarina_dance.pdf", kOcarina, 120, 55, 100},
      {"strings_pavane", "strings_pavane.pdf", kStrings, 96, 33, 100},
  };
  return all;
}

// A ninth set, made when the eighth had been measured, and measured on the
// follower as it stood then, before any change: sounds, meters, keys and
// tempi no other piece has. The soprano saxophone's song in 8/8 (three,
// three and two eighths) in F-sharp minor repeats from its first page's
// last system over the turn into its second page and back; the
// xylophone's piece in 10/8 in C-sharp major is fast, three pages of
// eighths; the harpsichord's gigue in 9/16 in D-sharp minor runs in
// sixteenths over three pages, its repeat's first ending closing the first
// page and its second opening the second, and its second page closing on
// A-sharp4 played twice; the pan flute's lament in 4/8 in A-flat minor is
// slow; the fiddle's jig in 12/16 in E dorian closes its first page on A4
// played twice; the tubular bells' peal in 11/8 in D mixolydian rings in
// dotted quarters; the brass section's fanfare in 5/2 in C-flat major
// closes its first page on E-flat4 played three times.
inline const std::vector<Piece>& unrehearsed_pieces() {
  static const std::vector<Piece> all = {
      {"soprano_sax_song", "soprano_sax_song.pdf", kSopranoSax, 110, 55, 100},
      {"xylophone_run", "xylophone_run.pdf", kXylophone, 168, 55, 100},
      {"harpsichord_gigue", "harpsichord_gigue.pdf", kHarpsichord, 90, 33, 100},
      {"pan_flute_lament", "pan_flute_lament.pdf", kPanFlute, 54, 55, 100},
      {"fiddle_jig", "fiddle_jig.pdf", kFiddle, 118, 55, 100},
      {"tubular_bells_peal", "tubular_bells_peal.pdf", kTubularBells, 63, 55, 100},
      {"brass_fanfare", "brass_fanfare.pdf", kBrass, 102, 33, 100},
  };
  return all;
}

// A tenth set, made when the ninth had been measured, and measured on the
// follower as it stood then, before any change: sounds, meters, keys and
// tempi no other piece has. The synth voice's vocalise in 15/8 in G dorian
// closes its first page on G4 held three beats and moves on at its second
// page ("Più mosso", each beat a fifth shorter); the koto's song in 6/16 in E
// phrygian closes its first page on B4 plucked three times; the
// shakuhachi's air in 2/1 in D dorian is slow, in long notes; the baritone
// saxophone's song in 7/8 (two, three and two eighths) in C dorian, at
// concert pitch in bass clef (G2 to E-flat4), repeats from its first
// page's last system over the turn into its second page and back; the
// kalimba's dance in 13/8 in F lydian is fast, three pages of eighths, its
// second page closing on E5 played twice; the steel-string guitar's tune
// in 5/8 in A mixolydian, written an octave above sounding, runs over
// three pages, its repeat's first ending closing the first page and its
// second opening the second; the clavinet's groove in 7/16 in G
// mixolydian closes its first page on a rest.
inline const std::vector<Piece>& unperformed_pieces() {
  static const std::vector<Piece> all = {
      {"synth_voice_vocalise", "synth_voice_vocalise.pdf", kSynthVoice, 93, 55, 100, 7, 0.8},
      {"koto_song", "koto_song.pdf", kKoto, 69, 55, 100},
      {"shakuhachi_air", "shakuhachi_air.pdf", kShakuhachi, 50, 55, 100},
      {"baritone_sax_song", "baritone_sax_song.pdf", kBaritoneSax, 140, 33, 100},
      {"kalimba_dance", "kalimba_dance.pdf", kKalimba, 184, 55, 100},
      {"steel_guitar_tune", "steel_guitar_tune.pdf", kSteelGuitar, 114, 40, 88, 0, 1, 0},
      {"clavinet_groove", "clavinet_groove.pdf", kClavinet, 78, 55, 100},
  };
  return all;
}

// An eleventh set, made when the tenth had been measured, and measured on
// the follower as it stood then, before any change: sounds, meters, keys
// and tempi no other piece has. The sitar's gat in 10/4 (two, three, two
// and three beats) in C lydian closes its first page on E5 plucked three
// times; the whistle's dance in 9/8 (two, two, two and three eighths) in
// F-sharp phrygian is fast, three pages of eighths, its second page
// closing on B5 played twice; the electric piano's ballad in 11/8 (two,
// two, three, two and two eighths) in A lydian is slow, its first page
// closing on E5 held three and a half beats; the acoustic bass's walking
// line in 7/2 (four and three half notes) in F dorian, in bass clef,
// sounds an octave under its written notes and repeats from its first
// page's last system over the turn into its second page and back; the
// bandoneon's tango in 8/16 (three, three and two sixteenths) in A
// phrygian slows in its first page's last bar ("rit.") and goes on slower
// on its second ("Meno mosso", each beat a quarter longer from that bar
// on); the hammered dulcimer's dance in 5/16 in B dorian runs in
// sixteenths over three pages, its repeat's first ending closing the first
// page and its second opening the second; the jazz guitar's tune in 5/4
// (two and three beats) in E mixolydian, written an octave above sounding,
// closes its first page on a rest; the steel drums' calypso in 8/4 in C
// mixolydian plays tied offbeats.
inline const std::vector<Piece>& unsung_pieces() {
  static const std::vector<Piece> all = {
      {"sitar_raga", "sitar_raga.pdf", kSitar, 98, 55, 100},
      {"whistle_dance", "whistle_dance.pdf", kWhistle, 172, 55, 100},
      {"electric_piano_ballad", "electric_piano_ballad.pdf", kElectricPiano, 46, 55, 100},
      {"acoustic_bass_walk", "acoustic_bass_walk.pdf", kAcousticBass, 200, 33, 100, 0, 1, 1, -12},
      {"bandoneon_tango", "bandoneon_tango.pdf", kBandoneon, 64, 55, 100, 12, 1.25},
      {"dulcimer_dance", "dulcimer_dance.pdf", kDulcimer, 106, 55, 100},
      {"jazz_guitar_tune", "jazz_guitar_tune.pdf", kJazzGuitar, 152, 40, 88, 0, 1, 0},
      {"steel_drums_calypso", "steel_drums_calypso.pdf", kSteelDrums, 124, 55, 100},
  };
  return all;
}

// A twelfth set, made when the eleventh had been measured, and measured on
// the follower as it stood then, before any change: sounds, meters and
// tempi no other piece has. The shamisen's song in 11/16 (two, two, three,
// two and two sixteenths) on E closes its first page on B4 plucked twice;
// the music box's waltz in 3/16 goes one beat to the bar; the slow strings'
// elegy in 3/1 in C minor is slow, in whole notes and halves; the shanai's
// air in 14/8 (three, two, two, three, two and two eighths) on D repeats
// from its first page's last system over the turn into its second page and
// back; the clean electric guitar's jig in 12/4 in F mixolydian, written an
// octave above sounding, is fast; the drawbar organ's chorale in 6/2 in
// B-flat major moves in three-note chords; the fretless bass's song in 9/2
// in E dorian, in bass clef, sounds an octave under its written notes; the
// muted electric guitar's riff in 13/16 (three, three, three, two and two
// sixteenths) in F-sharp dorian is written an octave above sounding.
inline const std::vector<Piece>& unvoiced_pieces() {
  static const std::vector<Piece> all = {
      {"shamisen_song", "shamisen_song.pdf", kShamisen, 94, 55, 100},
      {"music_box_waltz", "music_box_waltz.pdf", kMusicBox, 62, 55, 100},
      {"slow_strings_elegy", "slow_strings_elegy.pdf", kSlowStrings, 58, 55, 100},
      {"shanai_air", "shanai_air.pdf", kShanai, 82, 55, 100},
      {"clean_guitar_jig", "clean_guitar_jig.pdf", kCleanGuitar, 196, 40, 88, 0, 1, 0},
      {"drawbar_organ_chorale", "drawbar_organ_chorale.pdf", kDrawbarOrgan, 162, 33, 100},
      {"fretless_bass_song", "fretless_bass_song.pdf", kFretlessBass, 148, 33, 100, 0, 1, 1, -12},
      {"muted_guitar_riff", "muted_guitar_riff.pdf", kMutedGuitar, 68, 40, 88, 0, 1, 0},
  };
  return all;
}

// A thirteenth set, made when the twelfth had been measured, and measured
// on the follower as it stood then, before any change: sounds, meters and
// tempi no other piece has. The tremolo strings' lament in 11/4 (three,
// three, three and two quarters) in G minor is slow; the bagpipe's march in
// 14/16 (four beats of three sixteenths and one of two) on the chanter's
// nine notes repeats from its first page's last system over the turn into
// its second page and back; the honky-tonk piano's stomp in 10/16 (three,
// three, two and two sixteenths) in F major moves in the right hand's
// chords; the picked bass's groove in 16/8 (four beats of three eighths and
// two of two) in A minor, in bass clef, is fast, sounds an octave under its
// written notes and closes its first page on a written E3 picked twice; the
// overdriven electric guitar's riff in 13/4 (three, three, three, two and
// two quarters) in E minor is written an octave above sounding; the blown
// bottle's air in 15/16 (five beats of three sixteenths) in A dorian
// breathes in long notes; the synth brass's fanfare in 15/4 (five beats of
// three quarters) is in B-flat major; the rock organ's gospel song in 8/2
// in G major moves in three-note chords.
inline const std::vector<Piece>& unfamiliar_pieces() {
  static const std::vector<Piece> all = {
      {"tremolo_strings_lament", "tremolo_strings_lament.pdf", kTremoloStrings, 48, 55, 100},
      {"bagpipe_march", "bagpipe_march.pdf", kBagpipe, 122, 55, 100},
      {"honky_tonk_stomp", "honky_tonk_stomp.pdf", kHonkyTonk, 142, 33, 100},
      {"picked_bass_groove", "picked_bass_groove.pdf", kPickedBass, 166, 33, 100, 0, 1, 1, -12},
      {"overdriven_guitar_riff", "overdriven_guitar_riff.pdf", kOverdrivenGuitar, 156, 40, 88, 0, 1, 0},
      {"blown_bottle_air", "blown_bottle_air.pdf", kBlownBottle, 74, 55, 100},
      {"synth_brass_fanfare", "synth_brass_fanfare.pdf", kSynthBrass, 128, 55, 100},
      {"rock_organ_gospel", "rock_organ_gospel.pdf", kRockOrgan, 136, 33, 100},
  };
  return all;
}

// A fourteenth set, made when the thirteenth had been measured, and
// measured on the follower as it stood then, before any change: sounds,
// meters and tempi no other piece has. The electric grand piano's ballad in
// 16/4 (four beats of four quarters) in E-flat major moves in the right
// hand's chords; the timpani's processional in 17/8 (five beats of three
// eighths and one of two) in F major, in bass clef, closes its first page
// on C3 struck twice; the slap bass's funk line in 18/8 (four beats of
// three eighths and three of two) in B minor, in bass clef, is fast and
// sounds an octave under its written notes; the synth strings' nocturne in
// 17/4 (four, four, four, three and two quarters) in D-flat major is slow;
// the square-wave lead's reel in 17/16 (five beats of three sixteenths and
// one of two) in D major repeats from its first page's last system over
// the turn into its second page and back; the calliope's tune in 18/4 (six
// beats of three quarters) is in C major; the percussive organ's dance in
// 18/16 (four beats of three sixteenths and three of two) is in A major;
// the FM electric piano's song in 16/16 (four beats of three sixteenths and
// two of two) is in F major.
inline const std::vector<Piece>& unrecorded_pieces() {
  static const std::vector<Piece> all = {
      {"electric_grand_ballad", "electric_grand_ballad.pdf", kElectricGrand, 91, 33, 100},
      {"timpani_processional", "timpani_processional.pdf", kTimpani, 115, 33, 100},
      {"slap_bass_funk", "slap_bass_funk.pdf", kSlapBass, 188, 33, 100, 0, 1, 1, -12},
      {"synth_strings_nocturne", "synth_strings_nocturne.pdf", kSynthStrings, 57, 55, 100},
      {"square_lead_reel", "square_lead_reel.pdf", kSquareLead, 134, 55, 100},
      {"calliope_tune", "calliope_tune.pdf", kCalliope, 146, 55, 100},
      {"percussive_organ_dance", "percussive_organ_dance.pdf", kPercussiveOrgan, 71, 55, 100},
      {"fm_piano_song", "fm_piano_song.pdf", kFmPiano, 65, 55, 100},
  };
  return all;
}

// A fifteenth set, made when the fourteenth had been measured, and
// measured on the follower as it stood then, before any change: sounds,
// meters and tempi no other piece has. The bright acoustic piano's hymn in
// 14/4 (four, four, three and three quarters) in A major moves in the right
// hand's chords; the finger-played electric bass's groove in 19/8 (five
// beats of three eighths and two of two) in A minor, in bass clef, is fast,
// sounds an octave under its written notes and closes its first page on A
// played twice; the sawtooth-wave lead's hornpipe in 19/16 (five beats of
// three sixteenths and two of two) in G major repeats from its first page's
// last system over the turn into its second page and back; the synth
// brass's chorale in 10/2 (three, three, two and two halves) in B-flat
// major is slow; the chiff lead's air in 20/16 (six beats of three
// sixteenths and one of two) is in D minor; the voice lead's song in 19/4
// (four, four, four, four and three quarters) is in E major; the
// glockenspiel's carol in 20/8 (four beats of three eighths and four of
// two) is in F major; the synth bass's line in 20/4 (five beats of four
// quarters) in G minor is in bass clef.
inline const std::vector<Piece>& unreleased_pieces() {
  static const std::vector<Piece> all = {
      {"bright_piano_hymn", "bright_piano_hymn.pdf", kBrightPiano, 87, 33, 100},
      {"finger_bass_groove", "finger_bass_groove.pdf", kFingerBass, 182, 33, 100, 0, 1, 1, -12},
      {"sawtooth_lead_hornpipe", "sawtooth_lead_hornpipe.pdf", kSawtoothLead, 107, 55, 100},
      {"synth_brass_chorale", "synth_brass_chorale.pdf", kSynthBrass2, 53, 55, 100},
      {"chiff_lead_air", "chiff_lead_air.pdf", kChiffLead, 119, 55, 100},
      {"voice_lead_song", "voice_lead_song.pdf", kVoiceLead, 73, 55, 100},
      {"glockenspiel_carol", "glockenspiel_carol.pdf", kGlockenspiel, 101, 55, 100},
      {"synth_bass_line", "synth_bass_line.pdf", kSynthBass, 95, 33, 100},
  };
  return all;
}

// A sixteenth set, made when the fifteenth had been measured, and
// measured on the follower as it stood then, before any change: sounds,
// meters and tempi no other piece has. The synth strings' hymn in 22/4
// (four, four, four, four, three and three quarters) in E-flat major moves
// in three-note chords; the polysynth pad's elegy in 11/2 (three, three,
// three and two halves) in C minor is slow; the tinkle bell's dance in 21/8
// (seven beats of three eighths) is in A major; the slap bass's riff in
// 23/8 (seven beats of three eighths and one of two) in D minor, in bass
// clef, is fast, sounds an octave under its written notes and closes its
// first page on D played three times; the charang lead's jig in 21/16 (five
// beats of three sixteenths and three of two) in D major repeats from its
// first page's last system over the turn into its second page and back;
// the new age pad's air in 23/4 (five beats of four quarters and one of
// three) is in B minor; the synth bass's line in 22/8 (six beats of three
// eighths and two of two) in F major is in bass clef; the choir pad's song
// in 22/16 (six beats of three sixteenths and two of two) is in E minor.
inline const std::vector<Piece>& unannounced_pieces() {
  static const std::vector<Piece> all = {
      {"synth_strings_hymn", "synth_strings_hymn.pdf", kSynthStrings2, 77, 33, 100},
      {"polysynth_elegy", "polysynth_elegy.pdf", kPolysynth, 51, 55, 100},
      {"tinkle_bell_dance", "tinkle_bell_dance.pdf", kTinkleBell, 130, 55, 100},
      {"slap_bass_2_riff", "slap_bass_2_riff.pdf", kSlapBass2, 178, 33, 100, 0, 1, 1, -12},
      {"charang_jig", "charang_jig.pdf", kCharang, 113, 55, 100},
      {"new_age_pad_air", "new_age_pad_air.pdf", kNewAgePad, 67, 55, 100},
      {"synth_bass_2_line", "synth_bass_2_line.pdf", kSynthBass2, 99, 33, 100},
      {"choir_pad_song", "choir_pad_song.pdf", kChoirPad, 75, 55, 100},
  };
  return all;
}

// A seventeenth set, made when the sixteenth had been measured, and
// measured on the follower as it stood then, before any change: sounds,
// meters and tempi no other piece has. The warm pad's chorale in 21/4
// (four, four, four, three, three and three quarters) in G major moves in
// three-note chords; the bowed pad's lament in 13/2 (three, three, three,
// two and two halves) in F minor is slow; the agogo's dance in 25/8 (seven
// beats of three eighths and two of two) is in B-flat major; the
// distortion guitar's riff in 24/8 (six beats of three eighths and three
// of two) in E minor is fast; the metallic pad's air in 23/16 (five beats
// of three sixteenths and four of two) in A major repeats from its first
// page's last system over the turn into its second page and back; the halo
// pad's song in 14/2 (four beats of three halves and one of two) in C minor
// closes its first page on G played more than once; the bass and lead
// synth's line in 24/4 (six beats of four quarters) in E-flat major is in
// bass clef; the sweep pad's waltz in 12/2 (two beats of three halves and
// three of two) is in D major.
inline const std::vector<Piece>& unheralded_pieces() {
  static const std::vector<Piece> all = {
      {"warm_pad_chorale", "warm_pad_chorale.pdf", kWarmPad, 81, 33, 100},
      {"bowed_pad_lament", "bowed_pad_lament.pdf", kBowedPad, 49, 55, 100},
      {"agogo_dance", "agogo_dance.pdf", kAgogo, 154, 55, 100},
      {"distortion_guitar_riff", "distortion_guitar_riff.pdf", kDistortionGuitar, 186, 55, 100},
      {"metallic_pad_air", "metallic_pad_air.pdf", kMetallicPad, 83, 55, 100},
      {"halo_pad_song", "halo_pad_song.pdf", kHaloPad, 79, 55, 100},
      {"bass_lead_line", "bass_lead_line.pdf", kBassLead, 103, 33, 100},
      {"sweep_pad_waltz", "sweep_pad_waltz.pdf", kSweepPad, 111, 55, 100},
  };
  return all;
}

// An eighteenth set, made when the seventeenth had been measured, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, in common
// meters, four for instruments played from scores most and four in sounds
// no other piece has. The piano's romance in 4/4 in F major sets a melody
// over chords in the right hand; the cello's sarabande in 3/4 in D minor,
// in bass clef, is slow and closes its first page on D3 played twice; the
// clarinet's tarantella in 6/8 in G minor is fast; the horn's march in 2/2
// in E-flat major repeats from its first page's last system over the turn
// into its second page and back; the guitar harmonics' lullaby in 12/8 is
// in D major; the crystal's waltz in 3/4 in A major; the fifths lead's
// song in 5/4 (three quarters and two) in E minor; the brightness synth's
// air in 3/2 in G major in long notes.
inline const std::vector<Piece>& unforeseen_pieces() {
  static const std::vector<Piece> all = {
      {"piano_romance", "piano_romance.pdf", kPiano, 76, 33, 100},
      {"cello_sarabande", "cello_sarabande.pdf", kCello, 54, 33, 100},
      {"clarinet_tarantella", "clarinet_tarantella.pdf", kClarinet, 200, 55, 100},
      {"horn_march", "horn_march.pdf", kHorn, 126, 33, 100},
      {"guitar_harmonics_lullaby", "guitar_harmonics_lullaby.pdf", kGuitarHarmonics, 84, 55, 100},
      {"crystal_waltz", "crystal_waltz.pdf", kCrystal, 144, 55, 100},
      {"fifths_lead_song", "fifths_lead_song.pdf", kFifthsLead, 96, 55, 100},
      {"brightness_air", "brightness_air.pdf", kBrightness, 108, 55, 100},
  };
  return all;
}

// A nineteenth set, made when the eighteenth had been measured, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The piano's mazurka in 3/4 in A minor
// sets a dotted melody over chords; the bassoon's galop in 2/4 in F major,
// in bass clef, is fast; the choir's evening song in 4/4 in G major is slow
// and closes its first page on D4 sung twice; the harp's barcarolle in 6/8
// in D major rocks in broken chords; the marimba's study in 4/4 in F major
// runs in eighths; the organ's voluntary in 4/4 in B-flat major repeats
// from its first page's last system over the turn into its second page and
// back; the oboe's minuet in 3/4 in G minor; the trombone's song in 4/4 in
// A-flat major, in bass clef.
inline const std::vector<Piece>& unbidden_pieces() {
  static const std::vector<Piece> all = {
      {"piano_mazurka", "piano_mazurka.pdf", kPiano, 126, 33, 100},
      {"bassoon_galop", "bassoon_galop.pdf", kBassoon, 144, 33, 100},
      {"choir_evensong", "choir_evensong.pdf", kChoir, 56, 55, 100},
      {"harp_barcarolle", "harp_barcarolle.pdf", kHarp, 96, 55, 100},
      {"marimba_etude", "marimba_etude.pdf", kMarimba, 112, 55, 100},
      {"organ_voluntary", "organ_voluntary.pdf", kOrgan, 88, 55, 100},
      {"oboe_minuet", "oboe_minuet.pdf", kOboe, 120, 55, 100},
      {"trombone_song", "trombone_song.pdf", kTrombone, 84, 33, 100},
  };
  return all;
}

// A twentieth set, made when the nineteenth had been measured, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The violin's reel in 2/2 in D major is
// fast, in running eighths; the viola's elegy in 4/4 in C minor, in alto
// clef, is slow and closes its first page on G3 held a whole bar; the
// flute's siciliana in 6/8 in F major leaps from C5 to E6 near its first
// page's end; the trumpet's march in 2/4 in B-flat major repeats from its
// first page's last system over the turn into its second page and back;
// the alto saxophone's ballad in 4/4 in E-flat major closes its first page
// on G4 played twice; the nylon guitar's waltz in 3/4 in A minor is
// written an octave above sounding; the vibraphone's lullaby in 12/8 in G
// major; the piano's chorale in 4/4 in D minor, in chords in bass clef.
inline const std::vector<Piece>& unsought_pieces() {
  static const std::vector<Piece> all = {
      {"violin_reel", "violin_reel.pdf", kViolin, 160, 55, 100},
      {"viola_elegy", "viola_elegy.pdf", kViola, 54, 33, 100},
      {"flute_siciliana", "flute_siciliana.pdf", kFlute, 84, 55, 100},
      {"trumpet_march", "trumpet_march.pdf", kTrumpet, 116, 55, 100},
      {"alto_sax_ballad", "alto_sax_ballad.pdf", kAltoSax, 72, 33, 100},
      {"guitar_waltz", "guitar_waltz.pdf", kGuitar, 108, 40, 88, 0, 1, 0},
      {"vibraphone_lullaby", "vibraphone_lullaby.pdf", kVibraphone, 90, 55, 100},
      {"piano_chorale", "piano_chorale.pdf", kPiano, 66, 33, 100},
  };
  return all;
}

// A twenty-first set, made when the nineteenth had been measured, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The double bass's elegy in 4/4 in D
// minor, bowed, in bass clef, is slow and closes its first page on a whole
// note; the tuba's polka in 2/4 in B-flat major, in bass clef, closes its
// first page on a leap of a tenth; the alto recorder's air in 3/4 in F
// major repeats from its first page's last system over the turn into its
// second page and back; the accordion's musette waltz in 3/4 in G major is
// fast; the harpsichord's bourree in 4/4 in D major closes its first page
// on E4 played twice; the voice's song on "ooh" in 4/4 in E-flat major;
// the steel-string guitar's ballad in 4/4 in G major; the electric piano's
// song in 4/4 in F major sets its melody over chords.
inline const std::vector<Piece>& unimagined_pieces() {
  static const std::vector<Piece> all = {
      {"double_bass_elegy", "double_bass_elegy.pdf", kContrabass, 54, 33, 100, 0, 1, 1, -12},
      {"tuba_polka", "tuba_polka.pdf", kTuba, 116, 33, 100},
      {"recorder_air", "recorder_air.pdf", kRecorder, 96, 55, 100},
      {"accordion_musette", "accordion_musette.pdf", kAccordion, 168, 55, 100},
      {"harpsichord_bourree", "harpsichord_bourree.pdf", kHarpsichord, 132, 33, 100},
      {"voice_oohs_song", "voice_oohs_song.pdf", kVoice, 76, 55, 100},
      {"steel_guitar_ballad", "steel_guitar_ballad.pdf", kSteelGuitar, 104, 40, 88, 0, 1, 0},
      {"electric_piano_song", "electric_piano_song.pdf", kElectricPiano, 84, 55, 100},
  };
  return all;
}

// A twenty-second set, made when the twenty-first had been measured, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The cello's nocturne in 4/4 in E-flat
// major, in bass clef, is slow and closes its first page on B-flat 2 held a
// whole bar; the bassoon's scherzo in 3/4 in D minor, in bass clef; the
// clarinet's serenade in 4/4 in F major, written at concert pitch, closes
// its first page on C5 played twice; the oboe's pastorale in 6/8 in G
// major leaps from D4 to E5 near its first page's end; the French horn's
// romance in 3/4 in E-flat major, written at concert pitch, repeats from
// its first page's last system over the turn into its second page and
// back; the trombone's processional in 4/4 in B-flat major, in bass clef,
// closes its first page on a bar that begins as the bar before it does;
// the harp's prelude in 4/4 in D major sets chords of three under its
// melody; the marimba's toccata in 4/4 in A minor is fast, in running
// eighths.
inline const std::vector<Piece>& unexplored_pieces() {
  static const std::vector<Piece> all = {
      {"cello_nocturne", "cello_nocturne.pdf", kCello, 56, 33, 100},
      {"bassoon_scherzo", "bassoon_scherzo.pdf", kBassoon, 126, 33, 100},
      {"clarinet_serenade", "clarinet_serenade.pdf", kClarinet, 84, 33, 100},
      {"oboe_pastorale", "oboe_pastorale.pdf", kOboe, 120, 55, 100},
      {"horn_romance", "horn_romance.pdf", kHorn, 88, 33, 100},
      {"trombone_processional", "trombone_processional.pdf", kTrombone, 100, 33, 100},
      {"harp_prelude", "harp_prelude.pdf", kHarp, 80, 33, 100},
      {"marimba_toccata", "marimba_toccata.pdf", kMarimba, 152, 55, 100},
  };
  return all;
}

// A twenty-third set, made when the twenty-first had been measured, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The tenor saxophone's serenade in 4/4
// in B-flat major closes its first page on C4 played twice; the English
// horn's lament in 3/4 in D minor is slow and closes its first page on D4
// held a whole bar; the piccolo's polka in 2/4 in G major is fast and
// leaps from D5 to G6 near its first page's end; the xylophone's rag in
// 2/4 in F major has, near its first page's end, a bar followed by one
// that begins the same way; the church organ's psalm tune in 4/4 in G
// major is in four-part chords; the acoustic bass's walking line in 4/4 in
// B-flat major, in bass clef, sounds an octave under its written notes and
// repeats from its first page's last system over the turn into its second
// page and back; the celesta's minuet in 3/4 in D major; the string
// ensemble's barcarolle in 6/8 in A minor.
inline const std::vector<Piece>& uncharted_pieces() {
  static const std::vector<Piece> all = {
      {"tenor_sax_serenade", "tenor_sax_serenade.pdf", kTenorSax, 96, 33, 100},
      {"english_horn_lament", "english_horn_lament.pdf", kEnglishHorn, 56, 33, 100},
      {"piccolo_polka", "piccolo_polka.pdf", kPiccolo, 152, 55, 100},
      {"xylophone_rag", "xylophone_rag.pdf", kXylophone, 104, 55, 100},
      {"organ_psalm", "organ_psalm.pdf", kOrgan, 76, 33, 100},
      {"acoustic_bass_stroll", "acoustic_bass_stroll.pdf", kAcousticBass, 132, 33, 100, 0, 1, 1, -12},
      {"celesta_minuet", "celesta_minuet.pdf", kCelesta, 112, 55, 100},
      {"strings_barcarolle", "strings_barcarolle.pdf", kStrings, 96, 33, 100},
  };
  return all;
}

// A twenty-fourth set, made when the twenty-third had been measured, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The violin's gavotte in 4/4 in D major
// has, near its first page's end, a bar followed by one that begins the
// same way; the cello's arioso in 4/4 in G minor, in bass clef, is slow
// and closes its first page on G2 held a whole bar; the flute's scherzo in
// 3/4 in F major is fast; the clarinet's Ländler in 3/4 in B-flat major
// leaps from F3 to F5 near its first page's end; the alto saxophone's
// nocturne in 4/4 in F minor closes its first page on A-flat 4 played three
// times; the trumpet's intrada in 4/4 in C major repeats from its first
// page's last system over the turn into its second page and back; the
// classical guitar's study in 4/4 in E minor is written an octave above
// sounding; the piano's berceuse in 3/4 in E-flat major is in chords of
// three.
inline const std::vector<Piece>& unvisited_pieces() {
  static const std::vector<Piece> all = {
      {"violin_gavotte", "violin_gavotte.pdf", kViolin, 100, 55, 100},
      {"cello_arioso", "cello_arioso.pdf", kCello, 56, 33, 100},
      {"flute_scherzo", "flute_scherzo.pdf", kFlute, 160, 55, 100},
      {"clarinet_landler", "clarinet_landler.pdf", kClarinet, 132, 33, 100},
      {"alto_sax_nocturne", "alto_sax_nocturne.pdf", kAltoSax, 80, 33, 100},
      {"trumpet_intrada", "trumpet_intrada.pdf", kTrumpet, 108, 55, 100},
      {"guitar_study", "guitar_study.pdf", kGuitar, 88, 40, 88, 0, 1, 0},
      {"piano_berceuse", "piano_berceuse.pdf", kPiano, 72, 33, 100},
  };
  return all;
}

// A twenty-fifth set, made when the twenty-third had been measured, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The viola's aria in 4/4 in G major, in
// alto clef, closes its first page on D4 held a whole bar; the oboe's
// canzona in 3/4 in F major is slow and closes its first page on C5 played
// twice; the bassoon's bourree in 4/4 in G minor, in bass clef, leaps from
// D3 to G4 near its first page's end; the French horn's chase in 6/8 in
// E-flat major repeats from its first page's last system over the turn
// into its second page and back; the trombone's waltz in 3/4 in B-flat
// major, in bass clef, is fast; the harp's nocturne in 4/4 in D major is in
// chords under a melody; the voice's carol in 3/4 in G major has, near its
// first page's end, a bar followed by one that begins the same way; the
// marimba's samba in 2/4 in C major is fast.
inline const std::vector<Piece>& untrodden_pieces() {
  static const std::vector<Piece> all = {
      {"viola_aria", "viola_aria.pdf", kViola, 80, 33, 100},
      {"oboe_canzona", "oboe_canzona.pdf", kOboe, 54, 55, 100},
      {"bassoon_bourree", "bassoon_bourree.pdf", kBassoon, 126, 33, 100},
      {"horn_chase", "horn_chase.pdf", kHorn, 100, 33, 100},
      {"trombone_waltz", "trombone_waltz.pdf", kTrombone, 152, 33, 100},
      {"harp_nocturne", "harp_nocturne.pdf", kHarp, 72, 33, 100},
      {"voice_carol", "voice_carol.pdf", kVoice, 96, 33, 100},
      {"marimba_samba", "marimba_samba.pdf", kMarimba, 160, 33, 100},
  };
  return all;
}

// A twenty-sixth set, made when the twenty-fifth had been measured, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The violin's musette in 6/8 in D major
// repeats from its first page's last system over the turn into its second
// page and back; the cello's lament in 3/4 in D minor, in bass clef, is
// slow and closes its first page on D3 held a whole bar; the flute's polka
// in 2/4 in G major is fast; the oboe's ballad in 4/4 in F major closes its
// first page on A4 played twice; the clarinet's romance in 4/4 in B-flat
// major leaps from D5 to F3 near its first page's end; the alto
// saxophone's song in 4/4 in F major has, near its first page's end, a bar
// followed by one that begins the same way; the classical guitar's prelude
// in 3/4 in A minor is in arpeggios and chords; the piano's impromptu in
// 4/4 in C major is in chords under a melody.
inline const std::vector<Piece>& unsounded_pieces() {
  static const std::vector<Piece> all = {
      {"violin_musette", "violin_musette.pdf", kViolin, 104, 55, 100},
      {"cello_lament", "cello_lament.pdf", kCello, 56, 33, 100},
      {"flute_polka", "flute_polka.pdf", kFlute, 160, 55, 100},
      {"oboe_ballad", "oboe_ballad.pdf", kOboe, 84, 55, 100},
      {"clarinet_romance", "clarinet_romance.pdf", kClarinet, 92, 33, 100},
      {"alto_sax_blues", "alto_sax_blues.pdf", kAltoSax, 108, 33, 100},
      {"guitar_prelude", "guitar_prelude.pdf", kGuitar, 96, 40, 88, 0, 1, 0},
      {"piano_impromptu", "piano_impromptu.pdf", kPiano, 100, 33, 100},
  };
  return all;
}

// A twenty-seventh set, made when the twenty-fifth had been measured, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The trumpet's voluntary in 4/4 in B-flat major repeats from its
// first page's last system over the turn into its second page and back;
// the French horn's nocturne in 4/4 in F major closes its first page on A4
// held a whole bar; the trombone's sarabande in 3/4 in D minor, in bass
// clef, is slow; the tuba's galop in 2/4 in F major, in bass clef, is fast;
// the soprano saxophone's habanera in 2/4 in D minor closes its first page
// on D5 played twice; the harp's siciliana in 6/8 in G major is in chords
// under a melody; the vibraphone's waltz in 3/4 in A minor leaps from E4 to
// A5 near its first page's end; the voice's ballad in 4/4 in D major has,
// near its first page's end, a bar followed by one that begins the same way.
inline const std::vector<Piece>& unplumbed_pieces() {
  static const std::vector<Piece> all = {
      {"trumpet_voluntary", "trumpet_voluntary.pdf", kTrumpet, 108, 55, 100},
      {"horn_nocturne", "horn_nocturne.pdf", kHorn, 66, 33, 100},
      {"trombone_sarabande", "trombone_sarabande.pdf", kTrombone, 56, 33, 100},
      {"tuba_galop", "tuba_galop.pdf", kTuba, 152, 33, 100},
      {"soprano_sax_habanera", "soprano_sax_habanera.pdf", kSopranoSax, 76, 55, 100},
      {"harp_siciliana", "harp_siciliana.pdf", kHarp, 72, 33, 100},
      {"vibraphone_waltz", "vibraphone_waltz.pdf", kVibraphone, 120, 55, 100},
      {"voice_ballad", "voice_ballad.pdf", kVoice, 84, 33, 100},
  };
  return all;
}

// A twenty-eighth set, made when the twenty-seventh had been measured, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The viola's romance in 4/4 in C minor,
// in alto clef, closes its first page on C4 held a whole bar; the double
// bass's sarabande in 3/4 in G minor, bowed, in bass clef, is slow; the
// flute's hornpipe in 4/4 in D major closes its first page on A4 played
// three times; the bassoon's humoresque in 4/4 in B-flat major, in bass
// clef, leaps from F4 to E-flat 3 near its first page's end; the trumpet's
// rondeau in 6/8 in C major repeats from its first page's last system over
// the turn into its second page and back; the steel-string guitar's air in
// 3/4 in D major picks a bass under strummed chords; the accordion's polka
// in 2/4 in F major is fast, a melody with chords; the piano's intermezzo
// in 3/4 in A minor, in chords under a melody, has, near its first page's
// end, a bar followed by one that begins the same way.
inline const std::vector<Piece>& unmapped_pieces() {
  static const std::vector<Piece> all = {
      {"viola_romance", "viola_romance.pdf", kViola, 72, 33, 100},
      {"double_bass_sarabande", "double_bass_sarabande.pdf", kContrabass, 56, 33, 100, 0, 1, 1, -12},
      {"flute_hornpipe", "flute_hornpipe.pdf", kFlute, 100, 55, 100},
      {"bassoon_humoresque", "bassoon_humoresque.pdf", kBassoon, 92, 33, 100},
      {"trumpet_rondeau", "trumpet_rondeau.pdf", kTrumpet, 116, 55, 100},
      {"steel_guitar_air", "steel_guitar_air.pdf", kSteelGuitar, 92, 40, 88, 0, 1, 0},
      {"accordion_polka", "accordion_polka.pdf", kAccordion, 152, 55, 100},
      {"piano_intermezzo", "piano_intermezzo.pdf", kPiano, 88, 33, 100},
  };
  return all;
}

// A twenty-ninth set, made at the same time as the twenty-eighth, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The cello's elegy in 4/4 in E minor, in
// bass clef, is slow and leaps from E3 to G4 near its first page's end; the
// clarinet's polka in 2/4 in F major is fast and closes its first page on
// F4 played twice; the English horn's pastorale in 6/8 in F major closes
// its first page on F4 held a whole bar; the French horn's hunting song in
// 6/8 in E-flat major repeats from its first page's last system over the
// turn into its second page and back; the baritone saxophone's strut in
// 4/4 in G major, in bass clef, has, near its first page's end, a bar
// followed by one that begins the same way; the harp's ballade in 4/4 in D
// major is in chords under a melody; the glockenspiel's march in 2/4 in C
// major is struck; the string ensemble's minuet in 3/4 in B-flat major is
// in chords.
inline const std::vector<Piece>& unprobed_pieces() {
  static const std::vector<Piece> all = {
      {"cello_elegy", "cello_elegy.pdf", kCello, 52, 33, 100},
      {"clarinet_polka", "clarinet_polka.pdf", kClarinet, 152, 33, 100},
      {"english_horn_pastorale", "english_horn_pastorale.pdf", kEnglishHorn, 84, 33, 100},
      {"horn_hunt", "horn_hunt.pdf", kHorn, 108, 33, 100},
      {"baritone_sax_strut", "baritone_sax_strut.pdf", kBaritoneSax, 112, 33, 100},
      {"harp_ballade", "harp_ballade.pdf", kHarp, 80, 33, 100},
      {"glockenspiel_march", "glockenspiel_march.pdf", kGlockenspiel, 116, 55, 100},
      {"strings_minuet", "strings_minuet.pdf", kStrings, 100, 33, 100},
  };
  return all;
}

// A thirtieth set, made at the same time as the twenty-eighth, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The violin's bourree in 4/4 in D major is fast; the cello's walk
// in 4/4 in G major, played pizzicato, in bass clef, closes its first page
// on D3 plucked three times; the clarinet's elegy in 3/4 in D minor is slow
// and closes its first page on A4 held a whole bar; the soprano
// saxophone's minuet in 3/4 in G major leaps from D4 to G5 near its first
// page's end; the muted trumpet's blues in 4/4 in B-flat major repeats from
// its first page's last system over the turn into its second page and
// back; the tuba's hornpipe in 4/4 in E-flat major, in bass clef, has, near
// its first page's end, a bar followed by one that begins the same way;
// the nylon-string guitar's romanza in 3/4 in E minor and the electric
// piano's nocturne in 4/4 in F major are in chords under a melody.
inline const std::vector<Piece>& unscouted_pieces() {
  static const std::vector<Piece> all = {
      {"violin_bourree", "violin_bourree.pdf", kViolin, 152, 55, 100},
      {"pizzicato_cello_walk", "pizzicato_cello_walk.pdf", kPizzicato, 100, 33, 100},
      {"clarinet_elegy", "clarinet_elegy.pdf", kClarinet, 56, 33, 100},
      {"soprano_sax_minuet", "soprano_sax_minuet.pdf", kSopranoSax, 112, 55, 100},
      {"muted_trumpet_blues", "muted_trumpet_blues.pdf", kMutedTrumpet, 96, 55, 100},
      {"tuba_hornpipe", "tuba_hornpipe.pdf", kTuba, 120, 33, 100},
      {"guitar_romanza", "guitar_romanza.pdf", kGuitar, 84, 40, 88, 0, 1, 0},
      {"electric_piano_nocturne", "electric_piano_nocturne.pdf", kElectricPiano, 72, 55, 100},
  };
  return all;
}

// A thirty-first set, made at the same time as the twenty-eighth, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The viola's romanza in 3/4 in D minor,
// in alto clef, is slow and closes its first page on A4 held a whole bar;
// the oboe's aubade in 4/4 in G major closes its first page on D5 played
// twice; the flute's capriccio in 2/4 in D major is fast; the trombone's
// ballade in 4/4 in B-flat major, in bass clef, leaps from F4 to B-flat 2
// near its first page's end; the bassoon's burlesque in 2/4 in F major,
// in bass clef, has, near its first page's end, a bar followed by one that
// begins the same way; the banjo's breakdown in 4/4 in G major is a melody
// over chords; the harpsichord's minuet in 3/4 in F major, in chords under
// a melody, repeats from its first page's last system over the turn into
// its second page and back; the choir's anthem in 4/4 in F major is in
// four-part chords.
inline const std::vector<Piece>& unsurveyed_pieces() {
  static const std::vector<Piece> all = {
      {"viola_romanza", "viola_romanza.pdf", kViola, 58, 33, 100},
      {"oboe_aubade", "oboe_aubade.pdf", kOboe, 76, 55, 100},
      {"flute_capriccio", "flute_capriccio.pdf", kFlute, 156, 55, 100},
      {"trombone_ballade", "trombone_ballade.pdf", kTrombone, 88, 33, 100},
      {"bassoon_burlesque", "bassoon_burlesque.pdf", kBassoon, 112, 33, 100},
      {"banjo_breakdown", "banjo_breakdown.pdf", kBanjo, 120, 40, 88},
      {"harpsichord_minuet", "harpsichord_minuet.pdf", kHarpsichord, 126, 33, 100},
      {"choir_anthem", "choir_anthem.pdf", kChoir, 66, 33, 100},
  };
  return all;
}

// A thirty-second set, made once the thirtieth and thirty-first had been
// measured, and measured on the follower as it stood then, before any
// change: pieces written as players of their instruments would write them,
// for instruments played from scores. The violin's csardas in 2/4 in D
// minor is fast; the flute's pastorale in 6/8 in G major closes its first
// page on D5 played three times; the alto saxophone's serenade in 4/4 in F
// major leaps from C4 to F5 near its first page's end; the French horn's
// elegy in 4/4 in C minor is slow and closes its first page on G4 held a
// whole bar; the piano's ballade in 4/4 in G major is in chords for both
// hands under a melody; the marimba's caprice in 3/4 in A minor has, near
// its first page's end, a bar followed by one that begins the same way;
// the acoustic bass's walking blues line in 4/4 in F major, in bass clef,
// repeats from its first page's last system over the turn into its second
// page and back; the voice's lullaby in 3/4 in F major is sung to oohs.
inline const std::vector<Piece>& unwalked_pieces() {
  static const std::vector<Piece> all = {
      {"violin_csardas", "violin_csardas.pdf", kViolin, 160, 55, 100},
      {"flute_pastorale", "flute_pastorale.pdf", kFlute, 96, 55, 100},
      {"alto_sax_serenade", "alto_sax_serenade.pdf", kAltoSax, 100, 33, 100},
      {"horn_elegy", "horn_elegy.pdf", kHorn, 54, 33, 100},
      {"piano_ballade", "piano_ballade.pdf", kPiano, 80, 33, 100},
      {"marimba_caprice", "marimba_caprice.pdf", kMarimba, 132, 55, 100},
      {"acoustic_bass_blues", "acoustic_bass_blues.pdf", kAcousticBass, 144, 33, 100, 0, 1, 1, -12},
      {"voice_lullaby", "voice_lullaby.pdf", kVoice, 66, 55, 100},
  };
  return all;
}

// A thirty-third set, made at the same time as the thirty-second, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The cello's dance in 4/4 in D major,
// played pizzicato, in bass clef, has, near its first page's end, a bar
// followed by one that begins the same way; the oboe's largo in 3/4 in E
// minor is slow and closes its first page on E5 held a whole bar; the
// trumpet's galop in 2/4 in B-flat major is fast and closes its first page
// on F4 played twice; the trombone's aria in 4/4 in E-flat major, in bass
// clef, leaps from B-flat 2 up to E-flat 4 near its first page's end; the
// clarinet's rondo in 2/4 in G major repeats from its first page's last
// system over the turn into its second page and back; the harp's impromptu
// in 3/4 in E-flat major is in chords under a melody; the church organ's
// postlude in 4/4 in C major is in four-part chords; the accordion's
// mazurka in 3/4 in A minor is a melody over chords.
inline const std::vector<Piece>& unwitnessed_pieces() {
  static const std::vector<Piece> all = {
      {"cello_pizzicato_dance", "cello_pizzicato_dance.pdf", kPizzicato, 104, 33, 100},
      {"oboe_largo", "oboe_largo.pdf", kOboe, 56, 55, 100},
      {"trumpet_galop", "trumpet_galop.pdf", kTrumpet, 160, 55, 100},
      {"trombone_aria", "trombone_aria.pdf", kTrombone, 72, 33, 100},
      {"clarinet_rondo", "clarinet_rondo.pdf", kClarinet, 126, 33, 100},
      {"harp_impromptu", "harp_impromptu.pdf", kHarp, 92, 33, 100},
      {"organ_postlude", "organ_postlude.pdf", kOrgan, 84, 33, 100},
      {"accordion_mazurka", "accordion_mazurka.pdf", kAccordion, 138, 55, 100},
  };
  return all;
}

// A thirty-fourth set, made at the same time as the thirty-second, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The viola's canzonetta in 6/8 in G
// major, in alto clef, closes its first page on D4 played twice; the
// bassoon's rigaudon in 2/4 in F major, in bass clef, has, near its first
// page's end, a bar followed by one that begins the same way; the tenor
// saxophone's shuffle in 4/4 in F major repeats from its first page's last
// system over the turn into its second page and back; the English horn's
// vesper in 3/4 in E-flat major is slow and closes its first page on F4
// held a whole bar; the alto recorder's tambourin in 2/4 in F major is
// fast; the jazz guitar's bossa in 4/4 in C major is in chords under a
// melody; the vibraphone's scherzino in 4/4 in D major leaps from D4 to
// F-sharp 5 near its first page's end; the string ensemble's processional
// in 4/4 in D major is in four-part chords.
inline const std::vector<Piece>& unattempted_pieces() {
  static const std::vector<Piece> all = {
      {"viola_canzonetta", "viola_canzonetta.pdf", kViola, 100, 33, 100},
      {"bassoon_rigaudon", "bassoon_rigaudon.pdf", kBassoon, 112, 33, 100},
      {"tenor_sax_shuffle", "tenor_sax_shuffle.pdf", kTenorSax, 104, 33, 100},
      {"english_horn_vesper", "english_horn_vesper.pdf", kEnglishHorn, 56, 33, 100},
      {"recorder_tambourin", "recorder_tambourin.pdf", kRecorder, 160, 55, 100},
      {"jazz_guitar_bossa", "jazz_guitar_bossa.pdf", kJazzGuitar, 126, 40, 88, 0, 1, 0},
      {"vibraphone_scherzino", "vibraphone_scherzino.pdf", kVibraphone, 138, 55, 100},
      {"strings_processional", "strings_processional.pdf", kStrings, 76, 33, 100},
  };
  return all;
}

// A thirty-fifth set, made at the same time as the thirty-second, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The soprano saxophone's serenade in 4/4 in F major closes its
// first page on C5 held a whole bar; the tuba's march in 4/4 in B-flat
// major, in bass clef, closes its first page on F3 played three times; the
// piccolo's reel in 4/4 in D major is fast and leaps from D5 to A6 near its
// first page's end; the harpsichord's sarabande in 3/4 in D minor is slow,
// in chords under a melody; the choir's hymn in 3/4 in E-flat major is in
// four-part chords; the steel-string guitar's ramble in 4/4 in G major, in
// chords under a tune, has, near its first page's end, a bar followed by
// one that begins the same way; the pizzicato strings' gavotte in 4/4 in A
// major repeats from its first page's last system over the turn into its
// second page and back; the celesta's waltz in 3/4 in F major moves in
// quarters and eighths.
inline const std::vector<Piece>& unglimpsed_pieces() {
  static const std::vector<Piece> all = {
      {"soprano_sax_serenade", "soprano_sax_serenade.pdf", kSopranoSax, 88, 55, 100},
      {"tuba_march", "tuba_march.pdf", kTuba, 104, 33, 100},
      {"piccolo_reel", "piccolo_reel.pdf", kPiccolo, 168, 55, 100},
      {"harpsichord_sarabande", "harpsichord_sarabande.pdf", kHarpsichord, 58, 33, 100},
      {"choir_hymn", "choir_hymn.pdf", kChoir, 76, 33, 100},
      {"steel_guitar_ramble", "steel_guitar_ramble.pdf", kSteelGuitar, 116, 40, 88, 0, 1, 0},
      {"pizzicato_gavotte", "pizzicato_gavotte.pdf", kPizzicato, 120, 55, 100},
      {"celesta_waltz", "celesta_waltz.pdf", kCelesta, 132, 55, 100},
  };
  return all;
}

// A thirty-sixth set, made once the thirty-fifth had been written, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The violin's perpetual motion in 2/4 in
// A minor runs fast in sixteenths; the cello's threnody in 3/4 in C minor,
// in bass clef, is slow and closes its first page on G3 held a whole bar;
// the flute's polonaise in 3/4 in D major closes its first page on A4
// played three times; the clarinet's ecossaise in 2/4 in B-flat major
// repeats from its first page's last system over the turn into its second
// page and back; the oboe's arioso in 4/4 in G minor leaps from D4 to G5
// near its first page's end; the French horn's rondeau in 4/4 in E-flat
// major has, near its first page's end, a bar followed by one that begins
// the same way; the piano's album leaf in 4/4 in A major and the
// nylon-string guitar's habanera in 2/4 in D minor are in chords under a
// melody.
inline const std::vector<Piece>& unbeheld_pieces() {
  static const std::vector<Piece> all = {
      {"violin_moto_perpetuo", "violin_moto_perpetuo.pdf", kViolin, 152, 55, 100},
      {"cello_threnody", "cello_threnody.pdf", kCello, 58, 33, 100},
      {"flute_polonaise", "flute_polonaise.pdf", kFlute, 100, 55, 100},
      {"clarinet_ecossaise", "clarinet_ecossaise.pdf", kClarinet, 126, 33, 100},
      {"oboe_arioso", "oboe_arioso.pdf", kOboe, 72, 55, 100},
      {"horn_rondeau", "horn_rondeau.pdf", kHorn, 112, 33, 100},
      {"piano_album_leaf", "piano_album_leaf.pdf", kPiano, 92, 33, 100},
      {"guitar_habanera", "guitar_habanera.pdf", kGuitar, 76, 40, 88, 0, 1, 0},
  };
  return all;
}

// A thirty-seventh set, made at the same time as the thirty-sixth, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The viola's capriccio in 2/4 in D major,
// in alto clef, played pizzicato, is fast and has, near its first page's
// end, a bar followed by one that begins the same way; the trumpet's
// quickstep in 2/4 in B-flat major leaps from D4 to F5 near its first
// page's end; the alto saxophone's rondino in 4/4 in G major repeats from
// its first page's last system over the turn into its second page and
// back; the bassoon's allemande in 4/4 in F major, in bass clef, closes its
// first page on C3 played three times; the trombone's cavatina in 3/4 in
// E-flat major, in bass clef, sings in long notes; the harp's berceuse in
// 3/4 in F major is in chords under a melody; the church organ's offertory
// in 4/4 in D major and the choir's vespers in 4/4 in D minor are in
// four-part chords, the choir's slow and closing its first page on a chord
// held a whole bar.
inline const std::vector<Piece>& unpondered_pieces() {
  static const std::vector<Piece> all = {
      {"viola_pizzicato_capriccio", "viola_pizzicato_capriccio.pdf", kPizzicato, 152, 33, 100},
      {"trumpet_quickstep", "trumpet_quickstep.pdf", kTrumpet, 120, 55, 100},
      {"alto_sax_rondino", "alto_sax_rondino.pdf", kAltoSax, 126, 33, 100},
      {"bassoon_allemande", "bassoon_allemande.pdf", kBassoon, 96, 33, 100},
      {"trombone_cavatina", "trombone_cavatina.pdf", kTrombone, 88, 33, 100},
      {"harp_berceuse", "harp_berceuse.pdf", kHarp, 76, 33, 100},
      {"organ_offertory", "organ_offertory.pdf", kOrgan, 92, 33, 100},
      {"choir_vespers", "choir_vespers.pdf", kChoir, 56, 33, 100},
  };
  return all;
}

// A thirty-eighth set, made once the thirty-seventh had been written, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The cello's larghetto in 3/4 in G minor,
// in bass clef, is slow and closes its first page on D3 held a whole bar;
// the trumpet's canzona in 4/4 in D major repeats from its first page's
// last system over the turn into its second page and back; the soprano's
// vocalise in 4/4 in F major, sung on a vowel, has, near its first page's
// end, a bar followed by one that begins the same way; the nylon-string
// guitar's serenade in 3/4 in A minor is in chords under a melody; the
// flute's presto in 2/4 in G major is fast and leaps from E4 to A5 near
// its first page's end; the marimba's scherzino in 3/4 in B-flat major
// closes its first page on F4 struck three times; the bassoon's minuet in
// 3/4 in D minor, in bass clef, leaps from F2 to A3 near its first page's
// end; the string ensemble's chorale in 4/4 in E-flat major is in
// four-part chords.
inline const std::vector<Piece>& unheeded_pieces() {
  static const std::vector<Piece> all = {
      {"cello_larghetto", "cello_larghetto.pdf", kCello, 56, 33, 100},
      {"trumpet_canzona", "trumpet_canzona.pdf", kTrumpet, 112, 55, 100},
      {"voice_vocalise", "voice_vocalise.pdf", kVoice, 72, 55, 100},
      {"guitar_serenade", "guitar_serenade.pdf", kGuitar, 104, 40, 88, 0, 1, 0},
      {"flute_presto", "flute_presto.pdf", kFlute, 152, 55, 100},
      {"marimba_scherzino", "marimba_scherzino.pdf", kMarimba, 132, 55, 100},
      {"bassoon_minuet", "bassoon_minuet.pdf", kBassoon, 108, 33, 100},
      {"strings_chorale", "strings_chorale.pdf", kStrings, 84, 33, 100},
  };
  return all;
}

// A thirty-ninth set, made at the same time as the thirty-eighth, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The French horn's serenade in 4/4 in F
// major has, near its first page's end, a bar followed by one that begins
// the same way; the clarinet's saltarello in 2/4 in G minor is fast and
// leaps from G3 to A5 near its first page's end; the harp's pavane in 3/4
// in E-flat major is slow, in chords under a melody; the violin's rigaudon
// in 4/4 in D major repeats from its first page's last system over the turn
// into its second page and back; the tuba's sarabande in 3/4 in F major, in
// bass clef, closes its first page on C3 played three times; the
// vibraphone's air in 4/4 in A minor closes its first page on A4 held a
// whole bar; the alto's song in 4/4 in D minor lies low in the voice; the
// piano's chorale prelude in 4/4 in G major is in chords.
inline const std::vector<Piece>& unnoticed_pieces() {
  static const std::vector<Piece> all = {
      {"horn_serenade", "horn_serenade.pdf", kHorn, 96, 33, 100},
      {"clarinet_saltarello", "clarinet_saltarello.pdf", kClarinet, 152, 33, 100},
      {"harp_pavane", "harp_pavane.pdf", kHarp, 56, 33, 100},
      {"violin_rigaudon", "violin_rigaudon.pdf", kViolin, 120, 55, 100},
      {"tuba_sarabande", "tuba_sarabande.pdf", kTuba, 80, 33, 100},
      {"vibraphone_air", "vibraphone_air.pdf", kVibraphone, 104, 55, 100},
      {"alto_voice_song", "alto_voice_song.pdf", kVoice, 69, 33, 100},
      {"piano_chorale_prelude", "piano_chorale_prelude.pdf", kPiano, 84, 33, 100},
  };
  return all;
}

// A fortieth set, made at the same time as the thirty-ninth, and measured
// on the follower as it stood then, before any change: pieces written as
// players of their instruments would write them. The English
// horn's canzona in 4/4 in F major is slow and closes its first page on C5
// held a whole bar; the alto saxophone's gavotte in 4/4 in B-flat major
// repeats from its first page's last system over the turn into its second
// page and back; the double bass's march in 4/4 in D major, bowed, in bass
// clef, closes its first page on A3 (as written) played three times; the
// banjo's hoedown in 4/4 in G major is fast, a melody over chords, and has,
// near its first page's end, a bar followed by one that begins the same
// way; the xylophone's galop in 2/4 in C major is fast and leaps from G4 to
// C6 near its first page's end; the harpsichord's rigaudon in 4/4 in G
// minor and the accordion's waltz in 3/4 in G major are in chords under a
// melody; the choir's compline in 4/4 in G major is in four-part chords.
inline const std::vector<Piece>& unattended_pieces() {
  static const std::vector<Piece> all = {
      {"english_horn_canzona", "english_horn_canzona.pdf", kEnglishHorn, 56, 33, 100},
      {"alto_sax_gavotte", "alto_sax_gavotte.pdf", kAltoSax, 112, 33, 100},
      {"double_bass_march", "double_bass_march.pdf", kContrabass, 100, 33, 100, 0, 1, 1, -12},
      {"banjo_hoedown", "banjo_hoedown.pdf", kBanjo, 144, 40, 88},
      {"xylophone_galop", "xylophone_galop.pdf", kXylophone, 160, 55, 100},
      {"harpsichord_rigaudon", "harpsichord_rigaudon.pdf", kHarpsichord, 104, 33, 100},
      {"accordion_waltz", "accordion_waltz.pdf", kAccordion, 132, 55, 100},
      {"choir_compline", "choir_compline.pdf", kChoir, 84, 33, 100},
  };
  return all;
}

// A forty-first set, made at the same time as the fortieth, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The oboe's rondeau in 4/4 in F major
// repeats from its first page's last system over the turn into its second
// page and back; the viola's lament in 3/4 in C minor, in alto clef, is
// slow; the trombone's hymn in 4/4 in B-flat major, in bass clef, closes
// its first page on F3 held a bar and a half; the steel-string guitar's
// country song in 4/4 in D major is in chords under a tune and has, near
// its first page's end, a bar followed by one that begins the same way; the
// piccolo's galop in 2/4 in G major is fast; the church organ's chorale in
// 4/4 in A major is in four-part chords; the baritone saxophone's shuffle
// in 4/4 in E-flat major, in bass clef, leaps from E-flat 2 to B-flat 3 at
// its first page's end; the cello's serenade in 3/4 in D minor, in bass
// clef, played pizzicato, closes its first page on A2 plucked three times.
inline const std::vector<Piece>& unremarked_pieces() {
  static const std::vector<Piece> all = {
      {"oboe_rondeau", "oboe_rondeau.pdf", kOboe, 96, 55, 100},
      {"viola_lament", "viola_lament.pdf", kViola, 56, 33, 100},
      {"trombone_hymn", "trombone_hymn.pdf", kTrombone, 80, 33, 100},
      {"steel_guitar_country", "steel_guitar_country.pdf", kSteelGuitar, 108, 40, 88, 0, 1, 0},
      {"piccolo_galop", "piccolo_galop.pdf", kPiccolo, 160, 55, 100},
      {"organ_chorale", "organ_chorale.pdf", kOrgan, 88, 33, 100},
      {"baritone_sax_shuffle", "baritone_sax_shuffle.pdf", kBaritoneSax, 104, 33, 100},
      {"cello_pizzicato_serenade", "cello_pizzicato_serenade.pdf", kPizzicato, 108, 33, 100},
  };
  return all;
}

// A forty-second set, made once the forty-first had been written, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The violin's tambourin in 2/4 in D major
// is fast and closes its first page on A4 played three times; the piano's
// canzonetta in 3/4 in F major is in chords under a melody that leaps from
// C4 to F5 near its first page's end; the flute's sarabande in 3/4 in D
// minor is slow and closes its first page on A4 held a whole bar; the
// cello's bourree in 4/4 in G major, in bass clef, has, near its first
// page's end, a bar followed by one that begins the same way; the
// clarinet's cantilena in 4/4 in B-flat major leaps from F3 to F5 near its
// first page's end; the trumpet's fanfare in 4/4 in C major repeats from
// its first page's last system over the turn into its second page and
// back; the tenor's serenata in 3/4 in G major, sung on a vowel, is
// written in the tenors' treble clef, an octave above its sound; the
// nylon-string guitar's pavane in 4/4 in D minor is in chords under a
// melody.
inline const std::vector<Piece>& unobserved_pieces() {
  static const std::vector<Piece> all = {
      {"violin_tambourin", "violin_tambourin.pdf", kViolin, 152, 55, 100},
      {"piano_canzonetta", "piano_canzonetta.pdf", kPiano, 88, 33, 100},
      {"flute_sarabande", "flute_sarabande.pdf", kFlute, 56, 55, 100},
      {"cello_bourree", "cello_bourree.pdf", kCello, 104, 33, 100},
      {"clarinet_cantilena", "clarinet_cantilena.pdf", kClarinet, 92, 33, 100},
      {"trumpet_fanfare", "trumpet_fanfare.pdf", kTrumpet, 108, 55, 100},
      {"tenor_serenata", "tenor_serenata.pdf", kVoice, 80, 33, 100},
      {"guitar_pavane", "guitar_pavane.pdf", kGuitar, 76, 40, 88, 0, 1, 0},
  };
  return all;
}

// A forty-third set, made at the same time as the forty-second, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The oboe's elegy in 4/4 in D minor is
// slow and closes its first page on A4 held a whole bar; the viola's
// mazurka in 3/4 in G minor, in alto clef, has, near its first page's end,
// a bar followed by one that begins the same way; the bassoon's march in
// 4/4 in B-flat major, in bass clef, leaps from B-flat 1 to D3 near its
// first page's end; the French horn's cavatina in 4/4 in E-flat major
// repeats from its first page's last system over the turn into its second
// page and back; the alto saxophone's caprice in 4/4 in G major is fast;
// the harp's waltz in 3/4 in F major is in chords under a melody; the
// marimba's valse in 3/4 in D major closes its first page on A4 struck
// three times; the church organ's benediction in 4/4 in G major is in
// four-part chords.
inline const std::vector<Piece>& unregarded_pieces() {
  static const std::vector<Piece> all = {
      {"oboe_elegy", "oboe_elegy.pdf", kOboe, 56, 55, 100},
      {"viola_mazurka", "viola_mazurka.pdf", kViola, 126, 33, 100},
      {"bassoon_march", "bassoon_march.pdf", kBassoon, 112, 33, 100},
      {"horn_cavatina", "horn_cavatina.pdf", kHorn, 92, 33, 100},
      {"alto_sax_caprice", "alto_sax_caprice.pdf", kAltoSax, 152, 33, 100},
      {"harp_waltz", "harp_waltz.pdf", kHarp, 100, 33, 100},
      {"marimba_valse", "marimba_valse.pdf", kMarimba, 120, 55, 100},
      {"organ_benediction", "organ_benediction.pdf", kOrgan, 80, 33, 100},
  };
  return all;
}

// A forty-fourth set, made at the same time as the forty-second, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them, for
// instruments played from scores. The alto recorder's gavotte in 4/4 in G
// major repeats from its first page's last system over the turn into its
// second page and back; the tenor saxophone's lament in 4/4 in C minor,
// written as it sounds, is slow and closes its first page on G3 held a
// whole bar; the trombone's intrada in 4/4 in B-flat major, in bass clef,
// leaps from F2 to B-flat 3 near its first page's end; the tuba's minuet
// in 3/4 in F major, in bass clef, closes its first page on F2 played three
// times; the accordion's tango in 2/4 in D minor is in chords under a
// melody and has, near its first page's end, a bar followed by one that
// begins the same way; the harpsichord's passepied in 3/4 in D major is
// fast, in chords under a melody; the choir's introit in 4/4 in G major is
// in four-part chords; the vibraphone's nocturne is in 3/4 in E-flat major.
inline const std::vector<Piece>& unconsulted_pieces() {
  static const std::vector<Piece> all = {
      {"recorder_gavotte", "recorder_gavotte.pdf", kRecorder, 108, 55, 100},
      {"tenor_sax_lament", "tenor_sax_lament.pdf", kTenorSax, 56, 33, 100},
      {"trombone_intrada", "trombone_intrada.pdf", kTrombone, 108, 33, 100},
      {"tuba_minuet", "tuba_minuet.pdf", kTuba, 112, 33, 100},
      {"accordion_tango", "accordion_tango.pdf", kAccordion, 120, 55, 100},
      {"harpsichord_passepied", "harpsichord_passepied.pdf", kHarpsichord, 152, 33, 100},
      {"choir_introit", "choir_introit.pdf", kChoir, 72, 33, 100},
      {"vibraphone_nocturne", "vibraphone_nocturne.pdf", kVibraphone, 88, 55, 100},
  };
  return all;
}

// A forty-fifth set, made at the same time as the forty-second, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them. The piccolo's
// quickstep in 2/4 in D major is fast and leaps from D5 to E6 near its
// first page's end; the English horn's elegy in 3/4 in D minor is slow and
// closes its first page on A4 held a whole bar; the double bass's minuet in
// 3/4 in G major, bowed, in bass clef, closes its first page on D3 (as
// written) played three times; the soprano saxophone's rondo in 4/4 in G
// minor repeats from its first page's last system over the turn into its
// second page and back; the banjo's rag in 4/4 in G major, a melody over
// chords, has, near its first page's end, a bar followed by one that begins
// the same way; the xylophone's polka in 2/4 in F major closes its first
// page on C6 struck three times; the string ensemble's sarabande in 3/4 in
// A minor is in four-part chords and closes its first page on a chord held
// a whole bar; the electric piano's waltz in 3/4 in B-flat major is in
// chords under a melody.
inline const std::vector<Piece>& undetected_pieces() {
  static const std::vector<Piece> all = {
      {"piccolo_quickstep", "piccolo_quickstep.pdf", kPiccolo, 152, 55, 100},
      {"english_horn_elegy", "english_horn_elegy.pdf", kEnglishHorn, 56, 33, 100},
      {"double_bass_minuet", "double_bass_minuet.pdf", kContrabass, 104, 33, 100, 0, 1, 1, -12},
      {"soprano_sax_rondo", "soprano_sax_rondo.pdf", kSopranoSax, 100, 55, 100},
      {"banjo_rag", "banjo_rag.pdf", kBanjo, 116, 40, 88},
      {"xylophone_polka", "xylophone_polka.pdf", kXylophone, 126, 55, 100},
      {"strings_sarabande", "strings_sarabande.pdf", kStrings, 66, 33, 100},
      {"electric_piano_waltz", "electric_piano_waltz.pdf", kElectricPiano, 116, 55, 100},
  };
  return all;
}

// A forty-sixth set, made once the forty-fifth had been written, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them. The violin's
// canzona in 4/4 in D major closes both pages in double stops and has, near
// its first page's end, a bar followed by one that begins the same way; the
// cello's song in 3/4 in C minor, bowed, in bass clef, is slow and leaps
// from C3 to E-flat4 near its first page's end; the flute's scherzino in
// 2/4 in A minor is fast and closes its first page on E5 played three
// times; the piano's nocturne in 4/4 in E-flat major is in chords for both
// hands under a melody; the trumpet's aubade in 4/4 in B-flat major repeats
// from its first page's last system over the turn into its second page and
// back; the soprano's canzonetta in 3/4 in G major, sung on a vowel, closes
// its first page on D5 held a whole bar; the nylon-string guitar's
// barcarolle in 3/4 in A minor, a bass and chords under a melody, has, near
// its first page's end, a bar followed by one that begins the same way; the
// bassoon's courante in 2/4 in G minor, in bass clef, is fast.
inline const std::vector<Piece>& unscanned_pieces() {
  static const std::vector<Piece> all = {
      {"violin_canzona", "violin_canzona.pdf", kViolin, 96, 55, 100},
      {"cello_canto", "cello_canto.pdf", kCello, 56, 33, 100},
      {"flute_scherzino", "flute_scherzino.pdf", kFlute, 152, 55, 100},
      {"piano_nocturne", "piano_nocturne.pdf", kPiano, 72, 33, 100},
      {"trumpet_aubade", "trumpet_aubade.pdf", kTrumpet, 112, 55, 100},
      {"voice_canzonetta", "voice_canzonetta.pdf", kVoice, 88, 55, 100},
      {"guitar_barcarolle", "guitar_barcarolle.pdf", kGuitar, 80, 40, 88, 0, 1, 0},
      {"bassoon_courante", "bassoon_courante.pdf", kBassoon, 144, 33, 100},
  };
  return all;
}

// A forty-seventh set, made at the same time as the forty-sixth, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them. The oboe's
// lament in 3/4 in D minor is slow and closes its first page on A4 held a
// whole bar; the viola's chaconne in 3/4 in C minor, in alto clef, closes
// its first page on G3 played three times; the clarinet's galop in 2/4 in
// F major is fast and leaps from D4 to G5 near its first page's end; the
// horn's pavane in 4/4 in F major repeats from its first page's last
// system over the turn into its second page and back; the trombone's
// hornpipe in 4/4 in B-flat major, in bass clef, has, near its first
// page's end, a bar followed by one that begins the same way; the harp's
// lullaby in 3/4 in D major is in chords under a melody and closes its
// first page on a chord held a whole bar; the accordion's habanera in 2/4
// in D minor is a melody over chords; the choir's chorale in 4/4 in G
// major is a hymn in four-part chords whose first page closes on a chord
// sung twice.
inline const std::vector<Piece>& unperused_pieces() {
  static const std::vector<Piece> all = {
      {"oboe_lament", "oboe_lament.pdf", kOboe, 56, 55, 100},
      {"viola_chaconne", "viola_chaconne.pdf", kViola, 80, 33, 100},
      {"clarinet_galop", "clarinet_galop.pdf", kClarinet, 152, 33, 100},
      {"horn_pavane", "horn_pavane.pdf", kHorn, 84, 33, 100},
      {"trombone_hornpipe", "trombone_hornpipe.pdf", kTrombone, 112, 33, 100},
      {"harp_lullaby", "harp_lullaby.pdf", kHarp, 76, 33, 100},
      {"accordion_habanera", "accordion_habanera.pdf", kAccordion, 96, 55, 100},
      {"choir_chorale", "choir_chorale.pdf", kChoir, 72, 33, 100},
  };
  return all;
}

// A forty-eighth set, made at the same time as the forty-sixth, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them. The alto
// saxophone's hornpipe in 4/4 in B-flat major repeats from its first page's
// last system over the turn into its second page and back; the double
// bass's lullaby in 3/4 in D major, bowed, in bass clef, is slow and closes
// its first page on A3 (as written) held a whole bar; the alto recorder's
// reel in 2/4 in C major is fast and leaps from F4 to G5 near its first
// page's end; the marimba's mazurka in 3/4 in A minor closes its first page
// on E4 struck three times; the harpsichord's allemande in 4/4 in D major,
// in chords under a melody, has, near its first page's end, a bar followed
// by one that begins the same way; the tuba's waltz in 3/4 in E-flat major,
// in bass clef, leaps from B-flat 2 to C4 near its second page's end; the
// church organ's prelude in 4/4 in G major is in held four-part chords and
// closes its first page on a chord held a whole bar; the string ensemble's
// elegy in 4/4 in E minor is in four-part chords.
inline const std::vector<Piece>& unstudied_pieces() {
  static const std::vector<Piece> all = {
      {"alto_sax_hornpipe", "alto_sax_hornpipe.pdf", kAltoSax, 104, 33, 100},
      {"double_bass_lullaby", "double_bass_lullaby.pdf", kContrabass, 56, 33, 100, 0, 1, 1, -12},
      {"recorder_reel", "recorder_reel.pdf", kRecorder, 152, 55, 100},
      {"marimba_mazurka", "marimba_mazurka.pdf", kMarimba, 132, 55, 100},
      {"harpsichord_allemande", "harpsichord_allemande.pdf", kHarpsichord, 92, 33, 100},
      {"tuba_waltz", "tuba_waltz.pdf", kTuba, 112, 33, 100},
      {"organ_prelude", "organ_prelude.pdf", kOrgan, 72, 33, 100},
      {"strings_elegy", "strings_elegy.pdf", kStrings, 76, 33, 100},
  };
  return all;
}

// A forty-ninth set, made at the same time as the forty-sixth, and
// measured on the follower as it stood then, before any change: pieces
// written as players of their instruments would write them. The piccolo's
// hornpipe in 2/4 in D major is fast and leaps from D5 to E6 near its
// first page's end; the English horn's romance in 3/4 in F major is slow
// and closes its first page on C5 held a whole bar; the tenor saxophone's
// blues in 4/4 in F major repeats from its first page's last system over
// the turn into its second page and back; the vibraphone's ballade in 3/4
// in G major closes its first page on G5 struck three times; the banjo's
// stomp in 4/4 in C major, a melody over chords, has, near its first
// page's end, a bar followed by one that begins the same way; the electric
// piano's chorale in 4/4 in G major is in four-part chords; the baritone
// saxophone's march in 4/4 in B-flat major, in bass clef, closes its first
// page on F3 played three times; the celesta's musette in 4/4 in C major
// runs in quarters and eighths.
inline const std::vector<Piece>& unexamined_pieces() {
  static const std::vector<Piece> all = {
      {"piccolo_hornpipe", "piccolo_hornpipe.pdf", kPiccolo, 160, 55, 100},
      {"english_horn_romance", "english_horn_romance.pdf", kEnglishHorn, 56, 33, 100},
      {"tenor_sax_blues", "tenor_sax_blues.pdf", kTenorSax, 100, 33, 100},
      {"vibraphone_ballade", "vibraphone_ballade.pdf", kVibraphone, 96, 55, 100},
      {"banjo_stomp", "banjo_stomp.pdf", kBanjo, 126, 40, 88},
      {"electric_piano_chorale", "electric_piano_chorale.pdf", kElectricPiano, 80, 55, 100},
      {"baritone_sax_march", "baritone_sax_march.pdf", kBaritoneSax, 120, 33, 100},
      {"celesta_musette", "celesta_musette.pdf", kCelesta, 104, 55, 100},
  };
  return all;
}

// A fiftieth set, made once the forty-ninth had been made, and measured on
// the follower as it stood then, before any change: pieces written as
// players of their instruments would write them. The violin's canzonetta in
// 2/4 in G major is fast and leaps from D4 to E5 near its first page's end;
// the cello's cavatina in 4/4 in D minor, in bass clef, is slow and closes
// its first page on A2 held a whole bar; the flute's rondino in 4/4 in F
// major repeats from its first page's last system over the turn into its
// second page and back; the piano's chaconne in 3/4 in A minor is in chords
// under a melody; the trumpet's caprice in 4/4 in B-flat major closes its
// first page on F5 played three times; the soprano's aria in 3/4 in G major
// has, near its first page's end, a bar followed by one that begins the
// same way; the guitar's fandango in 3/4 in E minor is a bass and chords
// under a melody; the bassoon's gavotte in 4/4 in C major is in bass clef.
inline const std::vector<Piece>& unassessed_pieces() {
  static const std::vector<Piece> all = {
      {"violin_canzonetta", "violin_canzonetta.pdf", kViolin, 152, 55, 100},
      {"cello_cavatina", "cello_cavatina.pdf", kCello, 56, 33, 100},
      {"flute_rondino", "flute_rondino.pdf", kFlute, 112, 55, 100},
      {"piano_chaconne", "piano_chaconne.pdf", kPiano, 84, 33, 100},
      {"trumpet_caprice", "trumpet_caprice.pdf", kTrumpet, 120, 55, 100},
      {"soprano_aria", "soprano_aria.pdf", kVoice, 88, 55, 100},
      {"guitar_fandango", "guitar_fandango.pdf", kGuitar, 112, 40, 88, 0, 1, 0},
      {"bassoon_gavotte", "bassoon_gavotte.pdf", kBassoon, 104, 33, 100},
  };
  return all;
}

// A fifty-first set, made at the same time as the fiftieth, and measured on
// the follower as it stood then, before any change: pieces written as
// players of their instruments would write them. The oboe's bergerette in
// 3/4 in G major closes its first page on D5 played three times; the
// viola's pastorale in 4/4 in D major, in alto clef, leaps from D4 to E5
// near its first page's end; the clarinet's gavotte in 4/4 in B-flat major
// repeats from its first page's last system over the turn into its second
// page and back; the horn's canzona in 4/4 in F major closes its first page
// on C5 held a bar and a half; the trombone's march in 4/4 in B-flat major
// is in bass clef; the harp's minuet in 3/4 in C major, a melody over
// chords, has, near its first page's end, a bar followed by one that begins
// the same way; the accordion's reel in 2/4 in D major is fast, a melody
// over chords; the choir's matins in 4/4 in F major is slow, in four-part
// chords.
inline const std::vector<Piece>& unweighed_pieces() {
  static const std::vector<Piece> all = {
      {"oboe_bergerette", "oboe_bergerette.pdf", kOboe, 96, 55, 100},
      {"viola_pastorale", "viola_pastorale.pdf", kViola, 84, 33, 100},
      {"clarinet_gavotte", "clarinet_gavotte.pdf", kClarinet, 108, 33, 100},
      {"horn_canzona", "horn_canzona.pdf", kHorn, 80, 33, 100},
      {"trombone_march", "trombone_march.pdf", kTrombone, 116, 33, 100},
      {"harp_minuet", "harp_minuet.pdf", kHarp, 104, 33, 100},
      {"accordion_reel", "accordion_reel.pdf", kAccordion, 152, 55, 100},
      {"choir_matins", "choir_matins.pdf", kChoir, 56, 33, 100},
  };
  return all;
}

// A fifty-second set, made at the same time as the fiftieth, and measured
// on the follower as it stood then, before any change: pieces written as
// players of their instruments would write them. The alto saxophone's bossa
// in 4/4 in B-flat major repeats from its first page's last system over the
// turn into its second page and back; the double bass's aria in 3/4 in G
// minor, in bass clef, is slow and closes its first page on D4 (as written)
// held a whole bar; the alto recorder's branle in 2/4 in F major is fast and
// leaps from F4 to A5 near its first page's end; the marimba's ländler in
// 3/4 in D major closes its first page on A4 struck three times; the
// harpsichord's courante in 3/4 in A minor, a melody over chords, has, near
// its first page's end, a bar followed by one that begins the same way; the
// tuba's chanson in 4/4 in F major is in bass clef; the church organ's
// fantasia in 4/4 in D minor is in held four-part chords; the string
// ensemble's nocturne in 4/4 in F major is in four-part chords.
inline const std::vector<Piece>& unaudited_pieces() {
  static const std::vector<Piece> all = {
      {"alto_sax_bossa", "alto_sax_bossa.pdf", kAltoSax, 112, 33, 100},
      {"double_bass_aria", "double_bass_aria.pdf", kContrabass, 56, 33, 100, 0, 1, 1, -12},
      {"recorder_branle", "recorder_branle.pdf", kRecorder, 152, 55, 100},
      {"marimba_landler", "marimba_landler.pdf", kMarimba, 126, 55, 100},
      {"harpsichord_courante", "harpsichord_courante.pdf", kHarpsichord, 100, 33, 100},
      {"tuba_chanson", "tuba_chanson.pdf", kTuba, 96, 33, 100},
      {"organ_fantasia", "organ_fantasia.pdf", kOrgan, 84, 33, 100},
      {"strings_nocturne", "strings_nocturne.pdf", kStrings, 80, 33, 100},
  };
  return all;
}

// A fifty-third set, made at the same time as the fiftieth, and measured on
// the follower as it stood then, before any change: pieces written as
// players of their instruments would write them. The soprano saxophone's
// tarantella in 2/4 in A minor is fast and leaps from E4 to A5 near its
// first page's end; the English horn's aria in 4/4 in D minor is slow and
// closes its first page on A4 held a whole bar; the tenor saxophone's bossa
// in 4/4 in F major is in bass clef; the vibraphone's reverie in 3/4 in D
// major closes its first page on A4 struck three times; the xylophone's reel
// in 4/4 in G major has, near its first page's end, a bar followed by one
// that begins the same way; the electric piano's serenade in 4/4 in F major
// sets chords under a melody; the muted trumpet's cakewalk in 2/4 in B-flat
// major repeats from its first page's last system over the turn into its
// second page and back; the celesta's carol in 4/4 in F major runs in
// quarters and eighths.
inline const std::vector<Piece>& unvetted_pieces() {
  static const std::vector<Piece> all = {
      {"soprano_sax_tarantella", "soprano_sax_tarantella.pdf", kSopranoSax, 152, 55, 100},
      {"english_horn_aria", "english_horn_aria.pdf", kEnglishHorn, 56, 33, 100},
      {"tenor_sax_bossa", "tenor_sax_bossa.pdf", kTenorSax, 112, 33, 100},
      {"vibraphone_reverie", "vibraphone_reverie.pdf", kVibraphone, 88, 55, 100},
      {"xylophone_reel", "xylophone_reel.pdf", kXylophone, 120, 55, 100},
      {"electric_piano_serenade", "electric_piano_serenade.pdf", kElectricPiano, 84, 55, 100},
      {"muted_trumpet_cakewalk", "muted_trumpet_cakewalk.pdf", kMutedTrumpet, 108, 55, 100},
      {"celesta_carol", "celesta_carol.pdf", kCelesta, 100, 55, 100},
  };
  return all;
}

// Every list of pieces.
inline std::array<const std::vector<Piece>*, 54> piece_lists() {
  return {&pieces(),
          &fresh_pieces(),
          &held_out_pieces(),
          &unseen_pieces(),
          &untried_pieces(),
          &unheard_pieces(),
          &replayed_pieces(),
          &untouched_pieces(),
          &unplayed_pieces(),
          &unrehearsed_pieces(),
          &unperformed_pieces(),
          &unsung_pieces(),
          &unvoiced_pieces(),
          &unfamiliar_pieces(),
          &unrecorded_pieces(),
          &unreleased_pieces(),
          &unannounced_pieces(),
          &unheralded_pieces(),
          &unforeseen_pieces(),
          &unbidden_pieces(),
          &unsought_pieces(),
          &unimagined_pieces(),
          &unexplored_pieces(),
          &uncharted_pieces(),
          &unvisited_pieces(),
          &untrodden_pieces(),
          &unsounded_pieces(),
          &unplumbed_pieces(),
          &unmapped_pieces(),
          &unprobed_pieces(),
          &unscouted_pieces(),
          &unsurveyed_pieces(),
          &unwalked_pieces(),
          &unwitnessed_pieces(),
          &unattempted_pieces(),
          &unglimpsed_pieces(),
          &unbeheld_pieces(),
          &unpondered_pieces(),
          &unheeded_pieces(),
          &unnoticed_pieces(),
          &unattended_pieces(),
          &unremarked_pieces(),
          &unobserved_pieces(),
          &unregarded_pieces(),
          &unconsulted_pieces(),
          &undetected_pieces(),
          &unscanned_pieces(),
          &unperused_pieces(),
          &unstudied_pieces(),
          &unexamined_pieces(),
          &unassessed_pieces(),
          &unweighed_pieces(),
          &unaudited_pieces(),
          &unvetted_pieces()};
}

// A piece of any list by its name.
inline const Piece* find_piece(std::string_view name) {
  for (const auto* list : piece_lists())
    for (const Piece& p : *list)
      if (p.name == name) return &p;
  return nullptr;
}

// How a take is played: through, or with a bar of page 1 skipped and a bar
// of page 2 played twice (or only one of the two); the seeds of its rubato
// and of its room noise.
struct Take {
  enum class Change : std::uint8_t { SkipAndRepeat, Skip, Repeat };
  bool lost = false;
  std::uint32_t rubato_seed = 1;
  std::uint32_t noise_seed = 1;
  Change change = Change::SkipAndRepeat;
  bool skips() const { return lost && change != Change::Repeat; }
  bool repeats() const { return lost && change != Change::Skip; }
  std::string label() const {
    const char* kind = !lost ? "clean" : change == Change::Skip ? "skip" : change == Change::Repeat ? "repeat" : "lost";
    return std::string(kind) + "/r" + std::to_string(rubato_seed) + "n" + std::to_string(noise_seed);
  }
};

inline std::vector<score_reader::PageNotation> read_piece(const std::filesystem::path& folder, const Piece& piece) {
  std::vector<score_reader::PageNotation> read;
  if (auto bytes = base::read_regular_file(folder / piece.file, std::uint64_t{16} << 20))
    if (auto score = score_reader::open_pdf_document(*bytes)) read = score_reader::read_notation(*score).pages;
  return read;
}

// A small repeatable random source.
struct Random {
  std::uint64_t state;
  explicit Random(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double uniform() {  // [0, 1)
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  }
};

// One note played: the timeline beat it is written at, when it sounds.
struct PlayedNote {
  std::vector<std::uint8_t> pitches;
  double on = 0, off = 0;  // seconds from the first note
  double performed = 0;    // beats played before it
  std::uint8_t velocity = 80;
};

// Where the player is: performance seconds against the timeline's beats,
// piecewise (a skip or a repeat starts a new piece).
struct Plan {
  std::vector<PlayedNote> notes;
  std::vector<std::pair<double, double>> segments;  // timeline beats played, in order
  std::vector<double> table_time;                   // seconds at each step of performed beats
  std::vector<double> jumps;                        // seconds at which a skip or repeat lands
  static constexpr double kStep = 1.0 / 32;
  double length_beats = 0;

  // Performed beats at a time, and the timeline beat there.
  double performed_at(double seconds) const {
    const auto it = std::upper_bound(table_time.begin(), table_time.end(), seconds);
    if (it == table_time.begin()) return 0;
    const std::size_t i = static_cast<std::size_t>(it - table_time.begin()) - 1;
    if (i + 1 >= table_time.size()) return static_cast<double>(i) * kStep;
    const double f = (seconds - table_time[i]) / (table_time[i + 1] - table_time[i]);
    return (static_cast<double>(i) + f) * kStep;
  }
  double timeline_beat(double performed) const {
    double offset = 0;
    for (const auto& [a, b] : segments) {
      if (performed < offset + (b - a)) return a + (performed - offset);
      offset += b - a;
    }
    return segments.empty() ? 0 : segments.back().second;
  }
  double time_of(double performed) const {
    const double x = std::clamp(performed / kStep, 0.0, static_cast<double>(table_time.size() - 1));
    const auto i = static_cast<std::size_t>(x);
    if (i + 1 >= table_time.size()) return table_time.back();
    return table_time[i] + (x - static_cast<double>(i)) * (table_time[i + 1] - table_time[i]);
  }
};

// The bars of page 1 and 2 a lost take skips and plays twice: the third
// bar of the first page, the third of the second page's first visit.
inline std::pair<std::size_t, std::size_t> lost_bars(std::span<const score_reader::TimelineBarStart> bars) {
  std::size_t repeat = 0;
  for (std::size_t i = 0; i < bars.size(); ++i)
    if (bars[i].page == 1) {
      repeat = i + 2;
      break;
    }
  return {2, repeat};
}

inline Plan make_plan(const Piece& piece, const CuedNotes& notes, std::span<const score_reader::TimelineBarStart> bars,
                      const Take& take) {
  Plan plan;
  const auto& marks = notes.marks;
  const auto bar_start = [&](std::size_t i) { return i < marks.size() ? marks[i].beat : notes.end_beat; };
  if (take.lost) {
    const auto [skip, repeat] = lost_bars(bars);
    if (!take.repeats()) plan.segments = {{0, bar_start(skip)}, {bar_start(skip + 1), notes.end_beat}};
    else if (!take.skips()) plan.segments = {{0, bar_start(repeat + 1)}, {bar_start(repeat), notes.end_beat}};
    else
      plan.segments = {
          {0, bar_start(skip)}, {bar_start(skip + 1), bar_start(repeat + 1)}, {bar_start(repeat), notes.end_beat}};
  } else {
    plan.segments = {{0, notes.end_beat}};
  }
  for (const auto& [a, b] : plan.segments) plan.length_beats += b - a;
  // Smooth rubato: the local tempo swings within 20 % of the written one,
  // a sum of three slow waves of random phase; the written tempo changes
  // on top.
  Random random(take.rubato_seed);
  double phases[3], periods[3] = {7.0, 13.0, 23.0};
  for (double& p : phases) p = 2 * std::numbers::pi * random.uniform();
  const double spb = 60.0 / piece.bpm;
  const double slower_from = piece.slower_from_bar > 0 ? bar_start(piece.slower_from_bar - 1) : INFINITY;
  const auto steps = static_cast<std::size_t>(std::ceil((plan.length_beats + 8) / Plan::kStep));
  plan.table_time.resize(steps + 1);
  double t = 0;
  for (std::size_t i = 0; i <= steps; ++i) {
    plan.table_time[i] = t;
    const double p = static_cast<double>(i) * Plan::kStep;
    double wave = 0;
    for (int k = 0; k < 3; ++k) wave += std::sin(2 * std::numbers::pi * p / periods[k] + phases[k]) / 3;
    const double local = spb * (1 + 0.2 * wave) * (plan.timeline_beat(p) >= slower_from ? piece.slower : 1.0);
    t += local * Plan::kStep;
  }
  double offset = 0;
  for (std::size_t s = 0; s < plan.segments.size(); ++s) {
    const auto [a, b] = plan.segments[s];
    if (s > 0) plan.jumps.push_back(plan.time_of(offset));
    for (const ScoreEvent& e : notes.events) {
      if (e.start_beat < a || e.start_beat >= b || e.pitches.empty()) continue;
      const double from = offset + e.start_beat - a;
      const double to = offset + std::min(e.start_beat + e.duration_beats, b) - a;
      PlayedNote n;
      for (const std::uint8_t p : e.pitches) n.pitches.push_back(static_cast<std::uint8_t>(p + piece.sounds));
      n.performed = from;
      const double jitter = 0.012 * (2 * random.uniform() - 1);
      n.on = std::max(plan.time_of(from) + jitter, 0.0);
      n.off = n.on + 0.94 * (plan.time_of(to) - plan.time_of(from));
      n.velocity = static_cast<std::uint8_t>(72 + 16 * random.uniform());
      plan.notes.push_back(std::move(n));
    }
    offset += b - a;
  }
  return plan;
}

inline std::vector<std::uint8_t> plan_midi(const Plan& plan, int program, double lead_in) {
  namespace sr = score_reader;
  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0};
  std::vector<sr::TrackEvent> track;
  const std::uint8_t tempo[] = {0x0F, 0x42, 0x40};  // a quarter a second: a tick is 1/480 s
  track.push_back({0, sr::midi_meta_event(0x51, tempo)});
  track.push_back({0, {0xC0, static_cast<std::uint8_t>(program)}});
  const auto tick = [&](double s) { return static_cast<std::uint32_t>(std::lround((lead_in + s) * 480)); };
  for (const PlayedNote& n : plan.notes)
    for (const std::uint8_t p : n.pitches) {
      track.push_back({tick(n.on), {0x90, p, n.velocity}});
      track.push_back({tick(n.off), {0x80, p, 0}});
    }
  sr::write_midi_track(file, std::move(track));
  return file;
}

// A bowed string made here: a slow bow attack, vibrato from a fifth of a
// second on, partials falling as 1/k with a body resonance, a little bow
// noise.
inline std::vector<float> bowed_string(const Plan& plan, double lead_in, double seconds) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate), 0.0f);
  Random noise(7);
  for (const PlayedNote& n : plan.notes) {
    const auto first = static_cast<std::size_t>((lead_in + n.on) * kRate);
    const auto count = static_cast<std::size_t>((n.off - n.on + 0.05) * kRate);
    for (const std::uint8_t pitch : n.pitches) {
      const double f0 = 440.0 * std::exp2((pitch - 69.0) / 12.0);
      double phase = 0;
      for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double depth = 0.004 * std::clamp((t - 0.2) / 0.3, 0.0, 1.0);
        phase += 2 * std::numbers::pi * f0 * (1 + depth * std::sin(2 * std::numbers::pi * 5.5 * t)) / kRate;
        double v = 0;
        for (int k = 1; k <= 14; ++k) {
          const double fk = f0 * k;
          const double body = 1 + 1.5 * std::exp(-std::pow((fk - 2800) / 900, 2));
          if (fk < 0.45 * kRate) v += body * std::sin(k * phase) / k;
        }
        const double attack = std::min(1.0, t / 0.07);
        const double release = std::clamp((n.off - n.on + 0.05 - t) / 0.05, 0.0, 1.0);
        const double env = attack * release * (0.85 + 0.15 * std::min(1.0, t / 0.6));
        const double scratch = (2 * noise.uniform() - 1) * 0.08 * (1 - attack);
        out[first + i] += static_cast<float>(0.08 * (n.velocity / 80.0) * env * (v + scratch));
      }
    }
  }
  return out;
}

inline std::vector<float> read_f32(const std::filesystem::path& path) {
  std::vector<float> samples(std::filesystem::file_size(path) / sizeof(float));
  std::ifstream(path, std::ios::binary)
      .read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
  return samples;
}

// Whether every sample was written (a full disk leaves the file short).
inline bool write_f32(const std::filesystem::path& path, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
  out.close();
  return static_cast<bool>(out);
}

inline bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// The take's audio at 44.1 kHz, mono, rendered once and kept in `cache`
// under the hash of everything that makes it.
inline std::vector<float> render_take(const std::filesystem::path& cache, const Piece& piece, const Plan& plan,
                                      const Take& take, double lead_in, double seconds) {
  std::filesystem::create_directories(cache);
  std::vector<std::uint8_t> midi = plan_midi(plan, piece.sound.program, lead_in);
  std::string key_text(midi.begin(), midi.end());
  key_text += std::string(piece.sound.name) + kReverb + std::to_string(seconds) + "/" +
              std::to_string(take.noise_seed) + "/" + std::to_string(kNoiseUnderMusicDb);
  char name[32];
  std::snprintf(name, sizeof name, "%016llx",
                static_cast<unsigned long long>(base::fnv1a_64(
                    std::span(reinterpret_cast<const std::uint8_t*>(key_text.data()), key_text.size()))));
  const auto done = cache / (std::string(name) + ".f32");
  const auto samples = static_cast<std::size_t>(seconds * kRate);
  if (std::filesystem::exists(done)) {
    std::vector<float> kept = read_f32(done);
    if (kept.size() == samples) return kept;
    std::filesystem::remove(done);  // cut short: rendered again
  }
  // The files on the way carry the process's id: runs sharing the cache may
  // render the same take at once, and only the finished file is shared.
  const std::string scratch = std::string(name) + "." + std::to_string(::getpid());
  const auto dry = cache / (scratch + ".dry.wav");
  const auto wet = cache / (scratch + ".wet.f32");
  const auto noise = cache / (scratch + ".noise.f32");
  const std::string rate = std::to_string(kRate);
  if (piece.sound.program >= 0) {
    const auto mid = cache / (scratch + ".mid");
    std::ofstream(mid, std::ios::binary)
        .write(reinterpret_cast<const char*>(midi.data()), static_cast<std::streamsize>(midi.size()));
    if (!run("fluidsynth -ni -q -R 0 -C 0 -g 0.6 -r " + rate + " -F '" + dry.string() + "' " + kSoundFont + " '" +
             mid.string() + "'"))
      return {};
    std::filesystem::remove(mid);
  } else {
    const auto raw = cache / (scratch + ".raw.f32");
    if (!write_f32(raw, bowed_string(plan, lead_in, seconds))) return {};
    if (!run("sox -t f32 -r " + rate + " -c 1 '" + raw.string() + "' '" + dry.string() + "'")) return {};
    std::filesystem::remove(raw);
  }
  // The room: reverb on the playing, then pink noise of the take's seed (a
  // stretch of sox's repeatable noise further on for each seed).
  const double skip = 11.0 * take.noise_seed;
  if (!run("sox -R '" + dry.string() + "' -c 1 -r " + rate + " -t f32 '" + wet.string() + "' " + kReverb + " trim 0 " +
           std::to_string(seconds)) ||
      !run("sox -R -n -r " + rate + " -c 1 -t f32 '" + noise.string() + "' synth " + std::to_string(seconds + skip) +
           " pinknoise trim " + std::to_string(skip)))
    return {};
  std::vector<float> music = read_f32(wet), room = read_f32(noise);
  std::filesystem::remove(dry);
  std::filesystem::remove(wet);
  std::filesystem::remove(noise);
  music.resize(samples, 0.0f);
  room.resize(music.size(), 0.0f);
  const auto rms = [](const std::vector<float>& v) {
    double sum = 0;
    for (const float x : v) sum += double(x) * x;
    return std::sqrt(sum / std::max<std::size_t>(v.size(), 1));
  };
  const double gain = rms(music) / std::max(rms(room), 1e-12) * std::pow(10.0, -kNoiseUnderMusicDb / 20);
  for (std::size_t i = 0; i < music.size(); ++i) music[i] += static_cast<float>(gain * room[i]);
  // Kept only when written whole: a take cut short by a full disk would be
  // read back as a shorter take by every later run.
  const auto part = cache / (scratch + ".part");
  std::error_code ignored;
  if (write_f32(part, music)) std::filesystem::rename(part, done, ignored);
  else std::filesystem::remove(part, ignored);
  return music;
}

// One page change the player needs: from the page shown, when the page's
// last note was struck.
struct ExpectedTurn {
  std::uint64_t target = 0;
  double last_note = 0;  // signal seconds
};

struct TurnHeard {
  std::uint64_t target = 0;
  double time = 0;
};

struct Outcome {
  std::vector<double> errors;  // beats, one per tenth of a second played (infinity without a cursor)
  std::vector<ExpectedTurn> expected;
  std::vector<TurnHeard> turns;
  std::vector<double> recoveries;  // seconds after each skip or repeat (infinity: never)
  std::vector<double> jumps;       // signal seconds of each skip or repeat
  double errors_from = 0;          // signal seconds of the first error
  // The follower's tempo against the player's over the last eight beats
  // played (seconds a beat), sampled with the errors where it follows.
  std::vector<std::pair<double, double>> tempi;
  double signal_seconds = 0, work_seconds = 0;
  std::size_t events = 0, bars = 0;
  // The note starts heard against the notes struck: struck notes heard
  // (within 30 ms before to 120 ms after), those of them heard as the
  // written pitches, and starts heard where no note was struck.
  std::size_t struck = 0, heard = 0, heard_right = 0, extra = 0;
};

// Each needed turn's time after the onset of its page's last note, matched
// in order with the turns heard to the same page before the next one is
// needed (NaN: it never came); and how many turns heard were matched.
inline std::pair<std::vector<double>, std::size_t> turn_delays(const std::vector<ExpectedTurn>& expected,
                                                               const std::vector<TurnHeard>& turns) {
  std::vector<double> delays;
  std::vector<bool> taken(turns.size(), false);
  std::size_t used = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ExpectedTurn& e = expected[i];
    const double until = i + 1 < expected.size() ? expected[i + 1].last_note : INFINITY;
    double at = NAN;
    for (std::size_t k = 0; k < turns.size(); ++k)
      if (!taken[k] && turns[k].target == e.target && turns[k].time < until) {
        taken[k] = true;
        ++used;
        at = turns[k].time - e.last_note;
        break;
      }
    delays.push_back(at);
  }
  return {std::move(delays), used};
}

// Counts the note starts a detector of the tracker's range hears in a
// take against the notes the player struck.
inline void count_onsets(const std::vector<float>& audio, const Plan& plan, double lead_in, const Piece& piece,
                         Outcome& out) {
  OnsetDetector detector(kRate, piece.low_midi, piece.high_midi);
  std::vector<OnsetEvent> events;
  for (std::size_t at = 0; at < audio.size(); at += kBlock)
    detector.detect(std::span(audio).subspan(at, std::min(kBlock, audio.size() - at)), events);
  std::vector<bool> used(events.size(), false);
  out.struck = plan.notes.size();
  for (const PlayedNote& n : plan.notes) {
    const double on = lead_in + n.on;
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (used[i] || events[i].time < on - 0.03 || events[i].time > on + 0.12) continue;
      used[i] = true;
      ++out.heard;
      if (match_cost(events[i], n.pitches) == 0.0f) ++out.heard_right;
      break;
    }
  }
  out.extra = static_cast<std::size_t>(std::count(used.begin(), used.end(), false));
}

inline double percentile(std::vector<double> v, double q) {
  if (v.empty()) return INFINITY;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

// The systems of page `page` among the reading's bars, the last two.
inline std::vector<std::uint64_t> closing_systems(std::span<const score_reader::ReadingBar> bars, std::uint64_t page) {
  std::vector<std::uint64_t> systems;
  for (const auto& b : bars)
    if (b.page == page) systems.push_back(b.system);
  std::sort(systems.begin(), systems.end());
  systems.erase(std::unique(systems.begin(), systems.end()), systems.end());
  if (systems.size() > 2) systems.erase(systems.begin(), systems.end() - 2);
  return systems;
}

// How much of a take a follow measures: the note starts heard against
// the notes struck (a second pass of the detector, for the benchmark's
// figures), and the take played through or only up to `after_last_jump`
// seconds past its last skip or repeat (as much as finding the player
// again needs).
struct FollowScope {
  bool count_starts = true;
  double after_last_jump = INFINITY;
  // Followed as the program follows with its bar highlight on after a
  // count-in (cued), or as with the page turn alone: no count-in, no
  // follow sections.
  bool cued = true;
  // A change to an earlier page (a repeat back) is needed from any system,
  // not only from the page's closing systems.
  bool back_turns = false;
};

// The pages read of a piece's score, read once.
inline const std::vector<score_reader::PageNotation>& piece_pages(const std::filesystem::path& folder,
                                                                  const Piece& piece) {
  static std::map<std::filesystem::path, std::vector<score_reader::PageNotation>> read;
  const auto path = folder / piece.file;
  auto it = read.find(path);
  if (it == read.end()) it = read.emplace(path, read_piece(folder, piece)).first;
  return it->second;
}

// Plays a take into the tracker as the program does.
inline Outcome follow_take(const std::filesystem::path& data, const std::filesystem::path& cache, const Piece& piece,
                           const Take& take, const FollowScope& scope = {}) {
  Outcome out;
  const auto& pages = piece_pages(data, piece);
  if (pages.empty()) return out;
  const std::uint8_t octave = piece.octave;
  const auto timeline = score_reader::acoustic_timeline(pages, 0);
  const auto notes = cued_notes_from_bar(pages, 1, octave);
  if (!timeline || !notes) return out;
  out.events = notes->events.size();
  out.bars = notes->marks.size();
  const Plan plan = make_plan(piece, *notes, timeline->bars, take);
  const double beat = 60.0 / piece.bpm;
  const double lead_in = kCueAt + 3 * beat;
  const double last_off = plan.notes.empty() ? 0 : plan.notes.back().off;
  const double seconds = lead_in + last_off + 3;
  const std::vector<float> audio = render_take(cache, piece, plan, take, lead_in, seconds);
  if (audio.empty()) return out;
  std::span<const float> heard(audio);
  if (!plan.jumps.empty() && std::isfinite(scope.after_last_jump))
    heard = heard.first(std::min(
        heard.size(), static_cast<std::size_t>((lead_in + plan.jumps.back() + scope.after_last_jump) * kRate)));
  out.signal_seconds = static_cast<double>(heard.size()) / kRate;
  if (scope.count_starts) count_onsets(audio, plan, lead_in, piece, out);

  // The page changes the player needs: leaving the closing systems of the
  // page shown for another page.
  const std::vector<score_reader::ReadingBar> reading_bars = score_reader::collect_bars(pages);
  {
    std::uint64_t shown = 0;
    const auto& bars = timeline->bars;
    double offset = 0;
    std::vector<std::pair<double, std::size_t>> played;  // performed beat of each bar start, bar index
    for (const auto& [a, b] : plan.segments) {
      for (std::size_t i = 0; i < bars.size(); ++i)
        if (bars[i].beat >= a - 1e-9 && bars[i].beat < b - 1e-9) played.emplace_back(offset + bars[i].beat - a, i);
      offset += b - a;
    }
    for (std::size_t k = 0; k + 1 < played.size(); ++k) {
      const auto& from = bars[played[k].second];
      const auto& to = bars[played[k + 1].second];
      if (from.page != shown || to.page == shown) continue;
      const auto closing = closing_systems(reading_bars, shown);
      const bool back = scope.back_turns && to.page < shown;
      if (!back && std::find(closing.begin(), closing.end(), from.system) == closing.end()) continue;
      // The last note struck before the change.
      double last = 0;
      for (const PlayedNote& n : plan.notes)
        if (n.performed < played[k + 1].first - 1e-9) last = lead_in + n.on;
      out.expected.push_back({to.page, last});
      shown = to.page;
    }
  }

  const auto range_low = piece.low_midi, range_high = piece.high_midi;
  AudioTracker tracker(kRate, {1.0f, 0.82f, range_low, range_high});
  hands_free::PageView view{0, pages.size(), false, false};
  const auto show = [&](std::uint64_t page) {
    auto [sections, p] = build_acoustic_anchors(pages, page, octave);
    tracker.set_anchors(std::move(sections), p);
    const std::uint64_t listed[] = {page};
    if (scope.cued) tracker.set_follow_sections(sections_for_pages(pages, listed, octave).first);
    else tracker.set_follow_sections(std::nullopt);
  };
  show(0);
  // With the page turn alone the tracker follows the whole piece itself.
  if (!scope.cued) tracker.set_piece(*notes);
  bool cued = false;
  std::vector<TrackerOutput> outputs;
  double next_sample = lead_in;
  const double sample_end = lead_in + last_off;
  for (std::size_t at = 0; at < heard.size(); at += kBlock) {
    if (scope.cued && !cued && tracker.now() >= kCueAt) {
      tracker.start_cued_following(*notes, 3 * beat, beat);
      cued = true;
    }
    outputs.clear();
    const auto t0 = std::chrono::steady_clock::now();
    tracker.process(heard.subspan(at, std::min(kBlock, heard.size() - at)), outputs);
    out.work_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    for (const auto& o : outputs)
      if (const auto* turn = std::get_if<TrackerTurn>(&o)) {
        out.turns.push_back({turn->target, turn->time});
        const auto action = hands_free::followed_page_action(view, turn->target);
        if (action.kind == hands_free::FollowedPage::Kind::None) continue;
        view.current = action.kind == hands_free::FollowedPage::Kind::TurnForward ? view.current + 1 : action.page;
        show(view.current);
      }
    const double now = tracker.now();
    while (next_sample <= now && next_sample <= sample_end) {
      const double truth = plan.timeline_beat(plan.performed_at(next_sample - lead_in));
      double error = INFINITY;
      if (std::holds_alternative<CursorPosition>(tracker.follow_position()) && tracker.cued() &&
          tracker.cued()->cursor_valid())
        error = std::fabs(tracker.cued()->cursor_beat() - truth);
      // Without a count-in the position is the tracker's own, shown nowhere:
      // where it is sure of the player, a note heard there lately.
      if (const auto& f = tracker.unprompted();
          !scope.cued && f && f->locked() && f->cursor_valid() && now - f->last_onset_time() < 4)
        error = std::fabs(f->cursor_beat() - truth);
      out.errors.push_back(error);
      const CuedFollower* follower = scope.cued ? (tracker.cued() ? &*tracker.cued() : nullptr)
                                                : (tracker.unprompted() ? &*tracker.unprompted() : nullptr);
      if (const double played = plan.performed_at(next_sample - lead_in); follower != nullptr && played >= 8)
        out.tempi.emplace_back(follower->seconds_per_beat(), (plan.time_of(played) - plan.time_of(played - 8)) / 8);
      else out.tempi.emplace_back(NAN, NAN);
      next_sample += 0.1;
    }
  }
  out.errors_from = lead_in;
  for (const double jump : plan.jumps) out.jumps.push_back(lead_in + jump);
  // Recovery: from each skip or repeat to the first moment from which the
  // cursor stays within a beat of the player for two seconds.
  for (const double jump : plan.jumps) {
    const double from = lead_in + jump;
    double found = INFINITY;
    for (std::size_t i = 0; i < out.errors.size(); ++i) {
      const double t = lead_in + 0.1 * static_cast<double>(i);
      if (t < from - 1e-9) continue;
      bool stays = true;
      for (std::size_t j = i; j < out.errors.size() && lead_in + 0.1 * static_cast<double>(j) < t + 2; ++j)
        if (!(out.errors[j] <= 1)) {
          stays = false;
          break;
        }
      if (stays) {
        found = t - from;
        break;
      }
    }
    out.recoveries.push_back(found);
  }
  return out;
}

// Four G4s bowed in a row and an A4, then a B4 held, on FluidSynth's
// violin as the performance corpus plays its takes: in its reverberant room
// with pink noise 20 dB under the playing, each note held 94 % of its
// length, its onset a few milliseconds off the beat, its velocity from 72
// to 88, after `lead_in` seconds of the room. (In this room a note bowed
// again at its pitch rises slowly out of a dip the room's ring fills: at
// 120 a minute the level falls to about a third of the note's, at 96 to
// about half.)
struct BowedAgain {
  Piece violin;
  Plan plan;
  ScoreEvent notes[6];
  double lead_in = 0;
  std::vector<float> audio;  // to the end of the last note
};

inline BowedAgain bowed_again(const std::filesystem::path& cache, double bpm, std::uint32_t seed, double lead_in) {
  BowedAgain take{{"violin", "", kViolin, bpm, 55, 100}, {}, {}, lead_in, {}};
  Random random(seed);
  const std::uint8_t pitches[] = {67, 67, 67, 67, 69, 71};
  const double beat = 60.0 / bpm;
  for (std::size_t i = 0; i < std::size(pitches); ++i) {
    const double beats = i + 1 < std::size(pitches) ? 1 : 3;
    PlayedNote n;
    n.pitches = {pitches[i]};
    n.on = beat * static_cast<double>(i) + 0.012 * (2 * random.uniform() - 1);
    n.off = n.on + 0.94 * beat * beats;
    n.velocity = static_cast<std::uint8_t>(72 + 16 * random.uniform());
    take.plan.notes.push_back(std::move(n));
    take.notes[i] = {{pitches[i]}, static_cast<double>(i), beats, 1, false};
  }
  const Take room{false, seed, seed};
  auto audio = render_take(cache, take.violin, take.plan, room, lead_in, lead_in + take.plan.notes.back().off + 1.5);
  // (The last note's release may rise again in the room.)
  audio.resize(
      std::min<std::size_t>(audio.size(), static_cast<std::size_t>((lead_in + take.plan.notes.back().off) * kRate)));
  take.audio = std::move(audio);
  return take;
}

}  // namespace tolvarine::core::listening::corpus
