/*
 * Builds the menu that hides printed fingerings by category, working on one stored number whose
 * bits 1, 2 and 4 each stand for a hidden category. Rows read that number once to show their ticks
 * and again at the click to change it, so a menu built earlier still acts on the current value.
 * Changes go through store_filter(), which also saves the settings.
 */
#include "tolvarine/client/chrome/menus/fingerings_menu.hpp"

#include <algorithm>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::client::chrome {
namespace {

// The sum of the bits 1, 2 and 4, and so also the largest valid filter.
constexpr std::uint8_t kAllCategories = 7;

// The three category bits; a stored value beyond them counts as none.
std::uint8_t category_bits(std::uint8_t filter) { return filter > kAllCategories ? 0 : filter; }

// Stores the bits and saves the settings when they differ from the stored
// value.
void store_filter(app::AppState& state, std::uint8_t bits) {
  auto& history = app::record_of<core::LoadedSettings>(state);
  auto& stored = history.config.guitar_fingering_filter;
  // Choosing what is already set must not cause a file write.
  if (stored == bits) return;
  stored = bits;
  (void)core::save_history_config(history);
}

// `change` maps the current bits to the new ones. The bits are cleaned first, so a stored 9 is
// treated as 0 and a toggle of bit 1 then stores 1.
MenuEntry filter_row(std::string label, bool enabled, std::function<std::uint8_t(std::uint8_t)> change) {
  MenuEntry e;
  e.label = std::move(label);
  e.enabled = enabled;
  e.closes = false;
  e.action = [change = std::move(change)](app::AppState& s, toolkit::Context&) {
    store_filter(s, change(category_bits(app::record_of<core::LoadedSettings>(s).config.guitar_fingering_filter)));
  };
  return e;
}

}  // namespace

// False as well when the document has no reading yet.
bool has_vector_fingerings(const app::AppState& state) {
  const auto& reading = app::record_of<app::DocumentRecord>(state).reading;
  return reading && std::any_of(reading->pages.begin(), reading->pages.end(),
                                [](const auto& page) { return !page.fingerings.fingerings.empty(); });
}

std::string printed_fingerings_label(std::uint8_t filter) {
  return filter >= 1 && filter <= kAllCategories ? "Printed Fingerings: Covered" : "Printed Fingerings";
}

// The toggles remain usable without detected fingerings; the notice is merely put above them.
std::vector<MenuEntry> printed_fingerings_menu_entries(const app::AppState& state) {
  std::vector<MenuEntry> out;
  if (!has_vector_fingerings(state)) {
    MenuEntry notice;
    notice.label = "No vector fingerings detected on this score";
    notice.enabled = false;
    notice.closes = false;
    out.push_back(std::move(notice));
    out.push_back(menu_separator_entry());
  }
  const std::uint8_t bits = category_bits(app::record_of<core::LoadedSettings>(state).config.guitar_fingering_filter);
  struct Toggle {
    const char* label;
    std::uint8_t bit;
  };
  static constexpr Toggle kToggles[] = {
      {"Hide Left Hand (1–4, 0)", 1}, {"Hide Right Hand (p, i, m, a, c)", 2}, {"Hide String Numbers (①–⑥)", 4}};
  for (const Toggle& t : kToggles) {
    const std::uint8_t bit = t.bit;
    // Flips one category and leaves the others: 5 with bit 1 gives 4, and 5 with bit 2 gives 7.
    MenuEntry e = filter_row(t.label, true, [bit](std::uint8_t b) { return static_cast<std::uint8_t>(b ^ bit); });
    e.tick = (bits & bit) != 0;
    out.push_back(std::move(e));
  }
  out.push_back(menu_separator_entry());
  // Hide All is disabled at 7 and Show All at 0, where they would change nothing.
  out.push_back(filter_row("Hide All", bits != kAllCategories, [](std::uint8_t) { return kAllCategories; }));
  out.push_back(filter_row("Show All", bits != 0, [](std::uint8_t) { return std::uint8_t{0}; }));
  return out;
}

}  // namespace tolvarine::client::chrome
