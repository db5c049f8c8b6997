/*
 * Runs the quality pass on a score and encodes the resulting parts as MIDI, or hands back the
 * pass's error without encoding anything.
 */
#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/midi/midi_file.hpp"

namespace tolvarine::score_reader {

Result<MidiFile, QualityError> write_midi_file(const ExportScore& score, const QualitySettings& settings) {
  auto parts = run_quality_pass(score, settings);
  if (!parts) return tl::unexpected(std::move(parts.error()));
  return write_midi(*parts, settings);
}

}  // namespace tolvarine::score_reader
