// ONNX networks through OpenCV's DNN module: a model written here runs on
// the given input and answers its outputs by name; broken or missing models
// give the texts the user sees.
#include "tolvarine/platform/hands_free/face_networks.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "hands_free/onnx_model.hpp"

namespace tolvarine::platform::hands_free {
namespace {

TEST(OnnxNetwork, RunsAModelAndNamesItsOutputs) {
  const auto model = test::onnx_model("input", {1, 2, 2, 3}, {{"regressors", "Relu"}, {"classificators", "Sigmoid"}});
  auto network = open_onnx_network(model);
  ASSERT_TRUE(network) << network.error();
  std::vector<float> input(12);
  // The inputs run from -6 to 5, so Relu is seen cutting (index 0, -6 to 0) and passing (index 11,
  // 5), while index 6 holds 0, where Sigmoid gives one half.
  for (std::size_t i = 0; i < input.size(); ++i) input[i] = float(i) - 6;
  const std::int64_t shape[] = {1, 2, 2, 3};
  auto out = (*network)->run(shape, input);
  ASSERT_TRUE(out) << out.error();
  ASSERT_EQ(out->size(), 2u);
  // The values are told apart by name, so the test does not depend on the order in which the
  // outputs come back.
  for (const auto& [name, values] : *out) {
    ASSERT_EQ(values.size(), 12u) << name;
    if (name == "regressors") {
      EXPECT_EQ(values[0], 0.0f);
      EXPECT_EQ(values[11], 5.0f);
    } else {
      EXPECT_EQ(name, "classificators");
      EXPECT_NEAR(values[6], 0.5f, 1e-6);
      EXPECT_NEAR(values[11], 1 / (1 + std::exp(-5.0f)), 1e-5);
    }
  }
  // This shape has room for 8 values while the input still holds 12; the mismatch must come back
  // as an error in the result.
  const std::int64_t wrong[] = {1, 2, 2, 2};
  EXPECT_FALSE((*network)->run(wrong, input));
}

TEST(OnnxNetwork, BrokenAndMissingModelsSayWhy) {
  const std::uint8_t junk[] = {1, 2, 3, 4, 5};
  const auto refused = open_onnx_network(junk);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "it is not an ONNX model that can be read");
  const auto dir = std::filesystem::temp_directory_path() / "tolvarine-no-models";
  auto loaded = load_face_models(dir);
  ASSERT_FALSE(loaded);
  // Only the start is compared, because the text goes on to name the install folder, which can
  // differ between machines.
  EXPECT_TRUE(loaded.error().starts_with("the model files were not found beside the app. Put face_detector.onnx"))
      << loaded.error();
}

}  // namespace
}  // namespace tolvarine::platform::hands_free
