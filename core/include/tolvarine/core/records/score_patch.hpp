/*
 * Models one correction as a single flat record whose two variants say what is done and which
 * glyph is involved. Alternatives that need no data are empty structs, so the choice is carried by
 * the variant's index alone, while the others add a byte or fractions of a whole note. Those
 * fractions pass through the small codec defined first, and the remaining types spell out their
 * layout with field lists. Position, size and redraw data sit in the record itself, next to the
 * operation instead of inside it.
 */
#pragma once
// Score patches: one correction of a misread bar, drawn over the page and
// kept by its patch_id. The layout is the record's field list, as for the
// annotation records.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::core {

// A fraction of a whole note: numerator, then denominator, u32 each.
using score_reader::Frac;
// This specialization has to be declared before anything instantiates the codec of a Frac, so it
// stays ahead of the operations that hold one.
template <>
struct Codec<Frac> {
  // Two 4-byte numbers; this constant, size() and the bytes put out by write() must agree if the
  // layout ever changes.
  static constexpr std::size_t fixed = 8;
  static std::size_t size(const Frac&) { return 8; }
  static void write(Writer& w, const Frac& f) {
    w.raw(f.num);
    w.raw(f.den);
  }
  // Reads in the order write() uses. The && stops at the first failure, so den is not attempted
  // once num has failed.
  static bool read(Reader& r, Frac& f) { return read_value(r, f.num) && read_value(r, f.den); }
};

namespace patch_operation {
// Alternatives without fields still need separate types: two values of the same one compare equal,
// and only the variant's index tells them from the others.
struct ReplaceAccidental {
  TOLVARINE_FIELDS()
  friend bool operator==(const ReplaceAccidental&, const ReplaceAccidental&) = default;
};
struct ReplaceNotehead {
  TOLVARINE_FIELDS()
  friend bool operator==(const ReplaceNotehead&, const ReplaceNotehead&) = default;
};
struct WhiteoutErase {
  TOLVARINE_FIELDS()
  friend bool operator==(const WhiteoutErase&, const WhiteoutErase&) = default;
};
struct InsertFingering {
  TOLVARINE_FIELDS()
  friend bool operator==(const InsertFingering&, const InsertFingering&) = default;
};
// The fields take 17 bytes: 1 for midi, then 8 each for onset and dur.
struct InsertNote {
  std::uint8_t midi = 0;
  Frac onset;
  Frac dur;
  TOLVARINE_FIELDS(midi, onset, dur)
  friend bool operator==(const InsertNote&, const InsertNote&) = default;
};
struct InsertRest {
  Frac onset;
  Frac dur;
  TOLVARINE_FIELDS(onset, dur)
  friend bool operator==(const InsertRest&, const InsertRest&) = default;
};
struct InsertSlur {
  TOLVARINE_FIELDS()
  friend bool operator==(const InsertSlur&, const InsertSlur&) = default;
};
struct SetLength {
  Frac dur;
  TOLVARINE_FIELDS(dur)
  friend bool operator==(const SetLength&, const SetLength&) = default;
};
}  // namespace patch_operation

using PatchOperation =
    std::variant<patch_operation::ReplaceAccidental, patch_operation::ReplaceNotehead, patch_operation::WhiteoutErase,
                 patch_operation::InsertFingering, patch_operation::InsertNote, patch_operation::InsertRest,
                 patch_operation::InsertSlur, patch_operation::SetLength>;

namespace glyph_type {
// Defines a glyph with no payload. The order of the uses below does not set the wire index;
// GlyphType does. NoteHeadWhole, for example, is eighth here but has index 8 there, because
// FingeringDigit takes index 7.
#define TOLVARINE_UNIT_GLYPH(Name)                              \
  struct Name {                                                 \
    TOLVARINE_FIELDS()                                          \
    friend bool operator==(const Name&, const Name&) = default; \
  };
TOLVARINE_UNIT_GLYPH(Sharp)
TOLVARINE_UNIT_GLYPH(Flat)
TOLVARINE_UNIT_GLYPH(Natural)
TOLVARINE_UNIT_GLYPH(DoubleSharp)
TOLVARINE_UNIT_GLYPH(DoubleFlat)
TOLVARINE_UNIT_GLYPH(NoteHeadBlack)
TOLVARINE_UNIT_GLYPH(NoteHeadHalf)
TOLVARINE_UNIT_GLYPH(NoteHeadWhole)
TOLVARINE_UNIT_GLYPH(Flag8thUp)
TOLVARINE_UNIT_GLYPH(Flag8thDown)
TOLVARINE_UNIT_GLYPH(Flag16thUp)
TOLVARINE_UNIT_GLYPH(Flag16thDown)
TOLVARINE_UNIT_GLYPH(AugmentationDot)
TOLVARINE_UNIT_GLYPH(Flag32ndUp)
TOLVARINE_UNIT_GLYPH(Flag32ndDown)
TOLVARINE_UNIT_GLYPH(Flag64thUp)
TOLVARINE_UNIT_GLYPH(Flag64thDown)
TOLVARINE_UNIT_GLYPH(Slur)
#undef TOLVARINE_UNIT_GLYPH
struct FingeringDigit {
  std::uint8_t digit = 0;
  TOLVARINE_FIELDS(digit)
  friend bool operator==(const FingeringDigit&, const FingeringDigit&) = default;
};
struct Rest {
  std::uint8_t value = 0;
  TOLVARINE_FIELDS(value)
  friend bool operator==(const Rest&, const Rest&) = default;
};
}  // namespace glyph_type

// In wire order: index 7 `FingeringDigit` and 18 `Rest` carry a byte.
using GlyphType = std::variant<glyph_type::Sharp, glyph_type::Flat, glyph_type::Natural, glyph_type::DoubleSharp,
                               glyph_type::DoubleFlat, glyph_type::NoteHeadBlack, glyph_type::NoteHeadHalf,
                               glyph_type::FingeringDigit, glyph_type::NoteHeadWhole, glyph_type::Flag8thUp,
                               glyph_type::Flag8thDown, glyph_type::Flag16thUp, glyph_type::Flag16thDown,
                               glyph_type::AugmentationDot, glyph_type::Flag32ndUp, glyph_type::Flag32ndDown,
                               glyph_type::Flag64thUp, glyph_type::Flag64thDown, glyph_type::Rest, glyph_type::Slur>;

struct ScorePatch {
  std::string patch_id;
  std::uint16_t page_index = 0;
  std::optional<std::uint64_t> measure_index;
  std::uint64_t bar_number = 0;
  RectF32 bounding_box;
  // A default-constructed patch holds the first alternative of both variants, ReplaceAccidental
  // and Sharp, so an unset choice cannot be told from those two.
  PatchOperation operation;
  GlyphType glyph_type;
  std::int8_t pitch_offset_semitones = 0;
  float staff_space = 0;
  float staff_top = 0;
  std::optional<Point> head_center;
  Point glyph_origin;
  std::optional<RectF32> mask;
  std::vector<std::array<float, 4>> redraw;
  // Reordering, inserting or retyping an entry changes the bytes. No entry is marked lenient,
  // unlike the stems of a staff bar.
  TOLVARINE_FIELDS(patch_id, page_index, measure_index, bar_number, bounding_box, operation, glyph_type,
                   pitch_offset_semitones, staff_space, staff_top, head_center, glyph_origin, mask, redraw)
  friend bool operator==(const ScorePatch&, const ScorePatch&) = default;
};

// The map's key and the patch_id inside the record are separate strings that nothing here keeps
// equal, and iterating the map gives no fixed order.
TOLVARINE_DECLARE_RECORD_CODEC(ScorePatch)
TOLVARINE_DECLARE_CODEC(RecordMap<ScorePatch>)

}  // namespace tolvarine::core
