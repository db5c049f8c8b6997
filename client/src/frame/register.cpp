#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/board/page_renders.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/frame/document_dialogs.hpp"
#include "tolvarine/client/frame/opening_prompts.hpp"
#include "tolvarine/client/frame/overlay_cards.hpp"
#include "tolvarine/client/frame/page_render.hpp"
#include "tolvarine/client/frame/shortcuts.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::frame {

// The stages of the frame itself: the keyboard, the pages, the windows and
// the board.
void register_frame(registry::Registry& r) {
  // The board draws the pages of every PDF the document opens.
  r.page_renderer(board::start_page_render_worker);
  // A document closed leaves no pictures of its pages behind (the board's
  // stages do not run without a document).
  r.document_step(registry::DocumentMoment::PdfLeft, [](app::AppState& s) {
    if (!s.document.pdf_bytes) records::drop_page_pictures(app::record_of<records::BoardRecord>(s));
  });

  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  r.stage("keyboard commands", [](AppState& s, Context& c, FrameOutputs& out) {
    frame::handle_keyboard_commands(s, c, out.modal_open, toolkit::Clock::now());
  });
  r.stage("page rendering",
          [](AppState& s, Context& c, FrameOutputs&) { frame::watch_page_render(s, c, toolkit::Clock::now()); });
  r.stage("windows and modals", [](AppState& s, Context& c, FrameOutputs&) { frame::windows_and_modals(s, c); });
  r.stage("markup context menu",
          [](AppState& s, Context& c, FrameOutputs&) { frame::markup_context_menu_stage(s, c); });
  r.stage("central board",
          [](AppState& s, Context& c, FrameOutputs&) { board::show_central_panel(s, c, chrome::usable_screen(s, c)); });
  r.stage("pages come into view", [](AppState& s, Context& c, FrameOutputs&) { frame::start_page_renders(s, c); });
  r.modal_gate({"opening prompts", frame::opening_prompt_open});
  r.window({"open score prompt", frame::open_score_prompt});
}

}  // namespace tolvarine::client::frame
