/*
 * Prepares a score export: the summary shown beforehand, the file's bytes and the file's name. The
 * summary and the writer both take their score from a small cache in the source, so a file is
 * written from the score that was summed up as long as the choices that shape it are the same. The
 * source is built first from a reading and the user's corrections, and both functions change it by
 * filling that cache. Names of files and titles go through one cleaning step.
 */
#include "tolvarine/client/exports/score_export.hpp"

#include <algorithm>
#include <cstdio>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/score_map/page_ranges.hpp"
#include "tolvarine/core/transpose/fixed_score.hpp"
#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/export_parts/quality/verdict_counts.hpp"
#include "tolvarine/score_reader/midi/midi_file.hpp"
#include "tolvarine/score_reader/musicxml/mxl.hpp"
#include "tolvarine/score_reader/musicxml_writer/export_musicxml.hpp"

namespace tolvarine::client::exports {
namespace {

using score_reader::ExportScore;
using Selection = std::optional<std::vector<std::size_t>>;

std::string one_decimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

// The writers' settings: the precision brought into 80..100, the movement
// only for one file of a split export that is not MIDI.
score_reader::QualitySettings writer_options(const ScoreExportSettings& settings, std::string_view title) {
  score_reader::QualitySettings options = score_reader::default_quality_settings();
  std::tie(options.precision_bar, options.precision) = score_reader::clamp_precision_bar(settings.precision);
  options.shortfall_policy = settings.policy;
  options.tempo_bpm = settings.tempo_bpm;
  if (settings.split_movements && settings.movement && settings.format != ExportFormat::Midi)
    options.movement = settings.movement;
  // An empty title leaves the default settings' own title in place.
  if (!title.empty()) options.title = export_base_name(title);
  return options;
}

bool every_bar(const ScoreExportSettings& settings) { return settings.policy == ShortfallPolicy::IFeelLucky; }

std::size_t page_count(const ScoreExportSource& source) { return source.reading ? source.reading->pages.size() : 0; }

bool removed_from_names(char32_t c) {
  return c < 32 || (c >= 127 && c <= 159) || std::u32string_view(U"\\/:*?\"<>|").find(c) != std::u32string_view::npos;
}

// Drops the characters no file name may hold (control characters among
// them) and joins the words, split on any white space, with one space.
std::string clean_file_stem(std::string_view text) {
  std::string out;
  bool space_before = false;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = base::next_scalar(text, i);
    if (removed_from_names(c)) continue;
    if (base::is_white_space(c)) {
      // The space is only noted here and written before the next kept character, so none is left
      // at either end: "  A   B " gives "A B".
      space_before = !out.empty();
      continue;
    }
    if (space_before) out += ' ';
    space_before = false;
    base::append_utf8(out, c);
  }
  return out;
}

}  // namespace

const ExportFormatTexts& export_format_texts(ExportFormat format) {
  // In the order of the formats' values; a value outside them reads as the last.
  static constexpr ExportFormatTexts texts[] = {
      {"musicxml", "application/vnd.recordare.musicxml+xml", "MusicXML"},
      {"mid", "audio/midi", "MIDI"},
      {"mxl", "application/vnd.recordare.musicxml", "Compressed MusicXML"},
  };
  return texts[std::min<std::size_t>(static_cast<std::size_t>(format), std::size(texts) - 1)];
}

ScoreExportSource build_score_export_input(std::shared_ptr<const score_reader::Carried> reading,
                                           std::vector<core::ScorePatch> patches,
                                           std::vector<score_reader::MeasureKey> confirmed_bars) {
  ScoreExportSource source;
  // The corrections are worked out from the pages before `reading` is moved into the source below.
  // Without a reading only the confirmed bars are kept.
  if (reading) source.edits = core::transpose::collect_corrections(reading->pages, patches, std::move(confirmed_bars));
  else source.edits.accepted_bars = std::move(confirmed_bars);
  source.reading = std::move(reading);
  return source;
}

std::vector<std::string> page_number_texts(const std::set<std::uint64_t>& pages) {
  std::vector<std::string> out;
  out.reserve(pages.size());
  // Page indexes count from 0 and the texts from 1, so {0, 4} gives "1" and "5", in the set's
  // rising order.
  for (const std::uint64_t page : pages) out.push_back(std::to_string(page + 1));
  return out;
}

// Returns the score for these three choices, building it if it is not cached. Precision and format
// are not part of the key because the build does not take them, so changing either reuses the
// score. The corrections are not in the key either: entries already built do not follow a later
// change to `source.edits`.
std::shared_ptr<const ExportScore> cached_export_score(ScoreExportSource& source, ExportSource choice,
                                                       const Selection& pages, bool every) {
  for (const auto& entry : source.built)
    if (entry.source == choice && entry.every_bar == every && entry.selection == pages) return entry.score;
  std::vector<score_reader::PageNotation> chosen;
  if (source.reading) {
    chosen.reserve(source.reading->pages.size());
    for (std::size_t i = 0; i < source.reading->pages.size(); ++i) {
      // The search needs `pages` in rising order. A page left out becomes an empty one and is not
      // dropped, so the page indexes in the score still match the reading's.
      const bool kept = !pages || std::binary_search(pages->begin(), pages->end(), i);
      chosen.push_back(kept ? source.reading->pages[i] : score_reader::PageNotation{});
    }
  }
  // The raw engine writes what the reader read, without the corrections.
  auto score = std::make_shared<const ExportScore>(
      score_reader::build_export_score(chosen, choice == ExportSource::RawEngine, source.edits, false, every));
  ++source.builds;
  // Makes room by dropping the entry built first; a hit does not move an entry, so one in frequent
  // use can go too.
  if (source.built.size() >= ScoreExportSource::kCacheSize) source.built.erase(source.built.begin());
  source.built.push_back({choice, pages, every, score});
  return score;
}

// With 10 of 12 bars qualifying and 3 in doubt, "exported" gives "7 of 12 bars exported whole and
// 3 in doubt". The doubtful bars must not outnumber the qualifying ones, or the subtraction goes
// wrong.
std::string export_bar_counts(const ScoreExportSummary& s, std::string_view written) {
  std::string out = std::to_string(s.qualifying_bars - s.doubtful_bars) + " of " + std::to_string(s.total_bars) +
                    " bars";
  if (!written.empty()) out += " " + std::string(written);
  if (s.doubtful_bars > 0) out += " whole and " + std::to_string(s.doubtful_bars) + " in doubt";
  return out;
}

ScoreExportSummary score_availability_text(ScoreExportSource& source, const ScoreExportSettings& settings) {
  ScoreExportSummary s;
  const std::uint8_t p = score_reader::clamp_precision_bar(settings.precision).first;
  s.precision_percent = p;
  s.extension = export_extension(settings.format);
  s.mime_type = export_format_texts(settings.format).mime_type;
  s.page_count = page_count(source);
  s.precision_applies = settings.policy != ShortfallPolicy::IFeelLucky;
  Selection selection;
  // When the page text can't be parsed the selection stays unset, so the counts cover the whole
  // score while the error keeps the export from being ready.
  if (auto parsed = core::parse_page_ranges(settings.pages, s.page_count)) selection = std::move(*parsed);
  else s.pages_error = parsed.error();
  const auto score = cached_export_score(source, settings.source, selection, every_bar(settings));
  // One policy counts any bar with a verdict above 0, the others those that reach the precision.
  const score_reader::VerdictCount count = every_bar(settings)
                                               ? score_reader::count_nonzero_verdicts(score->verdicts, score->is_scan)
                                               : score_reader::count_verdicts_at_least(score->verdicts, score->is_scan,
                                                                                       p);
  s.total_bars = count.bars;
  s.qualifying_bars = count.counted;
  s.qualifying_percent = s.total_bars == 0 ? 0.0f : count.percent;
  s.scanned = score->is_scan;
  for (auto& title : score_reader::movement_titles(*score)) s.movements.push_back(title.value_or(""));
  s.can_split = settings.format != ExportFormat::Midi && s.movements.size() > 1;
  // The lists compare the score with the reading's own pages, so they need a reading, and they are
  // skipped where no export is offered.
  if (!s.scanned && s.total_bars > 0 && source.reading) {
    s.left_out = list_left_out_bars(source.reading->pages, *score, p, every_bar(settings));
    s.flagged = list_flagged_bars(source.reading->pages, *score, writer_options(settings, {}));
  }
  // Capped because the flagged list is built apart from the count and could be longer; the bar
  // counts subtract one from the other.
  s.doubtful_bars = std::min<std::uint64_t>(s.flagged.size(), s.qualifying_bars);
  const std::string percent = one_decimal(s.qualifying_percent);
  // The scan is tested first, so a scan without bars is reported as a scan and not as an empty
  // score.
  if (s.scanned) {
    s.heading = "Scanned PDF (Export Unavailable)";
    s.summary = std::string(kScannedNotice) + " " + std::string(kScannedTip);
  } else if (s.total_bars == 0) {
    s.heading = "Nothing to Export";
    s.summary = "The reader found no music in this document to export.";
    s.nothing_to_export = true;
  } else if (settings.policy == ShortfallPolicy::IFeelLucky) {
    s.heading = "Export";
    s.summary = "I Feel Lucky: " + export_bar_counts(s, "written") + " (" + percent + "%)";
    if (s.qualifying_bars == 0) s.message = "The reader made nothing of any bar.";
  } else {
    s.heading = "Export";
    const std::string at = std::to_string(p);
    s.summary = "At " + at + "% precision: " + export_bar_counts(s, "exported") + " (" + percent + "%)";
    // Compared in whole numbers, without rounding: at 90, 17 of 20 bars give 1700 < 1800 and are
    // rejected, while 18 give 1800 and pass.
    if (s.qualifying_bars == 0) s.message = "No bar qualifies at " + at + "% precision.";
    else if (settings.policy == ShortfallPolicy::StrictReject && s.qualifying_bars * 100 < s.total_bars * p)
      s.message = "Strict Reject: " + percent + "% of bars qualify, under the " + at +
                  "% asked. Lower the precision, or choose Flag and Annotate.";
  }
  // Readiness hangs on the heading's exact text, so rewording "Export" above means changing it
  // here too. Any message also blocks the export.
  s.ready = s.heading == "Export" && !s.message && !s.pages_error;
  return s;
}

Result<std::vector<std::uint8_t>> export_score_file(ScoreExportSource& source, const ScoreExportSettings& settings,
                                                    std::string_view title) {
  const score_reader::QualitySettings options = writer_options(settings, title);
  auto selection = core::parse_page_ranges(settings.pages, page_count(source));
  // A bad page range ends the export here, unlike in the summary, which carries on with all pages.
  if (!selection) return fail(selection.error());
  const auto score = cached_export_score(source, settings.source, *selection, every_bar(settings));
  if (settings.format == ExportFormat::Midi) {
    auto midi = score_reader::write_midi_file(*score, options);
    if (!midi) return fail(score_reader::quality_error_text(midi.error()));
    return std::move(midi->bytes);
  }
  auto text = score_reader::musicxml::export_musicxml(*score, options);
  if (!text) return fail(score_reader::musicxml::export_error_text(text.error()));
  if (settings.format == ExportFormat::MusicXml) return std::vector<std::uint8_t>(text->begin(), text->end());
  // Whatever is neither MIDI nor plain MusicXML is packed, with the score's base name for the
  // entry inside: "Sonata.pdf" gives "Sonata.musicxml".
  return score_reader::musicxml::pack_mxl(*text, export_base_name(title) + ".musicxml");
}

// Cuts the folders, then an ending of 1 to 5 ASCII letters or digits. "scores/Op. 27.pdf" gives
// "Op. 27"; "Op. 27" alone stays whole, since the space after its dot rules out an ending. A dot
// in first place is not taken as the start of one, and a name with nothing left becomes "Score".
std::string export_base_name(std::string_view name) {
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot != 0) {
    const std::string_view ext = name.substr(dot + 1);
    const bool short_ext = !ext.empty() && ext.size() <= 5 && std::all_of(ext.begin(), ext.end(), [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (short_ext) name = name.substr(0, dot);
  }
  std::string stem = clean_file_stem(name);
  return stem.empty() ? "Score" : stem;
}

std::string clean_name_part(std::string_view text) { return clean_file_stem(text); }

std::string export_file_name(std::string_view score_name, ExportFormat format,
                             const std::optional<std::pair<std::uint64_t, std::string>>& movement) {
  const std::string base = export_base_name(score_name);
  const std::string ext(export_extension(format));
  if (!movement) return base + "." + ext;
  // Dots and spaces at the title's end are trimmed so that none stands before the extension.
  // Movement index 1 titled "Adagio." gives "Sonata - 2 Adagio.musicxml", and without a title
  // "Sonata - 2.musicxml".
  std::string title = clean_name_part(movement->second);
  while (!title.empty() && (title.back() == '.' || title.back() == ' ')) title.pop_back();
  return base + " - " + std::to_string(movement->first + 1) + (title.empty() ? "" : " " + title) + "." + ext;
}

std::string export_dialog_file_name(const ScoreExportSettings& settings, std::string_view score_name) {
  std::optional<std::pair<std::uint64_t, std::string>> movement;
  // The same three conditions decide in `writer_options` whether the file holds one movement; keep
  // them alike, or the name and the content disagree.
  if (settings.movement && settings.split_movements && settings.format != ExportFormat::Midi)
    movement.emplace(*settings.movement, settings.movement_title.value_or(""));
  return export_file_name(score_name, settings.format, movement);
}

}  // namespace tolvarine::client::exports
