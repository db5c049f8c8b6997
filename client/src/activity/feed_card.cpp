#include "tolvarine/client/activity/feed_card.hpp"

#include <imgui.h>

#include <algorithm>

#include "tolvarine/base/unicode.hpp"

#include "tolvarine/client/activity/feed_pieces.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/paint/marks/comment_popup.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/markdown/comment_text.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"
#include "tolvarine/core/markdown/parse.hpp"

namespace tolvarine::client::activity {
using toolkit::Context;
using ui::PaletteRow;

void activity_feed_card(app::AppState& state, Context& context) {
  lessons::LessonsState& lessons = lessons::lessons_state(state);
  const core::AppTheme theme = ui::effective_app_theme(context);
  auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  core::FeedQuery query;
  query.search = lessons.feed_search;
  query.username = state.history.config.username;
  const core::FeedView& view = lessons.feed.view(state.history.config, query);
  std::optional<std::string> clicked_link;
  (void)ui::raised_card(context, "activity_feed", [&] {
    activity_feed_header(context, std::nullopt);
    ui::space(8);
    const float width = std::min(ImGui::GetContentRegionAvail().x, 420.0f);
    (void)screens::hinted_row(context, "activity_search", width, 36, lessons.feed_search, 12, 14,
                              "Search comments\u2026", row(PaletteRow::MutedText), ui::text_field_style(theme));
    if (view.entries.empty()) {
      activity_feed_empty_state(context, row(PaletteRow::StrongText), row(PaletteRow::MutedText));
      return;
    }
    std::size_t card = 0;
    for (std::size_t t = 0; t < view.threads.size() && t < kFeedThreadsShown; ++t) {
      const core::FeedThread& thread = view.threads[t];
      ui::space(12);
      (void)ui::text_label(context, ui::bidi_display_text(thread.title).view(), 14, row(PaletteRow::StrongText));
      for (std::size_t e = 0; e < thread.entries.size() && e < kFeedEntriesShown; ++e, ++card) {
        const core::FeedEntry& entry = thread.entries[e];
        ImGui::PushID(static_cast<int>(card));
        ui::space(4);
        const ImVec2 at = ImGui::GetCursorScreenPos();
        ImGui::Indent(18);
        (void)ui::text_label(context, ui::bidi_display_text(entry.author).view(), 11, row(PaletteRow::MutedText));
        if (auto link = ui::render_comment_text(context, entry.text, 13,
                                                std::max(1.0f, ImGui::GetContentRegionAvail().x)))
          clicked_link = std::move(link);
        ImGui::Unindent(18);
        if (ui::painter_visible()) fret_inlay_mark(context, {at.x + 6, at.y + 10}, card, theme);
        ImGui::PopID();
      }
      if (thread.entries.size() > kFeedEntriesShown)
        (void)ui::text_label(context, "+ " + std::to_string(thread.entries.size() - kFeedEntriesShown) + " more", 11,
                             row(PaletteRow::MutedText));
    }
  });
  // Anyone in a room may have written the link: it is opened only once the
  // user saw the whole address and agreed, and only for http, https and
  // mailto.
  if (clicked_link && core::is_safe_link_url(*clicked_link))
    paint::comment_link_question(state).address = std::string(base::trim(*clicked_link));
}

}  // namespace tolvarine::client::activity
