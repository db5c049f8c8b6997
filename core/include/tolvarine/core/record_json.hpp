#pragma once
// The JSON form of the annotation records: how old annotation files stored
// as JSON are read. Each record is one table of its fields (keys in layout
// order, what an absent key or a short array does); the reading frame of
// base/json_reader.hpp turns a table into the object form (keys in any order,
// unknown keys skipped, duplicates and missing keys rejected) and the
// positional array form. There is no writer: nothing writes this form.
//
// Values: a point is [x, y]; a colour [r, g, b, a] with each 0 to 255; a
// fraction [num, den]; an enumeration its variant name, or a one-key object
// {"Name": null}; a variant that carries a value {"Name": value}.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/json_enums.hpp"
#include "tolvarine/core/records.hpp"
#include "tolvarine/core/settings_markup_json.hpp"

namespace tolvarine::core {

// The reply of the service to the override-sync requests: the overrides as
// any JSON value, and the time of their last change.
struct RemoteOverrides {
  base::json::Value overrides;  // null when none
  std::int64_t changed_at_ms = 0;
  friend bool operator==(const RemoteOverrides&, const RemoteOverrides&) = default;
};

// The reply of the service holding the pinned tools.
struct RemoteFavorites {
  std::vector<std::string> tools;  // tool key names, in order
  std::int64_t changed_at_ms = 0;
  TOLVARINE_FIELDS(tools, changed_at_ms)
  friend bool operator==(const RemoteFavorites&, const RemoteFavorites&) = default;
};

namespace record_json {
using base::json::Presence;
using base::json::Reader;
template <class T>
using Result = base::json::Result<T>;

// No writer: the tables are read-only; fields whose type the JSON writer
// cannot write name this instead.
template <class T>
void no_write(base::json::Writer&, const T&) {}

// A field read by its own reader.
template <auto M, auto Read>
constexpr auto custom(std::string_view name, Presence presence = Presence::required) {
  return base::json::field<M, Read, &no_write<base::json::member_value_t<M>>>(name, presence);
}

Result<void> read_frac(Reader& r, Frac& f);
Result<void> read_piano_mark(Reader& r, PianoMark& m);
Result<void> read_patch_operation(Reader& r, PatchOperation& op);
Result<void> read_glyph_type(Reader& r, GlyphType& g);

inline constexpr auto insert_note_table = [] {
  using R = patch_operation::InsertNote;
  using base::json::field;
  return base::json::struct_variant<R>("PatchOperation::InsertNote", field<&R::midi>("midi"),
                                       custom<&R::onset, &read_frac>("onset"), custom<&R::dur, &read_frac>("dur"));
}();
inline constexpr auto insert_rest_table = [] {
  using R = patch_operation::InsertRest;
  return base::json::struct_variant<R>("PatchOperation::InsertRest", custom<&R::onset, &read_frac>("onset"),
                                       custom<&R::dur, &read_frac>("dur"));
}();
inline constexpr auto set_length_table = [] {
  using R = patch_operation::SetLength;
  return base::json::struct_variant<R>("PatchOperation::SetLength", custom<&R::dur, &read_frac>("dur"));
}();
}  // namespace record_json

// --- tables ---------------------------------------------------------------
// Every field is required unless marked: optional (object form: absent key
// gives none; array form: the element must stand, null for none) or
// defaulted (absent key or short array keeps the member's default).

#define TOLVARINE_RECORD_JSON(R, ...)                                       \
  constexpr auto json_record(std::type_identity<R>) {                       \
    using T = R;                                                            \
    using base::json::field;                                                \
    using record_json::custom;                                              \
    [[maybe_unused]] constexpr auto opt = base::json::Presence::optional;   \
    [[maybe_unused]] constexpr auto dflt = base::json::Presence::defaulted; \
    return base::json::record<T>(#R, __VA_ARGS__);                          \
  }

#define TOLVARINE_HEAD field<&T::id>("id"), field<&T::author>("author"), field<&T::page_index>("page_index")

TOLVARINE_RECORD_JSON(StrokeData, TOLVARINE_HEAD, field<&T::points>("points"), field<&T::color>("color"),
                      field<&T::thickness>("thickness"))
TOLVARINE_RECORD_JSON(TextData, TOLVARINE_HEAD, field<&T::pos>("pos"), field<&T::text>("text"),
                      field<&T::color>("color"), field<&T::size>("size"))
TOLVARINE_RECORD_JSON(AudioData, TOLVARINE_HEAD, field<&T::pos>("pos"), field<&T::wav_bytes>("wav_bytes"))
TOLVARINE_RECORD_JSON(BarreData, TOLVARINE_HEAD, field<&T::start>("start"), field<&T::end>("end"),
                      field<&T::label>("label"), field<&T::color>("color"), field<&T::thickness>("thickness"))
TOLVARINE_RECORD_JSON(LigadoData, TOLVARINE_HEAD, field<&T::start>("start"), field<&T::end>("end"),
                      field<&T::bow>("bow"), field<&T::articulation>("articulation"), field<&T::color>("color"),
                      field<&T::thickness>("thickness"), field<&T::text_size>("text_size"))
TOLVARINE_RECORD_JSON(VoiceHighlightData, TOLVARINE_HEAD, field<&T::points>("points"), field<&T::voice>("voice"),
                      field<&T::size>("size"), field<&T::color>("color"))

// Point stamps: colour and size have defaults (opaque black, 20.0).
#define TOLVARINE_STAMP_JSON(R, kind)                                                     \
  TOLVARINE_RECORD_JSON(R, TOLVARINE_HEAD, field<&T::pos>("pos"), field<&T::kind>(#kind), \
                        field<&T::color>("color", dflt), field<&T::size>("size", dflt))
TOLVARINE_STAMP_JSON(ZelkStampData, finger)
TOLVARINE_STAMP_JSON(LhStampData, finger)
TOLVARINE_STAMP_JSON(StringStampData, number)
TOLVARINE_STAMP_JSON(AccidentalStampData, accidental)
TOLVARINE_STAMP_JSON(NotationStampData, symbol)
TOLVARINE_STAMP_JSON(ViolinStampData, symbol)
#undef TOLVARINE_STAMP_JSON

TOLVARINE_RECORD_JSON(MetricRulerData, TOLVARINE_HEAD, field<&T::start>("start"), field<&T::end>("end"),
                      field<&T::config>("config"), field<&T::size>("size"), field<&T::color>("color"))
TOLVARINE_RECORD_JSON(HairpinGuideData, TOLVARINE_HEAD, field<&T::kind>("kind"), field<&T::start>("start"),
                      field<&T::end>("end"), field<&T::aperture>("aperture"), field<&T::style>("style"),
                      field<&T::color>("color"), field<&T::width>("width"))
TOLVARINE_RECORD_JSON(FretboardDiagramData, TOLVARINE_HEAD, field<&T::pos>("pos"),
                      field<&T::starting_fret>("starting_fret"), field<&T::num_frets>("num_frets"),
                      field<&T::dots>("dots"), field<&T::open_mute>("open_mute"), field<&T::barre>("barre", opt),
                      field<&T::tuning>("tuning"), field<&T::size>("size"), field<&T::color>("color"))
TOLVARINE_RECORD_JSON(ChordStampData, TOLVARINE_HEAD, field<&T::pos>("pos"), field<&T::chord>("chord"),
                      field<&T::style>("style", dflt), field<&T::color>("color"), field<&T::size>("size"))
TOLVARINE_RECORD_JSON(StaffHead, field<&T::step>("step"), field<&T::accidental>("accidental", dflt))
TOLVARINE_RECORD_JSON(StaffEvent, field<&T::value>("value"), field<&T::dotted>("dotted", dflt),
                      field<&T::heads>("heads", dflt))
TOLVARINE_RECORD_JSON(MaskingTapeData, TOLVARINE_HEAD, field<&T::shape>("shape"), field<&T::start>("start"),
                      field<&T::end>("end"), field<&T::style>("style"), field<&T::flash_ms>("flash_ms", opt),
                      field<&T::created_at>("created_at"))
TOLVARINE_RECORD_JSON(DocumentCrop, field<&T::left>("left"), field<&T::top>("top"), field<&T::right>("right"),
                      field<&T::bottom>("bottom"), field<&T::rotation_degrees>("rotation_degrees"))
TOLVARINE_RECORD_JSON(RhythmNote, field<&T::value>("value"), field<&T::dotted>("dotted"), field<&T::tuplet>("tuplet"),
                      field<&T::rest>("rest"))
TOLVARINE_RECORD_JSON(CustomRhythm, field<&T::notes>("notes"), field<&T::bottom>("bottom", opt))
TOLVARINE_RECORD_JSON(BeamOverrides, field<&T::top>("top"), field<&T::bottom>("bottom"))
TOLVARINE_RECORD_JSON(PianoStampData, TOLVARINE_HEAD, field<&T::pos>("pos"), field<&T::symbol>("symbol"),
                      field<&T::hand>("hand", dflt), field<&T::editorial>("editorial", dflt),
                      field<&T::color>("color", dflt), field<&T::size>("size", dflt))
TOLVARINE_RECORD_JSON(PianoGuideData, TOLVARINE_HEAD, field<&T::kind>("kind"), field<&T::start>("start"),
                      field<&T::end>("end"), field<&T::notches>("notches"), field<&T::style>("style"),
                      field<&T::color>("color"), field<&T::width>("width"))
TOLVARINE_RECORD_JSON(HarmonyMark, field<&T::numeral>("numeral"), field<&T::figure>("figure", dflt),
                      field<&T::voice>("voice", dflt))
TOLVARINE_RECORD_JSON(PianoMarkData, TOLVARINE_HEAD, field<&T::pos>("pos"),
                      (custom<&T::mark, &record_json::read_piano_mark>("mark")), field<&T::color>("color", dflt),
                      field<&T::size>("size", dflt))
TOLVARINE_RECORD_JSON(KeyDot, field<&T::key>("key"), field<&T::finger>("finger"))
TOLVARINE_RECORD_JSON(PianoKeyboardData, TOLVARINE_HEAD, field<&T::pos>("pos"), field<&T::octaves>("octaves"),
                      field<&T::keys>("keys"), field<&T::labels>("labels"), field<&T::hand>("hand"),
                      field<&T::scale>("scale"), field<&T::color>("color"))
TOLVARINE_RECORD_JSON(ViolinGuideData, TOLVARINE_HEAD, field<&T::kind>("kind"), field<&T::start>("start"),
                      field<&T::end>("end"), field<&T::style>("style"), field<&T::color>("color"),
                      field<&T::width>("width"))
TOLVARINE_RECORD_JSON(ViolinHarmonicData, TOLVARINE_HEAD, field<&T::pos>("pos"),
                      field<&T::harmonic_type>("harmonic_type"), field<&T::stopped_pitch>("stopped_pitch", opt),
                      field<&T::touch_interval>("touch_interval"),
                      field<&T::show_sounding_pitch>("show_sounding_pitch"), field<&T::color>("color"))
TOLVARINE_RECORD_JSON(FingerboardDot, field<&T::slot>("slot"), field<&T::finger>("finger"))
TOLVARINE_RECORD_JSON(HalfStepBracket, field<&T::string>("string"), field<&T::lower_slot>("lower_slot"))
TOLVARINE_RECORD_JSON(RectF32, field<&T::x>("x"), field<&T::y>("y"), field<&T::width>("width"),
                      field<&T::height>("height"))
TOLVARINE_RECORD_JSON(ScorePatch, field<&T::patch_id>("patch_id"), field<&T::page_index>("page_index"),
                      field<&T::measure_index>("measure_index", opt), field<&T::bar_number>("bar_number"),
                      field<&T::bounding_box>("bounding_box"),
                      (custom<&T::operation, &record_json::read_patch_operation>("operation")),
                      (custom<&T::glyph_type, &record_json::read_glyph_type>("glyph_type")),
                      field<&T::pitch_offset_semitones>("pitch_offset_semitones"),
                      field<&T::staff_space>("staff_space", dflt), field<&T::staff_top>("staff_top", dflt),
                      field<&T::head_center>("head_center", dflt), field<&T::glyph_origin>("glyph_origin", dflt),
                      field<&T::mask>("mask", dflt), field<&T::redraw>("redraw", dflt))
TOLVARINE_RECORD_JSON(RemoteOverrides, field<&T::overrides>("overrides", dflt),
                      field<&T::changed_at_ms>("changed_at_ms", dflt))
TOLVARINE_RECORD_JSON(RemoteFavorites, field<&T::tools>("tools", dflt), field<&T::changed_at_ms>("changed_at_ms", dflt))

// The fingerboard and the staff bar name themselves "a violin fingerboard
// diagram" and "a staff". Their last field (`instrument`, `stems`) has a
// default; in the array form an unreadable last element also takes it, as
// the binary form does; in the object form a bad value is an error.
TOLVARINE_RECORD_JSON(ViolinFingerboardData, TOLVARINE_HEAD, field<&T::pos>("pos"),
                      field<&T::string_dots>("string_dots"), field<&T::half_step_brackets>("half_step_brackets"),
                      field<&T::position_window>("position_window"), field<&T::scale>("scale"),
                      field<&T::color>("color"), field<&T::instrument>("instrument", dflt))
TOLVARINE_RECORD_JSON(StaffBarData, TOLVARINE_HEAD, field<&T::pos>("pos"), field<&T::length>("length"),
                      field<&T::space>("space"), field<&T::clef>("clef"), field<&T::time>("time", opt),
                      field<&T::events>("events"), field<&T::color>("color"), field<&T::stems>("stems", dflt))

#undef TOLVARINE_HEAD
#undef TOLVARINE_RECORD_JSON

base::json::Result<void> json_read(base::json::Reader& r, ViolinFingerboardData& v);
base::json::Result<void> json_read(base::json::Reader& r, StaffBarData& v);

// --- entry points -----------------------------------------------------------

// One record at the cursor, in its object or array form, starting from the
// record's defaults.
template <class R>
base::json::Result<R> read_record_json(base::json::Reader& r) {
  R rec{};
  TOLVARINE_JSON_TRY(base::json::read_value(r, rec));
  return rec;
}

base::json::Result<MaskingTapeData> read_masking_tape_data_json(base::json::Reader& r);
base::json::Result<NoteValue> read_note_value_json(base::json::Reader& r);

// A whole reply body: the record, then nothing but whitespace.
base::json::Result<RemoteOverrides> read_remote_overrides_json(std::string_view body);
base::json::Result<RemoteFavorites> read_remote_favorites_json(std::string_view body);

}  // namespace tolvarine::core
