// The Transpose window's exports: what each refuses and says, and real
// transposed exports of engraved scores written where the user chose.

#include "tolvarine/client/transposition/exports.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../bar_fixer/rig.hpp"
#include "exports/export_fixture.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/transposition/musicxml_export.hpp"
#include "tolvarine/client/transposition/state.hpp"
#include "tolvarine/platform/desktop/file_dialogs.hpp"
#include "tolvarine/score_reader/reading/pdf_store.hpp"

namespace tolvarine::client::transposition {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using core::ExportFormat;
namespace fs = std::filesystem;

struct Rig {
  fs::path dir = fs::temp_directory_path() / ("tolvarine-transposed-export-" + std::to_string(::getpid()));
  app::AppState state = app::construct_app_state(
      core::LoadedSettings{core::default_history_config(), dir / "settings.json"});
  std::shared_ptr<platform::QueuedFileDialogs> dialogs = std::make_shared<platform::QueuedFileDialogs>();
  explicit Rig(const std::string& fixture = "ly_violin_bare_triplet.pdf") {
    fs::create_directories(dir);
    auto& d = state.document;
    d.source = app::LocalDocument{};
    d.path = dir / "Violin Study.pdf";
    d.pdf_bytes = exports::fixture_bytes(fixture);
    d.reading = reading(fixture);
    app::record_of<chrome::MenuRecord>(state).file_dialogs = dialogs;
    transposition::refresh_transposed_score(state);
  }
  ~Rig() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  static std::shared_ptr<const score_reader::Carried> reading(const std::string& fixture) {
    static std::map<std::string, std::shared_ptr<const score_reader::Carried>> read;
    auto& r = read[fixture];
    if (!r) r = exports::fixture_reading(fixture);
    return r;
  }
  transposition::TranspositionState& t() { return app::record_of<transposition::TranspositionState>(state); }
  std::vector<fs::path> files() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
    return out;
  }
};

std::string text_of(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of the first element `name` of a MusicXML text.
std::string first(const std::string& xml, const std::string& name) {
  const std::size_t open = xml.find("<" + name + ">");
  if (open == std::string::npos) return "";
  const std::size_t start = open + name.size() + 2;
  return xml.substr(start, xml.find('<', start) - start);
}

// The diatonic number (octave * 7 + step) of every pitched note, in order.
std::vector<int> steps(const std::string& xml) {
  std::vector<int> out;
  for (std::size_t at = xml.find("<pitch>"); at != std::string::npos; at = xml.find("<pitch>", at + 1)) {
    const std::string pitch = xml.substr(at, xml.find("</pitch>", at) - at);
    const int step = static_cast<int>(std::string_view("CDEFGAB").find(first(pitch, "step")[0]));
    out.push_back(std::stoi(first(pitch, "octave")) * 7 + step);
  }
  return out;
}

// Each refusal, in the order they are checked, names its reason in the
// window and asks for no file; a cancelled dialog writes and says nothing.
TEST(TransposedExports, RefusalsAndTheirTexts) {
  const struct {
    const char* what;
    bool pdf;
    std::function<void(Rig&)> set_up;
    std::optional<std::string> status;
  } cases[] = {
      {"page error first", true,
       [](Rig& r) {
         transposition::set_transposition(r.state, 0, false);
         r.t().page_error = "Page 9 is past the last page (1).";
         r.state.document.reading.reset();
       },
       "Page 9 is past the last page (1)."},
      {"concert pitch, every page", true, [](Rig&) {}, "Move the score to another key first."},
      {"still being read", true,
       [](Rig& r) {
         transposition::set_transposition(r.state, 2, false);
         r.state.document.reading.reset();
       },
       "The score is still being read."},
      // No PDF resets the view to concert pitch; a page set keeps it going
      // past the interval's refusal to the missing PDF.
      {"no PDF", true,
       [](Rig& r) {
         r.t().page_set = std::set<std::uint64_t>{0};
         r.state.document.pdf_bytes.reset();
       },
       "No score is open."},
      {"MusicXML: page error", false,
       [](Rig& r) {
         transposition::set_transposition(r.state, 2, false);
         r.t().page_error = "Type page numbers.";
       },
       "Type page numbers."},
      {"MusicXML: still being read", false, [](Rig& r) { r.state.document.reading.reset(); },
       "The score is still being read."},
      {"MusicXML: cancelled", false, [](Rig& r) { transposition::set_transposition(r.state, 2, false); }, std::nullopt},
  };
  for (const auto& c : cases) {
    Rig rig;
    c.set_up(rig);
    if (c.status) rig.dialogs->save_answers.push_back(rig.dir / "out");
    if (c.pdf) transposition::start_transposed_pdf_export(rig.state);
    else transposition::start_transposed_musicxml_export(rig.state, ExportFormat::MusicXml);
    EXPECT_EQ(rig.t().status_text, c.status) << c.what;
    EXPECT_EQ(rig.dialogs->save_answers.size(), c.status ? 1u : 0u) << c.what << ": no file asked for";
    EXPECT_TRUE(rig.files().empty()) << c.what;
  }
}

// The name both exports offer: the score's own, then the new key (or the
// signed interval when the score shows no key) and the chosen pages.
TEST(TransposedExports, TheOfferedNames) {
  const struct {
    const char* what;
    std::int8_t semitones;
    bool flats;
    std::optional<std::set<std::uint64_t>> pages;
    bool keyless;
    std::string want;
  } cases[] = {
      {"concert pitch, every page", 0, false, std::nullopt, false, "Violin Study"},
      {"up a tone", 2, false, std::nullopt, false, "Violin Study (E major)"},
      {"one page", 2, false, std::set<std::uint64_t>{0}, false, "Violin Study (E major, page 1)"},
      {"pages only", 0, false, std::set<std::uint64_t>{0, 1, 2, 4}, false, "Violin Study (pages 1\u20133, 5)"},
      {"six flats", 4, true, std::nullopt, false, "Violin Study (Gb major)"},
      {"six sharps", 4, false, std::nullopt, false, "Violin Study (F# major)"},
      {"no key shown", -3, false, std::nullopt, true, "Violin Study (-3)"},
  };
  for (const auto& c : cases) {
    Rig rig;
    transposition::set_transposition(rig.state, c.semitones, c.flats);
    rig.t().page_set = c.pages;
    if (c.keyless) rig.state.document.reading = std::make_shared<score_reader::Carried>();
    EXPECT_EQ(transposition::transposed_file_stem(rig.state, "Violin Study"), c.want) << c.what;
  }
  Rig rig;
  transposition::set_transposition(rig.state, 2, false);
  EXPECT_EQ(transposition::transposed_file_stem(rig.state, "  "), "Score (E major)") << "a blank name";
}

// Two semitones up, D major becomes E major and every note moves a step:
// the file says so, where the user chose, under the name offered.
TEST(TransposedExports, MusicXmlInTheNewKey) {
  Rig rig;
  transposition::set_transposition(rig.state, 2, false);
  const fs::path out = rig.dir / "up.musicxml";
  rig.dialogs->save_answers.push_back(out);
  transposition::start_transposed_musicxml_export(rig.state, ExportFormat::MusicXml);
  EXPECT_EQ(rig.t().status_text, "Saved up.musicxml (7 of 8 bars)");
  EXPECT_EQ(rig.dialogs->offered_names, std::vector<std::string>{"Violin Study (E major).musicxml"});
  const std::string xml = file_text(out);
  EXPECT_EQ(first(xml, "fifths"), "4");
  const auto concert = transposition::export_transposed_musicxml(
      rig.state.document.reading, {}, {}, false, 0, std::nullopt, ExportFormat::MusicXml, "Violin Study.pdf");
  ASSERT_TRUE(concert);
  const std::vector<int> read = steps(text_of(concert->bytes)), moved = steps(xml);
  ASSERT_EQ(moved.size(), read.size());
  ASSERT_FALSE(read.empty());
  for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(moved[i], read[i] + 1) << "note " << i;

  // MuseScore 3 imports it and engraves it.
  const fs::path pdf = rig.dir / "engraved.pdf";
  const std::string command = "HOME='" + rig.dir.string() + "' QT_QPA_PLATFORM=offscreen mscore3 -o '" + pdf.string() +
                              "' '" + out.string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(fs::exists(pdf) && fs::file_size(pdf) > 0);

  // The compressed file holds the score under the score's own name, and
  // replaces what the user chose to replace.
  std::ofstream(rig.dir / "up.mxl") << "an older file";
  rig.dialogs->save_answers.push_back(rig.dir / "up.mxl");
  transposition::start_transposed_musicxml_export(rig.state, ExportFormat::Mxl);
  const std::string mxl = file_text(rig.dir / "up.mxl");
  EXPECT_EQ(mxl.substr(0, 2), "PK");
  EXPECT_NE(mxl.find("Violin Study (E major).musicxml"), std::string::npos);
  EXPECT_EQ(rig.t().status_text, "Saved up.mxl (7 of 8 bars)");
}

// The chosen page of the three-page score, two semitones up, in a file of
// its own that opens already read in the new key.
TEST(TransposedExports, PdfOfTheChosenPages) {
  Rig rig("reading/three_pages.pdf");
  transposition::set_transposition(rig.state, 2, false);
  rig.t().page_set = std::set<std::uint64_t>{1};
  const fs::path out = rig.dir / "page two.pdf";
  rig.dialogs->save_answers.push_back(out);
  transposition::start_transposed_pdf_export(rig.state);
  EXPECT_EQ(rig.t().status_text, "Saved page two.pdf");
  ASSERT_EQ(rig.dialogs->offered_names.size(), 1u);
  EXPECT_TRUE(rig.dialogs->offered_names[0].starts_with("Violin Study (") &&
              rig.dialogs->offered_names[0].ends_with(", page 2).pdf"))
      << "the key, then the page: " << rig.dialogs->offered_names[0];
  const std::string bytes = file_text(out);
  auto opened = score_reader::open_pdf_document(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->page_ids.size(), 1u);
  const auto stored = score_reader::load_reading_from_pdf_bytes(bytes);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->size(), 1u);
  const auto& read = rig.state.document.reading->pages[1];
  ASSERT_FALSE(read.measures.empty());
  ASSERT_TRUE(read.measures[0].music && (*stored)[0].measures[0].music);
  const auto& before = read.measures[0].music->notes;
  const auto& after = (*stored)[0].measures[0].music->notes;
  ASSERT_EQ(after.size(), before.size());
  ASSERT_FALSE(before.empty());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].midi, before[i].midi + 2) << "note " << i;
}

TEST(TransposedExports, TheExportWithoutTheWindow) {
  const auto reading = Rig::reading("ly_violin_bare_triplet.pdf");
  const auto export_at = [&](std::int8_t semitones, std::optional<std::set<std::uint64_t>> pages, bool flats) {
    return transposition::export_transposed_musicxml(reading, {}, {}, flats, semitones, pages, ExportFormat::MusicXml,
                                                     "/scores/Violin Study.pdf");
  };
  // At concert pitch the score is exported as read, with the same settings.
  const auto concert = export_at(0, std::set<std::uint64_t>{0}, false);
  ASSERT_TRUE(concert) << concert.error();
  EXPECT_EQ(concert->file_name, "Violin Study.musicxml");
  EXPECT_EQ(concert->bars_written, 7u);
  EXPECT_EQ(concert->bars_total, 8u);
  EXPECT_EQ(first(text_of(concert->bytes), "fifths"), "2");
  EXPECT_EQ(first(text_of(concert->bytes), "step"), "D");
  // Four up from D is F sharp major, or G flat major when flats are preferred.
  const struct {
    bool flats;
    std::string fifths, step, alter;
  } spellings[] = {{false, "6", "F", "1"}, {true, "-6", "G", "-1"}};
  for (const auto& s : spellings) {
    const auto moved = export_at(4, std::nullopt, s.flats);
    ASSERT_TRUE(moved) << moved.error();
    const std::string xml = text_of(moved->bytes);
    EXPECT_EQ(first(xml, "fifths"), s.fifths);
    EXPECT_EQ(first(xml, "step"), s.step);
    EXPECT_EQ(first(xml, "alter"), s.alter);
  }
  // A page the score does not have exports nothing, and says why.
  const auto none = export_at(2, std::set<std::uint64_t>{3}, false);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), "Nothing exported: Page 4 is past the last page (1).");
  const exports::ScoreExportSettings settings = transposition::transposed_export_settings(
      std::set<std::uint64_t>{0, 2, 4}, ExportFormat::Mxl);
  EXPECT_EQ(settings.pages, "1,3,5");
  EXPECT_EQ(settings.policy, exports::ShortfallPolicy::FlagAndAnnotate);
  EXPECT_EQ(settings.source, exports::ExportSource::WithManualEdits);
  EXPECT_EQ(settings.precision, 95);
  EXPECT_EQ(settings.tempo_bpm, 80);
  EXPECT_FALSE(settings.split_movements);
  EXPECT_EQ(transposition::transposed_export_settings(std::nullopt, ExportFormat::Mxl).pages, "");
}

}  // namespace
}  // namespace tolvarine::client::transposition
