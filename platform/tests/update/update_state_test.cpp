// The update state the events leave, when rooms wait and the check runs
// again, and the update window's texts.

#include "tolvarine/platform/update/update_state.hpp"

#include <gtest/gtest.h>

namespace tolvarine::platform {
namespace {

// Runs one event of each kind through update_state_of and checks which alternative it lands on,
// whether a newer release counts as known, and when the check is due again. The second test covers
// the texts the update window builds from an event or a state.
TEST(UpdateState, EventsStatesAndRechecks) {
  const update_event::UpdateAvailable offer{"0.1.86", "https://tolvarine.app/d.deb", "", std::nullopt, std::nullopt};
  struct Case {
    UpdateEvent event;
    // Position of the alternative inside the UpdateState variant, so reordering its alternatives
    // breaks this table. No row reaches index 6.
    std::size_t state;
    bool known;
  };
  const Case cases[] = {
      {update_event::CheckUnavailable{}, 0, false},
      {update_event::Checking{}, 1, false},
      {update_event::LatestVersion{"0.1.85"}, 2, false},
      {offer, 3, true},
      {update_event::Progress{"Downloading update... 1.0 MB", 45}, 4, true},
      {update_event::ReadyToInstall{}, 5, true},
      {update_event::Failed{"Update failed: x"}, 7, false},
  };
  auto t = std::chrono::steady_clock::now();
  for (const auto& c : cases) {
    UpdateState state = update_state_of(c.event);
    EXPECT_EQ(state.index(), c.state);
    EXPECT_EQ(newer_release_known(state), c.known);
    // Only these three states lead to another check. Failed, index 7, is due at t +
    // kUpdateRecheck, while Progress, index 4, is not.
    bool settled = c.state == 0 || c.state == 2 || c.state == 7;
    EXPECT_EQ(update_recheck_due(state, t, t + kUpdateRecheck), settled);
    // The interval's end is inclusive: due exactly at kUpdateRecheck, not yet one second before.
    EXPECT_FALSE(update_recheck_due(state, t, t + kUpdateRecheck - std::chrono::seconds(1)));
    // Without a starting time nothing is due, whatever the state.
    EXPECT_FALSE(update_recheck_due(state, std::nullopt, t));
  }
}

TEST(UpdateState, WindowTexts) {
  auto available = update_window_text(update_event::UpdateAvailable{"0.1.86", "u", "  ", std::nullopt, std::nullopt});
  EXPECT_EQ(available.title, "Update Available: v0.1.86");
  EXPECT_EQ(available.body.size(), 2u);  // a blank message is left out
  EXPECT_EQ(available.primary, "Update Now");
  EXPECT_EQ(available.secondary, "Later");
  auto failed = update_window_text(update_state::Failed{"Update failed: the downloaded package is empty"});
  EXPECT_EQ(failed.body[1], "You can manually download the latest release from tolvarine.app.");
  EXPECT_EQ(failed.primary, "Retry Update");
  EXPECT_EQ(update_window_text(update_state::UpToDate{"0.1.85"}).body[0],
            "Latest version: v0.1.85. You are up to date.");
}

}  // namespace
}  // namespace tolvarine::platform
