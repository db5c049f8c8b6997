/*
 * Runs the cross-device test without a window: it builds a test app state, installs the driver,
 * then alternates one app frame with one driver step until the driver reports an exit code. The
 * frame comes first, so a step sees the state and the painted shapes that frame produced, and its
 * own changes are taken up by the next frame.
 */
#include <cstdio>
#include <thread>

#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/test_driver/driver.hpp"
#include "tolvarine/client/test_session/state.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/platform/folders.hpp"
#include "tolvarine/platform/links/service.hpp"

namespace tolvarine::client::test_driver {

int run_headless(platform::CrossTestConfig config) {
  const auto env = platform::process_environment();
  platform::apply_dir_overrides(platform::program_folders(platform::FolderEnvironment::from(env)).temp);
  toolkit::HeadlessRunner runner(base::Rect{0, 0, 1280, 800});
  app::AppState state = test_session::build_test_app_state(runner.context());
  install_test_driver(state, std::move(config));
  std::printf("[CROSS_TEST] headless desktop driver against %s\n", platform::sync_server_url(env).c_str());
  std::fflush(stdout);
  for (;;) {
    runner.frame_of([&](toolkit::Context& context) { frame::frame_body(state, context); });
    auto painted = painted_stroke_colours(runner.context().shapes());
    // The driver steps outside the state it changes.
    auto driver = std::move(app::record_of<std::shared_ptr<test_driver::CrossTestDriver>>(state));
    // While the step runs, the state's driver record is empty, so code called from here must not
    // look it up. It is put back before the next frame.
    StepResult result = run_step(*driver, state, runner.context(), std::move(painted));
    app::record_of<std::shared_ptr<test_driver::CrossTestDriver>>(state) = std::move(driver);
    if (result.finished) {
      app::end_background_work(state);
      return result.exit_code;
    }
    // Limits the loop to roughly 60 frames a second instead of spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
}

}  // namespace tolvarine::client::test_driver
