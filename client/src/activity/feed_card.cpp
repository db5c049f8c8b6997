#include "tolvarine/client/activity/feed_card.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "tolvarine/base/unicode.hpp"

#include "tolvarine/client/activity/feed_pieces.hpp"
#include "tolvarine/client/activity/feed_toolbar.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/comments/comment_popup.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/library/app_actions.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/markdown/comment_text.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/core/markdown/parse.hpp"
#include "tolvarine/core/room/names.hpp"
#include "tolvarine/platform/links/join_link.hpp"

namespace tolvarine::client::activity {
using toolkit::Context;
using ui::PaletteRow;
namespace fs = std::filesystem;

namespace {

bool same_name(std::string_view a, std::string_view b) {
  return base::to_lower(base::trim(a)) == base::to_lower(base::trim(b));
}

// What the user asked of the feed's cards in a frame, carried out after it.
struct FeedClicks {
  std::optional<std::string> link;
  std::optional<ChooseRoom> room;
  std::optional<std::string> person;
  std::optional<core::FeedEntry> to_open;
  std::optional<std::string> toggled;
  std::optional<JoinRoomAsked> join;
};

const core::FeedView& feed_view(app::AppState& state) {
  lessons::LessonsState& lessons = lessons::lessons_state(state);
  const core::HistoryConfig& config = state.history.config;
  core::FeedQuery query;
  query.search = lessons.feed_search;
  query.username = config.username;
  query.include_own = lessons.feed_include_own;
  if (lessons.feed_person) {
    query.person = lessons.feed_person;
    query.person_room_codes = core::person_room_codes(config, *lessons.feed_person);
    query.room = lessons.feed_room;
  }
  return lessons.feed.view(config, query);
}

// Draws a section of the page: with the page's reveal, or at once.
using Section = std::function<void(int index, const std::function<void()>& content)>;

// Draws `content` at the cursor in a column `width` wide; its height.
float in_column(float width, const std::function<void()>& content) {
  const float top = ImGui::GetCursorScreenPos().y;
  library::in_narrowed_column(width, [&] {
    ImGui::Dummy(ImVec2(width, 0));
    content();
  });
  return ImGui::GetItemRectMax().y - top;
}

// The code of the room the user is in now; none outside a room.
std::optional<std::string> live_room_code(const app::AppState& state) {
  const auto& link = app::record_of<room_link::RoomsState>(state).live.link;
  if (!link.joined()) return std::nullopt;
  return link.room_code;
}

// The rooms in common of a person's activity, the choice of one room or
// the room to join landing in `out`.
void activity_rooms_section(Context& context, app::AppState& state, const core::FeedView& view, FeedClicks& out) {
  const lessons::LessonsState& lessons = lessons::lessons_state(state);
  (void)ui::raised_card(context, "activity_rooms", [&] {
    ImGui::Dummy(ImVec2(ImGui::GetContentRegionAvail().x, 0));
    rooms_filter(context, lessons.feed_room, out.room, view.rooms, live_room_code(state), out.join);
  });
}

// Asks for the room of the code as an opened link would.
void ask_to_join_room(app::AppState& state, std::string_view code) {
  app::record_of<room_link::RoomsState>(state).join_links.push_back(std::string(platform::kUrlScheme) + "://join/" +
                                                                    std::string(code));
}

// The rooms column of the wide page, `width` wide; its section is revealed
// at its own fixed delay, whatever comes before it.
float activity_rooms_column(Context& context, float width, const std::function<void()>& rooms) {
  return in_column(width, [&] { library::animated_section(context, kRoomsRevealIndex, rooms); });
}

// What every comment row of the feed reads: the user and the person whose
// activity it is, the comments shown whole, the clicks of the frame.
struct FeedRows {
  const core::HistoryConfig& config;
  const lessons::LessonsState& lessons;
  FeedClicks& out;
};

// One comment of a group, `index` in it (0 the first): the header row
// with the author, the page, the time and the open button, 4 points under
// it the text: cut until "Show more" unless it is among the `expanded` ids,
// then whole with "Show less".
void comment_entry(Context& context, std::size_t index, const core::FeedEntry& entry,
                   const std::set<std::string>& expanded_ids, const FeedRows& rows) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  const lessons::LessonsState& lessons = rows.lessons;
  FeedClicks& out = rows.out;
  ImGui::PushID(static_cast<int>(index));
  const bool expanded = expanded_ids.contains(entry.comment_id);
  const CommentPreview preview = comment_preview_text(entry.text, kCommentPreviewLimit);
  // The user's own name leads nowhere, nor the name of the person whose
  // activity this is.
  const bool other = !base::is_blank(entry.author) && !same_name(entry.author, rows.config.username) &&
                     !(lessons.feed_person && same_name(entry.author, *lessons.feed_person));
  const CommentHeaderClicks header = comment_header_row(context, index, entry, comment_time_text(entry.timestamp_ms),
                                                        other);
  if (header.author) out.person = entry.author;
  if (header.open) out.to_open = entry;
  ui::space(4);
  const float wrap = std::max(1.0f, ImGui::GetContentRegionAvail().x);
  // A comment shown whole keeps its links and emphasis; a cut one is plain
  // text until "Show more".
  if (expanded || !preview.cut) {
    if (auto link = ui::render_comment_text(
            context, expanded ? std::string_view(entry.text) : std::string_view(preview.text), 13, wrap))
      out.link = std::move(link);
  } else {
    (void)ui::text_label(context, ui::bidi_display_text(preview.text).view(), 13, row(PaletteRow::BodyText), wrap);
  }
  if (expanded || preview.cut) {
    const char* label = expanded ? kShowLess : kShowMore;
    if (ui::text_label(context, label, 14, row(expanded ? PaletteRow::MutedText : PaletteRow::Accent), 0,
                       ui::Sense::Click)
            .clicked)
      out.toggled = entry.comment_id;
  }
  ImGui::PopID();
}

// The card of one group of comments, keyed by "group" and the group's
// source: the header row, the fading rule 4 points under it, then the
// group's first comments, a hairline with 8 points either side between two
// of them and nothing after the last.
void comment_group_card(Context& context, const core::FeedThread& group, const FeedRows& rows) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  (void)ui::raised_card(context, "group" + group.key, [&] {
    ImGui::Dummy(ImVec2(ImGui::GetContentRegionAvail().x, 0));
    ImGui::PushID(group.key.c_str());
    comment_group_header(context, group, ui::palette(PaletteRow::Accent, theme));
    ui::space(4);
    (void)ui::fading_rule(context);
    for (std::size_t e = 0; e < group.entries.size() && e < kFeedEntriesShown; ++e) {
      if (e > 0) {
        ui::space(8);
        (void)ui::hairline_separator(context);
        ui::space(8);
      }
      comment_entry(context, e, group.entries[e], rows.lessons.feed_expanded, rows);
    }
    ImGui::PopID();
  });
}

// The list of the activity from reveal position `first`: the "activity_empty"
// card when nothing is left to show, else the card of each group, the
// groups at consecutive positions, 16 points apart.
void activity_list(Context& context, const core::FeedView& view, const FeedRows& rows, int first,
                   const Section& section) {
  if (view.entries.empty()) {
    const core::AppTheme theme = ui::effective_app_theme(context);
    section(first, [&] {
      (void)ui::raised_card(context, "activity_empty", [&] {
        ImGui::Dummy(ImVec2(ImGui::GetContentRegionAvail().x, 0));
        empty_message(context, ui::palette(PaletteRow::StrongText, theme), ui::palette(PaletteRow::MutedText, theme));
      });
    });
    return;
  }
  for (std::size_t t = 0; t < view.threads.size() && t < kFeedThreadsShown; ++t) {
    if (t > 0) ui::space(kGroupCardGap);
    section(first + static_cast<int>(t), [&] { comment_group_card(context, view.threads[t], rows); });
  }
}

// The banner of whose activity it is, then the cards of the comments by
// score or room. The rooms in common of a person's activity come first:
// above the comments, or on a wide page in a column beside them.
void feed_cards(app::AppState& state, Context& context, const core::FeedView& view, FeedClicks& out,
                const Section& section, std::optional<float> wide_width = std::nullopt) {
  lessons::LessonsState& lessons = lessons::lessons_state(state);
  section(1, [&] {
    (void)ui::raised_card(context, "activity_banner", [&] { banner_header(context, lessons.feed_person); });
  });
  ui::space(16);
  const bool rooms = lessons.feed_person && !view.rooms.empty();
  const FeedRows rows{state.history.config, lessons, out};
  const auto list = [&](int first) { activity_list(context, view, rows, first, section); };
  if (!rooms) {
    list(kListRevealIndex);
    return;
  }
  const auto rooms_card = [&] { activity_rooms_section(context, state, view, out); };
  if (!wide_width) {
    section(kRoomsRevealIndex, rooms_card);
    ui::space(16);
    list(kListRevealIndex + 1);
    return;
  }
  const float width = *wide_width;
  const float rooms_width = activity_rooms_width(width);
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float left = activity_rooms_column(context, rooms_width, rooms_card);
  ImGui::SetCursorScreenPos(ImVec2(start.x + rooms_width + kRoomsColumnGap, start.y));
  const float right = in_column(std::max(width - rooms_width - kRoomsColumnGap, 0.0f),
                                [&] { list(kListRevealIndex + 1); });
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy(ImVec2(width, std::max(left, right)));
}

void carry_out(app::AppState& state, Context& context, FeedClicks& out) {
  lessons::LessonsState& lessons = lessons::lessons_state(state);
  if (out.room) lessons.feed_room = out.room->code;
  if (out.person) lessons::show_activity_with(state, *out.person);
  if (out.to_open) lessons.feed_opening = lessons::FeedOpening{std::move(*out.to_open)};
  if (out.toggled && !lessons.feed_expanded.erase(*out.toggled)) lessons.feed_expanded.insert(*out.toggled);
  if (out.join) ask_to_join_room(state, out.join->code);
  if (out.room || out.person || out.to_open || out.toggled || out.join) context.request_repaint();
  // Anyone in a room may have written the link: it is opened only once the
  // user saw the whole address and agreed, and only for http, https and
  // mailto.
  if (out.link && core::is_safe_link_url(*out.link))
    comments::comment_link_question(state).address = std::string(base::trim(*out.link));
}

// The title of the room the person's activity is narrowed to; none while
// it shows all of their rooms.
std::optional<std::string> narrowed_room(const lessons::LessonsState& lessons, const core::FeedView& view) {
  if (!lessons.feed_person || !lessons.feed_room) return std::nullopt;
  for (const auto& room : view.rooms)
    if (core::ascii_lowercase(room.code) == core::ascii_lowercase(*lessons.feed_room)) return room.title;
  return std::nullopt;
}

}  // namespace

float activity_rooms_width(float page_width) {
  return std::max(std::min(0.38f * (page_width - kRoomsColumnGap), kRoomsColumnMaxWidth), 0.0f);
}

void activity_feed_card(app::AppState& state, Context& context) {
  const core::FeedView& view = feed_view(state);
  FeedClicks clicks;
  feed_cards(state, context, view, clicks, [](int, const std::function<void()>& content) { content(); });
  carry_out(state, context, clicks);
}

void activity_page(app::AppState& state, Context& context) {
  lessons::LessonsState& lessons = lessons::lessons_state(state);
  const core::AppTheme theme = ui::effective_app_theme(context);
  const core::FeedView& view = feed_view(state);
  const std::optional<std::string> room = narrowed_room(lessons, view);
  std::optional<FeedRequest> request;
  FeedClicks clicks;
  library::in_dashboard_column(context, [&](const library::DashboardColumn& column) {
    ui::space(24);
    library::animated_section(context, 0, [&] {
      FeedToolbarInputs in;
      in.back_color = ui::palette(PaletteRow::Accent, theme);
      in.mine = lessons.feed_include_own;
      in.toggle_width = kMineToggleWidth;
      // As wide as the row leaves beside the way back, within bounds.
      const float beside = column.width - ui::text_extent(kBackToDashboard, 14).x - kMineToggleWidth - 8 - 24;
      in.search_width = std::clamp(beside, kFeedSearchMinWidth, kFeedSearchMaxWidth);
      const std::string before = lessons.feed_search;
      activity_feed_toolbar(context, in, lessons.feed_search, request);
      if (lessons.feed_search != before) context.request_repaint();
    });
    if (room) {
      ui::space(12);
      library::animated_section(context, 0, [&] {
        feed_room_filter_banner(context, *room, ui::palette(PaletteRow::Accent, theme),
                                ui::palette(PaletteRow::MutedText, theme), request);
      });
    }
    ui::space(16);
    const bool wide = column.layout == library::DashboardLayout::Wide;
    feed_cards(
        state, context, view, clicks,
        [&](int index, const std::function<void()>& content) { library::animated_section(context, index, content); },
        wide ? std::optional<float>(column.width) : std::nullopt);
    ui::space(48);
  });
  carry_out(state, context, clicks);
  if (request) {
    apply_feed_request(lessons, *request);
    context.request_repaint();
  }
}

void open_feed_comment_step(app::AppState& state, Context& context) {
  lessons::LessonsState& lessons = lessons::lessons_state(state);
  if (!lessons.feed_opening) return;
  lessons::FeedOpening& opening = *lessons.feed_opening;
  const core::FeedEntry& entry = opening.entry;
  const auto* local = std::get_if<core::FeedLocal>(&entry.source);
  const auto* room = std::get_if<core::FeedRoom>(&entry.source);
  auto& d = state.document;
  const auto arrived = [&] {
    if (local) return app::is_local(d) && d.path == fs::u8path(local->path);
    const auto* open_room = std::get_if<app::RoomDocument>(&d.source);
    return open_room && open_room->room_code == room->code;
  };
  const double now = context.input().time;
  if (!opening.started) {
    opening.started = true;
    opening.deadline = now + kFeedOpeningSeconds;
    if (!arrived()) {
      if (local) library::perform_app_action(state, context, core::library::app_action::OpenPath{local->path});
      else ask_to_join_room(state, room->code);
    }
  }
  if (arrived() && !d.page_sizes.empty()) {
    if (entry.page_index < d.page_sizes.size()) {
      d.current_page = entry.page_index;
      app::record_of<records::BoardRecord>(state).scroll_to_page = entry.page_index;
      app::record_of<records::BoardRecord>(state).go_to_location = {true, entry.page_index, {entry.pos.x, entry.pos.y}};
      app::record_of<comments::CommentPinState>(state).open_comment_id = entry.comment_id;
    }
    lessons.feed_opening.reset();
    context.request_repaint();
    return;
  }
  if (now > opening.deadline) {
    lessons.feed_opening.reset();
    return;
  }
  context.request_repaint_after(std::chrono::milliseconds(100));
}

}  // namespace tolvarine::client::activity
