/*
 * Decides which markup a user may see, pick, edit or erase, and performs the erase. The filters
 * build on one another: hidden authors and private comments come first, then the view filter, then
 * the edit or erase rules. erase_markup_at runs the erase filter within a hit test, after checking
 * that no covering tape lies over the point.
 */
#include "tolvarine/core/markup/doc/pick_rules.hpp"

#include <algorithm>
#include <cctype>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/markup/doc/markup_hit.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"
#include "tolvarine/core/markup/geometry/tape.hpp"

namespace tolvarine::core {
// The second trim handles a space after the sign, so " @ Viola " becomes "viola". Only one leading
// '@' is removed.
std::string moderation_name(std::string_view name) {
  std::string_view t = base::trim(name);
  if (!t.empty() && t.front() == '@') t.remove_prefix(1);
  return base::to_lower(base::trim(t));
}

// Only the author is normalised here, so the entries in `blocked` must already be in
// moderation_name form. An author whose name comes out empty is never blocked.
bool is_blocked_author(std::span<const std::string> blocked, std::string_view author) {
  if (blocked.empty()) return false;
  const std::string name = moderation_name(author);
  return !name.empty() && std::find(blocked.begin(), blocked.end(), name) != blocked.end();
}

bool hides_private_comment(const TextSet& private_ids, std::string_view id, std::string_view author,
                           std::string_view user) {
  // The check for an empty set comes first and spares the string copy needed for the lookup.
  return !private_ids.empty() && private_ids.contains(std::string(id)) && author_differs(true, author, user);
}

bool comment_hidden(std::string_view user, std::span<const std::string> blocked, const TextSet& private_ids,
                    std::string_view id, std::string_view author) {
  return hides_private_comment(private_ids, id, author, user) || is_blocked_author(blocked, author);
}

bool comment_hidden(const AuthorRules& rules, std::string_view id, std::string_view author) {
  return comment_hidden(rules.user, rules.blocked_users, rules.private_comment_ids, id, author);
}

// The hiding rules apply to whatever item is passed in, not just to comments. They take the user
// from c.rules, the view filter from c.user.
bool item_passes_pick_view(const MarkupPickContext& c, std::string_view id, std::string_view author) {
  if (comment_hidden(c.rules, id, author)) return false;
  return markup_passes_view_filter(c.view, id, author, c.user, c.now_secs);
}

bool editable_item_filter(const MarkupPickContext& c, std::string_view id, std::string_view author) {
  return item_passes_pick_view(c, id, author) &&
         author_matches_or_unfiltered(author, c.user, c.edit_mode != RoomRole::NotInRoom);
}

bool may_edit_markup(const crdt::Transaction& txn, const MarkupPickContext& c, const MarkupKind& target) {
  // Markup without a known author cannot be edited, whatever the role.
  auto author = markup_author(txn, target);
  return author && editable_item_filter(c, target.id, *author);
}

bool covering_tape_at(const crdt::Transaction& txn, const MarkupPickContext& c, std::uint16_t page_index, float x,
                      float y, float page_width, float page_height, float scale) {
  if (!txn.find_map(markup_maps::masks)) return false;
  const std::vector<MaskingTapeData> tapes = collect_masking_tapes(txn, page_index);
  // A tape that the view filter hides does not shield what is beneath it, and neither does a faded
  // or revealed one; the search then goes on to the next tape.
  for (std::size_t i : tape_order(tapes)) {
    const MaskingTapeData& tape = tapes[i];
    if (!item_passes_pick_view(c, tape.id, tape.author)) continue;
    // Page size and margin are divided by scale, but x and y are not, so the point must already be
    // in unscaled units. At scale 2 the margin of 25 becomes 12.5.
    if (mask_rect_hit(tape, {x, y}, page_width / scale, page_height / scale, 25 / scale) == kTapeMiss) continue;
    if (read_mask_state(txn, tape.id).state == MaskState::Covered) return true;
  }
  return false;
}

bool erasable_item_filter(const EraseContext& c, std::string_view id, std::string_view author) {
  if (!item_passes_pick_view(c.pick, id, author)) return false;
  if (erase_decision(author, c.pick.user, c.pick.edit_mode, c.muted) == EraseDecision::Refuse) return false;
  // Items already waiting for confirmation are left out, so they are not queued twice.
  return std::find(c.queued_ids.begin(), c.queued_ids.end(), id) == c.queued_ids.end();
}

}  // namespace tolvarine::core

namespace tolvarine::core {

// Works in the caller's transaction and does not commit it. A default outcome means that nothing
// was erased or queued.
EraseOutcome erase_markup_at(crdt::WriteTransaction& txn, SidecarState& state, const EraseContext& context,
                             std::uint16_t page_index, Point pos, float page_width, float page_height, float scale) {
  if (covering_tape_at(txn, context.pick, page_index, pos.x, pos.y, page_width, page_height, scale)) return {};
  auto hit = hit_test_markup(
      pos, page_index, page_width, page_height, scale, txn,
      [&](std::string_view id, std::string_view author) { return erasable_item_filter(context, id, author); });
  if (!hit) return {};
  EraseOutcome out;
  out.target = *hit;
  // The author has to be read before delete_markup removes the record it comes from.
  out.author = markup_author(txn, *hit).value_or("");
  // The filter lets through both Confirm and Erase, so the decision is made again to tell them
  // apart. Confirm leaves the document unchanged and only reports the target.
  switch (erase_decision(out.author, context.pick.user, context.pick.edit_mode, context.muted)) {
    case EraseDecision::Refuse: return {};
    case EraseDecision::Confirm: out.kind = EraseOutcome::Queued; return out;
    case EraseDecision::Erase: break;
  }
  out.was_comment = delete_markup(txn, state, *hit);
  out.kind = EraseOutcome::Erased;
  return out;
}

}  // namespace tolvarine::core
