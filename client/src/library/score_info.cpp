/*
 * Draws the details window of one score and turns what the user changes there into requests to the
 * library. On each frame score_info_window takes the inspector out of the library state, brings
 * its working record up to the library's present one and draws the fields straight onto that copy.
 * Whatever then differs from the base record is saved at once, without a save button. The window
 * stays open because the inspector is put back at the end, so a path that skips this closes it.
 * Requests are collected while drawing and performed last, at most one a frame.
 */
#include "tolvarine/client/library/score_info.hpp"

#include <imgui.h>

#include <imgui_stdlib.h>

#include <algorithm>
#include <memory>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/library/chips.hpp"
#include "tolvarine/client/library/filters.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/model.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/library/setlists.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/editor_text.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/serif_label.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/checkbox.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/dropdown.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/client/ui/widgets/library_widgets.hpp"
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
  // A field missing here is lost when edited: merge_changes starts from the library's record and
  // carries over just the listed fields, so the next frame would show the old value again. The
  // confidence is left out because merge_changes reports it apart.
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
  f(&cl::ScoreRecord::virtual_folder_path);
}

// A merge of three records, field by field. With rating 3 in base, 4 in working, and a library
// record whose title was changed elsewhere, the result has the new title and rating 4. A list
// counts as one field: if the tags changed on both sides, the working list replaces the library's
// whole.
cl::ScoreRecord merge_changes(const cl::ScoreRecord& library, const cl::ScoreRecord& base,
                              const cl::ScoreRecord& working, bool& any, bool& confidence) {
  cl::ScoreRecord out = library;
  any = false;
  each_field([&](auto member) {
    // Compared with base, not with the library: a working value that differs from the library's
    // may just be older than a change made elsewhere, and must not overwrite it.
    if (working.*member != base.*member) {
      out.*member = working.*member;
      any = true;
    }
  });
  // Reported apart from `any`, since edited_record treats a change of the confidence alone
  // differently from a change of the details.
  confidence = working.confidence != base.confidence;
  if (confidence) out.confidence = working.confidence;
  return out;
}

using ui::space;

// The height of a themed text button, which the bookmark rows centre their
// label on.
constexpr float kRemoveHeight = 34;
// The scrolling inspector is at most this high, and never less.
constexpr float kBodyMost = 490, kBodyLeast = 64;

void caption(Context& context, std::string_view title) {
  space(12);
  (void)ui::caption_chip(context, title);
  space(8);
}

// The key row: the stored key stays offered when it is none of the 24.
void inspector_key_row(Context& context, ScoreInspector& in, InspectorInputs& inputs, toolkit::Color muted) {
  auto& key = in.record.key_signature;
  const auto options = key_signature_options_keeping("No key", key);
  (void)ui::themed_dropdown_bound(context, "inspector_key", std::string("Key"), key, options, 150);
  ImGui::SameLine(0, 16);
  (void)ui::text_label(context, "Duration", 12, muted);
  ImGui::SameLine(0, 8);
  // Parsed just on frames where the text changes. The typed text lives in the inputs and the
  // seconds in the record, so a half-typed duration is not reformatted under the user's cursor.
  if (hint_field(context, "inspector_duration", 64, "4:05", inputs.duration_text).changed)
    in.record.duration_seconds = cl::parse_duration_text(inputs.duration_text);
}

void label_value_row(Context& context, std::string_view label, std::string_view value, core::AppTheme theme) {
  (void)ui::text_label(context, label, 12, ui::palette(PaletteRow::MutedText, theme));
  ImGui::SameLine(0, 8);
  (void)ui::text_label(context, ui::bidi_display_text(value), 12, ui::palette(PaletteRow::BodyText, theme), 440);
}

// "+12" and "12" read as 12; anything else as nothing.
std::optional<std::uint64_t> page_number(std::string_view text) {
  text = base::trim(text);
  // One plus sign is dropped: "++12" and "+ 12" fail at the digit test below.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t n = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(ch - '0');
    // Tested before multiplying, so n never wraps. The largest value, 18446744073709551615, still
    // passes: before its last digit n equals (max - 5) / 10. The same digits ending in 6 are
    // refused.
    if (n > (~std::uint64_t{0} - digit) / 10) return std::nullopt;
    n = n * 10 + digit;
  }
  return n;
}

// "Confirm Delete" asks for the score to leave the library; either button
// ends the question.
void delete_confirmation_buttons(Context& context, ScoreInspector& in, std::optional<cl::LibraryAction>& request) {
  if (styled_button(context, "Confirm Delete", danger_style(ui::effective_app_theme(context))).clicked) {
    // Nothing is removed here. The request travels back to score_info_window, which closes the
    // window for a removal and performs it after drawing.
    request = la::RemoveScore{in.inspected_id};
    in.confirm_delete = false;
  }
  ImGui::SameLine();
  if (secondary_pill(context, "Cancel")) in.confirm_delete = false;
}

// One bookmark of the list: "title (p. n)" and its "Remove", which asks for
// the bookmark at `index` to go.
void inspector_bookmark_row(Context& context, const cl::ScoreBookmark& bookmark, std::size_t index,
                            toolkit::Color color, std::optional<std::size_t>& removal) {
  // start_page counts from 0 and the label from 1, so a bookmark on start_page 0 reads "(p. 1)".
  // add_bookmark does the reverse.
  const std::string label = bookmark.title + " (p. " + std::to_string(bookmark.start_page + 1) + ")";
  const float top = ImGui::GetCursorPosY();
  const ui::ButtonStyle remove = about::secondary_button_style(ui::effective_app_theme(context));
  // The 12 point label is moved down by (34 - 12) / 2 = 11 to sit level with the middle of the
  // button.
  ImGui::SetCursorPosY(top + (kRemoveHeight - 12) / 2);
  (void)ui::text_label(context, ui::bidi_display_text(label), 12, color);
  ImGui::SameLine(0, 8);
  // SameLine returns to the label's lowered height, so the cursor goes back to the top of the row
  // or the button would sit 11 points too low.
  ImGui::SetCursorPosY(top);
  if (styled_button(context, "Remove", remove).clicked) removal = index;
}

void bookmarks_section(Context& context, ScoreInspector& in, InspectorInputs& inputs, core::AppTheme theme) {
  auto& marks = in.record.bookmarks;
  // Filled by a row's "Remove" and acted on after the loop, since erasing inside it would shift
  // the bookmarks still to be drawn and invalidate the reference the row holds.
  std::optional<std::size_t> removal;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    // The rows share the label "Remove", so the index keeps their widget ids apart.
    ImGui::PushID(static_cast<int>(i));
    inspector_bookmark_row(context, marks[i], i, ui::palette(PaletteRow::BodyText, theme), removal);
    ImGui::PopID();
  }
  if (removal) marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(*removal));
  (void)hint_field(context, "inspector_bookmark_title", 200, "Mvt II: Andante", inputs.new_bookmark_title);
  ImGui::SameLine(0, 8);
  (void)hint_field(context, "inspector_bookmark_page", 50, "Page", inputs.new_bookmark_page);
  ImGui::SameLine(0, 8);
  if (secondary_pill(context, "+ Add Bookmark")) add_bookmark(in.record, inputs);
}

}  // namespace

// A blank title adds nothing and leaves both inputs as typed, so the user can complete them. On
// success both are emptied for the next bookmark.
void add_bookmark(cl::ScoreRecord& record, InspectorInputs& inputs) {
  const std::optional<std::uint64_t> n = page_number(inputs.new_bookmark_page);
  // The user types pages from 1 and the record stores them from 0: "12" becomes 11. An empty,
  // unreadable or "0" page falls back to 0, the first page, which also keeps the subtraction from
  // wrapping.
  const std::uint64_t start = n && *n > 0 ? *n - 1 : 0;
  const std::string title(base::trim(inputs.new_bookmark_title));
  if (title.empty()) return;
  const std::uint64_t now = cl::unix_now();
  cl::ScoreBookmark b;
  // The count taken before the addition tells apart bookmarks added one after another at the same
  // time value.
  b.id = "bm_" + std::to_string(now) + "_" + std::to_string(record.bookmarks.size());
  b.title = title;
  b.start_page = start;
  b.created_at = now;
  record.bookmarks.push_back(std::move(b));
  // The list is kept in page order. The sort is stable, so a new bookmark comes after those
  // already on its page.
  std::stable_sort(record.bookmarks.begin(), record.bookmarks.end(),
                   [](const cl::ScoreBookmark& a, const cl::ScoreBookmark& c) { return a.start_page < c.start_page; });
  inputs.new_bookmark_title.clear();
  inputs.new_bookmark_page.clear();
}

// Blank pieces are dropped and the others trimmed: "Bach, , Clara ," gives "Bach" and "Clara".
std::vector<std::string> split_list_text(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The bound includes text.size() so that a start right at the end, as after a closing comma, is
  // still a valid substr giving an empty piece. For "a,b" start runs 0, 2, 4, and 4 is past the
  // size of 3, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    std::string piece(base::trim(text.substr(start, end - start)));
    if (!piece.empty()) out.push_back(std::move(piece));
    start = end + 1;
  }
  return out;
}

// split_list_text reverses this as long as no item is blank, holds a comma or has blanks at its
// ends: "Bach, J. S." would come back as two items.
std::string join_list_text(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& i : items) out += (out.empty() ? "" : ", ") + i;
  return out;
}

// The record and its base start out equal, so opening the window does not by itself count as an
// edit.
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

// Gives nothing when the working copy holds no change, which keeps an idle window from saving on
// each frame. A changed detail marks the whole record as verified by the user. When just the
// confidence changed, as by the "Confirm" button, the working value is kept as it is.
std::optional<cl::ScoreRecord> edited_record(const cl::ScoreRecord& library, const cl::ScoreRecord& base,
                                             const cl::ScoreRecord& working) {
  bool any = false, confidence = false;
  cl::ScoreRecord out = merge_changes(library, base, working, any, confidence);
  if (!any && !confidence) return std::nullopt;
  if (any) out.confidence = cl::MetadataConfidence::UserVerified;
  return out;
}

void score_info_window(AppState& state, Context& context) {
  auto& lib = app::record_of<library::LibraryState>(state);
  // Taken out for the length of the frame. The early returns below leave the state without an
  // inspector, and that is what closes the window.
  std::optional<ScoreInspector> taken = std::move(lib.screen.score_inspector);
  // A moved-from optional still holds a value, so without the reset the window would reopen with
  // an emptied inspector.
  lib.screen.score_inspector.reset();
  LibraryChoices& ch = app::record_of<library::LibraryState>(state).screen.choices;
  InspectorInputs& inputs = ch.inspector;
  if (!taken || !lib.controller) {
    inputs = {};
    return;
  }
  ScoreInspector& in = *taken;
  // Another score's inputs are dropped.
  if (inputs.for_id != in.inspected_id) {
    inputs = {};
    inputs.for_id = in.inspected_id;
    // Filled once for each score shown. After this the text changes by typing, or below when the
    // duration was changed elsewhere.
    if (in.record.duration_seconds) inputs.duration_text = cl::format_duration_hms(*in.record.duration_seconds);
  }
  const cl::UserLibraryManifest& m = lib.controller->manifest;
  const cl::ScoreRecord* found = cl::find_score_record(m, in.inspected_id);
  if (!found) return;  // removed elsewhere: the window closes
  const cl::ScoreRecord library = *found;
  // Changes made elsewhere meanwhile come into the working copy; the
  // user's own stay.
  {
    bool any = false, confidence = false;
    cl::ScoreRecord rebased = merge_changes(library, in.base, in.record, any, confidence);
    // Compared before the move, while both records are whole. With 245 seconds in the working copy
    // and its base but 300 in the library, the text is rewritten to show 300. If the durations
    // agree, the text stays exactly as typed.
    if (rebased.duration_seconds != in.record.duration_seconds)
      inputs.duration_text = rebased.duration_seconds ? cl::format_duration_hms(*rebased.duration_seconds) : "";
    in.record = std::move(rebased);
    // From here on a difference between record and base is an edit of the user's that has not been
    // saved yet. Keeping the old base would make changes taken over from the library look like
    // such edits.
    in.base = library;
  }
  const bool copy_allowed = ch.room_copy_available && !library.missing;
  // The composers, genres and tags of the whole library, kept until it
  // changes.
  LibraryPanelModel& all = context.memory().data<LibraryPanelModel>(ImGui::GetID("score_info_all_scores"));
  const LibraryPanelModel& everything = panel_model(all, m, lib.controller->listing_revision, std::nullopt);

  const core::AppTheme theme = ui::effective_app_theme(context);
  const toolkit::Color muted = ui::palette(PaletteRow::MutedText, theme);
  // Holds one request: a later widget that sets it in the same frame replaces an earlier one.
  std::optional<cl::LibraryAction> request;
  // `open` is cleared by the window's own close button, `close` by the buttons of the action row.
  // Either one ends the window.
  bool open = true, close = false;
  ImGui::SetNextWindowSize(ImVec2(620, 560));
  // The least and the largest size are the same, so the window cannot be resized.
  ImGui::SetNextWindowSizeConstraints(ImVec2(620, 560), ImVec2(620, 560));
  const frame::ModalFrameStyle look = frame::modal_frame_style(theme);
  // Opaque, as every framed window: nothing behind shows through.
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ui::style_color({look.fill.r, look.fill.g, look.fill.b, 255}));
  ImGui::PushStyleColor(ImGuiCol_Border, ui::style_color(look.stroke));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(look.margin_x, look.margin_y));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, look.rounding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, look.stroke_width);
  if (ImGui::Begin(std::string(kScoreInfoWindowId).c_str(), &open, ImGuiWindowFlags_NoCollapse)) {
    ui::paint_window_shadow(context, {look.shadow_offset, look.shadow_blur, 0, look.shadow}, look.rounding);
    // The question before the score leaves the library, in display order as
    // one sentence.
    const std::string question = ui::bidi_display_text(
                                     "Remove \u201c" + library.title +
                                     "\u201d from library? Annotations and local files on disk will not be deleted.")
                                     .str();
    const float width = ImGui::GetContentRegionAvail().x;
    // Below the scrolling inspector: the separator with 6 points on either
    // side, then the question with its buttons or the inspector's actions.
    const float question_height = in.confirm_delete
                                      ? ui::wrap_text(question, 13, width, ui::serif_font(context, 13).font).extent.y +
                                            8
                                      : 0;
    // Without the question this is 6 + 1 + 6 + 34 = 47. A question wrapped to a height of 17 adds
    // 17 + 8 and makes it 72.
    const float footer = 6 + 1 + 6 + question_height + kRemoveHeight;
    // With 500 points left and no question the body is 500 - 47 = 453 high. A long question takes
    // its room from the body, down to 64.
    const float body = std::clamp(ImGui::GetContentRegionAvail().y - footer, kBodyLeast, kBodyMost);
    ImGui::BeginChild("score_info_body", ImVec2(0, body));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 4));
    auto& r = in.record;
    // The row goes away once the confidence becomes UserVerified, either by "Confirm" or by any
    // edited field, which edited_record marks the same way.
    if (r.confidence == cl::MetadataConfidence::High || r.confidence == cl::MetadataConfidence::Inferred) {
      const ui::Response star = ui::add_widget("auto_star", {16, 16}, ui::Sense::Hover);
      paint_star(context, ui::center(star.rect), 6, true, ui::palette(PaletteRow::Accent, theme));
      ImGui::SameLine(0, 6);
      (void)ui::text_label(context, "Auto-detected from file & catalog", 12, muted);
      ImGui::SameLine(0, 8);
      if (secondary_pill(context, "Confirm")) r.confidence = cl::MetadataConfidence::UserVerified;
    }
    caption(context, "Title");
    (void)ui::serif_text_field(context, "score_info_title", std::max(200.0f, ImGui::GetContentRegionAvail().x),
                               r.title);
    (void)ui::text_label(context, ui::bidi_display_text("File: " + cl::score_file_name(library)), 11, muted);
    caption(context, "Rating, difficulty & key");
    (void)rating_star_editor(context, 20, r.rating, ui::palette(PaletteRow::Accent, theme),
                             ui::palette(PaletteRow::FaintText, theme));
    ImGui::SameLine(0, 16);
    (void)ui::text_label(context, "Difficulty", 12, muted);
    for (std::uint8_t i = 1; i <= 5; ++i) {
      ImGui::SameLine(0, 6);
      ImGui::PushID(i);
      // A click on the chip already chosen takes the rating back: with difficulty 3, clicking 3
      // stores 0, which lights none of the chips, and clicking 4 stores 4.
      if (ui::choice_chip(context, std::to_string(i), r.difficulty == i).clicked)
        r.difficulty = r.difficulty == i ? 0 : i;
      ImGui::PopID();
    }
    inspector_key_row(context, in, inputs, muted);
    caption(context, "Composers");
    metadata_chip_editor(context, "composer", r.composers, inputs.new_composer, everything.facets.composers, false);
    caption(context, "Arrangers");
    metadata_chip_editor(context, "arranger", r.arrangers, inputs.new_arranger, {}, false);
    caption(context, "Genres");
    metadata_chip_editor(context, "genre", r.genres, inputs.new_genre, everything.facets.genres, false);
    caption(context, "Tags");
    metadata_chip_editor(context, "tag", r.tags, inputs.new_tag, everything.facets.tags, true);

    caption(context, "Storage & location");
    // The folder's name is looked up by id, so the row is left out when the root is no longer
    // among the watched ones.
    if (r.root_id)
      for (const auto& root : m.watched_roots)
        if (root.id == *r.root_id) {
          label_value_row(context, "Linked folder", root.display_name, theme);
          break;
        }
    if (r.relative_path) label_value_row(context, "Path in folder", base::utf8_lossy(r.relative_path->native()), theme);
    // The lossy text is for reading. The request to show the file carries the path itself, as a
    // converted name might no longer match the one on disk.
    label_value_row(context, "On disk", base::utf8_lossy(r.file_path.native()), theme);
    if (library.missing)
      (void)ui::text_label(context, "The file was not found at the last scan. Its details are kept.", 12,
                           ui::palette(PaletteRow::Red, theme), 540);
    if (secondary_pill(context, kShowInFolderLabel)) request = la::RevealPath{r.file_path};
    ImGui::SameLine(0, 8);
    {
      std::vector<ui::DropdownItem<std::optional<std::string>>> folders{
          ui::DropdownOption<std::optional<std::string>>{"No folder", std::nullopt}};
      // The label is put in display order but the value stays the stored path, since the record
      // must keep the folder's name in its original character order.
      for (const auto& v : m.virtual_folders)
        folders.emplace_back(ui::DropdownOption<std::optional<std::string>>{ui::bidi_display_text(v).str(), v});
      (void)ui::themed_dropdown_bound(context, "inspector_folder", std::string("Folder"), r.virtual_folder_path,
                                      folders, 180);
    }
    caption(context, "Bookmarks");
    bookmarks_section(context, in, inputs, theme);
    if (!m.setlists.empty()) {
      caption(context, "Setlists");
      for (const auto& set : m.setlists) {
        // Membership is read from the manifest on each frame and is not part of the working
        // record. The checkbox flips this local copy, so after a change `member` holds the wanted
        // state: true asks to add, false to remove.
        bool member = std::any_of(set.items.begin(), set.items.end(),
                                  [&](const cl::SetlistItem& i) { return i.score_id == in.inspected_id; });
        // Setlists may share a name, so their own ids keep the checkboxes apart.
        ImGui::PushID(set.id.c_str());
        if (ui::themed_checkbox(context, member, ui::bidi_display_text(set.name).view()).changed) {
          if (member) request = la::AddToSetlist{set.id, in.inspected_id};
          else request = la::RemoveFromSetlist{set.id, in.inspected_id};
        }
        ImGui::PopID();
      }
    }
    caption(context, "Notes");
    // Taken before the field is drawn, because drawing moves the cursor and the hint needs the
    // field's corner.
    const ImVec2 notes_at = ImGui::GetCursorScreenPos();
    const float notes_width = ImGui::GetContentRegionAvail().x;
    const ImVec2 notes_size(notes_width, ImGui::GetTextLineHeight() * 3 + 8);
    (void)toolkit::edit_in_editor_form(
        r.notes, [&](std::string& t) { return ImGui::InputTextMultiline("##score_info_notes", &t, notes_size); },
        {.multiline = true});
    ui::Response notes_field;
    // One text line high although the field has three, so the hint is laid out on the line where
    // typing starts.
    notes_field.rect = {notes_at.x, notes_at.y, notes_at.x + notes_width, notes_at.y + ImGui::GetTextLineHeight() + 8};
    // Asks about the item drawn last, so no other widget may come between the notes field and this
    // call.
    notes_field.focused = ImGui::IsItemActive();
    field_hint(context, notes_field, r.notes, "Fingerings, cuts, the edition you teach from\u2026",
               ui::palette(PaletteRow::MutedText, theme));
    // Popped inside the child window, where it was pushed.
    ImGui::PopStyleVar();
    ImGui::EndChild();
    // 6 points above the separator and below it.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y + 6);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 6));
    ImGui::Separator();
    ImGui::PopStyleVar();

    // The action row, or the question before the score leaves the library.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 8));
    if (in.confirm_delete) {
      (void)ui::serif_text_label(context, question, 13, ui::palette(PaletteRow::StrongText, theme), width);
      delete_confirmation_buttons(context, in, request);
    } else {
      if (styled_button(context, "Delete from Library\u2026", danger_style(theme)).clicked) in.confirm_delete = true;
      ImGui::SameLine();
      // The window stays open after an export. Opening the score or copying it to the room closes
      // it.
      if (secondary_pill(context, "Export to forScore")) request = la::ExportScoreIndex{in.inspected_id};
      ImGui::SameLine();
      if (glow_pill(context, "Open Score")) {
        request = la::OpenScore{in.inspected_id};
        close = true;
      }
      if (copy_allowed) {
        ImGui::SameLine();
        if (secondary_pill(context, "Copy to Room")) {
          request = la::CopyToRoom{in.inspected_id};
          close = true;
        }
      }
      ImGui::SameLine();
      if (secondary_pill(context, "Done")) close = true;
    }
    ImGui::PopStyleVar();
  }
  // Dear ImGui needs End whatever Begin returned, so this and the pops stand outside the
  // condition. The counts must match the three style variables and two colours pushed above.
  ImGui::End();
  ImGui::PopStyleVar(3);
  ImGui::PopStyleColor(2);

  // A button's request goes first. An edit made in the same frame remains as a difference between
  // record and base, and is saved on the next frame if the window is kept.
  if (!request)
    if (auto edited = edited_record(library, in.base, in.record)) {
      // Both copies are made before `edited` is moved into the request. With the two equal the
      // edit counts as saved, so the manifest must hold it by the next frame, when the merge
      // starts again from the library's record.
      in.record = *edited;
      in.base = *edited;
      request = la::SaveScoreRecord{std::make_shared<const cl::ScoreRecord>(std::move(*edited))};
    }
  const bool removal = request && std::holds_alternative<la::RemoveScore>(*request);
  // A removal closes the window even though no closing button was pressed, as the score it shows
  // is about to go.
  if (open && !close && !removal) lib.screen.score_inspector = std::move(in);
  // Performed after the inspector is back in the state, so a change the request makes to it there
  // is not overwritten by the line above.
  if (request) perform(state, context, std::move(*request));
}

}  // namespace tolvarine::client::library
