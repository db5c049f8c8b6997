// Reads an engraved PDF whole and writes the MIDI file the program's export
// writes with its default settings, repeats not followed, so that the file
// can be laid beside the piece's truth (check_truth.py) bar after bar:
//
//   score_reader_export_midi PDF OUT.mid [--lucky] [--repeats] [--musicxml OUT.musicxml]
//
// --lucky exports every bar ("I Feel Lucky"); --repeats plays the repeats as
// the export does by default; --musicxml writes the MusicXML document of the
// same export beside it, so that the play order the two unfold can be laid
// side by side (kind_table.py). Each file is written whole or not at all.
// Exits with 1 when the PDF cannot be read or the export is refused (the
// reason on standard error), 2 on a wrong command line.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/export_parts/quality/verdict_counts.hpp"
#include "tolvarine/score_reader/midi/midi_file.hpp"
#include "tolvarine/score_reader/musicxml_writer/export_musicxml.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace sr = tolvarine::score_reader;
namespace fs = std::filesystem;

namespace {

// Writes `bytes` to a file beside `path` and renames it over `path`: a
// failed write leaves what was there.
bool write_whole(const fs::path& path, std::span<const char> bytes) {
  fs::path part = path;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(part, ignored);
      std::cerr << "cannot write " << path.string() << "\n";
      return false;
    }
  }
  std::error_code error;
  fs::rename(part, path, error);
  if (error) {
    fs::remove(part, error);
    std::cerr << "cannot write " << path.string() << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool lucky = false, repeats = false, usage = argc < 3;
  std::optional<std::string> musicxml_path;
  for (int i = 3; i < argc && !usage; ++i) {
    const std::string_view a = argv[i];
    if (a == "--lucky") lucky = true;
    else if (a == "--repeats") repeats = true;
    else if (a == "--musicxml" && i + 1 < argc) musicxml_path = argv[++i];
    else usage = true;
  }
  if (usage) {
    std::cerr << "usage: score_reader_export_midi PDF OUT.mid [--lucky] [--repeats] [--musicxml OUT.musicxml]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto score = sr::open_pdf_document(std::move(bytes));
  if (!score) {
    std::cerr << argv[1] << " is not a PDF the reader opens\n";
    return 1;
  }
  const sr::NotationReading reading = sr::read_notation(*score);
  const sr::ExportScore exported = sr::build_export_score(reading.pages, false, sr::ManualEdits{}, false, lucky);
  sr::QualitySettings settings = sr::default_quality_settings();
  if (lucky) settings.shortfall_policy = sr::ShortfallPolicy::IFeelLucky;
  settings.follow_repeats = repeats;
  const auto file = sr::write_midi_file(exported, settings);
  if (!file) {
    std::cerr << argv[1] << ": " << sr::quality_error_text(file.error()) << "\n";
    return 1;
  }
  std::optional<std::string> document;
  if (musicxml_path) {
    auto written = sr::musicxml::export_musicxml(exported, settings);
    if (!written) {
      std::cerr << argv[1] << ": " << sr::musicxml::export_error_text(written.error()) << "\n";
      return 1;
    }
    document = std::move(*written);
  }
  const std::span<const char> midi(reinterpret_cast<const char*>(file->bytes.data()), file->bytes.size());
  if (!write_whole(argv[2], midi)) return 1;
  if (document && !write_whole(*musicxml_path, std::span<const char>(document->data(), document->size()))) return 1;
  return 0;
}
