/*
 * Shows the questions that stand in the way of opening, saving or quitting, one at a time, as
 * modals over a shield. Each question is an optional in the document record, set while the
 * question is open and holding what has been typed so far. A call draws the one prompt that is due
 * and acts on its answer at once; an unanswered one stays for the next call. The prompts work on
 * references into these optionals, so what is still needed must be copied or moved out before a
 * reset.
 */
#include "tolvarine/client/frame/opening_prompts.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <cstdlib>
#include <filesystem>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/toolkit/editor_text.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::frame {
using app::AppState;
namespace fs = std::filesystem;

namespace {

enum class Answer { None, Yes, No };

// The field of a typed path, over any character a file name may hold; true
// when Enter was pressed in it.
bool path_field(std::string& path) {
  bool entered = false;
  (void)toolkit::edit_in_editor_form(path, [&](std::string& shown) {
    // With EnterReturnsTrue the return value tells of Enter and not of edits, so an edit is found
    // by comparing the text.
    const std::string before = shown;
    entered = ImGui::InputText("##path", &shown, ImGuiInputTextFlags_EnterReturnsTrue);
    return shown != before;
  });
  return entered;
}

// One modal: a text, an optional path field, two buttons. Enter answers
// yes, Escape no.
Answer prompt(toolkit::Context& context, const AppState& state, const char* id, const std::string& text,
              std::string* path, bool* focus, const char* yes, const char* no) {
  show_shield(context, std::string(id) + "_shield");
  Answer answer = Answer::None;
  if (begin_modal(context, id, app::record_of<core::LoadedSettings>(state).config.theme, 480)) {
    ImGui::TextWrapped("%s", text.c_str());
    if (path) {
      // The focus call applies to the next widget, so it stands before the field. The flag is
      // cleared at once: set on each frame, the focus would keep being pulled back from the
      // buttons.
      if (focus && *focus) {
        ImGui::SetKeyboardFocusHere();
        *focus = false;
      }
      ImGui::SetNextItemWidth(-1);
      if (path_field(*path)) answer = Answer::Yes;
    }
    if (toolkit::key_pressed(context, toolkit::Key::Enter)) answer = Answer::Yes;
    if (ImGui::Button(yes)) answer = Answer::Yes;
    ImGui::SameLine();
    // Tested last, so No wins when Enter and Escape arrive in the same frame.
    if (ImGui::Button(no) || toolkit::key_pressed(context, toolkit::Key::Escape)) answer = Answer::No;
  }
  end_modal();
  return answer;
}

// Needs pending_annotation_open to be set. Two kinds of question are handled, following a PDF path
// already found or typing one; std::get would throw for another kind. A yes and a no both go on
// through resume_annotation_open, after the answer is stored in the pending record.
void annotation_prompt(AppState& state, toolkit::Context& context) {
  auto& pending = *app::record_of<app::DocumentRecord>(state).pending_annotation_open;
  if (auto* follow = std::get_if<core::AskToFollowPdfPath>(&pending.question)) {
    std::string text = "The annotation file " + core::annotation_file_display_name(pending.file) +
                       " belongs to a PDF in another folder:\n" + base::utf8_lossy(follow->path.string()) +
                       "\nOpen that PDF?";
    Answer answer = prompt(context, state, kFollowPdfPromptId, text, nullptr, nullptr, "Open it", "Don't open it");
    if (answer == Answer::None) return;
    pending.outside_answer = answer == Answer::Yes ? core::OutsidePdfAnswer::Agreed : core::OutsidePdfAnswer::Declined;
    return app::resume_annotation_open(state, context);
  }
  const auto& ask = std::get<core::AskForPdf>(pending.question);
  Answer answer = prompt(context, state, kChoosePdfPromptId, ask.title + " (PDF Document: the path of a .pdf file)",
                         &pending.typed_path, nullptr, "Open", "Cancel");
  if (answer == Answer::None) return;
  // A refusal is passed on as an empty path, so that a half-typed one is not taken for the choice.
  if (answer == Answer::No) pending.typed_path.clear();
  app::resume_annotation_open(state, context);
}

void save_as_prompt(AppState& state, toolkit::Context& context) {
  auto& d = app::record_of<app::DocumentRecord>(state);
  auto& save_as = *d.save_as_prompt;
  Answer answer = prompt(context, state, kSaveAsPromptId,
                         "Save the annotations as (Quillomet Annotations, .zelk):", &save_as.typed_path, &save_as.focus,
                         "Save", "Cancel");
  if (answer == Answer::None) return;
  // Copied out first, since save_as refers into the optional that the next line empties.
  std::string typed(base::trim(save_as.typed_path));
  d.save_as_prompt.reset();
  if (answer == Answer::No || typed.empty()) return;
  fs::path target = typed;
  // Only a name without any extension gets one: "marks" becomes "marks.zelk", while "marks.v2"
  // stays as typed.
  if (target.extension().empty()) target += ".zelk";
  app::save_annotations_to(state, target, true);
}

// A path typed in place of a file chooser that could not be shown; "~/" is
// the home folder, as in a file chooser. Empty when nothing was typed.
fs::path typed_path(std::string_view text) {
  std::string typed(base::trim(text));
  // Only a leading "~/" is replaced: with HOME as /home/me, "~/a.pdf" becomes "/home/me/a.pdf",
  // the slash coming from the text. A lone "~", or any text while HOME is unset, is left as it is.
  if (typed.rfind("~/", 0) == 0)
    if (const char* home = std::getenv("HOME")) typed = std::string(home) + typed.substr(1);
  return fs::path(typed);
}

void open_path_prompt(AppState& state, toolkit::Context& context) {
  auto& d = app::record_of<app::DocumentRecord>(state);
  auto& open = *d.open_path_prompt;
  Answer answer = prompt(context, state, kOpenPathPromptId,
                         open.why + "\nType the path of the file to open:", &open.typed_path, &open.focus, "Open",
                         "Cancel");
  if (answer == Answer::None) return;
  const fs::path typed = typed_path(open.typed_path);
  d.open_path_prompt.reset();
  if (answer == Answer::No || typed.empty()) return;
  app::open_document(state, context, typed);
}

// The path of a save typed in place of a file chooser. A file already there
// is replaced only when Save is pressed a second time for the same path.
void save_path_prompt(AppState& state, toolkit::Context& context) {
  auto& d = app::record_of<app::DocumentRecord>(state);
  auto& save = *d.save_path_prompt;
  std::string text = save.title + ": " + save.why + "\nType the path of the file to save:";
  if (!save.replacing.empty())
    text += "\n" + base::utf8_lossy(save.replacing.string()) + " already exists. Save again to replace it.";
  Answer answer = prompt(context, state, kSavePathPromptId, text, &save.typed_path, &save.focus, "Save", "Cancel");
  if (answer == Answer::None) return;
  fs::path typed = typed_path(save.typed_path);
  if (answer == Answer::Yes && typed.empty()) return;  // nothing typed yet: the question stays
  // Added before the check for an existing file, so that the check and the warning concern the
  // name that will be written.
  if (answer == Answer::Yes && !save.extension.empty() && typed.extension().empty()) typed += save.extension;
  std::error_code error;
  // The first Save on an existing path stores it in replacing and asks again; the second finds
  // typed equal to it and goes on. Changing the path to another existing file starts over. With
  // the error_code overload a failed check does not throw and counts as no file there.
  if (answer == Answer::Yes && typed != save.replacing && fs::exists(typed, error)) {
    save.replacing = typed;
    save.focus = true;
    return;
  }
  // Taken out and reset before a callback runs, so the callback may set a new question in the same
  // place without it being wiped afterwards.
  app::SavePathPrompt taken = std::move(save);
  d.save_path_prompt.reset();
  if (answer == Answer::No) {
    // The dialog given back later in this frame must not close on the same
    // Escape.
    (void)toolkit::consume_key_exact(context, {}, toolkit::Key::Escape);
    if (taken.cancelled) taken.cancelled(state);
    return;
  }
  if (taken.save) taken.save(state, context, typed);
}

// Quitting with marks that could not be saved: saved elsewhere and quit, not
// quit (Escape), or quit without them, only when the user says so.
void quit_prompt(AppState& state, toolkit::Context& context) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  auto& d = document;
  auto& quit = *d.quit_prompt;
  show_shield(context, std::string(kQuitPromptId) + "_shield");
  enum class Choice { None, SaveElsewhere, Stay, Discard } choice = Choice::None;
  if (begin_modal(context, kQuitPromptId, app::record_of<core::LoadedSettings>(state).config.theme, 520)) {
    ImGui::TextWrapped("Your marks could not be saved beside the score.\n%s\nSave them elsewhere before quitting:",
                       quit.reason.c_str());
    if (quit.focus) {
      ImGui::SetKeyboardFocusHere();
      quit.focus = false;
    }
    ImGui::SetNextItemWidth(-1);
    if (path_field(quit.typed_path) || toolkit::key_pressed(context, toolkit::Key::Enter))
      choice = Choice::SaveElsewhere;
    if (ImGui::Button(kQuitSaveElsewhere)) choice = Choice::SaveElsewhere;
    ImGui::SameLine();
    if (ImGui::Button(kQuitStay) || toolkit::key_pressed(context, toolkit::Key::Escape)) choice = Choice::Stay;
    ImGui::SameLine();
    if (ImGui::Button(kQuitDiscard)) choice = Choice::Discard;
  }
  end_modal();
  switch (choice) {
    case Choice::None: return;
    case Choice::Stay: d.quit_prompt.reset(); return;
    case Choice::Discard:
      d.quit_prompt.reset();
      // Set before the window is asked to close, so that it is already there for whatever handles
      // the closing.
      d.quit_without_saving = true;
      context.close_window();
      return;
    case Choice::SaveElsewhere: break;
  }
  std::string typed(base::trim(quit.typed_path));
  // With nothing typed the question stays open, unlike the save-as prompt, which closes.
  if (typed.empty()) return;
  fs::path target = typed;
  if (target.extension().empty()) target += ".zelk";
  app::save_annotations_to(state, target, true);
  // The outcome of the save is read from whether marks are still unsaved, and the window closes
  // only when none are.
  if (app::marks_unsaved(state)) {
    // Not there either: the question stays, with the new reason.
    quit.reason = document.status_text.value_or(quit.reason);
    quit.focus = true;
    return;
  }
  d.quit_prompt.reset();
  context.close_window();
}

}  // namespace

// Must name the same five questions as opening_prompts; one missing here would be drawn while not
// counting as open.
bool opening_prompt_open(const AppState& state) {
  const auto& document = app::record_of<app::DocumentRecord>(state);
  return document.pending_annotation_open || document.save_as_prompt || document.quit_prompt ||
         document.open_path_prompt || document.save_path_prompt;
}

void opening_prompts(AppState& state, toolkit::Context& context) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  // Each branch returns, so one prompt is shown per call and the others wait in their optionals.
  // Quitting comes first and so is asked ahead of a question already open.
  if (document.quit_prompt) return quit_prompt(state, context);
  if (document.pending_annotation_open) return annotation_prompt(state, context);
  if (document.save_as_prompt) return save_as_prompt(state, context);
  if (document.open_path_prompt) return open_path_prompt(state, context);
  if (document.save_path_prompt) save_path_prompt(state, context);
}

}  // namespace tolvarine::client::frame
