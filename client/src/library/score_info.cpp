#include "tolvarine/client/library/score_info.hpp"

#include <imgui.h>

#include <memory>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/frame/about_window.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/library/helpers.hpp"

namespace tolvarine::client::library {
namespace cl = core::library;
namespace la = core::library::library_action;
using app::AppState;
using toolkit::Context;
using ui::PaletteRow;

namespace {

// The library's record with the fields changed from `base` to `working`
// taken from `working`; `any` tells whether one was.
template <class F>
void each_field(F&& f) {
  f(&cl::ScoreRecord::title);
  f(&cl::ScoreRecord::composers);
  f(&cl::ScoreRecord::arrangers);
  f(&cl::ScoreRecord::genres);
  f(&cl::ScoreRecord::tags);
  f(&cl::ScoreRecord::rating);
  f(&cl::ScoreRecord::difficulty);
  f(&cl::ScoreRecord::key_signature);
  f(&cl::ScoreRecord::duration_seconds);
  f(&cl::ScoreRecord::library_ids);
  f(&cl::ScoreRecord::bookmarks);
  f(&cl::ScoreRecord::notes);
  f(&cl::ScoreRecord::blank_color);
}

cl::ScoreRecord merge_changes(const cl::ScoreRecord& library, const cl::ScoreRecord& base,
                              const cl::ScoreRecord& working, bool& any, bool& confidence) {
  cl::ScoreRecord out = library;
  any = false;
  each_field([&](auto member) {
    if (working.*member != base.*member) {
      out.*member = working.*member;
      any = true;
    }
  });
  confidence = working.confidence != base.confidence;
  if (confidence) out.confidence = working.confidence;
  return out;
}

void space(float height) { ImGui::Dummy(ImVec2(0, height)); }

bool button(Context& context, std::string_view label, const ui::ButtonStyle& style) {
  return screens::themed_text_button(label, style).show(context).clicked;
}

void field_row(Context& context, std::string_view label, std::string_view id, std::string& text, core::AppTheme theme) {
  (void)ui::small_accent_label(context, label);
  space(4);
  (void)ui::serif_text_field(context, id, 560, text);
  (void)theme;
  space(10);
}

// Five marks; a click on the lit last one clears the value.
void level_row(Context& context, std::string_view label, std::string_view id, std::uint8_t& value,
               core::AppTheme theme) {
  (void)ui::small_accent_label(context, label);
  space(4);
  ImGui::PushID(std::string(id).c_str());
  for (std::uint8_t i = 1; i <= 5; ++i) {
    if (i > 1) ImGui::SameLine(0, 6);
    ImGui::PushID(i);
    if (ui::choice_chip(context, std::to_string(i), value >= i).clicked) value = value == i ? 0 : i;
    ImGui::PopID();
  }
  ImGui::PopID();
  (void)theme;
  space(10);
}

}  // namespace

std::vector<std::string> split_list_text(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    std::string piece(base::trim(text.substr(start, end - start)));
    if (!piece.empty()) out.push_back(std::move(piece));
    start = end + 1;
  }
  return out;
}

std::string join_list_text(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& i : items) out += (out.empty() ? "" : ", ") + i;
  return out;
}

ScoreInspector inspect_score(const cl::ScoreRecord& record) {
  ScoreInspector s;
  s.inspected_id = record.id;
  s.record = record;
  s.base = record;
  s.composers_text = join_list_text(record.composers);
  s.tags_text = join_list_text(record.tags);
  s.key_text = record.key_signature.value_or("");
  return s;
}

std::optional<cl::ScoreRecord> edited_record(const cl::ScoreRecord& library, const cl::ScoreRecord& base,
                                             const cl::ScoreRecord& working) {
  bool any = false, confidence = false;
  cl::ScoreRecord out = merge_changes(library, base, working, any, confidence);
  if (!any && !confidence) return std::nullopt;
  if (any) out.confidence = cl::MetadataConfidence::UserVerified;
  return out;
}

void score_info_window(AppState& state, Context& context) {
  auto& lib = state.library;
  std::optional<ScoreInspector> taken = std::move(lib.screen.score_inspector);
  lib.screen.score_inspector.reset();
  if (!taken || !lib.controller) return;
  ScoreInspector& in = *taken;
  const cl::ScoreRecord* found = cl::find_score_record(lib.controller->manifest, in.inspected_id);
  if (!found) return;  // removed elsewhere: the window closes
  const cl::ScoreRecord library = *found;
  // Changes made elsewhere meanwhile come into the working copy; the
  // user's own stay.
  {
    bool any = false, confidence = false;
    cl::ScoreRecord rebased = merge_changes(library, in.base, in.record, any, confidence);
    if (rebased.composers != in.record.composers) in.composers_text = join_list_text(rebased.composers);
    if (rebased.tags != in.record.tags) in.tags_text = join_list_text(rebased.tags);
    if (rebased.key_signature != in.record.key_signature) in.key_text = rebased.key_signature.value_or("");
    in.record = std::move(rebased);
    in.base = library;
  }

  const core::AppTheme theme = ui::effective_app_theme(context);
  const ui::ButtonStyle style = frame::secondary_button_style(theme);
  std::optional<cl::LibraryAction> request;
  bool open = true, close = false;
  ImGui::SetNextWindowSize(ImVec2(620, 560));
  ImGui::SetNextWindowSizeConstraints(ImVec2(620, 560), ImVec2(620, 560));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ui::style_color(ui::palette(PaletteRow::Panel, theme)));
  if (ImGui::Begin(std::string(kScoreInfoWindowId).c_str(), &open, ImGuiWindowFlags_NoCollapse)) {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    const toolkit::Color muted = ui::palette(PaletteRow::MutedText, theme);
    (void)ui::text_label(context, base::utf8_lossy(library.file_path.filename().native()), 11, muted);
    space(12);
    field_row(context, "Title", "score_info_title", in.record.title, theme);
    field_row(context, "Composers", "score_info_composers", in.composers_text, theme);
    field_row(context, "Key", "score_info_key", in.key_text, theme);
    field_row(context, "Tags", "score_info_tags", in.tags_text, theme);
    field_row(context, "Notes", "score_info_notes", in.record.notes, theme);
    level_row(context, "Rating", "score_info_rating", in.record.rating, theme);
    level_row(context, "Difficulty", "score_info_difficulty", in.record.difficulty, theme);
    space(8);
    ImGui::PopStyleVar();
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 8));
    if (in.confirm_delete) {
      (void)ui::text_label(context,
                           "Remove \u201c" + library.title +
                               "\u201d from library? Annotations and local files on disk will not be deleted.",
                           13, ui::palette(PaletteRow::StrongText, theme), 560);
      ui::ButtonStyle red = style;
      red.text_color = ui::palette(PaletteRow::Red, theme);
      red.font_size = 14;
      if (button(context, "Confirm Delete", red)) request = la::RemoveScore{in.inspected_id};
      ImGui::SameLine();
      if (button(context, "Cancel", style)) in.confirm_delete = false;
    } else {
      if (button(context, "Open Score", style)) request = la::OpenScore{in.inspected_id};
      ImGui::SameLine();
      if (button(context, "Delete from Library\u2026", style)) in.confirm_delete = true;
      ImGui::SameLine();
      if (button(context, "Done", style)) close = true;
    }
    ImGui::PopStyleVar();
  }
  ImGui::End();
  ImGui::PopStyleColor();

  // The typed lists.
  in.record.composers = split_list_text(in.composers_text);
  in.record.tags = split_list_text(in.tags_text);
  {
    std::string key(base::trim(in.key_text));
    in.record.key_signature = key.empty() ? std::nullopt : std::optional(std::move(key));
  }
  if (!request)
    if (auto edited = edited_record(library, in.base, in.record)) {
      in.record = *edited;
      in.base = *edited;
      request = la::SaveScoreRecord{std::make_shared<const cl::ScoreRecord>(std::move(*edited))};
    }
  const bool removal = request && std::holds_alternative<la::RemoveScore>(*request);
  if (open && !close && !removal) lib.screen.score_inspector = std::move(in);
  if (request) perform(state, context, std::move(*request));
}

}  // namespace tolvarine::client::library
