#pragma once
// The JSON tables of the record types: one table per type, serving the JSON
// form of the annotation file and the settings file (whose remembered tool
// styles hold the same records that annotation records nest: a chord stamp's
// chord, a guide's style, a ruler's configuration; its comments cache holds
// comment pins). Keys in declaration order, what an absent key does, object or
// positional form (see base/json_reader.hpp).
//
// The sources that read or write these types include this header; everyone
// else reads the records through the readers of json.hpp.

#include <string_view>
#include <type_traits>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/records/json.hpp"

namespace tolvarine::core {

constexpr auto json_record(std::type_identity<PolyrhythmRatio>) {
  using R = PolyrhythmRatio;
  using namespace base::json;
  return record<R>("PolyrhythmRatio", field<&R::top>("top"), field<&R::bottom>("bottom"));
}

constexpr auto json_record(std::type_identity<MetricRulerConfig>) {
  using R = MetricRulerConfig;
  using namespace base::json;
  return record<R>("MetricRulerConfig", field<&R::num_beats>("num_beats"), field<&R::subdivision>("subdivision"),
                   field<&R::polyrhythm>("polyrhythm", Presence::optional), field<&R::show_labels>("show_labels"),
                   field<&R::hemiola>("hemiola"), field<&R::modulation_badge>("modulation_badge", Presence::optional));
}

constexpr auto json_record(std::type_identity<ViolinGuideStyle>) {
  using R = ViolinGuideStyle;
  using namespace base::json;
  return record<R>("ViolinGuideStyle", field<&R::line_style>("line_style", Presence::defaulted),
                   field<&R::start_finger>("start_finger", Presence::defaulted),
                   field<&R::end_finger>("end_finger", Presence::defaulted),
                   field<&R::show_guide_note>("show_guide_note", Presence::defaulted),
                   field<&R::division>("division", Presence::defaulted),
                   field<&R::contact_point>("contact_point", Presence::defaulted),
                   field<&R::subdivisions>("subdivisions", Presence::defaulted));
}

constexpr auto json_record(std::type_identity<Pitch>) {
  using R = Pitch;
  using namespace base::json;
  return record<R>("Pitch", field<&R::letter>("letter"), field<&R::accidental>("accidental"));
}

constexpr auto json_record(std::type_identity<Chord>) {
  using R = Chord;
  using namespace base::json;
  return record<R>("Chord", field<&R::root>("root"), field<&R::kind>("kind"), field<&R::alterations>("alterations"),
                   field<&R::mode>("mode", Presence::optional), field<&R::bass>("bass", Presence::optional));
}

constexpr auto json_record(std::type_identity<TimeSig>) {
  using R = TimeSig;
  using namespace base::json;
  return record<R>("TimeSig", field<&R::num>("num"), field<&R::den>("den"));
}

constexpr auto json_record(std::type_identity<HairpinStyle>) {
  using R = HairpinStyle;
  using namespace base::json;
  return record<R>("HairpinStyle", field<&R::dashed>("dashed"));
}

constexpr auto json_record(std::type_identity<PianoGuideStyle>) {
  using R = PianoGuideStyle;
  using namespace base::json;
  return record<R>("PianoGuideStyle", field<&R::half_pedal>("half_pedal", Presence::defaulted),
                   field<&R::dashed>("dashed", Presence::defaulted),
                   field<&R::substitution>("substitution", Presence::defaulted),
                   field<&R::hand>("hand", Presence::defaulted));
}

constexpr auto json_record(std::type_identity<CommentData>) {
  using R = CommentData;
  using namespace base::json;
  return record<R>("CommentData", field<&R::id>("id"), field<&R::author>("author"), field<&R::page_index>("page_index"),
                   field<&R::pos>("pos"), field<&R::text>("text"), field<&R::color>("color"),
                   field<&R::timestamp>("timestamp", Presence::defaulted));
}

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

#define TOLVARINE_RECORD_JSON(R, ...)                                        \
  constexpr auto json_record(std::type_identity<R>) {                        \
    using T = R;                                                             \
    using base::json::field;                                                 \
    using record_json::custom;                                               \
    [[maybe_unused]] constexpr auto opt = base::json::Presence::optional;    \
    [[maybe_unused]] constexpr auto dflt = base::json::Presence::defaulted;  \
    return base::json::record<T>(#R, __VA_ARGS__);                           \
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
#define TOLVARINE_STAMP_JSON(R, kind)                                                                  \
  TOLVARINE_RECORD_JSON(R, TOLVARINE_HEAD, field<&T::pos>("pos"), field<&T::kind>(#kind),              \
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
TOLVARINE_RECORD_JSON(RhythmNote, field<&T::value>("value"), field<&T::dotted>("dotted"),
                      field<&T::tuplet>("tuplet"), field<&T::rest>("rest"))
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
TOLVARINE_RECORD_JSON(RemoteFavorites, field<&T::tools>("tools", dflt),
                      field<&T::changed_at_ms>("changed_at_ms", dflt))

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

// The reader of a record kept by id: the record read by its table.
#define TOLVARINE_DEFINE_JSON_READ(Record)                                    \
  base::json::Result<void> json_read(base::json::Reader& r, Record& v) {     \
    static constexpr auto table = json_record(std::type_identity<Record>{}); \
    return base::json::read_record(r, table, v);                             \
  }

}  // namespace tolvarine::core
