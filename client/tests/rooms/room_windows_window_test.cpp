// The rooms' questions in a real OpenGL window under Xvfb: the delete-room
// confirmation, the report window and the block question, each over the
// home screen of a fresh profile once the sample scores' first pages have
// arrived. Only the window itself is compared with its stored reference,
// within a tolerance, so the home screen behind it may change without
// touching these pictures. TOLVARINE_WRITE_REFERENCE writes the references;
// TOLVARINE_KEEP_SCREENSHOTS keeps the screenshots. Skipped where no
// display exists.
#include <imgui_internal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "library/home_capture.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/library/thumbnails.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/moderation.hpp"
#include "tolvarine/client/rooms/rooms_view.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;

namespace tolvarine::client::rooms {
namespace {

namespace fs = std::filesystem;

struct WindowCase {
  const char* name;
  const char* window_id;
  const char* reference;
  std::function<void(app::AppState&)> open;
};

// Opens the window once the pages behind it have arrived, and keeps the
// place ImGui gave it.
struct QuestionApp : toolkit::App {
  program::Shell shell;
  const WindowCase& shown;
  bool opened = false;
  ImRect* place;
  QuestionApp(app::AppState state, const WindowCase& c, ImRect* rect)
      : shell(std::move(state)), shown(c), place(rect) {}
  void raw_input_hook(toolkit::Context& context, toolkit::RawInput& input) override {
    shell.raw_input_hook(context, input);
    // The pointer rests in the page's margin, away from every window.
    input.events.push_back(toolkit::PointerMoved{{4, 690}});
  }
  void update(toolkit::Context& context) override {
    const auto* t = library::find_thumbnails(context);
    const bool ready = t != nullptr && t->cache.textures.size() == 3;
    if (ready && !opened) {
      shown.open(shell.state());
      opened = true;
    }
    shell.update(context);
    context.make_current();
    if (const ImGuiWindow* window = ImGui::FindWindowByName(shown.window_id); window && window->Active)
      *place = window->Rect();
  }
  void save(toolkit::Storage& storage) override { shell.save(storage); }
};

toolkit::Image cut(const toolkit::Image& shot, const ImRect& rect) {
  const auto left = static_cast<std::uint32_t>(std::clamp(rect.Min.x, 0.0f, float(shot.width)));
  const auto top = static_cast<std::uint32_t>(std::clamp(rect.Min.y, 0.0f, float(shot.height)));
  const auto right = static_cast<std::uint32_t>(std::clamp(rect.Max.x, 0.0f, float(shot.width)));
  const auto bottom = static_cast<std::uint32_t>(std::clamp(rect.Max.y, 0.0f, float(shot.height)));
  toolkit::Image out{right - left, bottom - top, {}};
  out.rgba.reserve(std::size_t{out.width} * out.height * 4);
  for (std::uint32_t y = top; y < bottom; ++y) {
    const auto row = shot.rgba.begin() + static_cast<std::ptrdiff_t>((std::size_t{y} * shot.width + left) * 4);
    out.rgba.insert(out.rgba.end(), row, row + static_cast<std::ptrdiff_t>(std::size_t{out.width} * 4));
  }
  return out;
}

TEST(RoomWindows, TheDeleteReportAndBlockQuestionsLookAsBefore) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const WindowCase cases[] = {
      {"delete room", rooms::kDeleteRoomWindowId, "room_delete_question.png",
       [](app::AppState& s) {
         app::record_of<room_link::RoomsState>(s).screens.deletion = room_link::PendingRoomDeletion{"ETUDE1",
                                                                                                    "Etude in D"};
       }},
      {"report", rooms::kReportWindowId, "room_report_window.png",
       [](app::AppState& s) { rooms::open_person_report(s, "ben"); }},
      {"block", rooms::kBlockWindowId, "room_block_question.png",
       [](app::AppState& s) { rooms::ask_to_block(s, "ben"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = fs::temp_directory_path() / ("tolvarine-room-windows-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ImRect place;
    auto shot = toolkit::capture_frames(
        1000, 700,
        [&](toolkit::CreationContext& creation) {
          app::AppState state = tolvarine::client::library::home_capture_state(creation.context, dir);
          return std::unique_ptr<toolkit::App>(std::make_unique<QuestionApp>(std::move(state), c, &place));
        },
        160, [&] { return place.GetWidth() > 0; });
    fs::remove_all(dir);
    ASSERT_TRUE(shot) << shot.error();
    ASSERT_GT(place.GetWidth(), 100.0f) << "the window was shown";
    ASSERT_GT(place.GetHeight(), 60.0f) << "the window was shown";
    const toolkit::Image window = cut(*shot, place);
    const fs::path reference = fs::path(TOLVARINE_TEST_DATA) / c.reference;
    if (client::toolkit::write_reference_if_asked(window, reference)) continue;
    client::toolkit::expect_like_reference(window, reference);
    if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
      client::toolkit::keep_screenshot(window, std::string(c.reference) + ".ppm");
  }
}

}  // namespace
}  // namespace tolvarine::client::rooms
