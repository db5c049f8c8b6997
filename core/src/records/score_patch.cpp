/*
 * Defines the codecs and JSON reader for ScorePatch, and the JSON readers for the fraction and the
 * two variants used in score patches. Both variant readers go through read_variant, which handles
 * the tag and the closing, and hand it a callback that sets the alternative and reads its payload.
 * Names are matched to alternatives by position, so the lists and the variant types have to change
 * together.
 */
#include "tolvarine/core/records/score_patch.hpp"

#include "tolvarine/core/records/json_tables.hpp"

namespace tolvarine::core {

TOLVARINE_DEFINE_RECORD_CODEC(ScorePatch)
TOLVARINE_DEFINE_CODEC(RecordMap<ScorePatch>)

TOLVARINE_DEFINE_JSON_READ(ScorePatch)

namespace json = base::json;

namespace record_json {

Result<void> read_frac(Reader& r, Frac& f) { return json::read_tuple(r, "a tuple of size 2", f.num, f.den); }

namespace {
// A variant whose alternatives carry nothing, or fields read by `carried`.
// `carried` returns false for an alternative that carries nothing.
template <class Carried>
Result<void> read_variant(Reader& r, std::span<const std::string_view> names, Carried&& carried) {
  auto head = r.variant_head(names);
  if (!head) return tl::unexpected(std::move(head).error());
  // Stays false unless the callback has consumed a payload; a null is then expected in the object
  // form.
  bool carries = false;
  TOLVARINE_JSON_TRY(carried(head->index, head->in_object, carries));
  if (!carries) {
    if (!head->in_object) return {};
    TOLVARINE_JSON_TRY(r.null());
  }
  return r.variant_end(*head);
}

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
    // Selects the alternative first, because std::get below throws if op holds a different one.
    emplace_by_index(op, index);
    carries = index == 4 || index == 5 || index == 7;
    if (!carries) return {};
    // InsertNote, InsertRest and SetLength have fields, so the bare name alone is not enough for
    // them.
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
  // Compares the counts only; the order still has to be kept by hand.
  static_assert(std::size(names) == std::variant_size_v<GlyphType>);
  return read_variant(r, names, [&](std::size_t index, bool in_object, bool& carries) -> Result<void> {
    emplace_by_index(g, index);
    // {"FingeringDigit": 3} takes index 7 and stores 3 in digit, while "Flat" takes index 1 and
    // has no byte to read.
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

}  // namespace tolvarine::core
