/*
 * Tests how a stored mark is described in a list: a label from the name of its map, and an anchor,
 * the page and point that stand for it. Anchors are read from encoded bytes, so each case encodes
 * a record first and passes it with its map name. A failure gives no anchor rather than an error,
 * and a layer entry can be made without one.
 */
#include "tolvarine/core/markup/kinds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "records/support.hpp"
#include "tolvarine/core/records/codec.hpp"

namespace tolvarine::core {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
const std::string kUuid = "01890a5d-ac96-774b-bcce-b302099a8057";

TEST(MarkupKinds, LabelsAreExactAndCaseSensitive) {
  EXPECT_EQ(markup_kind_label("masks_map"), "Masking tape");
  EXPECT_EQ(markup_kind_label("score_patches_map"), "Bar fix");
  EXPECT_EQ(markup_kind_label("zelk_stamps_map"), "Right-hand fingering");
  for (std::string_view other : {"mask_states_map", "", "Strokes_map", "strokes"})
    EXPECT_EQ(markup_kind_label(other), "Mark") << other;
  // A map added to this list without a label of its own fails here.
  for (std::string_view map : kMarkupMaps) EXPECT_NE(markup_kind_label(map), "Mark") << map;
}

TEST(MarkupKinds, AnchorsByKind) {
  StrokeData stroke{"s", "a", 3, {{0.1f, 0.2f}, {0.5f, kNaN}, {0.3f, 0.6f}}, kOpaqueBlack, 2};
  auto a = markup_anchor("strokes_map", stroke_data_to_bytes(stroke));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->page, 3);
  // Only the NaN coordinate is skipped, not its whole point. The 0.5 beside it still counts, which
  // gives x = 0.3; without it x would be 0.2. The y comes from 0.2 and 0.6.
  EXPECT_FLOAT_EQ(a->point.x, 0.3f);
  EXPECT_FLOAT_EQ(a->point.y, 0.4f);

  stroke.points.clear();
  EXPECT_EQ(markup_anchor("strokes_map", stroke_data_to_bytes(stroke)), (MarkupAnchor{3, {0.5f, 0.5f}}));

  BarreData barre{"b", "a", 1, {0.2f, 0.2f}, {0.4f, 0.6f}, "C", kOpaqueBlack, 1};
  a = markup_anchor("barres_map", barre_data_to_bytes(barre));
  ASSERT_TRUE(a);
  EXPECT_FLOAT_EQ(a->point.x, 0.3f);
  EXPECT_FLOAT_EQ(a->point.y, 0.4f);

  ScorePatch patch;
  patch.page_index = 7;
  // The head centre and the bounding box lie elsewhere on purpose, to show that the glyph origin
  // decides the anchor.
  patch.head_center = Point{0.9f, 0.9f};
  patch.bounding_box = {0.1f, 0.1f, 0.2f, 0.2f};
  patch.glyph_origin = {0.25f, 0.75f};
  EXPECT_EQ(markup_anchor("score_patches_map", score_patch_to_bytes(patch)), (MarkupAnchor{7, {0.25f, 0.75f}}));

  ViolinGuideData guide;
  guide.page_index = 2;
  guide.start = {0.2f, 0.4f};
  guide.end = {0.6f, 0.8f};
  EXPECT_EQ(markup_anchor("violin_guides_map", violin_guide_data_to_bytes(guide)), (MarkupAnchor{2, {0.4f, 0.6f}}));
}

TEST(MarkupKinds, AnchorFailures) {
  TextData text{"t", "a", 0, {kInf, 0.5f}, "x", kOpaqueBlack, 12};
  EXPECT_FALSE(markup_anchor("texts_map", text_data_to_bytes(text)));

  text.pos = {0.25f, 0.5f};
  Bytes bytes = text_data_to_bytes(text);
  // Bytes after a complete record are ignored, but a record that ends after its id, as below, has
  // no anchor.
  bytes.insert(bytes.end(), {1, 2, 3});
  EXPECT_EQ(markup_anchor("texts_map", bytes), (MarkupAnchor{0, {0.25f, 0.5f}}));

  const Bytes id_only = testing::hex("01 00 00 00 00 00 00 00 74");
  EXPECT_FALSE(markup_anchor("texts_map", id_only));
  EXPECT_FALSE(markup_anchor("mask_states_map", text_data_to_bytes(text)));
}

TEST(MarkupKinds, LayerEntry) {
  const LayerEntry e = make_layer_entry("ligados_map", "ligado-" + kUuid, MarkupAnchor{1, {0.5f, 0.5f}});
  EXPECT_EQ(e.label, "Slur");
  EXPECT_EQ(e.map, "ligados_map");
  EXPECT_EQ(e.text, "");
  // The time comes from the UUID in the id, whose first 48 bits hold milliseconds in version 7:
  // 01890a5d and ac96. An id without a UUID gives 0.
  EXPECT_EQ(e.created_ms, 0x01890a5dac96u);
  EXPECT_EQ(make_layer_entry("x", "plain", std::nullopt).created_ms, 0u);
}

}  // namespace
}  // namespace tolvarine::core
