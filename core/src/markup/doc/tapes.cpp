/*
 * Manages the covered, faded and revealed states of masking tapes and the timers for flashes and
 * countdowns. The state lives in the document, whereas MaskFlashTracker holds local start times
 * and the last flash_seq seen. A timed change raises flash_seq; observe_mask_state notices the new
 * number and starts the timer against the local clock. mask_opacity then turns state and elapsed
 * time into what is drawn.
 */
#include "tolvarine/core/markup/doc/tapes.hpp"

#include <algorithm>
#include <chrono>
#include <vector>

#include "tolvarine/core/markup/geometry/tape.hpp"
#include "tolvarine/core/markup/ranges.hpp"

namespace tolvarine::core {

namespace m = markup_maps;

// Counts from the first call, so values can only be compared within one process and must not be
// stored in the document.
std::uint64_t monotonic_millis() {
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

// The countdown length is valid on a revealed tape only. If the tape is covered again while that
// length is still stored, normalize_mask_flash reads it as 0.
bool valid_mask_timing(const MaskStateData& s) {
  return s.flash_ms == 1000 || s.flash_ms == 2000 || s.flash_ms == 3000 ||
         (s.flash_ms == kMaskCountdownMs && s.state == MaskState::Revealed);
}

MaskStateData normalize_mask_flash(MaskStateData s) {
  if (!valid_mask_timing(s)) s.flash_ms = 0;
  return s;
}

MaskStateData read_mask_state(const crdt::Transaction& txn, std::string_view tape_id) {
  auto s = stored_record_by_id<MaskStateData>(txn, m::mask_states, tape_id);
  return s ? normalize_mask_flash(*s) : MaskStateData{};
}

bool set_mask_flash_state(MaskFlashTracker& t, const std::string& tape_id, const MaskStateData& s, std::uint64_t now) {
  // Marking the number as seen keeps a later observe_mask_state from restarting a timer for the
  // same change.
  t.seen[tape_id] = s.flash_seq;
  if (valid_mask_timing(s)) {
    t.timers[tape_id] = {now, s.flash_ms};
    return true;
  }
  t.timers.erase(tape_id);
  return false;
}

bool observe_mask_state(MaskFlashTracker& t, const std::string& tape_id, const MaskStateData& s, std::uint64_t now) {
  auto it = t.seen.find(tape_id);
  // The first sight of a tape only records its number; otherwise opening a document would replay
  // an old flash.
  if (it == t.seen.end()) {
    t.seen.emplace(tape_id, s.flash_seq);
    return false;
  }
  if (it->second == s.flash_seq) return false;
  return set_mask_flash_state(t, tape_id, s, now);
}

namespace {
std::optional<std::pair<std::uint64_t, std::uint32_t>> timer_elapsed(const MaskFlashTracker& t, const std::string& id,
                                                                     std::uint64_t now) {
  auto it = t.timers.find(id);
  if (it == t.timers.end()) return std::nullopt;
  const auto [start, ms] = it->second;
  // A start later than `now` counts as 0 elapsed, since the unsigned subtraction would wrap
  // around.
  return std::pair{now < start ? 0 : now - start, ms};
}
}  // namespace

std::optional<std::pair<std::uint64_t, std::uint32_t>> active_mask_flash(const MaskFlashTracker& t,
                                                                         const std::string& tape_id,
                                                                         std::uint64_t now) {
  auto e = timer_elapsed(t, tape_id, now);
  // A flash stays active through its fade back, so a length of 2000 ends at 2000 +
  // kMaskFadeBackMs. Countdown timers share the map and are sorted out here.
  if (!e || e->second == kMaskCountdownMs || e->first >= std::uint64_t{e->second} + kMaskFadeBackMs)
    return std::nullopt;
  return e;
}

std::optional<std::uint64_t> mask_countdown_running(const MaskFlashTracker& t, const std::string& tape_id,
                                                    std::uint64_t now) {
  auto e = timer_elapsed(t, tape_id, now);
  if (!e || e->second != kMaskCountdownMs || e->first >= kMaskCountdownMs) return std::nullopt;
  return e->first;
}

void forget_mask_flash(MaskFlashTracker& t, const std::string& tape_id) {
  t.seen.erase(tape_id);
  t.timers.erase(tape_id);
}

// The first value is the tape's opacity, the second the progress of a countdown from 0 to 1.
// During a countdown the tape stays opaque although its state is already Revealed.
std::pair<float, float> mask_opacity(MaskState state, std::optional<std::pair<std::uint64_t, std::uint32_t>> flash,
                                     std::optional<std::uint64_t> countdown) {
  if (state == MaskState::Revealed && countdown && *countdown < kMaskCountdownMs)
    return {1.0f, std::min(1.0f, static_cast<float>(*countdown) / static_cast<float>(kMaskCountdownMs))};
  const float base = state == MaskState::Covered ? 1.0f : (state == MaskState::Faded ? 0.25f : 0.0f);
  if (flash) {
    const auto [elapsed, length] = *flash;
    if (elapsed < length) return {0.0f, 0.0f};
    // Fades from 0 back to the base value: a faded tape, base 0.25, is at 0.125 halfway. The
    // elapsed time must come from active_mask_flash, whose limit keeps the fraction below 1.
    return {base * static_cast<float>(elapsed - length) / static_cast<float>(kMaskFadeBackMs), 0.0f};
  }
  return {base, 0.0f};
}

bool may_flash_masks(RoomRole role) { return role != RoomRole::Guest; }

namespace {
void write_states(crdt::Doc& doc, const std::vector<std::pair<std::string, MaskStateData>>& states) {
  // Returning early avoids creating the map and committing an empty transaction.
  if (states.empty()) return;
  auto map = doc.get_or_create_map(m::mask_states);
  auto txn = doc.write();
  for (const auto& [id, s] : states) map.insert(txn, id, crdt::Value::bytes(to_record_bytes(s)));
  txn.commit();
}
}  // namespace

bool request_mask_flash(crdt::Doc& doc, MaskFlashTracker& t, const std::string& tape_id, std::uint32_t flash_ms,
                        RoomRole role, std::uint64_t now) {
  if (!may_flash_masks(role) || valid_mask_flash_ms(flash_ms) == 0) return false;
  MaskStateData s = read_mask_state(doc.read(), tape_id);
  // The state is set to Covered, so the tape is closed again once the flash has faded back. The
  // raised number tells other trackers to start their timers.
  s = {MaskState::Covered, s.flash_seq + 1, flash_ms};
  write_states(doc, {{tape_id, s}});
  set_mask_flash_state(t, tape_id, s, now);
  return true;
}

void tap_mask(crdt::Doc& doc, MaskFlashTracker& t, const MaskingTapeData& tape, RoomRole role, std::uint64_t now) {
  // One rule decides both: a guest, refused the flash, may not toggle the
  // shared state either.
  switch (masking_tape_flash_rule(tape.flash_ms, static_cast<std::uint8_t>(role))) {
    case TapeTapAction::Nothing: return;
    // Relies on the rule answering Flash only for a tape that has a flash length, as the optional
    // is read unchecked.
    case TapeTapAction::Flash: request_mask_flash(doc, t, tape.id, *tape.flash_ms, role, now); return;
    case TapeTapAction::Toggle: break;
  }
  MaskStateData s = read_mask_state(doc.read(), tape.id);
  // Both Faded and Revealed go to Covered. flash_seq stays the same, so a toggle starts no timer
  // anywhere.
  s.state = s.state == MaskState::Covered ? MaskState::Faded : MaskState::Covered;
  write_states(doc, {{tape.id, s}});
}

std::size_t set_all_masks(crdt::Doc& doc, MaskFlashTracker& t, AllMasks command, RoomRole role, std::uint64_t now) {
  if (!may_flash_masks(role)) return 0;
  std::vector<std::pair<std::string, MaskStateData>> changed;
  {
    // The read transaction ends with this block, before write_states opens its write transaction.
    auto txn = doc.read();
    auto masks = txn.find_map(m::masks);
    if (!masks) return 0;
    // Goes through the tapes themselves, so one without a stored state is included with the
    // default state.
    for (auto& id : masks->keys(txn)) {
      MaskStateData s = read_mask_state(txn, id);
      switch (command) {
        case AllMasks::RevealNow:
          // A revealed tape that still carries the countdown length is written again with 0, which
          // cuts a running countdown short. `continue` skips the tape in the outer loop.
          if (s.state == MaskState::Revealed && s.flash_ms != kMaskCountdownMs) continue;
          s = {MaskState::Revealed, s.flash_seq + 1, 0};
          break;
        case AllMasks::RevealAfterCountdown:
          if (s.state == MaskState::Revealed) continue;
          s = {MaskState::Revealed, s.flash_seq + 1, kMaskCountdownMs};
          break;
        case AllMasks::Cover:
          if (s.state == MaskState::Covered) continue;
          s.state = MaskState::Covered;
          break;
      }
      changed.emplace_back(std::move(id), s);
    }
  }
  write_states(doc, changed);
  // Cover does not raise flash_seq, so timers are left alone; mask_opacity ignores a countdown
  // unless the tape is revealed. For RevealNow the length 0 removes the local timer.
  if (command != AllMasks::Cover)
    for (const auto& [id, s] : changed) set_mask_flash_state(t, id, s, now);
  return changed.size();
}

}  // namespace tolvarine::core
