/*
 * Reads JSON into record types whose shape needs hand-written steps: a fraction, tagged variants,
 * and two records whose array form forgives its last element. A variant reader matches the tag
 * with variant_head, reads the payload if that alternative has one, and finishes with variant_end.
 * Errors come back as Result values, so the first step that fails ends the read. The functions at
 * the end wrap the shared json templates for callers that hold a Reader or a whole body of text.
 */
#include "tolvarine/core/record_json.hpp"

namespace tolvarine::core {
namespace json = base::json;

namespace record_json {

Result<void> read_frac(Reader& r, Frac& f) { return json::read_tuple(r, "a tuple of size 2", f.num, f.den); }

Result<void> read_piano_mark(Reader& r, PianoMark& m) {
  // A name's position is the index tested below, so the order matters: 0 takes the touch branch, 1
  // the harmony branch.
  static constexpr std::string_view names[] = {"Touch", "Harmony"};
  auto head = r.variant_head(names);
  if (!head) return tl::unexpected(std::move(head).error());
  // Both alternatives carry data, so a bare string such as "Touch" is an error; the tag has to
  // come as an object key.
  if (!head->in_object) return tl::unexpected(r.unit_variant_given("newtype variant"));
  if (head->index == 0) {
    // Reading into a local leaves m as it was when the payload does not read.
    TouchGesture touch{};
    TOLVARINE_JSON_TRY(json::read_value(r, touch));
    m = touch;
  } else {
    HarmonyMark harmony{};
    TOLVARINE_JSON_TRY(json::read_value(r, harmony));
    m = std::move(harmony);
  }
  return r.variant_end(*head);
}

namespace {
// A variant whose alternatives carry nothing, or fields read by `carried`.
// `carried` returns false for an alternative that carries nothing.
template <class Carried>
Result<void> read_variant(Reader& r, std::span<const std::string_view> names, Carried&& carried) {
  auto head = r.variant_head(names);
  if (!head) return tl::unexpected(std::move(head).error());
  bool carries = false;
  // The callback reports through carries whether it has read a payload; its Result holds errors
  // only.
  TOLVARINE_JSON_TRY(carried(head->index, head->in_object, carries));
  if (!carries) {
    // A bare "Sharp" is complete once its tag is read. The object form {"Sharp": null} still has
    // its null and its closing to get through.
    if (!head->in_object) return {};
    TOLVARINE_JSON_TRY(r.null());
  }
  return r.variant_end(*head);
}

// Turns a run-time index into a compile-time one by trying I = 0, 1, 2 and so on, then
// default-constructs the alternative that matches. An index at or past the variant's size leaves v
// unchanged.
template <class V, std::size_t I = 0>
void emplace_by_index(V& v, std::size_t index) {
  if constexpr (I < std::variant_size_v<V>) {
    if (index == I) v.template emplace<I>();
    else emplace_by_index<V, I + 1>(v, index);
  }
}
}  // namespace

Result<void> read_patch_operation(Reader& r, PatchOperation& op) {
  static constexpr std::string_view names[] = {"ReplaceAccidental", "ReplaceNotehead", "WhiteoutErase",
                                               "InsertFingering",   "InsertNote",      "InsertRest",
                                               "InsertSlur",        "SetLength"};
  return read_variant(r, names, [&](std::size_t index, bool in_object, bool& carries) -> Result<void> {
    // The alternative has to be in place before the std::get calls below, which throw when another
    // one is held. So op has already changed even if its fields then fail to read.
    emplace_by_index(op, index);
    // Counted from 0 in names, these are InsertNote, InsertRest and SetLength. The numbers have to
    // agree with the order of PatchOperation's alternatives too.
    carries = index == 4 || index == 5 || index == 7;
    if (!carries) return {};
    if (!in_object) return tl::unexpected(r.unit_variant_given("struct variant"));
    if (index == 4) return json::read_record(r, insert_note_table, std::get<4>(op));
    if (index == 5) return json::read_record(r, insert_rest_table, std::get<5>(op));
    return json::read_record(r, set_length_table, std::get<7>(op));
  });
}

Result<void> read_glyph_type(Reader& r, GlyphType& g) {
  static constexpr std::string_view names[] = {
      "Sharp",          "Flat",          "Natural",    "DoubleSharp",  "DoubleFlat", "NoteHeadBlack", "NoteHeadHalf",
      "FingeringDigit", "NoteHeadWhole", "Flag8thUp",  "Flag8thDown",  "Flag16thUp", "Flag16thDown",  "AugmentationDot",
      "Flag32ndUp",     "Flag32ndDown",  "Flag64thUp", "Flag64thDown", "Rest",       "Slur"};
  // Catches a name added without its alternative, or the reverse, but not two entries that swapped
  // places.
  static_assert(std::size(names) == std::variant_size_v<GlyphType>);
  return read_variant(r, names, [&](std::size_t index, bool in_object, bool& carries) -> Result<void> {
    emplace_by_index(g, index);
    // FingeringDigit (7) and Rest (18) hold one byte: {"Rest": 4} stores 4 in value.
    carries = index == 7 || index == 18;
    if (!carries) return {};
    if (!in_object) return tl::unexpected(r.unit_variant_given("newtype variant"));
    auto byte = r.u8();
    if (!byte) return tl::unexpected(std::move(byte).error());
    if (index == 7) std::get<7>(g).digit = *byte;
    else std::get<18>(g).value = *byte;
    return {};
  });
}

}  // namespace record_json

namespace {
// The fingerboard and the staff bar: their own expected text, and in the
// array form a last element that falls back to its default when it does not
// read (a syntax error in it still fails).
template <class R, std::size_t N, class Last>
json::Result<void> read_with_lenient_tail(json::Reader& r, const json::Record<R, N>& table, std::string_view expected,
                                          R& rec, Last R::*last) {
  const int c = r.peek();
  if (c == -1) return json::read_record(r, table, rec);  // "EOF while parsing a value"
  if (c == '{') return json::read_record(r, table, rec);
  if (c != '[') return tl::unexpected(r.invalid_type(expected));
  TOLVARINE_JSON_TRY(r.begin_array());
  json::Items items;
  for (std::size_t i = 0; i < N; ++i) {
    auto more = r.next_element(items);
    if (!more) return tl::unexpected(std::move(more).error());
    // The array may stop just before the last element, which then keeps the value rec came in
    // with. For N = 5, four elements succeed and three give invalid_length(3).
    if (!*more) {
      TOLVARINE_JSON_TRY(r.end_array());
      if (i + 1 < N) return tl::unexpected(r.invalid_length(i, expected));
      return {};
    }
    // Elements match table fields by position, so last has to point to the member of the table's
    // final field.
    if (i + 1 < N) TOLVARINE_JSON_TRY(table.fields[i].read(r, rec));
    else TOLVARINE_JSON_TRY(json::read_lenient(r, rec.*last));
  }
  return r.end_array();
}
}  // namespace

json::Result<void> json_read(json::Reader& r, ViolinFingerboardData& v) {
  static constexpr auto table = json_record(std::type_identity<ViolinFingerboardData>{});
  return read_with_lenient_tail(r, table, "a violin fingerboard diagram", v, &ViolinFingerboardData::instrument);
}

json::Result<void> json_read(json::Reader& r, StaffBarData& v) {
  static constexpr auto table = json_record(std::type_identity<StaffBarData>{});
  return read_with_lenient_tail(r, table, "a staff", v, &StaffBarData::stems);
}

json::Result<MaskingTapeData> read_masking_tape_data_json(json::Reader& r) {
  return read_record_json<MaskingTapeData>(r);
}

json::Result<NoteValue> read_note_value_json(json::Reader& r) {
  NoteValue v{};
  TOLVARINE_JSON_TRY(json::read_value(r, v));
  return v;
}

// Takes the text itself, while the readers above go on from wherever the caller's Reader stands.
json::Result<RemoteOverrides> read_remote_overrides_json(std::string_view body) {
  return json::read_document<RemoteOverrides>(body);
}

json::Result<RemoteFavorites> read_remote_favorites_json(std::string_view body) {
  return json::read_document<RemoteFavorites>(body);
}

}  // namespace tolvarine::core
