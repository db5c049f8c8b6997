/*
 * Packs scores with `pack_mxl` and lets independent programs judge the archive: Python's zipfile,
 * unzip, xmllint and MuseScore 3. `small_score` builds its document through the real note writer,
 * so the last test also covers what `write_event` prints. Each test writes the packed bytes into a
 * `Scratch` folder, runs a shell command through `xml_peer::run`, and checks the exit status
 * before it relies on the command's output.
 */
#include "tolvarine/score_reader/musicxml/mxl.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "musicxml/xml_peer.hpp"
#include "tolvarine/score_reader/musicxml/note_element.hpp"

namespace tolvarine::score_reader::musicxml {
namespace {

namespace fs = std::filesystem;

// A folder of its own for one test's files, removed afterwards.
class Scratch {
 public:
  // The process id keeps test programs running side by side apart; the counter keeps apart several
  // folders made within one process.
  Scratch() {
    static int counter = 0;
    path_ = fs::temp_directory_path() / ("tolvarine_mxl_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    fs::create_directories(path_);
  }
  ~Scratch() { fs::remove_all(path_); }
  // A copy would share the folder, and the first destructor to run would delete it under the
  // other.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const fs::path file = path_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // another program opens the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Single quotes keep spaces in the path from splitting the shell argument; the path itself must
// hold no single quote.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The entries of a zip file as Python's zipfile reads them: one line per
// entry with its name, its method (0 stored, 8 deflated) and its bytes in
// hexadecimal, after the archive's own test of every entry's checksum.
std::vector<std::string> zip_entries(const fs::path& file, int& status) {
  // The script stands inside shell double quotes, so it must use neither a double quote nor a
  // dollar sign itself. A failed assert makes Python exit non-zero, which reaches the caller
  // through `status`.
  const std::string out = xml_peer::run(
      "python3 -c \"import sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "assert z.testzip() is None\n"
      "for i in z.infolist(): print(i.filename, i.compress_type, z.read(i).hex())\" " +
          quoted(file),
      status);
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < out.size();) {
    // Without a final newline `end` is npos; substr then takes the rest of the text and the next
    // line ends the loop.
    const std::size_t end = out.find('\n', pos);
    lines.push_back(out.substr(pos, end - pos));
    pos = end == std::string::npos ? out.size() : end + 1;
  }
  return lines;
}

// Lower case, to match Python's `bytes.hex()`. The loop variable is unsigned because a negative
// char would index outside `digits`: byte 0xC3 gives "c3".
std::string hex(std::string_view text) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// A one-bar score whose notes the note writer wrote: C major, 4/4, a
// quarter chord, a grace note and an F sharp with a trill, a quarter rest
// and an eighth triplet with lyrics.
std::string small_score() {
  std::string notes;
  EventContext context;
  // Must equal the `<divisions>` in the header text below. A quarter then lasts 6 and a triplet
  // eighth 1/12 * 4 * 6 = 2.
  context.divisions = 6;
  auto head = [](std::int32_t step, std::uint8_t midi) {
    ChordNote n;
    n.step = step;
    n.midi = midi;
    return n;
  };
  BarVoice voice;
  BarEvent chord;
  // A step is octave * 7 + letter, counting from C = 0: 28 is C4, 30 is E4 and 32 is G4.
  chord.notes = {head(28, 60), head(30, 64), head(32, 67)};
  chord.value = NoteValue{3, std::nullopt, 0};
  chord.duration = {1, 4};
  voice.push_back(chord);
  // The copy takes over the chord's value and duration; its notes are replaced and its onset
  // moved.
  BarEvent trill = chord;
  trill.notes = {head(31, 66)};
  trill.notes[0].ornament = Ornamentation{OrnamentKind::Trill, false, 67, 64};
  trill.notes[0].graces = {{36, 74, false}};  // a D5 before it
  trill.onset = {1, 4};
  voice.push_back(trill);
  BarEvent rest;
  rest.value = NoteValue{3, std::nullopt, 0};
  rest.onset = {1, 2};
  rest.duration = {1, 4};
  voice.push_back(rest);
  const std::pair<std::int32_t, std::uint8_t> triplet[] = {{35, 72}, {34, 71}, {34, 70}};  // C5 B4 B flat 4
  for (std::uint32_t i = 0; i < 3; ++i) {
    BarEvent eighth;
    eighth.notes = {head(triplet[i].first, triplet[i].second)};
    eighth.value = NoteValue{4, TupletRatio{3, 2}, 0};
    // 9/12 is the fourth beat, and three steps of 1/12 fill the bar exactly.
    eighth.onset = {9 + i, 12};
    eighth.duration = {1, 12};
    eighth.tuplet_mark = i == 0 ? TUPLET_START : i == 2 ? TUPLET_STOP : TUPLET_NONE;
    eighth.notes[0].lyrics = {{i == 0 ? "la" : "li", false, 0, 1}};
    voice.push_back(eighth);
  }
  const std::vector<BarVoice> bar = {voice};
  // Needs the whole bar before anything is written, since a sign depends on the notes ahead of it.
  // The map is keyed by voice, event and note, so `write_event` must get the same indices.
  const AccidentalMap accidentals = measure_accidentals(bar, 0);
  for (std::size_t e = 0; e < voice.size(); ++e) {
    std::vector<BeamValue> beams;
    // Events 3 to 5 are the triplet; the quarters before them carry no beam.
    if (e >= 3) beams = {{1, e == 3 ? "begin" : e == 5 ? "end" : "continue"}};
    write_event(notes, voice[e], {0, e}, context, beams, accidentals);
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
         "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
         "<score-partwise version=\"4.0\">\n"
         "  <part-list>\n    <score-part id=\"P1\">\n      <part-name>Flute</part-name>\n    </score-part>\n"
         "  </part-list>\n"
         "  <part id=\"P1\">\n    <measure number=\"1\">\n"
         "      <attributes>\n        <divisions>6</divisions>\n        <key>\n          <fifths>0</fifths>\n"
         "        </key>\n        <time>\n          <beats>4</beats>\n          <beat-type>4</beat-type>\n"
         "        </time>\n        <clef>\n          <sign>G</sign>\n          <line>2</line>\n        </clef>\n"
         "      </attributes>\n" +
         notes + "    </measure>\n  </part>\n</score-partwise>\n";
}

TEST(CompressedMusicXml, EntriesAsZipReadersSeeThem) {
  // A real score, an empty one, and a long repetitive one that ends in a two-byte UTF-8 character.
  const std::string documents[] = {small_score(), "", std::string(300000, 'x') + "\xC3\xA9"};
  for (const std::string& document : documents) {
    const auto packed = pack_mxl(document);
    ASSERT_TRUE(packed) << packed.error();
    Scratch scratch;
    const fs::path file = scratch.write("score.mxl", *packed);
    int status = 0;
    const std::vector<std::string> entries = zip_entries(file, status);
    ASSERT_EQ(status, 0);
    const std::string container =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container>\n  <rootfiles>\n"
        "    <rootfile full-path=\"score.musicxml\" media-type=\"application/vnd.recordare.musicxml+xml\"/>\n"
        "  </rootfiles>\n</container>\n";
    // Order matters as well as content. For the empty document the last line ends in a space,
    // because Python prints the separator before an empty hex string.
    const std::vector<std::string> expected = {
        "mimetype 0 " + hex("application/vnd.recordare.musicxml"),
        "META-INF/container.xml 8 " + hex(container),
        "score.musicxml 8 " + hex(document),
    };
    EXPECT_EQ(entries, expected);

    // The first local header: its name is "mimetype", stored as is, and the
    // media type follows it at once.
    ASSERT_GT(packed->size(), 38u + 34u);
    // A zip local header has 30 fixed bytes, then the 8 of the name, so the 34 bytes of media type
    // begin at 38 only if there is no extra field. 38 + 34 = 72.
    const std::string head(packed->begin(), packed->begin() + 72);
    EXPECT_EQ(head.substr(0, 4), "PK\x03\x04");
    EXPECT_EQ(head[8], 0);  // compression method 0
    EXPECT_EQ(head.substr(30, 8), "mimetype");
    EXPECT_EQ(head.substr(38, 34), "application/vnd.recordare.musicxml");
  }
}

// An export names the score after its file: the entry keeps the name as it
// is, the container text names it escaped.
TEST(CompressedMusicXml, TheScoreUnderItsOwnName) {
  const auto packed = pack_mxl(small_score(), "Tom & Jerry \"tete\" <1>.musicxml");
  ASSERT_TRUE(packed) << packed.error();
  Scratch scratch;
  const fs::path file = scratch.write("named.mxl", *packed);
  int status = 0;
  const std::vector<std::string> entries = zip_entries(file, status);
  ASSERT_EQ(status, 0);
  // Stops here on a wrong count, because the checks below index into the list.
  ASSERT_EQ(entries.size(), 3u);
  const std::string container =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container>\n  <rootfiles>\n"
      "    <rootfile full-path=\"Tom &amp; Jerry &quot;tete&quot; &lt;1&gt;.musicxml\" "
      "media-type=\"application/vnd.recordare.musicxml+xml\"/>\n"
      "  </rootfiles>\n</container>\n";
  EXPECT_EQ(entries[1], "META-INF/container.xml 8 " + hex(container));
  // `small_score` builds the same text on every call, so a second call can stand for the packed
  // one.
  EXPECT_EQ(entries[2], "Tom & Jerry \"tete\" <1>.musicxml 8 " + hex(small_score()));
}

TEST(CompressedMusicXml, UnzipAndXmllintAcceptTheScore) {
  const auto packed = pack_mxl(small_score());
  ASSERT_TRUE(packed) << packed.error();
  Scratch scratch;
  const fs::path file = scratch.write("score.mxl", *packed);
  int status = 0;
  xml_peer::run("unzip -tq " + quoted(file), status);
  EXPECT_EQ(status, 0);
  xml_peer::run("cd " + quoted(scratch.path()) + " && unzip -q score.mxl -d out", status);
  // Fatal, unlike the archive test above, because xmllint needs the extracted files.
  ASSERT_EQ(status, 0);
  // No validation option is given, so this checks that both files are well formed, not that they
  // follow the DTD.
  xml_peer::run("xmllint --noout " + quoted(scratch.path() / "out/score.musicxml") + " " +
                    quoted(scratch.path() / "out/META-INF/container.xml"),
                status);
  EXPECT_EQ(status, 0);
}

// MuseScore 3 opens the container, finds the score through container.xml,
// reads the notes and engraves them.
TEST(CompressedMusicXml, MuseScoreOpensTheContainer) {
  const auto packed = pack_mxl(small_score());
  ASSERT_TRUE(packed) << packed.error();
  Scratch scratch;
  const fs::path file = scratch.write("in.mxl", *packed);
  const fs::path pdf = scratch.path() / "out.pdf";
  const fs::path back = scratch.path() / "back.musicxml";
  int status = 0;
  // HOME points into the scratch folder so that the user's own settings play no part, and the
  // offscreen platform needs no display. Such assignments hold for one command, so the prefix is
  // put before both conversions.
  const std::string musescore = "HOME=" + quoted(scratch.path()) + " QT_QPA_PLATFORM=offscreen mscore3 -o ";
  xml_peer::run("(cd " + quoted(scratch.path()) + " && " + musescore + "out.pdf in.mxl && " + musescore +
                    "back.musicxml in.mxl) >/dev/null",
                status);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(fs::exists(pdf));
  std::ifstream in(pdf, std::ios::binary);
  const std::string start(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(start.substr(0, 5), "%PDF-");

  // What MuseScore read of the notes: chords, grace notes, pitches,
  // accidentals, rests, the trill, the triplet and the lyrics.
  const std::string notes = xml_peer::run(
      "python3 -c \"import sys, xml.etree.ElementTree as T\n"
      "out = []\n"
      "for n in T.parse(sys.argv[1]).iter('note'):\n"
      "  f = [k for k in ('grace', 'chord') if n.find(k) is not None]\n"
      "  p = n.find('pitch')\n"
      "  f.append('rest' if p is None else p.findtext('step') + p.findtext('alter', '') + p.findtext('octave'))\n"
      "  f += [n.findtext('accidental')] if n.find('accidental') is not None else []\n"
      "  f += ['trill'] if n.find('notations/ornaments/trill-mark') is not None else []\n"
      "  m = n.find('time-modification')\n"
      "  f += [m.findtext('actual-notes') + ':' + m.findtext('normal-notes')] if m is not None else []\n"
      "  f += [l.findtext('text') for l in n.findall('lyric')]\n"
      "  out.append('/'.join(f))\n"
      "print(' '.join(out))\" " +
          quoted(back),
      status);
  ASSERT_EQ(status, 0);
  // Each word lists grace or chord, then step, alter and octave run together, then sign, trill,
  // ratio and lyric. F14 is F, alter 1, octave 4; B-14 is B flat 4.
  EXPECT_EQ(notes, "C4 chord/E4 chord/G4 grace/D5 F14/sharp/trill rest C5/3:2/la B4/3:2/li B-14/flat/3:2/li\n");
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
