/*
 * Gives the half width and half height of stamps, in units of the stamp's size, and tests a
 * pointer against that box. A measured table keyed by prefix and name serves two ways in:
 * stamp_half_extent for the stamp variant and violin_symbol_half_extent for violin symbols, which
 * also takes in the parts drawn as shapes. What the table lacks gets a fixed box or an estimate
 * from the length of its label. stamp_hit and violin_symbol_hit scale the box by the size through
 * one shared test.
 */
#include "tolvarine/core/markup/geometry/stamp_extents.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::core {

namespace {

// The measured boxes, by kind: right-hand, left-hand, string number,
// accidental, piano, violin, notation. Measured from the fonts the stamps are
// drawn in by core/tools/stamp_ink_boxes.sh.
constexpr StampInkBox kStampInkBoxes[] = {
    {"zelk:P", 0.223f, 0.358f},
    {"zelk:I", 0.053f, 0.363f},
    {"zelk:M", 0.35f, 0.265f},
    {"zelk:A", 0.193f, 0.273f},
    {"zelk:X", 0.278f, 0.348f},
    {"lh:F1", 0.125f, 0.348f},
    {"lh:F2", 0.208f, 0.355f},
    {"lh:F3", 0.21f, 0.363f},
    {"lh:F4", 0.235f, 0.348f},
    {"lh:F0", 0.225f, 0.363f},
    {"lh:X", 0.278f, 0.348f},
    {"string:X", 0.333f, 0.418f},
    {"accidental:Sharp", 0.115f, 0.38f},
    {"accidental:Flat", 0.103f, 0.335f},
    {"accidental:Natural", 0.093f, 0.358f},
    {"piano:1", 0.1f, 0.278f},
    {"piano:(1)", 0.41f, 0.39f},
    {"piano:R1", 0.355f, 0.28f},
    {"piano:(R1)", 0.658f, 0.39f},
    {"piano:L1", 0.308f, 0.278f},
    {"piano:(L1)", 0.61f, 0.39f},
    {"piano:2", 0.165f, 0.285f},
    {"piano:(2)", 0.41f, 0.39f},
    {"piano:R2", 0.405f, 0.285f},
    {"piano:(R2)", 0.658f, 0.39f},
    {"piano:L2", 0.358f, 0.285f},
    {"piano:(L2)", 0.61f, 0.39f},
    {"piano:3", 0.168f, 0.293f},
    {"piano:(3)", 0.41f, 0.39f},
    {"piano:R3", 0.405f, 0.293f},
    {"piano:(R3)", 0.658f, 0.39f},
    {"piano:L3", 0.358f, 0.293f},
    {"piano:(L3)", 0.61f, 0.39f},
    {"piano:4", 0.19f, 0.278f},
    {"piano:(4)", 0.41f, 0.39f},
    {"piano:R4", 0.42f, 0.28f},
    {"piano:(R4)", 0.658f, 0.39f},
    {"piano:L4", 0.373f, 0.278f},
    {"piano:(L4)", 0.61f, 0.39f},
    {"piano:5", 0.168f, 0.285f},
    {"piano:(5)", 0.41f, 0.39f},
    {"piano:R5", 0.408f, 0.288f},
    {"piano:(R5)", 0.658f, 0.39f},
    {"piano:L5", 0.36f, 0.285f},
    {"piano:(L5)", 0.61f, 0.39f},
    {"piano:\U0001D1AE", 0.638f, 0.37f},
    {"piano:\U0001D1AF", 0.29f, 0.283f},
    {"piano:U.C.", 0.45f, 0.2f},
    {"piano:T.C.", 0.433f, 0.2f},
    {"piano:Sost.", 0.568f, 0.2f},
    {"violin:\U0001D112", 0.093f, 0.153f},
    {"violin:Fr.", 0.3f, 0.215f},
    {"violin:Pt.", 0.325f, 0.218f},
    {"violin:\u00BD Pos.", 0.778f, 0.198f},
    {"violin:I\u00AA", 0.173f, 0.248f},
    {"violin:II\u00AA", 0.26f, 0.248f},
    {"violin:III\u00AA", 0.348f, 0.248f},
    {"violin:IV\u00AA", 0.39f, 0.248f},
    {"violin:V\u00AA", 0.33f, 0.248f},
    {"violin:VI\u00AA", 0.418f, 0.248f},
    {"violin:VII\u00AA", 0.505f, 0.248f},
    {"violin:I", 0.02f, 0.175f},
    {"violin:II", 0.083f, 0.175f},
    {"violin:III", 0.145f, 0.175f},
    {"violin:IV", 0.198f, 0.175f},
    {"violin:sul G", 0.558f, 0.22f},
    {"violin:sul D", 0.573f, 0.22f},
    {"violin:sul A", 0.57f, 0.22f},
    {"violin:sul E", 0.538f, 0.22f},
    {"violin:+", 0.228f, 0.248f},
    {"violin:col legno", 1.08f, 0.268f},
    {"violin:ricochet", 0.965f, 0.22f},
    {"violin:con sord.", 1.078f, 0.22f},
    {"violin:senza sord.", 1.33f, 0.22f},
    {"notation:Fermata", 0.333f, 0.178f},
    {"notation:Accent", 0.23f, 0.218f},
    {"notation:Marcato", 0.223f, 0.185f},
    {"notation:Tenuto", 0.503f, 0.03f},
    {"notation:Staccato", 0.058f, 0.058f},
    {"notation:Staccatissimo", 0.153f, 0.138f},
    {"notation:Trill", 0.228f, 0.205f},
    {"notation:Mordent", 0.303f, 0.123f},
    {"notation:Turn", 0.325f, 0.135f},
    {"notation:Caesura", 0.398f, 0.24f},
    {"notation:BreathMark", 0.093f, 0.153f},
    {"notation:Segno", 0.26f, 0.34f},
    {"notation:Coda", 0.225f, 0.255f},
    {"notation:Harmonic", 0.133f, 0.133f},
    {"notation:Arpeggio", 0.075f, 0.49f},
    {"notation:Sharp", 0.115f, 0.38f},
    {"notation:Flat", 0.103f, 0.335f},
    {"notation:Natural", 0.093f, 0.358f},
    {"notation:DoubleSharp", 0.133f, 0.133f},
    {"notation:DoubleFlat", 0.188f, 0.335f},
    {"notation:WholeNote", 0.23f, 0.14f},
    {"notation:HalfNoteUp", 0.173f, 0.515f},
    {"notation:QuarterNoteUp", 0.168f, 0.513f},
    {"notation:EighthNoteUp", 0.285f, 0.508f},
    {"notation:SixteenthNoteUp", 0.293f, 0.508f},
    {"notation:ThirtySecondNoteUp", 0.283f, 0.583f},
    {"notation:SixtyFourthNoteUp", 0.283f, 0.683f},
    {"notation:HalfNoteDown", 0.173f, 0.515f},
    {"notation:QuarterNoteDown", 0.168f, 0.513f},
    {"notation:EighthNoteDown", 0.168f, 0.515f},
    {"notation:SixteenthNoteDown", 0.168f, 0.515f},
    {"notation:ThirtySecondNoteDown", 0.168f, 0.598f},
    {"notation:SixtyFourthNoteDown", 0.168f, 0.695f},
    {"notation:DottedWholeNote", 0.333f, 0.14f},
    {"notation:DottedHalfNoteUp", 0.273f, 0.515f},
    {"notation:DottedHalfNoteDown", 0.273f, 0.515f},
    {"notation:DottedQuarterNoteUp", 0.268f, 0.513f},
    {"notation:DottedQuarterNoteDown", 0.268f, 0.513f},
    {"notation:DottedEighthNoteUp", 0.385f, 0.508f},
    {"notation:DottedEighthNoteDown", 0.268f, 0.515f},
    {"notation:DottedSixteenthNoteUp", 0.393f, 0.508f},
    {"notation:DottedSixteenthNoteDown", 0.268f, 0.515f},
    {"notation:DottedHalfRest", 0.245f, 0.1f},
    {"notation:DottedQuarterRest", 0.238f, 0.378f},
    {"notation:DottedEighthRest", 0.228f, 0.215f},
    {"notation:WholeRest", 0.143f, 0.075f},
    {"notation:HalfRest", 0.143f, 0.075f},
    {"notation:QuarterRest", 0.138f, 0.378f},
    {"notation:EighthRest", 0.125f, 0.215f},
    {"notation:SixteenthRest", 0.163f, 0.343f},
    {"notation:ThirtySecondRest", 0.183f, 0.468f},
    {"notation:SixtyFourthRest", 0.213f, 0.595f},
    {"notation:DynamicPPP", 0.758f, 0.273f},
    {"notation:DynamicPP", 0.53f, 0.273f},
    {"notation:DynamicP", 0.3f, 0.273f},
    {"notation:DynamicMP", 0.553f, 0.273f},
    {"notation:DynamicMF", 0.548f, 0.39f},
    {"notation:DynamicF", 0.33f, 0.39f},
    {"notation:DynamicFF", 0.488f, 0.39f},
    {"notation:DynamicFFF", 0.643f, 0.39f},
    {"notation:DynamicFP", 0.495f, 0.39f},
    {"notation:DynamicSF", 0.395f, 0.39f},
    {"notation:DynamicSFZ", 0.478f, 0.39f},
    {"notation:DynamicRFZ", 0.5f, 0.39f},
    {"notation:Crescendo", 0.49f, 0.21f},
    {"notation:Decrescendo", 0.49f, 0.21f},
    {"notation:CrescText", 0.731f, 0.165f},
    {"notation:DimText", 0.556f, 0.24f},
    {"notation:Ritardando", 0.341f, 0.225f},
    {"notation:Rallentando", 0.459f, 0.24f},
    {"notation:Accelerando", 0.721f, 0.24f},
    {"notation:ATempo", 1.126f, 0.265f},
    {"notation:Rubato", 0.906f, 0.24f},
    {"notation:PocoAPoco", 1.614f, 0.218f},
    {"notation:Molto", 0.806f, 0.24f},
    {"notation:Dolce", 0.739f, 0.24f},
    {"notation:Espressivo", 1.056f, 0.218f},
    {"notation:Legato", 0.861f, 0.293f},
    {"notation:Cantabile", 1.231f, 0.24f},
    {"notation:Simile", 0.791f, 0.24f},
    {"notation:LowerMordent", 0.365f, 0.198f},
    {"notation:RepeatStart", 0.23f, 0.5f},
    {"notation:RepeatEnd", 0.23f, 0.5f},
    {"notation:DaCapo", 0.509f, 0.22f},
    {"notation:DalSegno", 0.481f, 0.22f},
    {"notation:DaCapoAlFine", 1.476f, 0.24f},
    {"notation:DalSegnoAlCoda", 1.561f, 0.24f},
    {"notation:Fine", 0.566f, 0.225f},
    {"notation:ToCoda", 1.106f, 0.24f},
    {"notation:TrebleClef", 0.245f, 0.695f},
    {"notation:BassClef", 0.278f, 0.323f},
    {"notation:AltoClef", 0.27f, 0.41f},
    {"notation:CommonTime", 0.215f, 0.258f},
    {"notation:CutTime", 0.215f, 0.428f},
    {"notation:OttavaAlta", 0.469f, 0.22f},
    {"notation:OttavaBassa", 0.518f, 0.24f},
    {"notation:QuindicesimaAlta", 0.741f, 0.215f},
    {"notation:QuindicesimaBassa", 0.79f, 0.24f},
    {"notation:Loco", 0.566f, 0.24f},
};

// The box of a string number other than X, or of a value without a name.
constexpr HalfExtent kUnnamedBox{0.74f, 0.74f};

// A value with no name gets the 0.74 box, a name with no row 0.5 by 0.5. The names from enum_name
// are the second half of the table's keys, so a changed name without a matching row loses its
// measured box and no error tells of it.
template <class E>
HalfExtent named_box(std::string_view prefix, E value) {
  const std::string_view name = enum_name(value);
  if (name.empty()) return kUnnamedBox;
  return stamp_ink_box(prefix, name).value_or(HalfExtent{0.5f, 0.5f});
}

// Points on the edge count as inside. Both reaches scale with the size: notation:Sharp at size 40
// is hit within 4.6 units sideways and 15.2 up or down. A NaN coordinate fails the comparison and
// misses.
bool within(Point a, Point b, HalfExtent e, float size) {
  return std::fabs(a.x - b.x) <= e.first * size && std::fabs(a.y - b.y) <= e.second * size;
}

// Shape elements of the violin marks drawn as shapes, relative to the stamp
// position in units of its size: a line or rectangle from `a` to `b`, or a
// circle around `a` when `radius` is set.
struct Shape {
  // For a circle only a is read, and b can stay at its default.
  Point a, b;
  // Zero marks a line or rectangle; violin_symbol_half_extent tells the two cases apart by radius
  // > 0.
  float radius = 0;
};

// The tables are static, so the returned span stays valid after the call. Symbols without shapes
// get an empty span, and the caller's loop then adds nothing.
std::span<const Shape> violin_shapes(ViolinSymbol symbol) {
  static constexpr Shape kDownBow[] = {
      {{-0.32f, -0.30f}, {0.32f, -0.16f}}, {{-0.28f, -0.20f}, {-0.28f, 0.30f}}, {{0.28f, -0.20f}, {0.28f, 0.30f}}};
  static constexpr Shape kUpBow[] = {{{-0.26f, -0.32f}, {0.0f, 0.32f}}, {{0.0f, 0.32f}, {0.26f, -0.32f}}};
  static constexpr Shape kStringCircle[] = {{{0.0f, 0.0f}, {}, 0.5f}};
  static constexpr Shape kSnapPizz[] = {{{0.0f, 0.1f}, {}, 0.26f}, {{0.0f, -0.4f}, {0.0f, 0.1f}}};
  using V = ViolinSymbol;
  switch (symbol) {
    case V::DownBow: return kDownBow;
    case V::UpBow: return kUpBow;
    // The four string marks share one circle; their numerals are in violin_symbol_label.
    case V::StringI:
    case V::StringII:
    case V::StringIII:
    case V::StringIV: return kStringCircle;
    case V::SnapPizz: return kSnapPizz;
    default: return {};
  }
}

// The estimate's scale for labels without a measured box, by symbol id.
float violin_fallback_scale(ViolinSymbol symbol) {
  static constexpr float kScales[] = {1.0f, 0.6f, 0.6f, 0.55f, 0.7f, 0.7f,  0.7f,  0.7f,  0.7f,  0.7f,
                                      0.7f, 0.5f, 0.5f, 0.5f,  0.5f, 0.55f, 0.55f, 0.55f, 0.55f, 1.0f};
  const auto id = static_cast<std::size_t>(symbol);
  // The table starts at id 2, so id 2 reads entry 0 and id 21 the last of the 20. Ids outside that
  // range get 0.55.
  return id >= 2 && id < 2 + std::size(kScales) ? kScales[id - 2] : 0.55f;
}

}  // namespace

// A view of the static table, valid for the life of the program; no row is copied.
std::span<const StampInkBox> stamp_ink_boxes() { return kStampInkBoxes; }

// Walks the table in order and takes the first row whose key is the prefix followed by the text,
// byte for byte. Without a match it returns nullopt, and each caller here picks its own fallback.
std::optional<HalfExtent> stamp_ink_box(std::string_view prefix, std::string_view text) {
  // The length test is needed because prefix and suffix alone do not settle a match: for "violin:"
  // and "I" the key "violin:II" also starts and ends right, but has 9 bytes instead of 8.
  // Comparing in two pieces avoids joining the strings for each lookup.
  for (const StampInkBox& row : kStampInkBoxes)
    if (row.key.size() == prefix.size() + text.size() && row.key.starts_with(prefix) && row.key.ends_with(text))
      return HalfExtent{row.half_width, row.half_height};
  return std::nullopt;
}

// The type held in the variant picks the key prefix, so one name can have different boxes: X is
// 0.278 by 0.348 under lh: and 0.333 by 0.418 under string:.
HalfExtent stamp_half_extent(const StampGlyphKey& key) {
  struct {
    HalfExtent operator()(RightHandFinger f) const { return named_box("zelk:", f); }
    HalfExtent operator()(LeftHandFinger f) const { return named_box("lh:", f); }
    // Only X has a row under string:. The other numbers take the 0.74 box directly, since a lookup
    // by name could end at the smaller 0.5 by 0.5.
    HalfExtent operator()(StringNumber n) const { return n == StringNumber::X ? named_box("string:", n) : kUnnamedBox; }
    HalfExtent operator()(AccidentalKind a) const { return named_box("accidental:", a); }
    HalfExtent operator()(NotationSymbol s) const { return named_box("notation:", s); }
  } lookup;
  // std::visit compiles only if each alternative of StampGlyphKey has an overload to take it, so a
  // new stamp type needs its own line and prefix above.
  return std::visit(lookup, key);
}

bool stamp_hit(const StampGlyphKey& key, Point pointer, float size, Point centre) {
  return within(pointer, centre, stamp_half_extent(key), size);
}

// The index is the symbol's numeric value, so the entries must follow the order of ViolinSymbol.
// These strings are also looked up under "violin:", so a changed label needs its table key changed
// too. An id past the end gives an empty view.
std::string_view violin_symbol_label(ViolinSymbol symbol) {
  static constexpr std::string_view kLabels[] = {
      "",         "",        "\U0001D112", "Fr.",       "Pt.", "\u00BD Pos.", "I\u00AA",  "II\u00AA",  "III\u00AA",
      "IV\u00AA", "V\u00AA", "VI\u00AA",   "VII\u00AA", "I",   "II",          "III",      "IV",        "sul G",
      "sul D",    "sul A",   "sul E",      "+",         "",    "col legno",   "ricochet", "con sord.", "senza sord.",
  };
  const auto id = static_cast<std::size_t>(symbol);
  return id < std::size(kLabels) ? kLabels[id] : std::string_view{};
}

// Keeps the order of violin_symbol_label but writes the texts in ASCII. They are not unique: "I"
// stands in for "Iª" and also for the plain "I", so a text cannot be turned back into its symbol.
std::string_view violin_symbol_plain_label(ViolinSymbol symbol) {
  static constexpr std::string_view kLabels[] = {
      "n",     "V",     ",",     "Fr.", "Pt.",  "1/2 Pos.",  "I",        "II",        "III",
      "IV",    "V",     "VI",    "VII", "I",    "II",        "III",      "IV",        "sul G",
      "sul D", "sul A", "sul E", "+",   "snap", "col legno", "ricochet", "con sord.", "senza sord.",
  };
  const auto id = static_cast<std::size_t>(symbol);
  return id < std::size(kLabels) ? kLabels[id] : std::string_view{};
}

HalfExtent violin_symbol_half_extent(ViolinSymbol symbol) {
  HalfExtent e{0.0f, 0.0f};
  if (const std::string_view label = violin_symbol_label(symbol); !label.empty()) {
    if (auto row = stamp_ink_box("violin:", label)) {
      e = *row;
    } else {
      // An estimate for a label without a row: 0.6 of the scale per character, halved. Five
      // characters at 0.55 give 0.825 by 0.275.
      const float s = violin_fallback_scale(symbol);
      e = {static_cast<float>(base::count_scalars(label)) * 0.6f * s * 0.5f, s * 0.5f};
    }
  }
  for (const Shape& shape : violin_shapes(symbol)) {
    // The box is symmetric about the stamp, so only the farthest distance from 0 counts. For
    // SnapPizz the circle reaches 0.26 sideways and 0.1 + 0.26 = 0.36 vertically, while the line
    // reaches y = -0.4, so together they need 0.26 by 0.4.
    const HalfExtent reach = shape.radius > 0
                                 ? HalfExtent{std::fabs(shape.a.x) + shape.radius, std::fabs(shape.a.y) + shape.radius}
                                 : HalfExtent{std::max(std::fabs(shape.a.x), std::fabs(shape.b.x)),
                                              std::max(std::fabs(shape.a.y), std::fabs(shape.b.y))};
    if (reach.first > e.first) e.first = reach.first;
    if (reach.second > e.second) e.second = reach.second;
  }
  return e;
}

bool violin_symbol_hit(ViolinSymbol symbol, Point point, float size, Point stamp) {
  return within(point, stamp, violin_symbol_half_extent(symbol), size);
}

}  // namespace tolvarine::core
