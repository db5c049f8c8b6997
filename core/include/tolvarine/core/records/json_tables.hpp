/*
 * Builds compile-time tables that tie JSON keys to record members; the generic reader follows a
 * table to fill a record. A json_record overload is picked by a std::type_identity tag, and the
 * macros at the end turn its table into a json_read function, or pair a record with a collection
 * reader built on read_collection. The handwritten tables at the top use field with its default
 * reader and writer, while the macro-made ones go through key or custom, which put no_write in the
 * writer's place. The order of entries in a table is part of the format, because the positional
 * array form has nothing else to tell its elements apart.
 */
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

// The tag argument selects the overload by type, so no record object is needed to get its table.
// Like every json_record here it must stay a constant expression, since the reader macro below
// stores the result in a static constexpr variable.
constexpr auto json_record(std::type_identity<PolyrhythmRatio>) {
  using R = PolyrhythmRatio;
  using namespace base::json;
  // Both numbers are required: [3, 2] gives top 3 and bottom 2, while [3] or an object without
  // "bottom" is an error. A ruler with no ratio says so one level up, by leaving out its optional
  // polyrhythm.
  return record<R>("PolyrhythmRatio", field<&R::top>("top"), field<&R::bottom>("bottom"));
}

constexpr auto json_record(std::type_identity<MetricRulerConfig>) {
  using R = MetricRulerConfig;
  using namespace base::json;
  // The two optional fields still take up a place in the array form. A ruler with neither is
  // written with six elements, null standing third and sixth; dropping the third instead would
  // make show_labels be read as polyrhythm.
  return record<R>("MetricRulerConfig", field<&R::num_beats>("num_beats"), field<&R::subdivision>("subdivision"),
                   field<&R::polyrhythm>("polyrhythm", Presence::optional), field<&R::show_labels>("show_labels"),
                   field<&R::hemiola>("hemiola"), field<&R::modulation_badge>("modulation_badge", Presence::optional));
}

// With every field defaulted, {} and [] both read as a style with all its member defaults, so a
// style stored with fewer fields still loads.
constexpr auto json_record(std::type_identity<ViolinGuideStyle>) {
  using R = ViolinGuideStyle;
  using namespace base::json;
  // In the array form, elements fill the fields from the left: an array of two sets line_style and
  // start_finger and leaves the other five at their defaults. A new field therefore belongs at the
  // end, with a default; put in the middle, it would shift the meaning of arrays already stored.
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
  // The accidental is required here, unlike the one in the StaffHead table below, which falls back
  // to its default when absent.
  return record<R>("Pitch", field<&R::letter>("letter"), field<&R::accidental>("accidental"));
}

constexpr auto json_record(std::type_identity<Chord>) {
  using R = Chord;
  using namespace base::json;
  // The object form may leave out "mode" and "bass", but the array form needs all five elements:
  // [root, kind, alterations, null, null] is a chord with neither, and the same array cut after
  // alterations is rejected.
  return record<R>("Chord", field<&R::root>("root"), field<&R::kind>("kind"), field<&R::alterations>("alterations"),
                   field<&R::mode>("mode", Presence::optional), field<&R::bass>("bass", Presence::optional));
}

constexpr auto json_record(std::type_identity<TimeSig>) {
  using R = TimeSig;
  using namespace base::json;
  // [3, 4] reads as num 3 and den 4, and neither may be missing. A staff without a time signature
  // is expressed by the optional "time" field of StaffBarData, not by an incomplete value here.
  return record<R>("TimeSig", field<&R::num>("num"), field<&R::den>("den"));
}

constexpr auto json_record(std::type_identity<HairpinStyle>) {
  using R = HairpinStyle;
  using namespace base::json;
  // The only style table here whose field is required: {} is an error for this type, whereas the
  // violin and piano guide styles accept it. Marking the field defaulted would change which files
  // are accepted.
  return record<R>("HairpinStyle", field<&R::dashed>("dashed"));
}

constexpr auto json_record(std::type_identity<PianoGuideStyle>) {
  using R = PianoGuideStyle;
  using namespace base::json;
  // All four are defaulted, so a one-element array sets half_pedal alone and the rest keep the
  // values the member initializers gave them.
  return record<R>("PianoGuideStyle", field<&R::half_pedal>("half_pedal", Presence::defaulted),
                   field<&R::dashed>("dashed", Presence::defaulted),
                   field<&R::substitution>("substitution", Presence::defaulted),
                   field<&R::hand>("hand", Presence::defaulted));
}

// Handwritten with field rather than made by TOLVARINE_RECORD_JSON, so comment pins keep the
// default writer. The macro would give each of their fields no_write, which writes nothing.
constexpr auto json_record(std::type_identity<CommentData>) {
  using R = CommentData;
  using namespace base::json;
  // The timestamp is a std::optional member but is marked defaulted, not optional. That lets an
  // array of six elements, ending at color, load with no timestamp; with Presence::optional the
  // seventh element would have to stand. The color is required even though the member starts as
  // opaque black.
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
  // M is a pointer to member and Read the function that fills it, both template arguments, so the
  // reader is fixed at compile time. The writer slot is filled with no_write for the member's own
  // type, which means a type the JSON writer can't handle still compiles.
  return base::json::field<M, Read, &no_write<base::json::member_value_t<M>>>(name, presence);
}
// A field read as its type reads, under its key.
template <auto M>
constexpr auto key(std::string_view name, Presence presence = Presence::required) {
  // Passes the general read_value for the member's type as the reader, so nested records, vectors
  // and optionals are read by their own rules. It differs from a plain field only in its writer.
  return custom<M, &base::json::read_value<base::json::member_value_t<M>>>(name, presence);
}

// Reads the onset and dur fields of the patch operation tables below. The tables hold its address,
// so its signature must keep the form custom expects: the reader, then a reference to the member's
// type.
Result<void> read_frac(Reader& r, Frac& f);
// Fills the mark field of PianoMarkData, named there through custom because the field does not go
// through read_value.
Result<void> read_piano_mark(Reader& r, PianoMark& m);
// Fills the required operation field of ScorePatch.
Result<void> read_patch_operation(Reader& r, PatchOperation& op);
// Fills the required glyph_type field of ScorePatch.
Result<void> read_glyph_type(Reader& r, GlyphType& g);

// A constant rather than a json_record overload, so it is not found by type and has to be named
// where it is used. The lambda is called on the spot just to give the R alias a scope, and inline
// makes it one object across all sources that include the header.
inline constexpr auto insert_note_table = [] {
  using R = patch_operation::InsertNote;
  // All three fields are required. The onset and dur are fractions, so a quarter is [1, 4], while
  // midi is read as its member type reads.
  return base::json::struct_variant<R>("PatchOperation::InsertNote", key<&R::midi>("midi"),
                                       custom<&R::onset, &read_frac>("onset"), custom<&R::dur, &read_frac>("dur"));
}();
inline constexpr auto insert_rest_table = [] {
  using R = patch_operation::InsertRest;
  // Has the same two fractions as the note table, in the same order but without the leading midi;
  // in an array form the onset would thus be the first element here and the second there.
  return base::json::struct_variant<R>("PatchOperation::InsertRest", custom<&R::onset, &read_frac>("onset"),
                                       custom<&R::dur, &read_frac>("dur"));
}();
inline constexpr auto set_length_table = [] {
  using R = patch_operation::SetLength;
  // Carries only a new duration; there is no onset to read for this operation.
  return base::json::struct_variant<R>("PatchOperation::SetLength", custom<&R::dur, &read_frac>("dur"));
}();
}  // namespace record_json

// --- tables ---------------------------------------------------------------
// Read only: nothing writes these records as JSON. Every field is required
// unless marked: optional (object form: absent key
// gives none; array form: the element must stand, null for none) or
// defaulted (absent key or short array keeps the member's default).

#define TOLVARINE_RECORD_JSON(R, ...)                                       \
  constexpr auto json_record(std::type_identity<R>) {                       \
    using T = R;                                                            \
    using record_json::key;                                                 \
    using record_json::custom;                                              \
    [[maybe_unused]] constexpr auto opt = base::json::Presence::optional;   \
    [[maybe_unused]] constexpr auto dflt = base::json::Presence::defaulted; \
    return base::json::record<T>(#R, __VA_ARGS__);                          \
  }

// The three fields that open every table using it, so id, author and page_index are elements 0, 1
// and 2 of the array form and the record's own fields start at 3. It expands only inside
// TOLVARINE_RECORD_JSON, where T and key are in scope, and is undefined with it after the last
// table. ScorePatch and the small nested records do without it.
#define TOLVARINE_HEAD key<&T::id>("id"), key<&T::author>("author"), key<&T::page_index>("page_index")

// The first argument serves as both the type and, stringized, the table's name. The required color
// and thickness must be present even though the struct initializes them: a stroke array needs six
// elements, and one that stops after color is an error.
TOLVARINE_RECORD_JSON(StrokeData, TOLVARINE_HEAD, key<&T::points>("points"), key<&T::color>("color"),
                      key<&T::thickness>("thickness"))
TOLVARINE_RECORD_JSON(TextData, TOLVARINE_HEAD, key<&T::pos>("pos"), key<&T::text>("text"), key<&T::color>("color"),
                      key<&T::size>("size"))
TOLVARINE_RECORD_JSON(AudioData, TOLVARINE_HEAD, key<&T::pos>("pos"), key<&T::wav_bytes>("wav_bytes"))
TOLVARINE_RECORD_JSON(BarreData, TOLVARINE_HEAD, key<&T::start>("start"), key<&T::end>("end"), key<&T::label>("label"),
                      key<&T::color>("color"), key<&T::thickness>("thickness"))
TOLVARINE_RECORD_JSON(LigadoData, TOLVARINE_HEAD, key<&T::start>("start"), key<&T::end>("end"), key<&T::bow>("bow"),
                      key<&T::articulation>("articulation"), key<&T::color>("color"), key<&T::thickness>("thickness"),
                      key<&T::text_size>("text_size"))
TOLVARINE_RECORD_JSON(VoiceHighlightData, TOLVARINE_HEAD, key<&T::points>("points"), key<&T::voice>("voice"),
                      key<&T::size>("size"), key<&T::color>("color"))

// Point stamps: colour and size have defaults (opaque black, 20.0).
#define TOLVARINE_STAMP_JSON(R, kind)                                                                                \
  TOLVARINE_RECORD_JSON(R, TOLVARINE_HEAD, key<&T::pos>("pos"), key<&T::kind>(#kind), key<&T::color>("color", dflt), \
                        key<&T::size>("size", dflt))
TOLVARINE_STAMP_JSON(ZelkStampData, finger)
TOLVARINE_STAMP_JSON(LhStampData, finger)
TOLVARINE_STAMP_JSON(StringStampData, number)
TOLVARINE_STAMP_JSON(AccidentalStampData, accidental)
TOLVARINE_STAMP_JSON(NotationStampData, symbol)
TOLVARINE_STAMP_JSON(ViolinStampData, symbol)
#undef TOLVARINE_STAMP_JSON

TOLVARINE_RECORD_JSON(MetricRulerData, TOLVARINE_HEAD, key<&T::start>("start"), key<&T::end>("end"),
                      key<&T::config>("config"), key<&T::size>("size"), key<&T::color>("color"))
TOLVARINE_RECORD_JSON(HairpinGuideData, TOLVARINE_HEAD, key<&T::kind>("kind"), key<&T::start>("start"),
                      key<&T::end>("end"), key<&T::aperture>("aperture"), key<&T::style>("style"),
                      key<&T::color>("color"), key<&T::width>("width"))
TOLVARINE_RECORD_JSON(FretboardDiagramData, TOLVARINE_HEAD, key<&T::pos>("pos"),
                      key<&T::starting_fret>("starting_fret"), key<&T::num_frets>("num_frets"), key<&T::dots>("dots"),
                      key<&T::open_mute>("open_mute"), key<&T::barre>("barre", opt), key<&T::tuning>("tuning"),
                      key<&T::size>("size"), key<&T::color>("color"))
TOLVARINE_RECORD_JSON(ChordStampData, TOLVARINE_HEAD, key<&T::pos>("pos"), key<&T::chord>("chord"),
                      key<&T::style>("style", dflt), key<&T::color>("color"), key<&T::size>("size"))
TOLVARINE_RECORD_JSON(StaffHead, key<&T::step>("step"), key<&T::accidental>("accidental", dflt))
TOLVARINE_RECORD_JSON(StaffEvent, key<&T::value>("value"), key<&T::dotted>("dotted", dflt),
                      key<&T::heads>("heads", dflt))
TOLVARINE_RECORD_JSON(MaskingTapeData, TOLVARINE_HEAD, key<&T::shape>("shape"), key<&T::start>("start"),
                      key<&T::end>("end"), key<&T::style>("style"), key<&T::flash_ms>("flash_ms", opt),
                      key<&T::created_at>("created_at"))
TOLVARINE_RECORD_JSON(DocumentCrop, key<&T::left>("left"), key<&T::top>("top"), key<&T::right>("right"),
                      key<&T::bottom>("bottom"), key<&T::rotation_degrees>("rotation_degrees"))
TOLVARINE_RECORD_JSON(RhythmNote, key<&T::value>("value"), key<&T::dotted>("dotted"), key<&T::tuplet>("tuplet"),
                      key<&T::rest>("rest"))
TOLVARINE_RECORD_JSON(CustomRhythm, key<&T::notes>("notes"), key<&T::bottom>("bottom", opt))
TOLVARINE_RECORD_JSON(BeamOverrides, key<&T::top>("top"), key<&T::bottom>("bottom"))
TOLVARINE_RECORD_JSON(PianoStampData, TOLVARINE_HEAD, key<&T::pos>("pos"), key<&T::symbol>("symbol"),
                      key<&T::hand>("hand", dflt), key<&T::editorial>("editorial", dflt), key<&T::color>("color", dflt),
                      key<&T::size>("size", dflt))
TOLVARINE_RECORD_JSON(PianoGuideData, TOLVARINE_HEAD, key<&T::kind>("kind"), key<&T::start>("start"),
                      key<&T::end>("end"), key<&T::notches>("notches"), key<&T::style>("style"),
                      key<&T::color>("color"), key<&T::width>("width"))
TOLVARINE_RECORD_JSON(HarmonyMark, key<&T::numeral>("numeral"), key<&T::figure>("figure", dflt),
                      key<&T::voice>("voice", dflt))
TOLVARINE_RECORD_JSON(PianoMarkData, TOLVARINE_HEAD, key<&T::pos>("pos"),
                      (custom<&T::mark, &record_json::read_piano_mark>("mark")), key<&T::color>("color", dflt),
                      key<&T::size>("size", dflt))
TOLVARINE_RECORD_JSON(KeyDot, key<&T::key>("key"), key<&T::finger>("finger"))
TOLVARINE_RECORD_JSON(PianoKeyboardData, TOLVARINE_HEAD, key<&T::pos>("pos"), key<&T::octaves>("octaves"),
                      key<&T::keys>("keys"), key<&T::labels>("labels"), key<&T::hand>("hand"), key<&T::scale>("scale"),
                      key<&T::color>("color"))
TOLVARINE_RECORD_JSON(ViolinGuideData, TOLVARINE_HEAD, key<&T::kind>("kind"), key<&T::start>("start"),
                      key<&T::end>("end"), key<&T::style>("style"), key<&T::color>("color"), key<&T::width>("width"))
TOLVARINE_RECORD_JSON(ViolinHarmonicData, TOLVARINE_HEAD, key<&T::pos>("pos"), key<&T::harmonic_type>("harmonic_type"),
                      key<&T::stopped_pitch>("stopped_pitch", opt), key<&T::touch_interval>("touch_interval"),
                      key<&T::show_sounding_pitch>("show_sounding_pitch"), key<&T::color>("color"))
TOLVARINE_RECORD_JSON(FingerboardDot, key<&T::slot>("slot"), key<&T::finger>("finger"))
TOLVARINE_RECORD_JSON(HalfStepBracket, key<&T::string>("string"), key<&T::lower_slot>("lower_slot"))
TOLVARINE_RECORD_JSON(RectF32, key<&T::x>("x"), key<&T::y>("y"), key<&T::width>("width"), key<&T::height>("height"))
TOLVARINE_RECORD_JSON(ScorePatch, key<&T::patch_id>("patch_id"), key<&T::page_index>("page_index"),
                      key<&T::measure_index>("measure_index", opt), key<&T::bar_number>("bar_number"),
                      key<&T::bounding_box>("bounding_box"),
                      (custom<&T::operation, &record_json::read_patch_operation>("operation")),
                      (custom<&T::glyph_type, &record_json::read_glyph_type>("glyph_type")),
                      key<&T::pitch_offset_semitones>("pitch_offset_semitones"),
                      key<&T::staff_space>("staff_space", dflt), key<&T::staff_top>("staff_top", dflt),
                      key<&T::head_center>("head_center", dflt), key<&T::glyph_origin>("glyph_origin", dflt),
                      key<&T::mask>("mask", dflt), key<&T::redraw>("redraw", dflt))
TOLVARINE_RECORD_JSON(RemoteOverrides, key<&T::overrides>("overrides", dflt),
                      key<&T::changed_at_ms>("changed_at_ms", dflt))
TOLVARINE_RECORD_JSON(RemoteFavorites, key<&T::tools>("tools", dflt), key<&T::changed_at_ms>("changed_at_ms", dflt))

// The fingerboard and the staff bar name themselves "a violin fingerboard
// diagram" and "a staff". Their last field (`instrument`, `stems`) has a
// default; in the array form an unreadable last element also takes it, as
// the binary form does; in the object form a bad value is an error.
TOLVARINE_RECORD_JSON(ViolinFingerboardData, TOLVARINE_HEAD, key<&T::pos>("pos"), key<&T::string_dots>("string_dots"),
                      key<&T::half_step_brackets>("half_step_brackets"), key<&T::position_window>("position_window"),
                      key<&T::scale>("scale"), key<&T::color>("color"), key<&T::instrument>("instrument", dflt))
TOLVARINE_RECORD_JSON(StaffBarData, TOLVARINE_HEAD, key<&T::pos>("pos"), key<&T::length>("length"),
                      key<&T::space>("space"), key<&T::clef>("clef"), key<&T::time>("time", opt),
                      key<&T::events>("events"), key<&T::color>("color"), key<&T::stems>("stems", dflt))

#undef TOLVARINE_HEAD
#undef TOLVARINE_RECORD_JSON

// A collection: an object from key to value; a later key replaces an earlier one.
template <class Map>
base::json::Result<void> read_collection(base::json::Reader& r, Map& map) {
  // Reading replaces the map's contents and does not merge into them. The old entries go before
  // anything is parsed, and on an error the map may hold the members read up to that point, so its
  // contents count only when the result is a success.
  map.clear();
  // The callback runs once per member, in file order, and has to consume exactly that member's
  // value from the reader before it returns.
  return base::json::read_members(r, [&](std::string_view key, base::json::Reader& rr) -> base::json::Result<void> {
    // The key arrives as a view and is copied before the reader moves into the value, so the
    // stored id does not depend on how long that view stays valid.
    std::string id(key);
    // A fresh value for each member makes defaulted fields start from the type's own defaults. A
    // variable shared between members would let a field absent in one record inherit what the
    // previous record held.
    typename Map::mapped_type value{};
    // An error returns from the callback here, before the insert, so a partly read record never
    // enters the map.
    TOLVARINE_JSON_TRY(base::json::read_value(rr, value));
    // For {"a": X, "b": Y, "a": Z} the map ends with two entries and a holds Z; emplace would have
    // kept X. Inside a record, by contrast, a repeated key is rejected. The map key is not
    // compared with any id in the record, and some values, such as CustomRhythm, have no id field
    // at all.
    map.insert_or_assign(std::move(id), std::move(value));
    return {};
  });
}

// The reader of the collection of a record kind.
#define TOLVARINE_DEFINE_COLLECTION_JSON_READ(Record) \
  base::json::Result<void> json_read(base::json::Reader& r, RecordMap<Record>& v) { return read_collection(r, v); }
// The reader of a record: the record read by its table.
#define TOLVARINE_DEFINE_RECORD_JSON_READ(Record)                            \
  base::json::Result<void> json_read(base::json::Reader& r, Record& v) {     \
    static constexpr auto table = json_record(std::type_identity<Record>{}); \
    return base::json::read_record(r, table, v);                             \
  }
// The readers of a record kind: the record and its collection.
#define TOLVARINE_DEFINE_JSON_READ(Record)  \
  TOLVARINE_DEFINE_RECORD_JSON_READ(Record) \
  TOLVARINE_DEFINE_COLLECTION_JSON_READ(Record)

}  // namespace tolvarine::core
