// Reads an engraved PDF whole and writes the MIDI file the program's export
// writes with its default settings, repeats not followed, so that the file
// can be laid beside the piece's truth (check_truth.py) bar after bar:
//
//   score_reader_export_midi PDF OUT.mid [--lucky]
//
// --lucky exports every bar ("I Feel Lucky"). Exits with 1 when the PDF
// cannot be read or the export is refused (the reason on standard error).

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string_view>
#include <vector>

#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/export_parts/quality/verdict_counts.hpp"
#include "tolvarine/score_reader/midi/midi_file.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace sr = tolvarine::score_reader;

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || (argc == 4 && std::string_view(argv[3]) != "--lucky")) {
    std::cerr << "usage: score_reader_export_midi PDF OUT.mid [--lucky]\n";
    return 2;
  }
  const bool lucky = argc == 4;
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
  settings.follow_repeats = false;
  const auto file = sr::write_midi_file(exported, settings);
  if (!file) {
    std::cerr << argv[1] << ": " << sr::quality_error_text(file.error()) << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file->bytes.data()), static_cast<std::streamsize>(file->bytes.size()));
  return out ? 0 : 1;
}
