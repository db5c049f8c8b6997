/*
 * Turns the updater's events into the state shown to the user, and that state into window text.
 * update_state_of maps one event to one state without looking at the state before it, so the order
 * of events decides what is seen last. The other functions take a state and answer questions about
 * it: whether a newer release is known, whether another check is due, and what the window says.
 * None of them keeps data between calls.
 */
#include "tolvarine/platform/update/update_state.hpp"

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/platform/links/service.hpp"

namespace tolvarine::platform {

namespace {
// Shared by the Available and FinishInstall texts, so that both promise the same thing.
constexpr std::string_view kLocalStillWorks =
    "Local PDF reading and annotations remain fully accessible; the update is only needed to join collaborative rooms.";
}

UpdateState update_state_of(const UpdateEvent& event) {
  return std::visit(
      [](const auto& e) -> UpdateState {
        using E = std::decay_t<decltype(e)>;
        // A check that could not be made ends in Idle, not Failed, so it brings up no error or
        // retry button. The last branch takes the remaining event type, which must have a text.
        // FinishInstall never comes from here.
        if constexpr (std::is_same_v<E, update_event::CheckUnavailable>) return update_state::Idle{};
        else if constexpr (std::is_same_v<E, update_event::Checking>) return update_state::Checking{};
        else if constexpr (std::is_same_v<E, update_event::LatestVersion>) return update_state::UpToDate{e.version};
        else if constexpr (std::is_same_v<E, update_event::UpdateAvailable>) return e;
        else if constexpr (std::is_same_v<E, update_event::Progress>)
          return update_state::Downloading{e.text, e.percent};
        else if constexpr (std::is_same_v<E, update_event::ReadyToInstall>) return update_state::ReadyToInstall{};
        else return update_state::Failed{e.text};
      },
      event);
}

bool newer_release_known(const UpdateState& state) {
  return std::holds_alternative<update_state::Available>(state) ||
         std::holds_alternative<update_state::Downloading>(state) ||
         std::holds_alternative<update_state::ReadyToInstall>(state) ||
         std::holds_alternative<update_state::FinishInstall>(state);
}

bool update_recheck_due(const UpdateState& state, std::optional<std::chrono::steady_clock::time_point> last_start,
                        std::chrono::steady_clock::time_point now) {
  bool settled = std::holds_alternative<update_state::Idle>(state) ||
                 std::holds_alternative<update_state::UpToDate>(state) ||
                 std::holds_alternative<update_state::Failed>(state);
  // Without an earlier start there is nothing to repeat, so the answer is false. Exactly
  // kUpdateRecheck after the start already counts as due. States such as Available or Downloading
  // are not settled, so a new check does not replace them.
  return settled && last_start && now - *last_start >= kUpdateRecheck;
}

// The fields are title, body paragraphs, first button and second button; an empty label stands for
// no button text. A new state type without its own branch falls into the last one and is worded as
// a failure.
UpdateWindowText update_window_text(const UpdateState& state) {
  return std::visit(
      [](const auto& s) -> UpdateWindowText {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, update_state::Idle>) {
          return {"Tolvarine Is Up to Date", {"No update required or check completed."}, "", ""};
        } else if constexpr (std::is_same_v<S, update_state::Checking>) {
          return {"Checking for Updates", {"Checking version compatibility with room server..."}, "", ""};
        } else if constexpr (std::is_same_v<S, update_state::UpToDate>) {
          return {
              "Tolvarine Is Up to Date", {"Latest version: v" + s.latest_version + ". You are up to date."}, "", ""};
        } else if constexpr (std::is_same_v<S, update_state::Available>) {
          UpdateWindowText text{"Update Available: v" + s.version, {}, "Update Now", "Later"};
          // A blank message from the feed would leave an empty paragraph above the fixed ones.
          if (!base::is_blank(s.message)) text.body.push_back(s.message);
          text.body.emplace_back(
              "Live rooms need this version: update before you join one, so that your marks and everyone else's "
              "keep appearing on each other's screens as they are drawn.");
          text.body.emplace_back(kLocalStillWorks);
          return text;
        } else if constexpr (std::is_same_v<S, update_state::Downloading>) {
          return {"Downloading Update", {s.text}, "", ""};
        } else if constexpr (std::is_same_v<S, update_state::ReadyToInstall>) {
          return {"Update Ready to Install",
                  {"Tolvarine will close and your system's package installer will finish the update. It may ask "
                   "for permission to make changes."},
                  "Install & Restart",
                  "Later"};
        } else if constexpr (std::is_same_v<S, update_state::FinishInstall>) {
          return {"Finish Installing the Update", {s.text, std::string(kLocalStillWorks)}, "", ""};
        } else {
          return {"Update Failed",
                  {s.text, "You can manually download the latest release from " + std::string(kProductionHost) + "."},
                  "Retry Update",
                  "Open Downloads Page"};
        }
      },
      state);
}

}  // namespace tolvarine::platform
