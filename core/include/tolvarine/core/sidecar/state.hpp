#pragma once
// The annotation file (".zelk") beside each PDF: one SidecarState in the
// compact encoding, with no header, version mark or checksum. Files written
// by earlier versions hold one of 28 older layouts; the loader finds the
// layout by trial, newest first, and brings the record up to date.
//
// Every layout is a run of the one field list below: from version 1 on a
// layout holds the first fields of the list up to its last one; version 0
// lacks `embedded_pdf`; versions 12 to 25 store the nine-field fingerboard
// record. So one table of layouts drives all readers.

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
#include "tolvarine/core/records/types.hpp"

namespace tolvarine::core {

template <class T>
using RecordMap = std::unordered_map<std::string, T>;
using BytesMap = std::unordered_map<std::string, Bytes>;
using TextSet = std::unordered_set<std::string>;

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
  friend bool operator==(const SidecarState&, const SidecarState&) = default;
};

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

// ---------------------------------------------------------------------------
// Layouts

struct SidecarLayout {
  std::uint8_t version;     // 0 to 27 for the older layouts, kCurrentSidecarVersion for the current one
  std::uint8_t last_field;  // the position of its last field in the field list
  bool has_embedded_pdf;    // false only in version 0
  bool fingerboards_v1;     // versions 12 to 25 store ViolinFingerboardDataV1

  // The number of fields the layout stores.
  constexpr std::size_t field_count() const { return last_field - (has_embedded_pdf ? 0 : 1); }
  constexpr bool is_current() const { return last_field == kSidecarFieldCount; }
  constexpr bool has_field(std::size_t position) const {
    return position <= last_field && (has_embedded_pdf || position != kEmbeddedPdfField);
  }
};

inline constexpr std::uint8_t kCurrentSidecarVersion = 28;

// All 29 layouts in the order of trial, the current one first.
extern const std::array<SidecarLayout, 29> kSidecarLayouts;
const SidecarLayout& sidecar_layout(std::uint8_t version);

// The bytes of the layout's shortest record: every optional field absent and
// every collection empty (all bytes zero).
std::size_t sidecar_layout_min_len(const SidecarLayout& layout);

// Reads the bytes as the given layout from their first byte and brings the
// record up to date. Strict: no byte may remain after the layout's last field.
Decoded<SidecarState> decode_sidecar_layout(const SidecarLayout& layout, ByteView bytes, bool strict);

// A record of an older layout as read: the layout's fields in their places of
// the current record, every other field at its default. The layouts with the
// nine-field fingerboard record keep those records apart.
struct SidecarLayoutRecord {
  const SidecarLayout* layout = nullptr;
  SidecarState fields;
  RecordMap<ViolinFingerboardDataV1> violin_fingerboards_v1;
};

// Brings an older record up to date: everything it holds is moved over, the
// fingerboards of versions 12 to 25 become violin fingerboards, and whatever
// the layout lacks keeps its default. Cannot fail.
SidecarState migrate_sidecar(SidecarLayoutRecord&& record);
ViolinFingerboardData convert_violin_fingerboard_v1(ViolinFingerboardDataV1&& record);
RecordMap<ViolinFingerboardData> convert_violin_fingerboard_v1_map(RecordMap<ViolinFingerboardDataV1>&& records);

// ---------------------------------------------------------------------------
// Loading

enum class SidecarPass { Strict, Repaired, Lenient, Json };

struct LoadedSidecar {
  SidecarState state;
  // The layout that read the bytes; none for the JSON form.
  const SidecarLayout* layout = nullptr;
  SidecarPass pass = SidecarPass::Strict;
};

// Any annotation file the program ever wrote, as a current state: a strict
// pass over every layout, a strict pass after cutting the blob list some old
// files carry behind `ligados`, then a lenient pass that ignores trailing
// bytes and ends with the JSON form. When nothing reads, the error of reading
// the bytes as the current layout. The bytes are never changed.
Decoded<SidecarState> load_sidecar(ByteView bytes);
// The same, telling which layout and pass read the bytes.
Decoded<LoadedSidecar> load_sidecar_traced(ByteView bytes);
// One pass over all layouts, newest first; the lenient pass ends with JSON.
Decoded<SidecarState> load_sidecar_any_version(ByteView bytes, bool strict);

// The encoded length of the first 11 fields as decoded (pdf_path to
// ligados), or none when they do not read.
std::optional<std::size_t> read_through_ligados_prefix(ByteView bytes);
// Bytes 0 to front_len - 1 followed by what follows the blob list at
// front_len (a u64 count, then per blob a u64 length and its bytes); none when
// the list does not fit. A front that ends at the end gives a copy of all.
std::optional<Bytes> strip_blob_list_after_ligados(ByteView bytes, std::size_t front_len);

// The JSON form of the annotation file, the loader's last resort.
Result<SidecarState, std::string> read_sidecar_json(ByteView bytes);

}  // namespace tolvarine::core
