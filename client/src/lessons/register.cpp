#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/lessons/recap.hpp"
#include "tolvarine/client/lessons/roster_calls.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/lessons/student_pass.hpp"
#include "tolvarine/client/lessons/workshops.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::lessons {

// Teaching: the workshops the user hosts (their lists come in before the
// share panel is drawn), the roster calls' answers, the rehearsal recap of a
// hosted lesson and a student's pass.
void register_lessons(registry::Registry& r) {
  using app::AppState;
  using toolkit::Context;
  r.window({"hosted workshops", [](AppState& s, Context& c) {
              lessons::take_hosted_workshops(s, c);
              lessons::follow_hosted_lesson(s);
            }});
  r.window({"lesson recap", lessons::recap_windows, [](const AppState& s) {
              return app::record_of<std::shared_ptr<lessons::LessonsState>>(s) &&
                     (app::record_of<std::shared_ptr<lessons::LessonsState>>(s)->recap_close_prompt_open ||
                      app::record_of<std::shared_ptr<lessons::LessonsState>>(s)->recap.has_value());
            }});
  // A student's lesson link resolved, and the pass offered when the lesson's
  // room is left (also on the home screen); the pass's window. The roster
  // calls' answers come in here too, where the home screen's card waits
  // for them as much as the recap does.
  r.stage("lesson links", [](AppState& s, Context& c, registry::FrameOutputs&) {
    lessons::take_roster_results(s);
    lessons::follow_student_access(s, c);
  });
  r.window({"student pass", lessons::student_pass_window_row});
  r.stage("lesson replay",
          [](AppState& s, Context& c, registry::FrameOutputs&) { lessons::lesson_replay_stage(s, c); });
  r.stage("home student pass",
          [](AppState& s, Context& c, registry::FrameOutputs&) { lessons::student_pass_window_row(s, c); });
  r.command({"lesson recap", [](AppState& s, Context&) { lessons::lesson_recap_panel(s, false); }});
  // Closing the score of a lesson the user hosts asks for the recap first.
  r.command({"close lesson score", lessons::close_lesson_score});
  // The host closes the lesson's score from the File menu.
  r.menu_rows(registry::Menu::File, [](AppState& s, Context&, std::vector<chrome::MenuEntry>& out) {
    if (!lessons::hosts_room(s)) return;
    chrome::MenuEntry e;
    e.label = "Close Score";
    e.hover = "Close this score and go back to the dashboard.";
    e.action = [](AppState& st, Context& c) { (void)registry::run_command("close lesson score", st, c); };
    out.push_back(std::move(e));
  });
}

}  // namespace tolvarine::client::lessons
