#pragma once
// The annotation file (".zelk") beside each PDF: one SidecarState in the
// compact encoding, with no header, version mark or checksum. Files written
// by earlier versions hold one of 28 older layouts (layouts.hpp); the loader
// (load.hpp) finds the layout by trial, newest first, and brings the record
// up to date.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/kinds.hpp"

namespace tolvarine::core {

// The annotations of one score. The member order is the order of the file's
// bytes. Collections of records are keyed by record id; the records hold page
// coordinates (the view rotation never reaches the file).
struct SidecarState {
  std::optional<std::string> pdf_path;  // 1: the PDF's path at the last save; a hint
  std::optional<Bytes> embedded_pdf;    // 2: the PDF file itself
  RecordMap<StrokeData> strokes;        // 3
  RecordMap<TextData> texts;
  RecordMap<BarreData> barres;
  RecordMap<CommentData> comments;
  RecordMap<AudioData> audios;
  RecordMap<ZelkStampData> zelk_stamps;
  RecordMap<LhStampData> lh_stamps;  // 9
  RecordMap<StringStampData> string_stamps;
  RecordMap<LigadoData> ligados;  // 11: the end of the repair front
  RecordMap<AccidentalStampData> accidental_stamps;
  RecordMap<VoiceHighlightData> voice_highlights;
  RecordMap<FretboardDiagramData> fretboard_diagrams;
  RecordMap<NotationStampData> notation_stamps;
  RecordMap<MetricRulerData> metric_rulers;
  RecordMap<ViolinStampData> violin_stamps;
  RecordMap<ViolinGuideData> violin_guides;
  RecordMap<ViolinFingerboardData> violin_fingerboards;  // 19
  RecordMap<ViolinHarmonicData> violin_harmonics;
  RecordMap<PianoStampData> piano_stamps;
  RecordMap<PianoGuideData> piano_guides;
  RecordMap<PianoMarkData> piano_marks;
  RecordMap<PianoKeyboardData> piano_keyboards;
  std::optional<DocumentCrop> document_crop;  // 25
  RecordMap<MaskingTapeData> masks;
  RecordMap<CustomRhythm> metric_ruler_rhythms;  // keyed by the ruler's id
  TextSet private_comments;                      // ids of private comments
  std::string score_map;                         // 29: the part map text, empty when none
  RecordMap<BeamOverrides> metric_ruler_beams;   // keyed by the ruler's id
  BytesMap comment_signs;                        // bytes kept as they are
  BytesMap audio_takes;
  BytesMap audio_take_notes;
  RecordMap<HairpinGuideData> hairpin_guides;
  RecordMap<ScorePatch> score_patches;
  RecordMap<ChordStampData> chord_stamps;
  RecordMap<StaffBarData> staff_bars;  // 37

  TOLVARINE_FIELDS(pdf_path, embedded_pdf, strokes, texts, barres, comments, audios, zelk_stamps, lh_stamps,
                   string_stamps, ligados, accidental_stamps, voice_highlights, fretboard_diagrams, notation_stamps,
                   metric_rulers, violin_stamps, violin_guides, violin_fingerboards, violin_harmonics, piano_stamps,
                   piano_guides, piano_marks, piano_keyboards, document_crop, masks, metric_ruler_rhythms,
                   private_comments, score_map, metric_ruler_beams, comment_signs, audio_takes, audio_take_notes,
                   hairpin_guides, score_patches, chord_stamps, staff_bars)

  // Compiled once (state.cpp): the 29 keyed collections of records are costly
  // to copy, move, compare and destroy in every source that handles a state.
  SidecarState();
  SidecarState(const SidecarState&);
  SidecarState(SidecarState&&) noexcept;
  SidecarState& operator=(const SidecarState&);
  SidecarState& operator=(SidecarState&&) noexcept;
  ~SidecarState();
  friend bool operator==(const SidecarState&, const SidecarState&);
};

// The collection of a record kind (kinds.hpp names it).
template <class Record>
inline constexpr RecordMap<Record> SidecarState::*sidecar_collection = nullptr;
#define TOLVARINE_X(Kind, Record, record_name, collection, ...) \
  template <>                                                   \
  inline constexpr RecordMap<Record> SidecarState::*sidecar_collection<Record> = &SidecarState::collection;
TOLVARINE_RECORD_KINDS(TOLVARINE_X)
#undef TOLVARINE_X

template <class Record>
RecordMap<Record>& collection_of(SidecarState& state) {
  return state.*sidecar_collection<Record>;
}
template <class Record>
const RecordMap<Record>& collection_of(const SidecarState& state) {
  return state.*sidecar_collection<Record>;
}

inline constexpr std::size_t kSidecarFieldCount = 37;
// Field positions (1-based) the layouts and the repair step refer to.
inline constexpr std::size_t kEmbeddedPdfField = 2;
inline constexpr std::size_t kLigadosField = 11;
inline constexpr std::size_t kViolinFingerboardsField = 19;
inline constexpr std::size_t kDocumentCropField = 25;
// The encoded length of the empty state: 275 zero bytes.
inline constexpr std::size_t kEmptySidecarLen = 275;

// The current layout's bytes, allocated once at their final size. Fails only
// if the size pass and the write pass disagree; write nothing then.
Result<Bytes, std::string> encode_sidecar(const SidecarState& state);
std::size_t sidecar_encoded_len(const SidecarState& state);
// True when the state holds nothing at all: no annotation, no crop, no score
// map, no PDF path or bytes. Writes nothing.
bool sidecar_is_empty(const SidecarState& state);

// score.pdf -> score.zelk; my.score.pdf -> my.score.zelk; score -> score.zelk.
std::filesystem::path sidecar_path_for(const std::filesystem::path& pdf_path);
// score.pdf -> score.zelk.part: the temporary file of a save.
std::filesystem::path sidecar_part_path_for(const std::filesystem::path& pdf_path);
// The PDF's path as the text stored in `pdf_path`: UTF-8, each ill-formed
// part of the platform path replaced by U+FFFD.
std::string sidecar_path_text(const std::filesystem::path& pdf_path);

}  // namespace tolvarine::core
