/*
 * Gives the half width and half height of a stamp's drawn area, in units of the stamp size, and
 * tests whether a pointer falls inside it. Stamp keys are looked up by a prefix and name in a
 * table of measured boxes, with fixed boxes for those without a row. Violin marks combine the box
 * of their label with the reach of the shapes drawn for them. Both hit tests end in within, which
 * scales the half extents by the size and compares around the centre.
 */
#include "tolvarine/core/stamp_extents.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/json_enums.hpp"

namespace tolvarine::core {

namespace {

// One measured box. The key is a prefix ending in a colon followed by the name or label, and the
// two must match the lookup strings byte for byte.
struct InkBox {
  std::string_view key;
  float half_width, half_height;
};

// The measured boxes, by kind: right-hand, left-hand, string number,
// accidental, piano, violin, notation. Notation symbols without a row here
// take the default box.
constexpr InkBox kStampInkBoxes[] = {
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
    {"notation:Tenuto", 0.503f, 0.03f},
    {"notation:Staccato", 0.058f, 0.058f},
    {"notation:PocoAPoco", 1.614f, 0.218f},
};

// The box of a string number other than X, or of a value without a name.
constexpr HalfExtent kUnnamedBox{0.74f, 0.74f};

// Two fallbacks apply: a value without a name takes kUnnamedBox, and a named one without a row
// takes 0.5 by 0.5.
template <class E>
HalfExtent named_box(std::string_view prefix, E value) {
  const std::string_view name = enum_name(value);
  if (name.empty()) return kUnnamedBox;
  return stamp_ink_box(prefix, name).value_or(HalfExtent{0.5f, 0.5f});
}

// The edge counts as inside. At size 20 a half width of 0.35 reaches 7 to either side of the
// centre.
bool within(Point a, Point b, HalfExtent e, float size) {
  return std::fabs(a.x - b.x) <= e.first * size && std::fabs(a.y - b.y) <= e.second * size;
}

// Shape elements of the violin marks drawn as shapes, relative to the stamp
// position in units of its size: a line or rectangle from `a` to `b`, or a
// circle around `a` when `radius` is set.
struct Shape {
  // For a circle `b` is unused and left at its default.
  Point a, b;
  float radius = 0;
};

// The arrays are static, so the returned span stays valid after the call. A symbol without shapes
// gets an empty span.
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
    // The four string numerals share one circle of radius 0.5 around their label.
    case V::StringI: case V::StringII: case V::StringIII: case V::StringIV: return kStringCircle;
    case V::SnapPizz: return kSnapPizz;
    default: return {};
  }
}

// The estimate's scale for labels without a measured box, by symbol id.
float violin_fallback_scale(ViolinSymbol symbol) {
  static constexpr float kScales[] = {1.0f, 0.6f, 0.6f, 0.55f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f,
                                      0.7f, 0.5f, 0.5f, 0.5f,  0.5f, 0.55f, 0.55f, 0.55f, 0.55f, 1.0f};
  const auto id = static_cast<std::size_t>(symbol);
  // The table starts at id 2, hence the offset, and its 20 entries cover ids 2 to 21. Other ids
  // take 0.55. Reordering the enum would shift these scales.
  return id >= 2 && id < 2 + std::size(kScales) ? kScales[id - 2] : 0.55f;
}

}  // namespace

// Compares the key in two parts, so no joined string has to be built. The length test makes the
// parts cover the key exactly; without it "violin:" with "Vª" would match the earlier "violin:IVª"
// row and return 0.39 instead of 0.33 as half width.
std::optional<HalfExtent> stamp_ink_box(std::string_view prefix, std::string_view text) {
  for (const InkBox& row : kStampInkBoxes)
    if (row.key.size() == prefix.size() + text.size() && row.key.starts_with(prefix) && row.key.ends_with(text))
      return HalfExtent{row.half_width, row.half_height};
  return std::nullopt;
}

// The visitor picks the prefix from the type held in the key, so a new alternative needs an
// overload here.
HalfExtent stamp_half_extent(const StampGlyphKey& key) {
  struct {
    HalfExtent operator()(RightHandFinger f) const { return named_box("zelk:", f); }
    HalfExtent operator()(LeftHandFinger f) const { return named_box("lh:", f); }
    HalfExtent operator()(StringNumber n) const {
      // Only X is measured among the string numbers; the others take the box of 0.74 each way
      // without a lookup.
      return n == StringNumber::X ? named_box("string:", n) : kUnnamedBox;
    }
    HalfExtent operator()(AccidentalKind a) const { return named_box("accidental:", a); }
    HalfExtent operator()(NotationSymbol s) const { return named_box("notation:", s); }
  } lookup;
  return std::visit(lookup, key);
}

bool stamp_hit(const StampGlyphKey& key, Point pointer, float size, Point centre) {
  return within(pointer, centre, stamp_half_extent(key), size);
}

// Labels are found by the symbol's numeric id, so their order must follow the enum. Ids 0, 1 and
// 22 have an empty label and ids past the end give one too, which callers read as no text to
// measure.
std::string_view violin_symbol_label(ViolinSymbol symbol) {
  static constexpr std::string_view kLabels[] = {
      "",      "",      "\U0001D112", "Fr.",      "Pt.",      "\u00BD Pos.", "I\u00AA",   "II\u00AA", "III\u00AA",
      "IV\u00AA", "V\u00AA", "VI\u00AA", "VII\u00AA", "I",  "II",         "III",       "IV",       "sul G",
      "sul D", "sul A", "sul E",      "+",        "",         "col legno",  "ricochet", "con sord.", "senza sord.",
  };
  const auto id = static_cast<std::size_t>(symbol);
  return id < std::size(kLabels) ? kLabels[id] : std::string_view{};
}

// Starts from the label's box and widens it to cover every shape. The result is symmetric about
// the stamp position, so it is set by the farthest point on each axis. A symbol with neither label
// nor shape keeps 0 by 0 and is hit only at its exact centre.
HalfExtent violin_symbol_half_extent(ViolinSymbol symbol) {
  HalfExtent e{0.0f, 0.0f};
  if (const std::string_view label = violin_symbol_label(symbol); !label.empty()) {
    if (auto row = stamp_ink_box("violin:", label)) {
      e = *row;
    } else {
      const float s = violin_fallback_scale(symbol);
      // Estimates 0.6 of the scale per character, then halves it. Five characters at scale 0.55
      // give 5 * 0.6 * 0.55 * 0.5 = 0.825 by 0.275. Scalars are counted because one such as ª
      // takes two bytes.
      e = {static_cast<float>(base::count_scalars(label)) * 0.6f * s * 0.5f, s * 0.5f};
    }
  }
  for (const Shape& shape : violin_shapes(symbol)) {
    const HalfExtent reach =
        shape.radius > 0 ? HalfExtent{std::fabs(shape.a.x) + shape.radius, std::fabs(shape.a.y) + shape.radius}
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
