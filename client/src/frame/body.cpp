#include "tolvarine/client/frame/body.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/shell_record.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/status_line.hpp"
#include "tolvarine/client/frame/opening_prompts.hpp"
#include "tolvarine/client/frame/shortcuts.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::frame {
using app::AppState;
using toolkit::Context;

namespace {
// What draws the open score and its chrome, which the library screen covers
// while it is shown over the score: none of it is drawn then, so that
// nothing of the score lies over the library or takes its clicks.
constexpr std::string_view kUnderTheLibrary[] = {
    "tool rail",           "room key",
    "metronome key",       "tool settings",
    "board pills",         "notation toolbar",
    "page pill",           "room pill",
    "part pill",           "timeline bar",
    "metronome bar",       "participant toast",
    "overlay editors",     "hands-free indicators",
    "markup context menu", "central board",
    "room glow",           "rhythm editor",
};

bool under_the_library(std::string_view stage) {
  return std::find(std::begin(kUnderTheLibrary), std::end(kUnderTheLibrary), stage) != std::end(kUnderTheLibrary);
}

// The stages of an order with their bodies, looked up once.
template <const auto& Names>
std::vector<FrameStage>& stages_of() {
  static std::vector<FrameStage> stages = [] {
    std::vector<FrameStage> out;
    for (const char* name : Names)
      if (const registry::StageBody* body = registry::registry().stage_body(name)) out.push_back({name, *body});
    return out;
  }();
  return stages;
}
}  // namespace

std::vector<FrameStage>& board_stages() { return stages_of<kBoardStageOrder>(); }
std::vector<FrameStage>& opening_stages() { return stages_of<kOpeningStageOrder>(); }
std::vector<FrameStage>& home_stages() { return stages_of<kHomeStageOrder>(); }
std::vector<FrameStage>& prologue_stages() { return stages_of<kPrologueStageOrder>(); }
std::vector<FrameStage>& home_lead_stages() { return stages_of<kHomeLeadStageOrder>(); }
std::vector<FrameStage>& key_stages() { return stages_of<kKeyStageOrder>(); }
std::vector<FrameStage>& escape_stages() { return stages_of<kEscapeStageOrder>(); }
std::vector<FrameStage>& waiting_stages() { return stages_of<kWaitingStageOrder>(); }

std::vector<ModalGate>& modal_gates() { return registry::registry().modal_gates(); }

std::uint8_t sync_document_crop(AppState& state) {
  auto& d = app::record_of<app::DocumentRecord>(state);
  core::DocumentCrop crop = d.markup_doc ? core::current_document_crop(*d.markup_doc) : core::kFullPageCrop;
  if (!(crop == d.document_crop_cache)) {
    d.document_crop_cache = crop;
    // The page read stays in view through the new crop, unless a followed
    // view is about to be brought in.
    if (app::record_of<records::BoardRecord>(state).pending_go_to.kind == records::GoToKind::None &&
        !d.page_sizes.empty())
      app::record_of<records::BoardRecord>(state).scroll_to_page = d.current_page;
  }
  return core::quarter_turns_from_degrees(crop.rotation_degrees);
}

void show_converting_screen(Context& context) {
  context.make_current();
  const base::Rect screen = context.input().screen;
  ImGui::SetNextWindowPos(ImVec2(screen.left, screen.top));
  ImGui::SetNextWindowSize(ImVec2(screen.width(), screen.height()));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::Begin(kConvertingPanelId, nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::PopStyleVar();
  board::show_waiting_screen(context, {0.35f, 45, 20, kConvertingText});
  ImGui::End();
}

void home_status_card(AppState& state, Context& context) {
  auto& d = app::record_of<app::DocumentRecord>(state);
  if (!d.status_text) return;
  const auto age = toolkit::Clock::now() - d.status_time;
  if (age >= kHomeStatusShownFor) {
    d.status_text.reset();
    return;
  }
  ui::status_message_popup(context, *d.status_text);
  context.request_repaint_after(std::chrono::duration_cast<std::chrono::milliseconds>(kHomeStatusShownFor - age));
}

FrameStep frame_prologue(AppState& state, Context& context) {
  // The window redraws at least once an hour, also when idle.
  context.request_repaint_after(std::chrono::hours(1));
  FrameOutputs out;
  for (const auto& stage : prologue_stages()) stage.run(state, context, out);
  for (const auto& gate : modal_gates())
    if (gate.open(state)) {
      out.modal_open = true;
      break;
    }
  handle_shortcuts(state, context, out.modal_open);
  opening_prompts(state, context);
  app::watch_picture_conversion(state, context);
  // While a picture turns into a PDF the board waits.
  if (app::record_of<app::DocumentRecord>(state).converting_picture) {
    show_converting_screen(context);
    chrome::status_line_stage(state, context);
    return std::nullopt;
  }
  // Without a document the home screen takes the whole frame, its status
  // text a short-lived card (so that a failed open is still seen).
  if (std::holds_alternative<app::NoDocument>(app::record_of<app::DocumentRecord>(state).source)) {
    for (const auto& stage : home_lead_stages()) stage.run(state, context, out);
    home_status_card(state, context);
    for (const auto& stage : home_stages()) stage.run(state, context, out);
    chrome::top_menu_row(state, context);
    return std::nullopt;
  }
  return out;
}

void frame_body(AppState& state, Context& context) {
  // The handle the state's workers wake the window with.
  if (!state.shell.wake) state.shell.wake = context.repaint_handle();
  // The records of this frame are decoded in the view's rotation; the
  // previous rotation is back when the frame ends, early or not.
  core::ViewRotationScope rotation(sync_document_crop(state));
  {
    FrameOutputs opening;
    for (const auto& gate : modal_gates())
      if (gate.open(state)) {
        opening.modal_open = true;
        break;
      }
    for (const auto& stage : opening_stages()) stage.run(state, context, opening);
  }
  FrameStep step = frame_prologue(state, context);
  if (!step) {
    FrameOutputs waiting;
    for (const auto& stage : waiting_stages()) stage.run(state, context, waiting);
    return;
  }
  const bool covered = registry::registry().board_covered(state);
  for (const auto& stage : board_stages())
    if (!covered || !under_the_library(stage.name)) stage.run(state, context, *step);
}

}  // namespace tolvarine::client::frame
