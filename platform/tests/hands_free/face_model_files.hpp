#pragma once
// Three small face models with the real ones' input and output names and
// shapes, written as ONNX here, whose answers can be worked out by hand:
//
// - the detector scores each anchor by the red of its cell (16 x 16 cells
//   of 8 input pixels with two anchors each, then 8 x 8 cells of 16 with
//   six): 40 r - 20 with r the mean red from -1 to 1; every anchor's
//   regressors are the same constant row (added to part of the input times
//   0, OpenCV's importer keeping no output that is a constant alone);
// - the landmark model puts its landmarks at constant places of the crop
//   (the same way), and reads the face as present from the green of the
//   crop's middle 64 x 64 (40 g - 20, g the mean green from 0 to 1);
// - the blendshape model is one constant matrix over the 146 points' x
//   and y, and a constant bias.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "hands_free/onnx_model.hpp"

namespace tolvarine::platform::hands_free::test {

// The detector's constant regressors: box offset, box size, eye offsets.
struct DetectorRow {
  float dx = 2, dy = -1, width = 24, height = 20;
  float eye0_dx = -6, eye0_dy = -4, eye1_dx = 6, eye1_dy = -2;
};

inline std::vector<std::uint8_t> detector_model(const DetectorRow& row = {},
                                                const char* regressors_name = "regressors") {
  Graph g;
  std::vector<float> regressors;
  for (int anchor = 0; anchor < 896; ++anchor) {
    const float values[16] = {row.dx, row.dy, row.width, row.height, row.eye0_dx, row.eye0_dy, row.eye1_dx, row.eye1_dy,
                              0,      0,      0,         0,          0,           0,           0,           0};
    regressors.insert(regressors.end(), values, values + 16);
  }
  g.input("input", {1, 128, 128, 3})
      .node("Transpose", {"input"}, "planes", {Attribute::ints("perm", {0, 3, 1, 2})})
      .int64s("red_from", {0})
      .int64s("red_to", {1})
      .int64s("channel_axis", {1})
      .node("Slice", {"planes", "red_from", "red_to", "channel_axis"}, "red")
      .node("AveragePool", {"red"}, "fine",
            {Attribute::ints("kernel_shape", {8, 8}), Attribute::ints("strides", {8, 8})})
      .node("AveragePool", {"red"}, "coarse",
            {Attribute::ints("kernel_shape", {16, 16}), Attribute::ints("strides", {16, 16})})
      .int64s("fine_column_shape", {1, 256, 1})
      .node("Reshape", {"fine", "fine_column_shape"}, "fine_column")
      .node("Concat", {"fine_column", "fine_column"}, "fine_pairs", {Attribute::integer("axis", 2)})
      .int64s("fine_anchor_shape", {1, 512, 1})
      .node("Reshape", {"fine_pairs", "fine_anchor_shape"}, "fine_anchors")
      .int64s("coarse_column_shape", {1, 64, 1})
      .node("Reshape", {"coarse", "coarse_column_shape"}, "coarse_column")
      .node("Concat",
            {"coarse_column", "coarse_column", "coarse_column", "coarse_column", "coarse_column", "coarse_column"},
            "coarse_sixes", {Attribute::integer("axis", 2)})
      .int64s("coarse_anchor_shape", {1, 384, 1})
      .node("Reshape", {"coarse_sixes", "coarse_anchor_shape"}, "coarse_anchors")
      .node("Concat", {"fine_anchors", "coarse_anchors"}, "anchor_red", {Attribute::integer("axis", 1)})
      .floats("forty", {1}, {40})
      .floats("minus_twenty", {1}, {-20})
      .node("Mul", {"anchor_red", "forty"}, "anchor_scaled")
      .node("Add", {"anchor_scaled", "minus_twenty"}, "classificators")
      // The regressors: the constant rows added to a part of the picture
      // times 0.
      .int64s("flat_shape", {1, 128 * 128 * 3})
      .node("Reshape", {"input", "flat_shape"}, "flat")
      .int64s("part_from", {0})
      .int64s("part_to", {896 * 16})
      .int64s("row_axis", {1})
      .node("Slice", {"flat", "part_from", "part_to", "row_axis"}, "part")
      .floats("zero", {1}, {0})
      .int64s("regressor_shape", {1, 896, 16})
      .node("Reshape", {"part", "regressor_shape"}, "part_rows")
      .node("Mul", {"part_rows", "zero"}, "nothing")
      .floats("regressor_rows", {1, 896, 16}, regressors)
      .node("Add", {"nothing", "regressor_rows"}, regressors_name)
      .output(regressors_name, {1, 896, 16})
      .output("classificators", {1, 896, 1});
  return g.model();
}

// 478 points (x, y, z) in the 256 x 256 crop, all at its middle but those
// given.
inline std::vector<float> crop_landmarks(const std::vector<std::pair<std::size_t, std::array<float, 3>>>& placed) {
  std::vector<float> out;
  for (std::size_t i = 0; i < 478; ++i) out.insert(out.end(), {128.0f, 128.0f, 0.0f});
  for (const auto& [index, p] : placed)
    for (std::size_t k = 0; k < 3; ++k) out[index * 3 + k] = p[k];
  return out;
}

inline std::vector<std::uint8_t> landmark_model(const std::vector<float>& landmarks) {
  Graph g;
  g.input("input_12", {1, 256, 256, 3})
      .node("Transpose", {"input_12"}, "planes", {Attribute::ints("perm", {0, 3, 1, 2})})
      .int64s("green_from", {1})
      .int64s("green_to", {2})
      .int64s("channel_axis", {1})
      .node("Slice", {"planes", "green_from", "green_to", "channel_axis"}, "green")
      .int64s("middle_from", {96, 96})
      .int64s("middle_to", {160, 160})
      .int64s("plane_axes", {2, 3})
      .node("Slice", {"green", "middle_from", "middle_to", "plane_axes"}, "middle")
      .node("GlobalAveragePool", {"middle"}, "mean_green")
      .floats("forty", {1}, {40})
      .floats("minus_twenty", {1}, {-20})
      .node("Mul", {"mean_green", "forty"}, "presence_scaled")
      .node("Add", {"presence_scaled", "minus_twenty"}, "Identity_1")
      .int64s("flat_shape", {1, 256 * 256 * 3})
      .node("Reshape", {"input_12", "flat_shape"}, "flat")
      .int64s("part_from", {0})
      .int64s("part_to", {1434})
      .int64s("row_axis", {1})
      .node("Slice", {"flat", "part_from", "part_to", "row_axis"}, "part")
      .int64s("points_shape", {1, 1, 1, 1434})
      .node("Reshape", {"part", "points_shape"}, "part_points")
      .floats("zero", {1}, {0})
      .node("Mul", {"part_points", "zero"}, "nothing")
      .floats("points", {1, 1, 1, 1434}, landmarks)
      .node("Add", {"nothing", "points"}, "Identity")
      .output("Identity", {1, 1, 1, 1434})
      .output("Identity_1", {1, 1, 1, 1});
  return g.model();
}

// scores = points . weights + bias, `weights` 292 rows (x then y of each of
// the 146 points) of `count` columns; the bias is the weights' last row,
// times a one put after the points.
inline std::vector<std::uint8_t> blendshape_model(std::vector<float> weights, const std::vector<float>& bias) {
  const auto count = static_cast<std::int64_t>(bias.size());
  weights.insert(weights.end(), bias.begin(), bias.end());
  Graph g;
  g.input("serving_default_input_points:0", {1, 146, 2})
      .node("Flatten", {"serving_default_input_points:0"}, "points_row", {Attribute::integer("axis", 1)})
      .int64s("first_from", {0})
      .int64s("first_to", {1})
      .int64s("column_axis", {1})
      .node("Slice", {"points_row", "first_from", "first_to", "column_axis"}, "first_point")
      .floats("zero", {1}, {0})
      .floats("one", {1}, {1})
      .node("Mul", {"first_point", "zero"}, "nothing")
      .node("Add", {"nothing", "one"}, "unit")
      .node("Concat", {"points_row", "unit"}, "points_and_one", {Attribute::integer("axis", 1)})
      .floats("weights", {293, count}, weights)
      .node("MatMul", {"points_and_one", "weights"}, "scores_row")
      .int64s("scores_shape", {count})
      .node("Reshape", {"scores_row", "scores_shape"}, "StatefulPartitionedCall:0")
      .output("StatefulPartitionedCall:0", {count});
  return g.model();
}

}  // namespace tolvarine::platform::hands_free::test
