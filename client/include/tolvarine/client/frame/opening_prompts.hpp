#pragma once
// The prompts of opening and saving: consent to follow an annotation file's
// PDF out of its folder, the PDF to open with an annotation file, and the
// Save As path, and the path of a save typed when no file chooser could be
// shown. They run with or without an open document.

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::frame {

inline constexpr const char* kFollowPdfPromptId = "follow_pdf_path";
inline constexpr const char* kChoosePdfPromptId = "choose_pdf";
inline constexpr const char* kSaveAsPromptId = "save_as";
inline constexpr const char* kOpenPathPromptId = "open_path";
inline constexpr const char* kSavePathPromptId = "save_path";
inline constexpr const char* kQuitPromptId = "quit_unsaved";
inline constexpr const char* kQuitSaveElsewhere = "Save and Quit";
inline constexpr const char* kQuitStay = "Don't Quit";
inline constexpr const char* kQuitDiscard = "Quit Without Saving";

// True while one of the prompts is shown (it owns the keyboard then).
bool opening_prompt_open(const app::AppState& state);
// Draws the prompt that is waiting, and acts on its answer.
void opening_prompts(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::frame
