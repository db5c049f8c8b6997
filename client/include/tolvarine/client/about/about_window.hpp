#pragma once
// The About window: the product's description, the installed and the latest
// known version, the authors, and the links to the service's web site. The
// content writes its results into slots the driver applies after the window.

#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/platform/links/service.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::about {

inline constexpr const char* kAboutWindowId = "about_modal";
// Where the authors are reached.
inline constexpr std::string_view kSupportEmail = platform::kSupportEmail;

struct AboutContent {
  std::string installed_version;
  std::string latest_version;
  // Set by the content in the frame the user asked for them.
  bool close = false;
  bool open_site = false;
  bool open_story = false;
};

// The colours of a dialog's secondary text buttons in the theme, text at 13.
ui::ButtonStyle secondary_button_style(core::AppTheme theme);

void window_content(toolkit::Context& context, AboutContent& content);
// The three rows of versions and authors, the values in `value_color`.
void versions_table(toolkit::Context& context, std::string_view installed, std::string_view latest,
                    toolkit::Color value_color);
// The web site and story links, and "Close" at the right end of `width`.
void links_row(toolkit::Context& context, AboutContent& content, float width);

// The driver's step: while `about_modal_open`, the shield and the window;
// Escape closes it in the same frame, as "Close" does.
void about_window(app::AppState& state, toolkit::Context& context);
bool about_window_open(const app::AppState& state);

}  // namespace tolvarine::client::about
