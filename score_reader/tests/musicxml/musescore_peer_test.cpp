// A written document opened by MuseScore 3: it must engrave it without
// complaint, and read back the parts, bars, key, transposition and repeats.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "musicxml/document_check.hpp"
#include "musicxml/measure_fixtures.hpp"
#include "musicxml/xml_peer.hpp"
#include "tolvarine/score_reader/musicxml_writer/document_writer.hpp"

namespace tolvarine::score_reader::musicxml {
namespace {

using namespace measure_fixtures;

// Piano (two staves joined) and a clarinet in B flat: a forward repeat, first
// and second endings, a key change, a clef change inside a bar, a tempo, a
// triplet, the final barline.
QualityOutput small_score() {
  const NoteValue q = value(QUARTER), h = value(HALF), w = value(WHOLE);
  ExportPart upper, lower, clarinet;
  upper.name = "Piano";
  clarinet.name = "Clarinet in B\u266d";
  clarinet.transposition = PartTransposition{1, -1, -2, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    PartMeasure m = bar(i + 1);
    upper.measures.push_back(m);
    m.clef = ClefOnLine{Clef::F, 4};
    lower.measures.push_back(m);
    m.clef = ClefOnLine{Clef::G, 2};
    clarinet.measures.push_back(m);
  }
  // Bar 1: tempo, forward repeat; a triplet of eighths in the upper staff.
  TempoDirection tempo;
  tempo.words = "Allegro";
  tempo.metronome = MetronomeRead{SharedText::literal("quarter"), 0, 120};
  upper.measures[0].directions = {tempo};
  BarVoice triplet_voice;
  const NoteValue t = triplet(EIGHTH);
  for (int i = 0; i < 3; ++i) {
    triplet_voice.push_back(chord({natural(i + 2, 4)}, reduce_frac(static_cast<std::uint32_t>(i), 12), t));
  }
  triplet_voice[0].tuplet_mark = musicxml::TUPLET_START;
  triplet_voice[2].tuplet_mark = musicxml::TUPLET_STOP;
  triplet_voice.push_back(chord({natural(0, 5)}, Frac{1, 4}, q));
  triplet_voice.push_back(chord({natural(4, 4), natural(0, 5)}, Frac{1, 2}, h));
  upper.measures[0].voices = {triplet_voice};
  lower.measures[0].voices = {run({h, h})};
  clarinet.measures[0].voices = {run({q, q, q, q})};
  for (ExportPart* p : {&upper, &lower, &clarinet}) p->measures[0].repeat_forward = true;
  // Bar 2: first ending, backward repeat; bass to treble clef at the half.
  for (ExportPart* p : {&upper, &lower, &clarinet}) {
    PartMeasure& m = p->measures[1];
    m.ending_start = "1";
    m.ending_stop = "1";
    m.ending_stop_type = "stop";
    m.repeat_backward = true;
  }
  lower.measures[1].clef_changes = {ClefChange{Frac{1, 2}, ClefOnLine{Clef::G, 2}}};
  lower.measures[1].voices = {run({h, h})};
  // Bar 3: second ending; the key changes to one flat, the lower staff keeps its treble clef.
  for (ExportPart* p : {&upper, &lower, &clarinet}) {
    PartMeasure& m = p->measures[2];
    m.ending_start = "2";
    m.ending_stop = "2";
    m.ending_stop_type = "discontinue";
    m.key.fifths = -1;
    m.voices = {run({w})};
  }
  lower.measures[2].clef = ClefOnLine{Clef::G, 2};
  lower.measures[3].clef = ClefOnLine{Clef::G, 2};
  for (ExportPart* p : {&upper, &lower, &clarinet}) {
    p->measures[3].key.fifths = -1;
    p->measures[3].final_bar = true;
  }
  QualityOutput o;
  o.parts = {upper, lower, clarinet};
  o.part_groups = {{0, 2}};
  o.divisions = 6;
  o.movement_title = "Peer test";
  return o;
}

TEST(MuseScorePeer, OpensAndReadsBackTheDocument) {
  const std::string doc = write_musicxml_document(small_score(), QualitySettings{}, {});
  document_check::expect_valid(doc);
  document_check::DocumentFile file(doc);
  document_check::expect_musescore_converts(file, "out.pdf");
  document_check::expect_musescore_converts(file, "back.musicxml");
  if (::testing::Test::HasFatalFailure()) return;
  std::ifstream in(file.dir() / "back.musicxml");
  std::stringstream text;
  text << in.rdbuf();
  xml_peer::Document read_back(text.str());
  const std::optional<std::vector<xml_peer::Element>> elements = read_back.elements();
  ASSERT_TRUE(elements);
  auto values_of = [&](const std::string& tag) {
    std::vector<std::string> v;
    for (const xml_peer::Element& e : *elements)
      if (e.tag == tag) v.push_back(e.text);
    return v;
  };
  EXPECT_EQ(values_of("score-part").size(), 2u);
  EXPECT_EQ(values_of("measure").size(), 8u);
  EXPECT_EQ(values_of("staves"), std::vector<std::string>{"2"});
  EXPECT_EQ(values_of("chromatic"), std::vector<std::string>{"-2"});
  EXPECT_EQ(values_of("movement-title"), std::vector<std::string>{"Peer test"});
  EXPECT_EQ(values_of("repeat").size(), 4u);  // forward and backward, in both parts
  EXPECT_EQ(values_of("ending").size(), 8u);  // two endings start and stop in both parts
  EXPECT_EQ(values_of("tuplet").size(), 2u);  // start and stop
  EXPECT_EQ(values_of("per-minute"), std::vector<std::string>{"120"});
  const std::vector<std::string> fifths = values_of("fifths");
  EXPECT_NE(std::find(fifths.begin(), fifths.end(), "-1"), fifths.end());
}

// MuseScore 3 loses the rest of a part when the end of `<ornaments>` follows
// a mordent's empty element with nothing between them (it passes over one
// item after the mark); the document sets each element on its own line, as
// MuseScore's own export does, and MuseScore reads every note after the
// marks. An inverted mordent with its upper note sharpened, then a mordent
// in each bar's middle, then plain notes to the end.
TEST(MuseScorePeer, ReadsEveryNoteAfterAMordent) {
  const NoteValue q = value(QUARTER);
  ExportPart part;
  part.name = "Flute";
  for (std::size_t i = 0; i < 2; ++i) {
    PartMeasure m = bar(i + 1);
    BarVoice voice;
    for (std::uint32_t k = 0; k < 4; ++k)
      voice.push_back(chord({natural(static_cast<std::int32_t>(4 * i + k) % 7, 5)}, Frac{k, 4}, q));
    m.voices = {voice};
    part.measures.push_back(m);
  }
  BarEvent& prall = part.measures[0].voices[0][0];  // C5, its upper note D sharp 5
  prall.notes[0].ornament = Ornamentation{OrnamentKind::Prall, false, 75, 0};
  BarEvent& mordent = part.measures[0].voices[0][2];  // E5 to D5
  mordent.notes[0].ornament = Ornamentation{OrnamentKind::Mordent, false, 0, 74};
  part.measures[1].voices[0][1].notes[0].ornament = Ornamentation{OrnamentKind::Mordent, false, 0, 79};  // A5 to G5
  part.measures[1].final_bar = true;
  QualityOutput o;
  o.parts = {part};
  o.divisions = 1;
  const std::string doc = write_musicxml_document(o, QualitySettings{}, {});
  ASSERT_NE(doc.find("<mordent/>\n"), std::string::npos);
  document_check::expect_valid(doc);
  document_check::DocumentFile file(doc);
  document_check::expect_musescore_converts(file, "out.pdf");
  document_check::expect_musescore_converts(file, "back.musicxml");
  if (::testing::Test::HasFatalFailure()) return;
  int status = 0;
  const std::string notes = xml_peer::run(
      "python3 -c \"import sys, xml.etree.ElementTree as T\n"
      "out = []\n"
      "for n in T.parse(sys.argv[1]).iter('note'):\n"
      "  p = n.find('pitch')\n"
      "  f = ['rest' if p is None else p.findtext('step') + p.findtext('octave')]\n"
      "  o = n.find('notations/ornaments')\n"
      "  f += [c.tag for c in o if c.tag != 'accidental-mark'] if o is not None else []\n"
      "  out.append('/'.join(f))\n"
      "print(' '.join(out))\" " +
          document_check::shell_quoted(file.dir() / "back.musicxml"),
      status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(notes, "C5/inverted-mordent D5 E5/mordent F5 G5 A5/mordent B5 C5\n");
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
