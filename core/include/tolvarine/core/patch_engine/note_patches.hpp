#pragma once
// The picture side of a correction of a read note: what to paint out, which
// music glyph to draw where, which of the page's lines to draw again and how
// many semitones the correction changes the note. Everything is a pure
// function of the page's reading, its aspect (width over height), its
// straight segments and the note the user picked. Page fractions, y down; a
// staff space `s` is a quarter of the staff's height, and the same distance
// along x is `sx` = s / aspect.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::core {

// A line piece: x0, y0, x1, y1.
using LineSegment = std::array<float, 4>;

// How a picked note refers to the bar's music.
enum class NoteRef : std::uint8_t { None = 0, Played = 1, HeadOnly = 2 };

struct NoteTargetRef {
  NoteRef kind = NoteRef::None;
  std::uint64_t index = 0;  // the played note's index in the bar's notes
  friend bool operator==(const NoteTargetRef&, const NoteTargetRef&) = default;
};

// Bit 0 of `NoteTarget::flags`: a head was found and `head_center` is valid.
inline constexpr std::uint32_t kHeadFound = 1;
inline constexpr std::uint8_t kNoAccidental = 255;

// The note the user picked on the page, as the reader's hit test gives it.
struct NoteTarget {
  NoteTargetRef note;
  base::Rect box;  // the clicked accidental's box, else the head's
  std::uint32_t flags = 0;
  Point head_center;
  std::uint8_t hollow = 0;                  // a half or whole note head
  std::uint8_t accidental = kNoAccidental;  // the clicked accidental's kind (0..4)
  std::uint64_t page = 0, measure = 0, staff = 0, bar = 0;
  bool has_head() const { return (flags & kHeadFound) != 0; }
  friend bool operator==(const NoteTarget&, const NoteTarget&) = default;
};

enum class NoteEditKind : std::uint8_t { Accidental = 0, NoteHead = 1, MoveHead = 2, Erase = 3, Fingering = 4 };

// One action of the note tools. `value`: the accidental kind (0..4), the
// head's glyph type index, the signed steps moved (half staff spaces, up
// positive), nothing, or the fingering digit.
struct NoteEdit {
  NoteEditKind kind = NoteEditKind::Accidental;
  std::int32_t value = 0;
  std::uint8_t glyph_byte = 0;
  friend bool operator==(const NoteEdit&, const NoteEdit&) = default;
};

// The glyph type with wire index `index` (0..19), carrying `byte` where it
// takes one; none for another index.
std::optional<GlyphType> glyph_of_index(std::uint32_t index, std::uint8_t byte = 0);
// The SMuFL code point that draws the glyph; none for a slur, a digit above
// 9 or a rest of another value than 1, 2, 4, ... 64.
std::optional<std::uint32_t> glyph_code_point(const GlyphType& glyph);
// Sharp +1, Flat -1, Natural 0, DoubleSharp +2, DoubleFlat -2; none for
// other glyphs.
std::optional<std::int8_t> accidental_alteration(const GlyphType& glyph);
// The glyph of an accidental kind 0..4 (Sharp, Flat, Natural, DoubleSharp,
// DoubleFlat), and of an alteration -2..+2.
std::optional<GlyphType> accidental_glyph(std::int32_t kind);
std::optional<GlyphType> glyph_for_alteration(std::int32_t alteration);

// A glyph's box in staff spaces, y up: x_sw, y_sw, x_ne, y_ne; none for a
// glyph the outline table lacks.
std::optional<std::array<float, 4>> glyph_box_of(const GlyphType& glyph);
// Where the glyph covers when drawn with its origin at `origin`.
RectF32 drawn_glyph_box(const std::array<float, 4>& box, Point origin, float s, float sx);

// Whether the glyph is a note head (black, half or whole).
bool is_note_head_glyph(const GlyphType& glyph);
// The notes of a measure: its music when read, else its partial reading.
const score_reader::MeasureMusic* measure_notes(const score_reader::Measure& measure);

// The staff space of a staff.
inline float staff_space_of(const score_reader::Staff& staff) { return (staff.bottom - staff.top) / 4.0f; }

std::optional<ScorePatch> build_note_patch(const score_reader::PageNotation& page, float aspect,
                                           const NoteTarget& target, const NoteEdit& edit, std::string patch_id);
// build_note_patch with the page's lines under its mask drawn again and, for
// a moved head, the ledger lines of its new place.
std::optional<ScorePatch> make_note_patch(const score_reader::PageNotation& page, float aspect,
                                          std::span<const LineSegment> segments, const NoteTarget& target,
                                          const NoteEdit& edit, std::string patch_id);

// The pieces of `segments` inside the patch's mask (and the stems drawn on
// to a moved head); empty without a mask.
std::vector<LineSegment> redraw_lines_under_mask(const ScorePatch& patch, std::span<const LineSegment> segments);
// Pieces of one line joined: flat pieces less than 0.12 s apart in height
// whose spans meet, and upright ones less than 0.12 sx apart whose spans meet.
std::vector<LineSegment> merge_redraw_lines(std::span<const LineSegment> pieces, float sx, float s);
// The ledger lines of a head at `head_y` outside the staff, each reaching
// 0.3 sx beyond the head on both sides.
std::vector<LineSegment> ledger_lines(float head_y, float staff_top, float s, float head_left, float head_width,
                                      float sx);

// The semitones between a step and the step `moved` away, each with its
// alteration (the old one as given, the new one from the key when known).
std::int32_t pitch_offset_for_move(bool key_known, std::int32_t old_step, std::int32_t moved,
                                   const std::array<std::int32_t, 7>& key, std::int32_t old_alteration);
std::int32_t key_alter_for_step(bool key_known, const std::array<std::int32_t, 7>& key, std::int32_t step);

struct HeadStep {
  std::int32_t step = 0;
  std::array<std::int32_t, 7> key{};
  std::int32_t alteration = 0;
};
// The step of a head at `head_y` on the target's staff, from the clef in
// force for its measure, and the alteration that spells `midi` on it.
std::optional<HeadStep> head_step_at(const score_reader::PageNotation& page, const NoteTarget& target, float head_y,
                                     const score_reader::Staff& staff, float s, std::uint8_t midi);

// The left-out note whose head is at the point (within 0.001).
const score_reader::LeftOutNote* find_left_out_note_at(std::span<const score_reader::LeftOutNote> notes, Point point);

// Whether the patch moves a head: a ReplaceNotehead with a positive staff
// space and a head whose glyph stands a nonzero number of steps away.
bool is_moved_head(const ScorePatch& patch);
// The steps of half a staff space between the head and its drawn glyph.
std::int32_t moved_head_steps(const ScorePatch& patch);
// Newest first: the head of page `page` whose moved glyph covers the point;
// its place before the move.
std::optional<Point> moved_head_at(std::span<const ScorePatch> patches, std::uint64_t page, float x, float y);
// Newest first: the moved head whose head was at (x, y) (within 1e-4).
const ScorePatch* moved_head_patch(std::span<const ScorePatch> patches, float x, float y);

// A patch with its fields filled in declaration order and an empty redraw.
ScorePatch assemble_patch(std::string patch_id, const NoteTarget& target, RectF32 bounding_box,
                          PatchOperation operation, GlyphType glyph, std::int32_t pitch_offset, float s,
                          float staff_top, std::optional<Point> head_center, Point glyph_origin,
                          std::optional<RectF32> mask);

}  // namespace tolvarine::core
