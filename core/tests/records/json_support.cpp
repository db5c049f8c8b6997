/*
 * Turns records into JSON text and computes what a reader should get back when defaulted fields
 * were left out. scrub first replaces floats that JSON cannot express, then JsonEmitter walks the
 * value by its static type and appends to one output string. Records go through table_record,
 * which pairs the n-th binary field with the n-th entry of the JSON table, and with_defaults
 * applies the same omission rule to the value itself. The templates are defined here, so the
 * explicit instantiations at the end are what other sources link against.
 */
#include "records/json_support.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace tolvarine::core::testing {
namespace {
// A field list may yield values or wrappers whose `field` member points to the value; callers get
// a reference to the value in both cases.
template <class F>
const auto& unwrap(const F& f) {
  if constexpr (requires { f.field; }) return *f.field;
  else return f;
}
}  // namespace

// Recurses into whatever the type contains and changes it in place. Integers, enumerations and
// texts match no branch and stay as they are.
template <class T>
void scrub(T& v) {
  if constexpr (std::is_floating_point_v<T>) {
    // 0.25 is exact in binary, so it survives being written and read without rounding.
    if (!std::isfinite(v)) v = T(0.25);
  } else if constexpr (std::is_same_v<T, Point>) {
    scrub(v.x), scrub(v.y);
  } else if constexpr (requires { v.field; }) {
    scrub(*v.field);
  } else if constexpr (requires {
                         v.has_value();
                         *v;
                       }) {
    if (v) scrub(*v);
  } else if constexpr (requires { std::visit([](auto&) {}, v); }) {
    std::visit([](auto& a) { scrub(a); }, v);
  } else if constexpr (Record<T>) {
    v.apply_fields([](auto&&... f) { (scrub(f), ...); });
  } else if constexpr (requires { v.begin(); } && !std::is_same_v<T, std::string>) {
    // Texts are excluded from this branch, as their characters hold nothing to replace.
    for (auto& e : v) scrub(e);
  } else if constexpr (requires { v.first; }) {
    scrub(v.first), scrub(v.second);
  }
}

// The order of the branches matters. bool is also integral and has to be caught before it would
// print as 0 or 1, the named variants need their own key names, and a map is also a range and
// would otherwise become an array of pairs.
template <class T>
void JsonEmitter::value(const T& v, bool top) {
  if constexpr (std::is_same_v<T, bool>) {
    out_ += v ? "true" : "false";
  } else if constexpr (std::is_floating_point_v<T>) {
    char buf[32];
    // Without a precision argument to_chars writes the shortest text that reads back to the same
    // value, and this fits in 32 characters. Infinity and NaN would give words that are not JSON,
    // so values are scrubbed beforehand.
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out_.append(buf, end);
  } else if constexpr (std::is_integral_v<T>) {
    // Small integers such as std::uint8_t are promoted to int here and come out as numbers, not as
    // characters.
    out_ += std::to_string(v);
  } else if constexpr (std::is_enum_v<T>) {
    const auto name = enum_name(v);
    // Alternates between the two accepted spellings of a variant without content: the first is
    // "Name", the second {"Name": null}. The counter belongs to the emitter and is not reset by
    // text, so the alternation continues from one text to the next.
    if (++enum_count_ % 2) {
      out_ += '"', out_ += name, out_ += '"';
    } else {
      out_ += "{\"", out_ += name, out_ += "\": null}";
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    // Written without escaping, so a text must hold no quote, backslash or control character. The
    // fragments of RandomFiller meet this.
    out_ += '"', out_ += v, out_ += '"';
  } else if constexpr (std::is_same_v<T, Point>) {
    // The comma operator evaluates from left to right, so the brackets and the nested values reach
    // out_ in the written order.
    out_ += '[', value(v.x), out_ += ", ", value(v.y), out_ += ']';
  } else if constexpr (std::is_same_v<T, Frac>) {
    out_ += '[', value(v.num), out_ += ",", value(v.den), out_ += ']';
  } else if constexpr (std::is_same_v<T, PianoMark>) {
    if (v.index() == 0) out_ += "{\"Touch\": ", value(std::get<0>(v)), out_ += '}';
    else out_ += "{\"Harmony\": ", value(std::get<1>(v)), out_ += '}';
  } else if constexpr (std::is_same_v<T, PatchOperation>) {
    // Indexed by the position of the variant's alternative, so the names have to keep the order of
    // the alternatives. Positions 4, 5 and 7 carry a record, written under its own table; the
    // others have no content and alternate like enumerations.
    static const char* names[] = {"ReplaceAccidental", "ReplaceNotehead", "WhiteoutErase", "InsertFingering",
                                  "InsertNote",        "InsertRest",      "InsertSlur",    "SetLength"};
    const std::string name = names[v.index()];
    if (v.index() == 4)
      out_ += "{\"" + name + "\": ", table_record(std::get<4>(v), record_json::insert_note_table), out_ += '}';
    else if (v.index() == 5)
      out_ += "{\"" + name + "\": ", table_record(std::get<5>(v), record_json::insert_rest_table), out_ += '}';
    else if (v.index() == 7)
      out_ += "{\"" + name + "\": ", table_record(std::get<7>(v), record_json::set_length_table), out_ += '}';
    else out_ += (++enum_count_ % 2) ? "\"" + name + "\"" : "{\"" + name + "\":null}";
  } else if constexpr (std::is_same_v<T, GlyphType>) {
    // The same rule of order holds here. Position 7 carries a digit and position 18 a value, so 4
    // at position 7 gives {"FingeringDigit": 4}; the others are bare names.
    static const char* names[] = {"Sharp",         "Flat",
                                  "Natural",       "DoubleSharp",
                                  "DoubleFlat",    "NoteHeadBlack",
                                  "NoteHeadHalf",  "FingeringDigit",
                                  "NoteHeadWhole", "Flag8thUp",
                                  "Flag8thDown",   "Flag16thUp",
                                  "Flag16thDown",  "AugmentationDot",
                                  "Flag32ndUp",    "Flag32ndDown",
                                  "Flag64thUp",    "Flag64thDown",
                                  "Rest",          "Slur"};
    const std::string name = names[v.index()];
    if (v.index() == 7) out_ += "{\"" + name + "\": " + std::to_string(std::get<7>(v).digit) + "}";
    else if (v.index() == 18) out_ += "{\"" + name + "\": " + std::to_string(std::get<18>(v).value) + "}";
    else out_ += "\"" + name + "\"";
  } else if constexpr (requires {
                         v.has_value();
                         *v;
                       }) {
    if (v) value(*v);
    else out_ += "null";
  } else if constexpr (requires { typename T::mapped_type; }) {
    out_ += '{';
    bool first = true;
    for (const auto& [k, e] : v) {
      if (!first) out_ += ',';
      first = false;
      out_ += '"', out_ += k, out_ += "\":";
      value(e);
    }
    out_ += '}';
  } else if constexpr (Record<T>) {
    // The type_identity argument selects the table by overload, without needing an object of the
    // type.
    table_record(v, json_record(std::type_identity<T>{}), top);
  } else if constexpr (requires { v.begin(); }) {
    out_ += '[';
    bool first = true;
    for (const auto& e : v) {
      if (!first) out_ += ", ";
      first = false;
      value(e);
    }
    out_ += ']';
  } else if constexpr (requires { v.first; }) {
    out_ += '[', value(v.first), out_ += ',', value(v.second), out_ += ']';
  } else {
    static_assert(sizeof(T) == 0, "no JSON form in the test emitter");
  }
}

// A record by its table's keys; only the top record leaves out defaults.
template <class T, class Table>
void JsonEmitter::table_record(const T& v, const Table& table, bool top) {
  // Nested records arrive with top false and are written in full, even when the emitter omits
  // defaults.
  const bool omit = top && omit_;
  // With fields that are required, defaulted, required, defaulted this ends at 3. The defaulted
  // field in the middle has to be written, as leaving it out would shift the one behind it.
  std::size_t last_kept = 0;  // array form: keep up to the last field without a default
  for (std::size_t i = 0; i < table.fields.size(); ++i)
    if (table.fields[i].presence != base::json::Presence::defaulted) last_kept = i + 1;
  out_ += form_ == Form::object ? '{' : '[';
  std::size_t i = 0;
  bool first = true;
  v.apply_fields([&](const auto&... f) {
    auto one = [&](const auto& field) {
      const auto& fv = unwrap(field);
      const auto presence = table.fields[i].presence;
      // The object form drops whatever is not required, since keys identify the rest. The array
      // form can drop just the tail.
      const bool keep = !omit || (form_ == Form::object ? presence == base::json::Presence::required : i < last_kept);
      if (keep) {
        if (!first) out_ += ", ";
        first = false;
        if (form_ == Form::object) out_ += '"', out_ += table.fields[i].name, out_ += "\": ";
        value(fv);
      }
      // Advances for dropped fields too, otherwise the following values would get the wrong keys.
      ++i;
    };
    (one(f), ...);
  });
  out_ += form_ == Form::object ? '}' : ']';
}

// Mirrors the choice made in table_record: the fields it leaves out are replaced by those of a
// default-constructed T. The two conditions have to change together, or the comparison with the
// text read back fails.
template <class T>
T with_defaults(const T& v, Form form) {
  T out = v;
  const T def{};
  constexpr auto table = json_record(std::type_identity<T>{});
  std::size_t last_kept = 0;
  for (std::size_t k = 0; k < table.fields.size(); ++k)
    if (table.fields[k].presence != base::json::Presence::defaulted) last_kept = k + 1;
  std::size_t i = 0;
  auto assign = [&](auto& to, const auto& from) {
    if (form == Form::object ? table.fields[i].presence != base::json::Presence::required : i >= last_kept) {
      // A wrapper is assigned through its pointer, so that the value inside `out` changes and not
      // the wrapper.
      if constexpr (requires { to.field; }) *to.field = *from.field;
      else to = from;
    }
    ++i;
  };
  // The nested lambdas open both field lists at once, and the fold pairs them position by
  // position. `i` follows the same positions in the table.
  out.apply_fields([&](auto&&... to) { def.apply_fields([&](auto&&... from) { (assign(to, from), ...); }); });
  return out;
}

// The types the tests write: the records read by their JSON tables, and the
// fields of the annotation file's state.
#define TOLVARINE_WRITTEN(T)  \
  template void scrub<T>(T&); \
  template void JsonEmitter::value<T>(const T&, bool);
// A record type that a test writes and compares needs an entry through this macro, otherwise
// linking fails with undefined templates.
#define TOLVARINE_RECORD(T, ...) \
  TOLVARINE_WRITTEN(T)           \
  template T with_defaults<T>(const T&, Form);
// The list of record kinds passes further arguments after the type, which are ignored here.
#define TOLVARINE_X(Kind, T, ...) TOLVARINE_RECORD(T)
TOLVARINE_RECORD_KINDS(TOLVARINE_X)
#undef TOLVARINE_X
TOLVARINE_RECORD(DocumentCrop)
TOLVARINE_RECORD(RemoteFavorites)
#define TOLVARINE_X(Kind, T, ...) template void JsonEmitter::value<RecordMap<T>>(const RecordMap<T>&, bool);
TOLVARINE_RECORD_KINDS(TOLVARINE_X)
#undef TOLVARINE_X
template void JsonEmitter::value<BytesMap>(const BytesMap&, bool);
template void JsonEmitter::value<TextSet>(const TextSet&, bool);
TOLVARINE_WRITTEN(Bytes)
TOLVARINE_WRITTEN(std::string)
TOLVARINE_WRITTEN(std::optional<std::string>)
TOLVARINE_WRITTEN(std::optional<Bytes>)
TOLVARINE_WRITTEN(std::optional<DocumentCrop>)
#undef TOLVARINE_RECORD
#undef TOLVARINE_WRITTEN

}  // namespace tolvarine::core::testing
