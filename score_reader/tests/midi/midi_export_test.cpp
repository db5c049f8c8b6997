#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "midi/midi_peer.hpp"
#include "musicxml/document_check.hpp"
#include "notation_test_support.hpp"
#include "test_paths.hpp"
#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/midi/midi_file.hpp"
#include "tolvarine/score_reader/musicxml_writer/export_musicxml.hpp"

namespace tolvarine::score_reader {
namespace {

TEST(MidiExport, QualityPassErrorComesBackUnchanged) {
  ExportScore scan;
  scan.is_scan = true;
  const auto file = write_midi_file(scan, QualitySettings{});
  ASSERT_FALSE(file);
  EXPECT_TRUE(std::holds_alternative<QualityError::Scan>(file.error().error));
  EXPECT_FALSE(write_midi_file(ExportScore{}, QualitySettings{}));
}

// Engraved one-staff pieces, read and exported whole, against the notes of
// their sources (laid end to end, ties joined) by the fixtures' own checker,
// which reads the file with its own MIDI reader.
TEST(MidiExport, EngravedPiecesPlayTheirSources) {
  if (!midi_peer::available()) GTEST_SKIP() << "python3-mido is not installed";
  const std::vector<std::pair<std::string, std::string>> pieces = {
      {"ly_ties.pdf", "ties"},
      {"ms_ties.pdf", "ties"},
      {"ly_triplets.pdf", "triplets"},
      {"ms_triplets.pdf", "triplets"},
      {"ly_chords.pdf", "chords"},
      {"ms_chords.pdf", "chords"},
      {"ly_voices.pdf", "voices"},
      {"ms_voices.pdf", "voices"},
      {"ly_melodies.pdf", "melodies"},
      {"ms_melodies.pdf", "melodies"},
      {"ly_dotted.pdf", "dotted"},
      {"ms_dotted.pdf", "dotted"},
      {"ly_chord_ties.pdf", "chord_ties"},
      {"ms_chord_ties.pdf", "chord_ties"},
  };
  const std::string data = TOLVARINE_TEST_DATA "/bars/";
  for (const auto& [pdf, source] : pieces) {
    const ExportScore score = build_export_score(testing::read_fixture_pages("bars/" + pdf), false, ManualEdits{},
                                                 false, false);
    QualitySettings settings;
    settings.follow_repeats = false;
    const auto file = write_midi_file(score, settings);
    ASSERT_TRUE(file) << pdf << ": " << quality_error_text(file.error());
    EXPECT_TRUE(file->withheld_numbers.empty()) << pdf;
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("tolvarine_midi_" + std::to_string(getpid()) + "_" + source + ".mid");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file->bytes.data()), static_cast<std::streamsize>(file->bytes.size()));
    int status = 0;
    const std::string out = xml_peer::run(
        "/usr/bin/python3 " + data + "check_midi.py " + data + source + ".notes '" + path.string() + "'", status);
    std::filesystem::remove(path);
    EXPECT_EQ(status, 0) << pdf << "\n" << out;
  }
}

// The keys a score's MIDI file plays in time order, each a whole note played
// right after the one before.
std::vector<int> whole_notes_played(const ExportScore& score) {
  const auto file = write_midi_file(score, QualitySettings{});
  EXPECT_TRUE(file) << (file ? "" : quality_error_text(file.error()));
  if (!file) return {};
  auto r = midi_peer::read(file->bytes);
  EXPECT_TRUE(r);
  if (!r) return {};
  std::vector<std::pair<std::uint32_t, int>> played;  // (on, key)
  for (const std::string& line : r->of("note")) {
    std::istringstream fields(line);
    int track = 0, channel = 0, key = 0;
    std::uint32_t on = 0, off = 0;
    fields >> track >> channel >> key >> on >> off;
    EXPECT_EQ(off - on, 1920u) << line;
    played.emplace_back(on, key);
  }
  std::sort(played.begin(), played.end());
  std::vector<int> keys;
  for (std::size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(played[i].first, 1920 * i) << i;
    keys.push_back(played[i].second);
  }
  return keys;
}

// MuseScore's repeat with first and second endings and a D.C. al Fine, one
// whole note of its own pitch per bar, played along the repeat, back to the
// start and on to the Fine.
TEST(MidiExport, EngravedRepeatIsPlayedTwice) {
  if (!midi_peer::available()) GTEST_SKIP() << "python3-mido is not installed";
  const ExportScore score = build_export_score(testing::read_fixture_pages("ms_form_voltas.pdf"), false, ManualEdits{},
                                               false, false);
  EXPECT_EQ(whole_notes_played(score), (std::vector<int>{72, 74, 76, 77, 74, 76, 79, 81, 83, 84, 72, 74, 76, 79, 81}));
}

// The repeat-ends piece of the feature corpus (two backward repeats, the
// second going back to the bar after the first) plays the same from every
// engraver's page: the first two bars twice, the next two twice, the last.
TEST(MidiExport, RepeatEndsPlayAlikeFromEveryEngraver) {
  if (!midi_peer::available()) GTEST_SKIP() << "python3-mido is not installed";
  const std::vector<std::pair<int, std::uint32_t>> first = {{72, 480}, {74, 480}, {76, 480}, {77, 1440}};
  const std::vector<std::pair<int, std::uint32_t>> second = {{79, 480}, {77, 480}, {76, 480}, {74, 960}, {72, 480}};
  std::vector<std::pair<int, std::uint32_t>> expected;  // (key, length)
  for (const auto* half : {&first, &first, &second, &second})
    expected.insert(expected.end(), half->begin(), half->end());
  expected.emplace_back(72, 1920);
  for (const char* engraver : {"ly_", "ms_", "abc_"}) {
    const std::string pdf = engraver + std::string("repeat_ends.pdf");
    const ExportScore score = build_export_score(testing::read_fixture_pages("../../tools/accuracy/features/" + pdf),
                                                 false, ManualEdits{}, false, false);
    const auto file = write_midi_file(score, QualitySettings{});
    ASSERT_TRUE(file) << pdf << ": " << quality_error_text(file.error());
    auto r = midi_peer::read(file->bytes);
    ASSERT_TRUE(r) << pdf;
    std::vector<std::array<std::uint32_t, 3>> played;  // (on, key, length)
    for (const std::string& line : r->of("note")) {
      std::istringstream fields(line);
      int track = 0, channel = 0, key = 0;
      std::uint32_t on = 0, off = 0;
      fields >> track >> channel >> key >> on >> off;
      played.push_back({on, static_cast<std::uint32_t>(key), off - on});
    }
    std::sort(played.begin(), played.end());
    ASSERT_EQ(played.size(), expected.size()) << pdf;
    std::uint32_t on = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(played[i][0], on) << pdf << " note " << i;
      EXPECT_EQ(played[i][1], static_cast<std::uint32_t>(expected[i].first)) << pdf << " note " << i;
      EXPECT_EQ(played[i][2], expected[i].second) << pdf << " note " << i;
      on += expected[i].second;
    }
  }
}

// A first ending of two bars broken across a line (its bracket runs on over
// the next system without hook or number), then a second ending: every
// engraver's page plays the whole first ending before the repeat, and so do
// abcm2ps's pages where the break is a page's and LilyPond's where each bar
// is a system of its own (there the bracket's run over the repeat bar is
// not read: that bar still closes the first ending).
TEST(MidiExport, EndingBrokenAcrossALineIsPlayedWhole) {
  if (!midi_peer::available()) GTEST_SKIP() << "python3-mido is not installed";
  for (const char* name : {"ly_ending_break.pdf", "ms_ending_break.pdf", "abc_ending_break.pdf",
                           "abc_ending_page_break.pdf", "ly_ending_one_bar_systems.pdf"}) {
    const std::string pdf = name;
    SCOPED_TRACE(pdf);
    const ExportScore score = build_export_score(testing::read_fixture_pages("mixed/" + pdf), false, ManualEdits{},
                                                 false, false);
    EXPECT_EQ(whole_notes_played(score), (std::vector<int>{72, 74, 76, 77, 79, 72, 74, 76, 81, 83, 84}));
  }
}

// The keys a MIDI file plays in the order they start (keys starting
// together from the lowest), each with its start and length in quarters.
std::vector<std::array<double, 3>> played_in_order(const midi_peer::Reading& r) {
  double per_quarter = 480;
  const auto header = r.in_order("header");
  if (!header.empty()) {
    std::istringstream fields(header[0]);
    int format = 0, tracks = 0;
    fields >> format >> tracks >> per_quarter;
  }
  std::vector<std::array<double, 3>> out;  // (on, key, length)
  for (const std::string& line : r.of("note")) {
    std::istringstream fields(line);
    int track = 0, channel = 0, key = 0;
    double on = 0, off = 0;
    fields >> track >> channel >> key >> on >> off;
    out.push_back({on / per_quarter, static_cast<double>(key), (off - on) / per_quarter});
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Graces opening a system's first bar, which LilyPond sets after the last
// bar line of the system before (there after a double bar closing a second
// ending), make no bar of their own in the exports: the MusicXML document
// holds the six printed bars, and the MIDI file plays the last bar's notes
// after the five bars the repeat unfolds to before them.
TEST(MidiExport, GracesAfterASystemsLastBarLineMakeNoBar) {
  if (!midi_peer::available()) GTEST_SKIP() << "python3-mido is not installed";
  const ExportScore score = build_export_score(testing::read_fixture_pages("mixed/ly_grace_stretch_after_ending.pdf"),
                                               false, ManualEdits{}, false, false);
  const auto doc = musicxml::export_musicxml(score, QualitySettings{});
  ASSERT_TRUE(doc) << musicxml::export_error_text(doc.error());
  std::size_t measures = 0;
  for (std::size_t at = doc->find("<measure "); at != std::string::npos; at = doc->find("<measure ", at + 1))
    ++measures;
  EXPECT_EQ(measures, 6u);  // the piano one part of two staves
  const auto midi = write_midi_file(score, QualitySettings{});
  ASSERT_TRUE(midi) << quality_error_text(midi.error());
  const auto r = midi_peer::read(midi->bytes);
  ASSERT_TRUE(r);
  const auto played = played_in_order(*r);
  ASSERT_FALSE(played.empty());
  // c d e | c d f (the repeat with its endings), then g a: the last note
  // starts after eight bars of four quarters less one.
  EXPECT_NEAR(played.back()[0], 7 * 4, 1e-3);
}

// abcm2ps's start repeats make no measure of their own in the MusicXML
// document, whatever stands before them: a pickup, a key or meter field on a
// line of its own, an end repeat closing the line before, or a repeat sign
// written [|:, :|: or ::. Each document holds the bars printed.
TEST(MidiExport, StartRepeatsMakeNoMeasureOfTheirOwn) {
  const struct {
    const char* pdf;
    std::size_t bars;
  } cases[] = {
      {"mixed/abc_repeat_after_pickup.pdf", 5},     {"mixed/abc_repeat_after_key_line.pdf", 6},
      {"mixed/abc_repeat_after_meter_line.pdf", 6}, {"mixed/abc_repeat_forms.pdf", 8},
      {"mixed/abc_repeat_on_new_line.pdf", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pdf);
    const ExportScore score = build_export_score(testing::read_fixture_pages(c.pdf), false, ManualEdits{}, false,
                                                 false);
    const auto doc = musicxml::export_musicxml(score, QualitySettings{});
    ASSERT_TRUE(doc) << musicxml::export_error_text(doc.error());
    std::size_t measures = 0;
    for (std::size_t at = doc->find("<measure "); at != std::string::npos; at = doc->find("<measure ", at + 1))
      ++measures;
    EXPECT_EQ(measures, c.bars);
  }
}

// abcm2ps's pickup alone on the first line, a viola's in two voices and a
// cello's with a grace note, is exported as a pickup: the MusicXML document
// marks its measure implicit, and the MIDI file plays the pickup's three
// keys at once from the start and the next bar a dotted quarter later, no
// bar of rests before it.
TEST(MidiExport, PickupInTwoVoicesPlaysFromTheStart) {
  if (!midi_peer::available()) GTEST_SKIP() << "python3-mido is not installed";
  const ExportScore score = build_export_score(testing::read_fixture_pages("mixed/abc_pickup_voices_grace.pdf"), false,
                                               ManualEdits{}, false, false);
  const auto doc = musicxml::export_musicxml(score, QualitySettings{});
  ASSERT_TRUE(doc) << musicxml::export_error_text(doc.error());
  EXPECT_NE(doc->find("implicit=\"yes\""), std::string::npos);
  const auto midi = write_midi_file(score, QualitySettings{});
  ASSERT_TRUE(midi) << quality_error_text(midi.error());
  const auto r = midi_peer::read(midi->bytes);
  ASSERT_TRUE(r);
  const auto played = played_in_order(*r);
  std::vector<int> at_start, next_bar;
  for (const auto& [on, key, length] : played) {
    if (std::abs(on) < 1e-3) at_start.push_back(static_cast<int>(key));
    if (std::abs(on - 1.5) < 1e-3) next_bar.push_back(static_cast<int>(key));
  }
  EXPECT_EQ(at_start, (std::vector<int>{47, 54, 56}));
  EXPECT_EQ(next_bar, (std::vector<int>{52, 57}));
}

// The play order the exported MusicXML writes (repeats, endings, a new
// meter at a start-repeat sign) is the one the exported MIDI plays: MuseScore
// 3 plays the MusicXML document, repeats unfolded, and each key starts at
// the same quarter, held as long, as in the reader's own MIDI file.
TEST(MidiExport, MusicXmlAndMidiPlayOneOrder) {
  if (!midi_peer::available()) GTEST_SKIP() << "python3-mido is not installed";
  const char* pdfs[] = {
      "mixed/ly_ending_break.pdf", "mixed/ms_ending_break.pdf", "mixed/abc_ending_break.pdf",
      "mixed/abc_ending_page_break.pdf", "mixed/ly_ending_one_bar_systems.pdf", "mixed/ms_meter_before_repeat.pdf",
      "mixed/abc_repeat_after_pickup.pdf", "mixed/abc_repeat_forms.pdf",
      "../../tools/accuracy/features/ly_repeat_ends.pdf", "../../tools/accuracy/features/abc_repeat_ends.pdf",
      // Triplets inside triplets and quintuplets, written nested.
      "../../tools/accuracy/beyond/ly_nested_ratios.pdf", "../../tools/accuracy/beyond/lyh_nested_ratios.pdf",
      // Flagged, dotted and beamed values down to the 1024th, and their rests.
      "../../tools/accuracy/beyond/ly_shortest_values.pdf"};
  for (const char* pdf : pdfs) {
    SCOPED_TRACE(pdf);
    const ExportScore score = build_export_score(testing::read_fixture_pages(pdf), false, ManualEdits{}, false, false);
    const auto midi = write_midi_file(score, QualitySettings{});
    ASSERT_TRUE(midi) << quality_error_text(midi.error());
    const auto doc = musicxml::export_musicxml(score, QualitySettings{});
    ASSERT_TRUE(doc) << musicxml::export_error_text(doc.error());
    document_check::DocumentFile file(*doc);
    int status = 0;
    const std::string log = xml_peer::run(
        "(exec 2>&1; QT_QPA_PLATFORM=offscreen HOME=" + document_check::shell_quoted(file.dir()) + " mscore3 -o " +
            document_check::shell_quoted(file.dir() / "played.mid") + " " + document_check::shell_quoted(file.path()) +
            ")",
        status);
    ASSERT_EQ(status, 0) << "mscore3 (scripts/debian-packages.txt lists musescore3): " << log;
    std::ifstream in(file.dir() / "played.mid", std::ios::binary);
    const std::vector<std::uint8_t> theirs{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto ours_read = midi_peer::read(midi->bytes), theirs_read = midi_peer::read(theirs);
    ASSERT_TRUE(ours_read && theirs_read);
    const auto ours = played_in_order(*ours_read), by_musescore = played_in_order(*theirs_read);
    ASSERT_EQ(ours.size(), by_musescore.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
      EXPECT_NEAR(ours[i][0], by_musescore[i][0], 1e-3) << "note " << i;
      EXPECT_EQ(ours[i][1], by_musescore[i][1]) << "note " << i;
      EXPECT_NEAR(ours[i][2], by_musescore[i][2], 0.05) << "note " << i;
    }
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
