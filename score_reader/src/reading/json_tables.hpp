/*
 * Maps the records of a reading to and from JSON out of compile-time descriptions. Each Describe
 * specialisation holds a tuple of FieldDesc entries; RecordTexts unpacks it into plain arrays of
 * keys and presences plus the wording of errors. Reading goes from json_read to read_record, which
 * finds a field's index from its key or position and hands it to read_field_at, where
 * json::read_value fills the member. Writing walks the same tuple, so entry order is output order.
 * A failed step returns its error at once and leaves the record partly filled.
 */
#pragma once
// One description per record of the reading: its name, whether it is a
// fixed-length array, and its fields in order, each with its key and whether
// it may be absent. Reading (on the strict JSON engine's cursor), the
// compact writer of reading_json.cpp and the engine's generic writer are all
// driven by these descriptions; the values with a form of their own (the
// enumerations that carry a value, shared texts) have their own json_read
// and json_write beside them.

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

namespace json = base::json;

namespace reading_tables {

// The store that interns the shared texts of the reading being read on this
// thread, or none.
inline thread_local TextStore* current_texts = nullptr;

// Decides whether fld marks a member as optional. A new optional-like wrapper needs its own
// specialisation here, or its field counts as required and a document without the key is refused.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsOptional<base::BoxedOptional<T>> : std::true_type {};

// One field of a record: the member, its key and whether it may be absent.
// An optional value may be absent (none); `closed` of a volta reads as false
// when absent; anything else is required.
template <auto M>
struct FieldDesc {
  // The member pointer is part of the type, so each entry of a description has a type of its own.
  // That is why the entries sit in a tuple and a run-time index reaches them through
  // read_field_at.
  static constexpr auto member = M;
  using Value = json::member_value_t<M>;
  // Only a view: the text must outlive the description, as the string literals in the tables below
  // do.
  std::string_view key;
  json::Presence presence;
};

template <auto M>
constexpr FieldDesc<M> fld(std::string_view key) {
  using V = json::member_value_t<M>;
  return {key, IsOptional<V>::value ? json::Presence::optional : json::Presence::required};
}
template <auto M>
constexpr FieldDesc<M> fld_default_false(std::string_view key) {
  // Nothing assigns false here or in read_record. When the key is absent the member keeps the
  // value it had before the read, so the default is whatever the record was built with.
  return {key, json::Presence::defaulted};
}

// A fixed-length array of values: [a, b] or [a, b, c].
template <class... T>
void write_tuple(json::Writer& w, const T&... members) {
  w.begin_array();
  (json::write_value(w, members), ...);
  w.end_array();
}

// Ends the recursion once no members are left. It must stay above the template, whose last call
// has only these four arguments and finds this overload by ordinary lookup from where the template
// is defined.
inline json::Result<void> read_tuple_items(json::Reader&, json::Items&, std::size_t, std::string_view) { return {}; }

// Fills one member per call and passes the rest on. index is the number of values already read, so
// an array that ends early reports how many it had: ["G"] for a ClefOnLine fills clef, then fails
// with length 1.
template <class T, class... Rest>
json::Result<void> read_tuple_items(json::Reader& r, json::Items& items, std::size_t index, std::string_view expected,
                                    T& first, Rest&... rest) {
  // Two answers in one: the outer result is a failure of the reader, the inner flag is false when
  // the array has ended.
  auto more = r.next_element(items);
  if (!more) return tl::unexpected(std::move(more).error());
  if (!*more) return tl::unexpected(r.invalid_length(index, expected));
  TOLVARINE_JSON_TRY(json::read_value(r, first));
  return read_tuple_items(r, items, index + 1, expected, rest...);
}

template <class... T>
json::Result<void> read_tuple(json::Reader& r, std::string_view expected, T&... members) {
  TOLVARINE_JSON_TRY(r.begin_array(expected));
  json::Items items;
  TOLVARINE_JSON_TRY(read_tuple_items(r, items, 0, expected, members...));
  return r.end_array();
}

}  // namespace reading_tables

// ---------------------------------------------------------------------------
// Enumerations whose values carry nothing: their names in value order.

#define TOLVARINE_NAMES(Type, ...)                                    \
  inline std::span<const std::string_view> json_variant_names(Type) { \
    static constexpr std::string_view names[] = {__VA_ARGS__};        \
    return names;                                                     \
  }

// The unnamed argument only selects the overload by type, and the returned span stays valid
// because the array is static. Position stands for value, so position 2 of OrnamentKind is
// "Mordent"; reordering an enumeration without its list here would silently rename its values in
// JSON.
TOLVARINE_NAMES(OrnamentKind, "Trill", "Prall", "Mordent", "Turn", "ReverseTurn")
TOLVARINE_NAMES(Culprit, "UnknownGlyph", "GraceOrCue", "Harmonic", "NoClef", "StrayAccidental", "UnreadNote", "Tuplet",
                "Ottava", "DoesNotFill", "Ambiguous", "Empty", "TabDisagrees", "Unpitched")
TOLVARINE_NAMES(Clef, "G", "G8vb", "G8va", "G15ma", "F", "F8vb", "F8va", "C", "Percussion", "PercussionOneLine")
TOLVARINE_NAMES(HeadShape, "Normal", "X", "CircleX", "Triangle", "InvertedTriangle", "Slash")
TOLVARINE_NAMES(Syllabic, "Single", "Begin", "Middle", "End")
TOLVARINE_NAMES(DegreeKind, "Add", "Alter", "Subtract")
TOLVARINE_NAMES(Wedge, "Crescendo", "Diminuendo")
TOLVARINE_NAMES(SlurSkipReason, "Tie", "Tuplet", "OneNote", "Rest", "Grace", "Between", "Nowhere", "RefusedBar",
                "NotANote", "RefusedStaff", "TwoStaves", "Unpaired", "PageTurn")
TOLVARINE_NAMES(FingeringCategory, "LeftHand", "RightHand", "StringNumber")
TOLVARINE_NAMES(Engraver, "MuseScore", "Finale", "Dorico", "Capella", "Sibelius", "LilyPond", "Other")
TOLVARINE_NAMES(JumpEnd, "End", "Fine", "Coda")

#undef TOLVARINE_NAMES

inline constexpr std::string_view jump_sign_names[] = {"Segno", "Coda", "ToCoda", "Fine", "DaCapo", "DalSegno"};
inline constexpr std::string_view outcome_names[] = {"Ok", "Err"};

// ---------------------------------------------------------------------------
// Records.

// Describe<R>: the record's name, whether it is written as a fixed-length
// array ([x, y]) rather than an object, and its fields in order.
template <class R>
struct Describe;

// Describe is only declared for the general case, so for a type with no description the
// requirement is simply false and the generic json_read and json_write drop out of overload
// resolution. A description has to appear before the first use that tests the concept for its
// type.
template <class R>
concept Described = requires {
  Describe<R>::fields;
};

// The alias R lets entries say &R::x whatever the record is called, and the lambda run on the spot
// gives them a scope where fld needs no qualification. #Type feeds the wording of errors through
// RecordTexts; the JSON keys come from the entries alone.
#define TOLVARINE_DESCRIBE(Type, is_tuple, ...)     \
  template <>                                       \
  struct Describe<Type> {                           \
    using R = Type;                                 \
    static constexpr std::string_view name = #Type; \
    static constexpr bool tuple = is_tuple;         \
    static constexpr auto fields = [] {             \
      using reading_tables::fld;                    \
      using reading_tables::fld_default_false;      \
      return std::make_tuple(__VA_ARGS__);          \
    }();                                            \
  };
#define TOLVARINE_RECORD(Type, ...) TOLVARINE_DESCRIBE(Type, false, __VA_ARGS__)
// The keys given to a tuple are neither written nor looked up below: its json_read and json_write
// go by position alone, so here the order of entries is the whole format.
#define TOLVARINE_TUPLE(Type, ...) TOLVARINE_DESCRIBE(Type, true, __VA_ARGS__)

// Order matters for a record too, since read_record also accepts an array of values in entry
// order. The defaulted entries stand at the end of their records, because the array form can leave
// off only a run of defaulted fields at the tail; a new one belongs there as well.
TOLVARINE_TUPLE(PagePoint, fld<&R::x>("x"), fld<&R::y>("y"))
TOLVARINE_TUPLE(PageSize, fld<&R::width>("width"), fld<&R::height>("height"))
TOLVARINE_TUPLE(ClefOnLine, fld<&R::clef>("clef"), fld<&R::line>("line"))
TOLVARINE_TUPLE(ClefChange, fld<&R::onset>("onset"), fld<&R::clef>("clef"))
TOLVARINE_TUPLE(DrumNotehead, fld<&R::x>("x"), fld<&R::y>("y"), fld<&R::shape>("shape"))
TOLVARINE_TUPLE(OrnamentEntry, fld<&R::note>("note"), fld<&R::ornament>("ornament"))
TOLVARINE_RECORD(Frac, fld<&R::num>("num"), fld<&R::den>("den"))
TOLVARINE_RECORD(Stop, fld<&R::measure>("measure"), fld<&R::onset>("onset"))
TOLVARINE_RECORD(NoteRef, fld<&R::measure>("measure"), fld<&R::note>("note"))
TOLVARINE_RECORD(NoteEvent, fld<&R::midi>("midi"), fld<&R::onset>("onset"), fld<&R::dur>("dur"),
                 fld<&R::voice>("voice"))
TOLVARINE_RECORD(Grace, fld<&R::note>("note"), fld<&R::midi>("midi"), fld<&R::after>("after"), fld<&R::head>("head"))
TOLVARINE_RECORD(Ornamentation, fld<&R::kind>("kind"), fld<&R::delayed>("delayed"), fld<&R::upper>("upper"),
                 fld<&R::lower>("lower"))
TOLVARINE_RECORD(Marks, fld<&R::flags>("flags"), fld<&R::beams>("beams"), fld<&R::dots>("dots"),
                 fld<&R::numbered>("numbered"))
TOLVARINE_RECORD(ReadItem, fld<&R::midi>("midi"), fld<&R::dur>("dur"), fld<&R::x>("x"), fld<&R::up>("up"),
                 fld<&R::marks>("marks"))
TOLVARINE_RECORD(LeftOutNote, fld<&R::midi>("midi"), fld<&R::head>("head"), fld<&R::onset>("onset"),
                 fld<&R::dur>("dur"))
TOLVARINE_RECORD(EyeNote, fld<&R::midi>("midi"), fld<&R::head>("head"), fld<&R::at>("at"), fld<&R::until>("until"))
TOLVARINE_RECORD(Staff, fld<&R::top>("top"), fld<&R::bottom>("bottom"), fld<&R::x0>("x0"), fld<&R::x1>("x1"),
                 fld<&R::system>("system"), fld<&R::name>("name"))
TOLVARINE_RECORD(LostStaff, fld<&R::top>("top"), fld<&R::bottom>("bottom"), fld<&R::x0>("x0"), fld<&R::x1>("x1"))
TOLVARINE_RECORD(TabStaff, fld<&R::top>("top"), fld<&R::bottom>("bottom"), fld<&R::x0>("x0"), fld<&R::x1>("x1"),
                 fld<&R::staff>("staff"))
TOLVARINE_RECORD(WrittenMeter, fld<&R::len>("len"), fld<&R::in_threes>("in_threes"), fld<&R::cut>("cut"),
                 fld_default_false<&R::beats>("beats"), fld_default_false<&R::beat_type>("beat_type"),
                 fld_default_false<&R::common>("common"))
TOLVARINE_RECORD(Written, fld<&R::steps>("steps"), fld<&R::held_steps>("held_steps"), fld<&R::tied_steps>("tied_steps"),
                 fld<&R::key>("key"), fld<&R::meter>("meter"), fld<&R::clef>("clef"),
                 fld<&R::clef_changes>("clef_changes"), fld<&R::unbarred>("unbarred"), fld<&R::complete>("complete"),
                 fld<&R::drums>("drums"))
TOLVARINE_RECORD(MeasureMusic, fld<&R::length>("length"), fld<&R::notes>("notes"), fld<&R::held>("held"),
                 fld<&R::tied>("tied"), fld<&R::tied_out>("tied_out"), fld<&R::ornaments>("ornaments"),
                 fld<&R::heads>("heads"), fld<&R::held_heads>("held_heads"), fld<&R::graces>("graces"),
                 fld<&R::written>("written"))
TOLVARINE_RECORD(Measure, fld<&R::staff>("staff"), fld<&R::x0>("x0"), fld<&R::x1>("x1"), fld<&R::clef>("clef"),
                 fld<&R::music>("music"), fld<&R::culprit_x>("culprit_x"), fld<&R::expected>("expected"),
                 fld<&R::partial>("partial"), fld<&R::left_out>("left_out"), fld<&R::by_eye>("by_eye"),
                 fld<&R::left_out_notes>("left_out_notes"), fld<&R::items>("items"), fld<&R::readings>("readings"),
                 fld_default_false<&R::key_in_doubt>("key_in_doubt"))
TOLVARINE_RECORD(MetronomeRead, fld<&R::unit>("unit"), fld<&R::dots>("dots"), fld<&R::per_minute>("per_minute"))
TOLVARINE_RECORD(TempoMark, fld<&R::staff>("staff"), fld<&R::x>("x"), fld<&R::words>("words"),
                 fld<&R::metronome>("metronome"))
TOLVARINE_RECORD(Syllable, fld<&R::staff>("staff"), fld<&R::verse>("verse"), fld<&R::text>("text"),
                 fld<&R::syllabic>("syllabic"), fld<&R::extend>("extend"), fld<&R::left>("left"),
                 fld<&R::right>("right"), fld<&R::base>("base"), fld<&R::note>("note"))
TOLVARINE_RECORD(Pitch, fld<&R::step>("step"), fld<&R::alter>("alter"))
TOLVARINE_RECORD(Degree, fld<&R::value>("value"), fld<&R::alter>("alter"), fld<&R::kind>("kind"))
TOLVARINE_RECORD(ChordRead, fld<&R::root>("root"), fld<&R::kind>("kind"), fld<&R::text>("text"),
                 fld<&R::degrees>("degrees"), fld<&R::bass>("bass"))
TOLVARINE_RECORD(ChordSymbol, fld<&R::staff>("staff"), fld<&R::x>("x"), fld<&R::y>("y"), fld<&R::chord>("chord"),
                 fld<&R::note>("note"))
TOLVARINE_RECORD(Dynamic, fld<&R::staff>("staff"), fld<&R::text>("text"), fld<&R::x>("x"), fld<&R::y>("y"),
                 fld<&R::note>("note"))
TOLVARINE_RECORD(Hairpin, fld<&R::staff>("staff"), fld<&R::wedge>("wedge"), fld<&R::x0>("x0"), fld<&R::x1>("x1"),
                 fld<&R::y>("y"), fld<&R::start>("start"), fld<&R::stop>("stop"), fld<&R::runs_on>("runs_on"),
                 fld<&R::comes_in>("comes_in"), fld<&R::joined>("joined"))
TOLVARINE_RECORD(Slur, fld<&R::staff>("staff"), fld<&R::from>("from"), fld<&R::to>("to"), fld<&R::above>("above"),
                 fld<&R::joined>("joined"))
TOLVARINE_RECORD(SlurSkip, fld<&R::staff>("staff"), fld<&R::why>("why"))
TOLVARINE_RECORD(OttavaSpan, fld<&R::staff>("staff"), fld<&R::x0>("x0"), fld<&R::x1>("x1"), fld<&R::shift>("shift"))
TOLVARINE_RECORD(Articulation, fld<&R::staff>("staff"), fld<&R::kinds>("kinds"), fld<&R::x>("x"), fld<&R::y>("y"),
                 fld<&R::note>("note"))
TOLVARINE_RECORD(Rect, fld<&R::left>("left"), fld<&R::top>("top"), fld<&R::right>("right"), fld<&R::bottom>("bottom"))
TOLVARINE_RECORD(DetectedFingering, fld<&R::category>("category"), fld<&R::rect>("rect"), fld<&R::text>("text"),
                 fld<&R::staff_index>("staff_index"))
TOLVARINE_RECORD(PageFingerings, fld<&R::fingerings>("fingerings"))
TOLVARINE_RECORD(RepeatBar, fld<&R::staff>("staff"), fld<&R::x>("x"), fld<&R::start>("start"), fld<&R::end>("end"))
TOLVARINE_RECORD(VoltaMark, fld<&R::staff>("staff"), fld<&R::x0>("x0"), fld<&R::x1>("x1"), fld<&R::passes>("passes"),
                 fld_default_false<&R::closed>("closed"))
TOLVARINE_RECORD(JumpMark, fld<&R::staff>("staff"), fld<&R::x0>("x0"), fld<&R::x1>("x1"), fld<&R::jump>("jump"))
TOLVARINE_RECORD(PageForm, fld<&R::repeats>("repeats"), fld<&R::voltas>("voltas"), fld<&R::jumps>("jumps"))
TOLVARINE_RECORD(SystemCues, fld<&R::top_staff>("top_staff"), fld<&R::x0>("x0"), fld<&R::heading>("heading"),
                 fld<&R::ends_final>("ends_final"), fld<&R::bar_number>("bar_number"))
TOLVARINE_RECORD(Range, fld<&R::start>("start"), fld<&R::end>("end"))
// Records that refuse keys they do not have (a staff group is a start and an
// end, nothing else); every other record skips unknown keys.
template <class R>
inline constexpr bool closed_record = false;
// Has to come before anything reads a Range, since that would fix the general value false. With
// it, {"start":0,"end":4,"x":1} fails with: unknown field `x`, expected `start` or `end`.
template <>
inline constexpr bool closed_record<Range> = true;
TOLVARINE_RECORD(PageNotation, fld<&R::staves>("staves"), fld<&R::measures>("measures"), fld<&R::tabs>("tabs"),
                 fld<&R::size_pts>("size_pts"), fld<&R::drawn_as_paths>("drawn_as_paths"),
                 fld<&R::text_meter>("text_meter"), fld<&R::fingerings>("fingerings"), fld<&R::form>("form"),
                 fld<&R::groups>("groups"), fld<&R::slurs>("slurs"), fld<&R::slur_skips>("slur_skips"),
                 fld<&R::edge_slurs>("edge_slurs"), fld<&R::slur_engraver>("slur_engraver"), fld<&R::lyrics>("lyrics"),
                 fld<&R::tempos>("tempos"), fld<&R::articulations>("articulations"), fld<&R::dynamics>("dynamics"),
                 fld<&R::chords>("chords"), fld<&R::hairpins>("hairpins"), fld<&R::ottavas>("ottavas"),
                 fld<&R::systems>("systems"), fld<&R::overridden>("overridden"),
                 fld_default_false<&R::lost_staves>("lost_staves"))
TOLVARINE_RECORD(Carried, fld<&R::version>("version"), fld<&R::print>("print"), fld<&R::pages>("pages"))

#undef TOLVARINE_RECORD
#undef TOLVARINE_TUPLE
#undef TOLVARINE_DESCRIBE

template <class R>
constexpr std::size_t field_count = std::tuple_size_v<decltype(Describe<R>::fields)>;

namespace reading_tables {

// Turns the description of R into what read_record needs at run time. keys and presence are
// parallel arrays in entry order, so one index serves both of them and read_field_at.
template <class R>
struct RecordTexts {
  static constexpr std::size_t count = field_count<R>;
  static constexpr auto keys = std::apply([](auto... f) { return std::array<std::string_view, count>{f.key...}; },
                                          Describe<R>::fields);
  static constexpr auto presence = std::apply(
      [](auto... f) { return std::array<json::Presence, count>{f.presence...}; }, Describe<R>::fields);
  // "struct Staff" and "struct Staff with 6 elements"
  static const std::string& expected() {
    // Built on the first call and then kept for the rest of the program, so repeated reads do not
    // build it again and a view of it stays valid.
    static const std::string text = "struct " + std::string(Describe<R>::name);
    return text;
  }
  // "expected `start` or `end`"
  static const std::string& expected_keys() {
    static const std::string text = [] {
      // One key gives: expected `a`. Two give: expected `a` or `b`. Three or more give: expected
      // one of `a`, `b`, `c`.
      std::string out = count <= 2 ? "expected " : "expected one of ";
      for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += count == 2 ? " or " : ", ";
        out += "`" + std::string(keys[i]) + "`";
      }
      return out;
    }();
    return text;
  }
  static const std::string& expected_length() {
    static const std::string text = expected() + " with " + std::to_string(count) +
                                    (count == 1 ? " element" : " elements");
    return text;
  }
};

// Reads field I of a record.
template <class R, std::size_t I>
json::Result<void> read_field(json::Reader& r, R& v) {
  // read_value goes by the member's type, which leads back into json_read for a nested record, so
  // records nest by recursion.
  return json::read_value(r, v.*(std::get<I>(Describe<R>::fields).member));
}

// Bridges from an index known only at run time to a field known at compile time, through a table
// holding one read_field instance per field. index is not checked and must be below the field
// count; read_record passes only a matched key's index or a position below n.
template <class R, std::size_t... I>
json::Result<void> read_field_at(json::Reader& r, R& v, std::size_t index, std::index_sequence<I...>) {
  using Read = json::Result<void> (*)(json::Reader&, R&);
  static constexpr Read readers[] = {&read_field<R, I>...};
  return readers[index](r, v);
}

// Keys are short: compared in place rather than through memcmp.
inline bool same_key(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// A record in its object form (keys in any order, unknown keys skipped, a key
// twice refused, a required key missing refused) or its array form (values
// in field order; only a defaulted field may be left off at the end).
template <class R>
json::Result<void> read_record(json::Reader& r, R& v) {
  using Texts = RecordTexts<R>;
  constexpr std::size_t n = Texts::count;
  constexpr auto order = std::make_index_sequence<n>{};
  const int c = r.peek();
  if (c == '{') {
    TOLVARINE_JSON_TRY(r.begin_object(Texts::expected()));
    json::Items items;
    bool seen[n] = {};
    // The entry expected next. Keys in entry order match at the first comparison: after top of a
    // Staff the hint is 1, bottom. Any other key falls back to the full scan. An unknown key
    // leaves the hint where it was, and after the last field it equals n, hence the bounds check.
    std::size_t hint = 0;
    for (;;) {
      auto key = r.next_key(items);
      if (!key) return tl::unexpected(std::move(key).error());
      if (!*key) break;
      const std::string_view k = **key;
      // n stands for not found, as it is one past the last valid index.
      std::size_t index = n;
      if (hint < n && same_key(Texts::keys[hint], k)) {
        index = hint;
      } else {
        for (std::size_t i = 0; i < n; ++i)
          if (same_key(Texts::keys[i], k)) {
            index = i;
            break;
          }
      }
      if (index == n) {
        // A closed record fails here. For the others the colon and the whole value must still be
        // consumed, or the next next_key would start in the middle of this entry.
        if constexpr (closed_record<R>)
          return tl::unexpected(r.error("unknown field `" + std::string(k) + "`, " + Texts::expected_keys()));
        TOLVARINE_JSON_TRY(r.colon());
        TOLVARINE_JSON_TRY(r.skip());
        continue;
      }
      // Refused before the value is read, so the first occurrence is never overwritten. Unknown
      // keys are not tracked and may repeat.
      if (seen[index]) return tl::unexpected(r.error("duplicate field `" + std::string(k) + "`"));
      TOLVARINE_JSON_TRY(r.colon());
      TOLVARINE_JSON_TRY(read_field_at(r, v, index, order));
      seen[index] = true;
      hint = index + 1;
    }
    // The object is closed before the check for missing fields, so a malformed end is reported
    // ahead of a missing key.
    TOLVARINE_JSON_TRY(r.end_object());
    // Reports the first missing field in entry order. An absent optional or defaulted field is not
    // touched, so v should arrive freshly constructed; reading into a used record would keep its
    // old values there.
    for (std::size_t i = 0; i < n; ++i)
      if (!seen[i] && Texts::presence[i] == json::Presence::required)
        return tl::unexpected(r.error("missing field `" + std::string(Texts::keys[i]) + "`"));
    return {};
  }
  if (c != '[') return tl::unexpected(r.invalid_type(Texts::expected()));
  TOLVARINE_JSON_TRY(r.begin_array(Texts::expected()));
  json::Items items;
  for (std::size_t p = 0; p < n; ++p) {
    auto more = r.next_element(items);
    if (!more) return tl::unexpected(std::move(more).error());
    if (!*more) {
      TOLVARINE_JSON_TRY(r.end_array());
      // p is the number of values read. An optional field does not pass here, though it may be
      // missing from the object form. For a WrittenMeter, three values leave only beats, beat_type
      // and common, which is accepted; two fail at index 2, cut, against "struct WrittenMeter with
      // 6 elements".
      for (std::size_t q = p; q < n; ++q)
        if (Texts::presence[q] != json::Presence::defaulted)
          return tl::unexpected(r.invalid_length(q, Texts::expected_length()));
      return {};
    }
    TOLVARINE_JSON_TRY(read_field_at(r, v, p, order));
  }
  return r.end_array();
}

}  // namespace reading_tables

// Records read and write themselves from their descriptions.
template <class R>
requires(Described<R> && !Describe<R>::tuple) json::Result<void> json_read(json::Reader& r, R& v) {
  return reading_tables::read_record(r, v);
}

// Writes a key for each field without exception, so an empty optional still appears and its form
// is left to write_value. Reading accepts absent keys, yet this never produces them.
template <class R>
requires(Described<R> && !Describe<R>::tuple) void json_write(json::Writer& w, const R& v) {
  w.begin_object();
  std::apply([&](auto... f) { ((w.key(f.key), json::write_value(w, v.*(f.member))), ...); }, Describe<R>::fields);
  w.end_object();
}

// ---------------------------------------------------------------------------
// Values with a form of their own.

// Fixed-length pairs and triples, written as arrays: [x, y], [width, height],
// ["G", 2], [onset, clef], [x, y, shape], [note, ornament].
template <class R>
requires(Described<R>&& Describe<R>::tuple) void json_write(json::Writer& w, const R& v) {
  std::apply([&](auto... f) { reading_tables::write_tuple(w, v.*(f.member)...); }, Describe<R>::fields);
}

// Takes the array form only and needs a value for each field; unlike read_record there is no
// object form, and presence is not consulted.
template <class R>
requires(Described<R>&& Describe<R>::tuple) json::Result<void> json_read(json::Reader& r, R& v) {
  // Spells "a tuple of size N" at compile time. The digit is '0' plus the field count, so
  // PagePoint gives 2 and DrumNotehead 3; this holds for counts up to 9. The closing zero lets the
  // array convert to a string_view, and static storage keeps that view valid after the call.
  static constexpr char expected[] = {'a',
                                      ' ',
                                      't',
                                      'u',
                                      'p',
                                      'l',
                                      'e',
                                      ' ',
                                      'o',
                                      'f',
                                      ' ',
                                      's',
                                      'i',
                                      'z',
                                      'e',
                                      ' ',
                                      static_cast<char>('0' + field_count<R>),
                                      '\0'};
  return std::apply([&](auto... f) { return reading_tables::read_tuple(r, expected, v.*(f.member)...); },
                    Describe<R>::fields);
}

// A shared text is a plain string.
inline void json_write(json::Writer& w, const SharedText& v) { w.string(v.view()); }
json::Result<void> json_read(json::Reader& r, SharedText& v);

// "Segno" ... "Fine"; {"DaCapo":"End"}, {"DalSegno":"Coda"}.
void json_write(json::Writer& w, const JumpKind& v);
json::Result<void> json_read(json::Reader& r, JumpKind& v);

// {"Ok":{...MeasureMusic...}} or {"Err":"Culprit"}. Only for the exact type:
// a MeasureMusic converts to a MeasureOutcome and must not be taken for one.
void write_outcome(json::Writer& w, const MeasureOutcome& v);
// T is deduced as the argument's own type with no conversion, so a MeasureMusic fails the
// constraint and goes to the record overload instead.
template <class T>
requires std::same_as<T, MeasureOutcome>
void json_write(json::Writer& w, const T& v) { write_outcome(w, v); }
// Needs no such constraint: a non-const reference does not bind to the temporary a conversion
// would make.
json::Result<void> json_read(json::Reader& r, MeasureOutcome& v);

}  // namespace tolvarine::score_reader

// A page point and a rectangle of the reading are base's geometry values, so
// argument-dependent lookup searches base's namespace for their forms: these
// hand them to the reading's own ([x, y], and the rectangle's object).
namespace tolvarine::base {

// The call must be qualified: otherwise the name would find this very template and recurse without
// end. The tuple flag of the description then picks the form, an array for PagePoint and an object
// for Rect.
template <class R>
requires(score_reader::Described<R>) void json_write(json::Writer& w, const R& v) { score_reader::json_write(w, v); }

template <class R>
requires(score_reader::Described<R>) json::Result<void> json_read(json::Reader& r, R& v) {
  return score_reader::json_read(r, v);
}

}  // namespace tolvarine::base
