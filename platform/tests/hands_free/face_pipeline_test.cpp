// The whole face pipeline on OpenCV's networks, with three small models
// written by the test under the real models' names and shapes: a 640 x 480
// picture letterboxed into the detector, the anchor of its red cell decoded
// and mapped back into the picture, the crop turned level with the eyes and
// read by the landmark model, the landmarks mapped back, the blendshape
// model fed the right 146 points, and the metrics, yaw and pitch read from
// them. The models are files of a folder the loader finds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "hands_free/face_model_files.hpp"
#include "tolvarine/platform/hands_free/face_networks.hpp"

namespace tolvarine::platform::hands_free {
namespace {

namespace fs = std::filesystem;
using core::hands_free::FaceModels;
using core::hands_free::FaceNetwork;
using core::hands_free::NamedOutputs;

constexpr std::uint32_t kWidth = 640, kHeight = 480;

// Black, with a green square round the face and, inside it, a red square
// that fills exactly the detector's fine cell of column 8 and row 9: its
// input pixels 64 to 71 across and 72 to 79 down are, in the picture, 320
// to 360 and 280 to 320.
struct Picture {
  std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight * 3, 0);
  void fill(int x0, int y0, int x1, int y1, int channel, std::uint8_t value) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) rgb[(std::size_t(y) * kWidth + std::size_t(x)) * 3 + std::size_t(channel)] = value;
  }
  core::hands_free::RgbView view() const { return {kWidth, kHeight, rgb}; }
};

Picture face_picture(std::uint8_t red = 255, bool green = true) {
  Picture p;
  if (green) p.fill(300, 245, 400, 345, 1, 255);
  p.fill(317, 277, 363, 323, 0, red);
  return p;
}

// Counts the runs of a network it passes on.
class Counted : public FaceNetwork {
 public:
  Counted(std::unique_ptr<FaceNetwork> inner, int& runs) : inner_(std::move(inner)), runs_(runs) {}
  Result<NamedOutputs, std::string> run(std::span<const std::int64_t> shape, std::span<const float> data) override {
    ++runs_;
    return inner_->run(shape, data);
  }

 private:
  std::unique_ptr<FaceNetwork> inner_;
  int& runs_;
};

std::size_t subset_index(std::uint16_t landmark) {
  const auto subset = core::hands_free::blendshape_landmark_subset();
  return static_cast<std::size_t>(std::find(subset.begin(), subset.end(), landmark) - subset.begin());
}

// Score 9 (left eye) is landmark 33's x and score 10 (right eye) landmark
// 263's y, both in thousandths; 39 (mouth right) 0.7 and 33 (mouth left)
// 1.5, which the metrics clamp.
std::vector<std::uint8_t> blendshapes(std::size_t count = 52) {
  std::vector<float> weights(292 * count, 0.0f), bias(count, 0.0f);
  weights[(subset_index(33) * 2) * count + 9] = 0.001f;
  if (count > 10) weights[(subset_index(263) * 2 + 1) * count + 10] = 0.001f;
  if (count > 39) bias[39] = 0.7f;
  if (count > 33) bias[33] = 1.5f;
  return test::blendshape_model(weights, bias);
}

const std::vector<std::pair<std::size_t, std::array<float, 3>>> kPlaced = {
    {33, {100, 120, -10}}, {263, {160, 120, 10}}, {10, {128, 60, 8}}, {152, {128, 200, -8}}};

void write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct ModelFolder {
  fs::path path = fs::temp_directory_path() / ("tolvarine-face-models-" + std::to_string(::getpid()));
  explicit ModelFolder(std::size_t scores = 52) {
    fs::remove_all(path);
    fs::create_directories(path);
    write(path / "face_detector.onnx", test::detector_model());
    write(path / "face_landmarks.onnx", test::landmark_model(test::crop_landmarks(kPlaced)));
    write(path / "face_blendshapes.onnx", blendshapes(scores));
  }
  ~ModelFolder() { fs::remove_all(path); }
  // The models of the folder, their runs counted.
  FaceModels load(std::array<int, 3>& runs) const {
    auto loaded = load_face_models(path);
    EXPECT_TRUE(loaded) << loaded.error();
    if (!loaded) return {};
    FaceModels m;
    m.detector = std::make_unique<Counted>(std::move(loaded->detector), runs[0]);
    m.landmarks = std::make_unique<Counted>(std::move(loaded->landmarks), runs[1]);
    m.blendshapes = std::make_unique<Counted>(std::move(loaded->blendshapes), runs[2]);
    return m;
  }
};

TEST(FacePipeline, AFaceReadEndToEnd) {
  const ModelFolder folder;
  std::array<int, 3> runs{};
  FaceModels models = folder.load(runs);
  ASSERT_TRUE(models.detector);
  const Picture picture = face_picture();
  auto read = run_face_models(models, picture.view());
  ASSERT_TRUE(read) << read.error();
  ASSERT_TRUE(*read);
  const auto& r = **read;

  // The anchor of cell (8, 9) is at 68, 76 of the input; the rows add 2, -1
  // to the box and -6, -4 and 6, -2 to the eyes; the letterbox scales by 5
  // and moves up by 80.
  const auto& d = r.detection;
  EXPECT_NEAR(d.score, 1.0f, 1e-6);
  EXPECT_NEAR(d.cx, 350, 1e-3);
  EXPECT_NEAR(d.cy, 295, 1e-3);
  EXPECT_NEAR(d.width, 120, 1e-3);
  EXPECT_NEAR(d.height, 100, 1e-3);
  EXPECT_NEAR(d.eyes[0].first, 310, 1e-3);
  EXPECT_NEAR(d.eyes[0].second, 280, 1e-3);
  EXPECT_NEAR(d.eyes[1].first, 370, 1e-3);
  EXPECT_NEAR(d.eyes[1].second, 290, 1e-3);

  // The crop: 1.5 times the box's larger side over 256 pixels, turned by
  // the eyes' slope, its middle on the box's centre; found present from its
  // green middle.
  const double theta = std::atan2(-10.0, 60.0), k = 180.0 / 256.0;
  const auto crop = [&](double u, double v) {
    return std::pair{350 + std::cos(theta) * k * (u - 128) + std::sin(theta) * k * (v - 128),
                     295 - std::sin(theta) * k * (u - 128) + std::cos(theta) * k * (v - 128)};
  };
  ASSERT_EQ(r.landmarks.size(), 478u);
  for (const auto& [index, p] : kPlaced) {
    const auto [x, y] = crop(p[0], p[1]);
    EXPECT_NEAR(r.landmarks[index].x, x, 1e-3) << index;
    EXPECT_NEAR(r.landmarks[index].y, y, 1e-3) << index;
    EXPECT_NEAR(r.landmarks[index].z, p[2] * k, 1e-4) << index;
  }
  EXPECT_NEAR(r.landmarks[0].x, 350, 1e-3);
  EXPECT_NEAR(r.landmarks[477].y, 295, 1e-3);

  // The blendshapes saw the right points: landmark 33's x and 263's y.
  ASSERT_EQ(r.blendshapes.size(), 52u);
  EXPECT_NEAR(r.blendshapes[9], r.landmarks[33].x / 1000, 1e-5);
  EXPECT_NEAR(r.blendshapes[10], r.landmarks[263].y / 1000, 1e-5);
  EXPECT_NEAR(r.metrics.eye_closure_left, r.landmarks[33].x / 1000, 1e-5);
  EXPECT_NEAR(r.metrics.eye_closure_right, r.landmarks[263].y / 1000, 1e-5);
  EXPECT_NEAR(r.metrics.mouth_right, 0.7f, 1e-5);
  EXPECT_EQ(r.metrics.mouth_left, 1.0f) << "clamped";
  const double yaw = std::atan2(20 * k, r.landmarks[263].x - r.landmarks[33].x) * 57.29578;
  EXPECT_NEAR(r.metrics.yaw_degrees, yaw, 1e-3);
  EXPECT_EQ(runs, (std::array<int, 3>{1, 1, 1}));

  const auto [metrics, pitch] = core::hands_free::face_metrics_for_frame(models, picture.view());
  EXPECT_NEAR(metrics.yaw_degrees, yaw, 1e-3);
  EXPECT_NEAR(pitch, std::atan2(16 * k, r.landmarks[152].y - r.landmarks[10].y) * 57.29578, 1e-3);
}

TEST(FacePipeline, WhereTheFaceIsNotFound) {
  const ModelFolder folder;
  std::array<int, 3> runs{};
  FaceModels models = folder.load(runs);
  ASSERT_TRUE(models.detector);
  // Red 191 scores the cell 40 (2 * 191 / 255 - 1) - 20 = -0.08: below
  // one half, no face, and the landmark model is not run. Red 192 is found.
  for (const auto& [red, found] : {std::pair<std::uint8_t, bool>{191, false}, {192, true}}) {
    runs = {};
    auto read = run_face_models(models, face_picture(red).view());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->has_value(), found) << int(red);
    EXPECT_EQ(runs, (std::array<int, 3>{1, found ? 1 : 0, found ? 1 : 0})) << int(red);
  }
  // A face found, its crop without green: not present, no blendshapes.
  runs = {};
  auto absent = run_face_models(models, face_picture(255, false).view());
  ASSERT_TRUE(absent);
  EXPECT_FALSE(*absent);
  EXPECT_EQ(runs, (std::array<int, 3>{1, 1, 0}));
  const auto [metrics, pitch] = core::hands_free::face_metrics_for_frame(models, face_picture(255, false).view());
  EXPECT_EQ(metrics.yaw_degrees, 90.0f) << "a lost face looks away";
  EXPECT_TRUE(std::isnan(pitch));

  // 39 blendshape scores: landmarks, but the metrics of no face.
  const ModelFolder short_scores(39);
  FaceModels short_models = short_scores.load(runs);
  ASSERT_TRUE(short_models.detector);
  auto shorter = run_face_models(short_models, face_picture().view());
  ASSERT_TRUE(shorter && *shorter);
  EXPECT_EQ((*shorter)->blendshapes.size(), 39u);
  EXPECT_EQ((*shorter)->landmarks.size(), 478u);
  EXPECT_EQ((*shorter)->metrics.yaw_degrees, 90.0f);
  EXPECT_EQ((*shorter)->metrics.eye_closure_left, 0.0f);
}

TEST(FacePipeline, AModelWithoutItsOutputFailsOncePerModels) {
  const ModelFolder folder;
  write(folder.path / "face_detector.onnx", test::detector_model({}, "boxes"));
  auto loaded = load_face_models(folder.path);
  ASSERT_TRUE(loaded) << loaded.error();
  auto run = run_face_models(*loaded, face_picture().view());
  ASSERT_FALSE(run);
  EXPECT_EQ(run.error(), "model has no output regressors");
  testing::internal::CaptureStderr();
  (void)core::hands_free::face_metrics_for_frame(*loaded, face_picture().view());
  const auto [metrics, pitch] = core::hands_free::face_metrics_for_frame(*loaded, face_picture().view());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[hands-free] face models failed on a frame: model has no output regressors\n");
  EXPECT_EQ(metrics.yaw_degrees, 90.0f);
  EXPECT_TRUE(std::isnan(pitch));
}

// What the user reads when the models are missing or broken: one sentence
// for each folder tried, and where to put them when there is none.
TEST(FaceModelFiles, MissingAndBrokenModelsSayWhereAndWhy) {
  const ModelFolder good;
  const fs::path base = fs::temp_directory_path() / ("tolvarine-face-folders-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "broken");
  fs::create_directories(base / "partial");
  write(base / "broken" / "face_detector.onnx", {1, 2, 3, 4, 5});
  fs::copy_file(good.path / "face_detector.onnx", base / "partial" / "face_detector.onnx");

  const std::vector<fs::path> none = {base / "absent", base / "also-absent"};
  auto not_found = load_face_models(none);
  ASSERT_FALSE(not_found);
  EXPECT_EQ(not_found.error(),
            "the model files were not found beside the app. Put face_detector.onnx, face_landmarks.onnx and "
            "face_blendshapes.onnx in " +
                face_models_install_folder().string() + ".");
  EXPECT_FALSE(face_models_present(none));

  const std::vector<fs::path> tried = {base / "absent", base / "broken", base / "partial"};
  auto failed = load_face_models(tried);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "the model files could not be loaded (" +
                                (base / "broken" / "face_detector.onnx").string() +
                                ": it is not an ONNX model that can be read; " +
                                (base / "partial" / "face_landmarks.onnx").string() + " is missing).");
  EXPECT_EQ(failed.error().find('\n'), std::string::npos);
  EXPECT_FALSE(face_models_present(tried));

  // A good folder after them is used.
  const std::vector<fs::path> then_good = {base / "broken", good.path};
  EXPECT_TRUE(load_face_models(then_good));
  EXPECT_TRUE(face_models_present(then_good));
  fs::remove_all(base);
}

TEST(FaceModelFiles, TheFoldersLookedIn) {
  EXPECT_EQ(face_model_folders(std::string_view("/models"), fs::path("/opt/tv/bin")),
            (std::vector<fs::path>{"/models", "/opt/tv/bin/face_models", "/opt/tv/lib/tolvarine/face_models"}));
  EXPECT_EQ(face_model_folders(std::string_view(""), fs::path("/usr/bin")),
            (std::vector<fs::path>{"/usr/bin/face_models", "/usr/lib/tolvarine/face_models"}))
      << "an empty variable is passed over";
  EXPECT_EQ(face_model_folders(std::nullopt, std::nullopt), std::vector<fs::path>{});
  EXPECT_NE(face_models_needed_text().find(face_models_install_folder().string()), std::string::npos);
}

}  // namespace
}  // namespace tolvarine::platform::hands_free
