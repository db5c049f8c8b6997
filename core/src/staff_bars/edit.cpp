/*
 * Applies one edit at a time to a staff bar and builds what goes into one: time signatures, events
 * and new bars. staff_bar_edit copies the bar, pads the stems to one per event, lets apply change
 * the copy, then trims the stems and compares. The caller's bar is never changed, and an empty
 * result means either a refused edit or one without effect. Inside apply, events and stems are
 * parallel lists, so a branch that inserts, erases or moves an event does the same to its stem.
 */
#include "tolvarine/core/staff_bars/edit.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "tolvarine/core/markup/geometry/staff_bar.hpp"

namespace tolvarine::core {

namespace {

std::string_view trimmed(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<unsigned> decimal(std::string_view s) {
  s = trimmed(s);
  // from_chars accepts no plus sign, so a single one is dropped here: "+4" gives 4, while "++4"
  // and "+ 4" fail below.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  unsigned v = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Both tests are needed: a number too large for unsigned sets the error, while "4x" reads as 4
  // and is caught only because the end was not reached.
  if (error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Sorted by step, at most six, inside the staff's range, no two on a step.
bool heads_valid(std::vector<StaffHead>& heads) {
  if (heads.size() > kMaxStaffHeads) return false;
  // Sorting first puts equal steps side by side, so comparing neighbours finds every duplicate.
  // The caller's list may be reordered even when the answer is false.
  std::stable_sort(heads.begin(), heads.end(), [](const StaffHead& a, const StaffHead& b) { return a.step < b.step; });
  for (std::size_t i = 0; i < heads.size(); ++i) {
    if (heads[i].step < kLowestStaffStep || heads[i].step > kHighestStaffStep) return false;
    if (i > 0 && heads[i].step == heads[i - 1].step) return false;
  }
  return true;
}

// Taking floats lets callers pass whole-number bounds, which std::clamp would not accept next to a
// float. A NaN comes back unchanged, so callers must rule it out first.
float clamped(float v, float lo, float hi) { return std::clamp(v, lo, hi); }

// Applies the edit in place; false when refused.
bool apply(StaffBarData& bar, const StaffEdit& edit) {
  using namespace staff_edit;
  auto& events = bar.events;
  auto& stems = bar.stems;
  const std::size_t n = events.size();
  // True only when both indices exist. A rest has no heads, so every head edit on a rest is
  // refused.
  auto head_of = [&](std::size_t e, std::size_t h) { return e < n && h < events[e].heads.size(); };
  return std::visit(
      [&](const auto& op) -> bool {
        using Op = std::decay_t<decltype(op)>;
        if constexpr (std::is_same_v<Op, Insert>) {
          if (n >= kMaxStaffEvents) return false;
          StaffEvent e{op.value, op.dotted, op.heads};
          if (!heads_valid(e.heads)) return false;
          // An index past the end appends: index 9 in a bar of three events inserts at 3. An empty
          // head list is valid and inserts a rest.
          const std::size_t at = std::min(op.index, n);
          events.insert(events.begin() + static_cast<std::ptrdiff_t>(at), std::move(e));
          stems.insert(stems.begin() + static_cast<std::ptrdiff_t>(at), StemDirection::Auto);
          return true;
        } else if constexpr (std::is_same_v<Op, AddHead>) {
          if (op.event >= n) return false;
          // The change is tried on a copy, so a refused head leaves the event as it was.
          // heads_valid also sorts the new head into place, which can shift the indices of the
          // others.
          auto heads = events[op.event].heads;
          heads.push_back({op.step, op.accidental});
          if (!heads_valid(heads)) return false;
          events[op.event].heads = std::move(heads);
          return true;
        } else if constexpr (std::is_same_v<Op, RemoveHead>) {
          if (!head_of(op.event, op.head)) return false;
          auto& heads = events[op.event].heads;
          heads.erase(heads.begin() + static_cast<std::ptrdiff_t>(op.head));
          // Removing the last head removes the whole event with its stem; it does not leave a rest
          // behind. MakeRest is the edit that does that.
          if (heads.empty()) {
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(op.event));
            stems.erase(stems.begin() + static_cast<std::ptrdiff_t>(op.event));
          }
          return true;
        } else if constexpr (std::is_same_v<Op, RemoveEvent>) {
          if (op.event >= n) return false;
          events.erase(events.begin() + static_cast<std::ptrdiff_t>(op.event));
          stems.erase(stems.begin() + static_cast<std::ptrdiff_t>(op.event));
          return true;
        } else if constexpr (std::is_same_v<Op, SetStep>) {
          if (!head_of(op.event, op.head)) return false;
          auto heads = events[op.event].heads;
          heads[op.head].step = op.step;
          if (!heads_valid(heads)) return false;
          events[op.event].heads = std::move(heads);
          return true;
        } else if constexpr (std::is_same_v<Op, Move>) {
          // `to` is the index the event has afterwards. Moving 0 to 2 in A B C erases A, leaving B
          // C, and inserts at 2 for B C A. After the erase `to` is at most the new size, so the
          // insert stays in range.
          if (op.from == op.to || op.from >= n || op.to >= n) return false;
          StaffEvent e = std::move(events[op.from]);
          const StemDirection s = stems[op.from];
          events.erase(events.begin() + static_cast<std::ptrdiff_t>(op.from));
          stems.erase(stems.begin() + static_cast<std::ptrdiff_t>(op.from));
          events.insert(events.begin() + static_cast<std::ptrdiff_t>(op.to), std::move(e));
          stems.insert(stems.begin() + static_cast<std::ptrdiff_t>(op.to), s);
          return true;
        } else if constexpr (std::is_same_v<Op, SetValue>) {
          if (op.event >= n) return false;
          events[op.event].value = op.value;
          return true;
        } else if constexpr (std::is_same_v<Op, SetDotted>) {
          if (op.event >= n) return false;
          events[op.event].dotted = op.dotted;
          return true;
        } else if constexpr (std::is_same_v<Op, SetAccidental>) {
          if (!head_of(op.event, op.head)) return false;
          events[op.event].heads[op.head].accidental = op.accidental;
          return true;
        } else if constexpr (std::is_same_v<Op, MakeRest>) {
          if (op.event >= n) return false;
          events[op.event].heads.clear();
          // SetStem refuses a rest, so a direction stored for the former note is dropped too.
          stems[op.event] = StemDirection::Auto;
          return true;
        } else if constexpr (std::is_same_v<Op, SetClef>) {
          bar.clef = op.clef;
          return true;
        } else if constexpr (std::is_same_v<Op, SetTime>) {
          // An empty time is accepted and clears the signature; only a given one has to be valid.
          if (op.time && !is_valid_time_sig(op.time->num, op.time->den)) return false;
          bar.time = op.time;
          return true;
        } else if constexpr (std::is_same_v<Op, SetColor>) {
          bar.color = op.color;
          return true;
        } else if constexpr (std::is_same_v<Op, SetSize>) {
          // Checked before clamping because a NaN would pass through clamped and be stored.
          if (!std::isfinite(op.length) || !std::isfinite(op.space)) return false;
          bar.length = clamped(op.length, 48, 1200);
          bar.space = clamped(op.space, 3, 16);
          return true;
        } else if constexpr (std::is_same_v<Op, MoveBy>) {
          if (!std::isfinite(op.dx) || !std::isfinite(op.dy)) return false;
          // The position is a fraction of the page, held to 0 to 1 on each axis: 0.9 moved by 0.3
          // stops at 1.
          bar.pos = {clamped(bar.pos.x + op.dx, 0, 1), clamped(bar.pos.y + op.dy, 0, 1)};
          return true;
        } else {
          // A new edit type without a branch of its own lands here and stops the build.
          static_assert(std::is_same_v<Op, SetStem>);
          if (op.event >= n || events[op.event].heads.empty() || events[op.event].value == NoteValue::Whole)
            return false;
          stems[op.event] = op.stem;
          return true;
        }
      },
      edit);
}

}  // namespace

std::optional<TimeSig> parse_time_signature(std::string_view text) {
  // The first slash splits the text. A second one stays in the denominator, where decimal refuses
  // it, so "4/4/4" fails while " 6 / 8 " reads as 6/8.
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto num = decimal(text.substr(0, slash)), den = decimal(text.substr(slash + 1));
  // The range is tested before narrowing to eight bits; otherwise 260 would wrap to 4 and pass as
  // a valid number.
  if (!num || !den || *num > 255 || *den > 255) return std::nullopt;
  const TimeSig t{static_cast<std::uint8_t>(*num), static_cast<std::uint8_t>(*den)};
  if (!is_valid_time_sig(t.num, t.den)) return std::nullopt;
  return t;
}

std::string format_time_signature(std::uint8_t num, std::uint8_t den) {
  return std::to_string(num) + "/" + std::to_string(den);
}

StemDirection effective_stem(const StaffEvent& event, StemDirection stored) {
  // A stored direction wins; anything else is worked out from the event itself.
  if (stored == StemDirection::Up || stored == StemDirection::Down) return stored;
  return staff_event_stem_up(event, StemDirection::Auto) ? StemDirection::Up : StemDirection::Down;
}

StaffEvent make_staff_event(const StaffArmed& armed, std::int8_t step) {
  StaffEvent e{armed.value, armed.dotted, {}};
  // No heads means a rest. The step is not checked here; the Insert edit does that through
  // heads_valid.
  if (!armed.rest) e.heads.push_back({step, armed.accidental});
  return e;
}

StaffBarData new_staff_bar(std::string id, std::string author, std::uint16_t page, float x, float y,
                           std::optional<float> drag_end_x, float page_width, float page_height,
                           const StaffArmed& armed) {
  StaffBarData bar;
  bar.id = std::move(id);
  bar.author = std::move(author);
  bar.page_index = page;
  float left = x;
  // A drag counts only from a width of 48, in either direction; from 300 back to 200 gives left
  // 200 and length 100. A NaN end fails the comparison and is treated as no drag.
  if (drag_end_x && std::fabs(*drag_end_x - x) >= 48) {
    left = std::min(x, *drag_end_x);
    bar.length = clamped(std::fabs(*drag_end_x - x), 48, 1200);
  } else {
    // Without a drag the bar fills the room to the right, less a margin of 6, within 48 to 180. On
    // a page 600 wide, x = 500 gives 94 and x = 100 gives 180.
    const float room = page_width - 6 - x;
    bar.length = std::isnan(room) ? 48 : clamped(room, 48, 180);
  }
  bar.space = std::isfinite(armed.space) ? clamped(armed.space, 3, 16) : 6;
  if (armed.time && is_valid_time_sig(armed.time->num, armed.time->den)) bar.time = armed.time;
  bar.clef = armed.clef;
  bar.color = armed.color;
  // Stored as page fractions, so x = 150 on a width of 600 becomes 0.25. The lower limit of 1
  // keeps a zero page size from dividing by zero.
  bar.pos = {left / std::max(page_width, 1.0f), y / std::max(page_height, 1.0f)};
  return bar;
}

std::optional<StaffBarData> staff_bar_edit(const StaffBarData& bar, const StaffEdit& edit) {
  StaffBarData out = bar;
  // The stored list may be shorter than the events because trailing Auto entries are trimmed
  // below. apply indexes stems by event, so it needs the full length.
  out.stems.resize(out.events.size(), StemDirection::Auto);
  if (!apply(out, edit)) return std::nullopt;
  while (!out.stems.empty() && out.stems.back() == StemDirection::Auto) out.stems.pop_back();
  // Compared after trimming, so the padding alone does not count as a change.
  if (out == bar) return std::nullopt;
  return out;
}

}  // namespace tolvarine::core
