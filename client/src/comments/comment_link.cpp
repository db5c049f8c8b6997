/*
 * Asks the user before a comment's link is opened, then opens it without holding up the frame.
 * comment_link_window draws the modal while an address is pending, and either answer clears that
 * address. Opening goes through an address check and then a detached thread. The thread puts a
 * failure into an outcome guarded by a mutex, and a later frame moves it to the status text.
 */
#include "tolvarine/client/comments/comment_link.hpp"

#include <imgui.h>

#include <cstdio>
#include <thread>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/comments/comment_popup.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/toolkit/repaint.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/platform/desktop/open_with.hpp"

namespace tolvarine::client::comments {
using app::AppState;

// Returns a reference to the one stored opener, so assigning through it replaces how links are
// opened from then on. A thread already started keeps its own copy.
CommentLinkOpener& comment_link_opener() {
  static CommentLinkOpener opener = [](const std::string& url) { return platform::open_in_browser(url); };
  return opener;
}

namespace {

// Bidirectional controls, zero-width and other format characters.
bool hides_itself(char32_t c) {
  return c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0xad || (c >= 0x200b && c <= 0x200f) ||
         (c >= 0x202a && c <= 0x202e) || (c >= 0x2060 && c <= 0x206f) || c == 0xfeff || c == 0x061c;
}

void take_failure(AppState& state) {
  const comments::CommentLinkQuestion* question = comments::find_comment_link_question(state);
  if (!question) return;
  auto& outcome = *question->outcome;
  std::optional<std::string> failure;
  {
    std::lock_guard lock(outcome.mutex);
    // Swapping with an empty optional takes the message and clears the slot in one step, so each
    // failure is shown once. The status text is set after the lock is released.
    failure.swap(outcome.failure);
  }
  if (failure) app::set_status_text(state, "⚠️ Could not open the link: " + *failure);
}

}  // namespace

std::string comment_link_display_text(std::string_view address) {
  std::string out;
  std::size_t pos = 0;
  while (pos < address.size()) {
    const std::size_t start = pos;
    const char32_t c = base::next_scalar(address, pos);
    if (hides_itself(c)) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\u{%X}", static_cast<unsigned>(c));
      out += buf;
    } else {
      out.append(address.substr(start, pos - start));
    }
  }
  return out;
}

void comment_link_window(AppState& state, toolkit::Context& context) {
  // Comes before the address test because a failure arrives when the address has already been
  // cleared.
  take_failure(state);
  if (!comments::find_comment_link_question(state)) return;
  auto& pins = comments::comment_link_question(state);
  if (!pins.address) return;
  // A copy, since the stored address is reset below while the check and the thread still need the
  // text.
  const std::string address = *pins.address;
  frame::show_shield(context, std::string(kCommentLinkWindowId) + "_shield");
  bool open = false, cancel = false;
  if (frame::begin_modal(context, kCommentLinkWindowId, app::record_of<core::LoadedSettings>(state).config.theme,
                         frame::modal_width_for(440))) {
    const core::AppTheme theme = ui::effective_app_theme(context);
    auto row = [theme](ui::PaletteRow r) { return ui::palette(r, theme); };
    (void)ui::text_label(context, kCommentLinkQuestion, 15, row(ui::PaletteRow::BodyText));
    ImGui::Dummy(ImVec2(0, 6));
    (void)ui::text_label(context, comment_link_display_text(address), 13, row(ui::PaletteRow::Accent), 440);
    ImGui::Dummy(ImVec2(0, 12));
    const ui::ButtonStyle accent{row(ui::PaletteRow::Accent), row(ui::PaletteRow::OnAccentText),
                                 row(ui::PaletteRow::Accent), 14, false};
    const ui::ButtonStyle plain{row(ui::PaletteRow::Panel), row(ui::PaletteRow::BodyText), row(ui::PaletteRow::Border),
                                14, false};
    open = ui::TextButton{kOpenCommentLink, accent, 8, {0, 32}}.show(context).clicked;
    ImGui::SameLine();
    cancel = ui::TextButton{kCancelCommentLink, plain, 8, {0, 32}}.show(context).clicked ||
             toolkit::key_pressed(context, toolkit::Key::Escape);
  }
  // Stands outside the condition, so it runs whatever begin_modal returned.
  frame::end_modal();
  // No answer yet: the address stays and the window is drawn again next frame. If both flags are
  // set in one frame, open wins.
  if (!open && !cancel) return;
  pins.address.reset();
  if (!open) return;
  // A rejected address is reported at once, and no thread is started for it.
  if (auto checked = platform::check_browser_address(address); !checked) {
    app::set_status_text(state, "⚠️ Could not open the link: " + checked.error());
    return;
  }
  // The opener waits for the desktop's program; the frame does not. A
  // failure is shown by the frame the thread wakes once it is in place.
  std::thread([opener = comment_link_opener(), address, outcome = pins.outcome, wake = context.repaint_handle()] {
    // Declared first and so destroyed last, after the failure is stored and the lock released.
    const toolkit::WakeWhenDone woken(wake);
    if (auto opened = opener(address); !opened) {
      std::lock_guard lock(outcome->mutex);
      outcome->failure = opened.error();
    }
  }).detach();
}

}  // namespace tolvarine::client::comments
