/*
 * Lays out a row with a title on the left and a painted switch on the right, where a click
 * anywhere in the row flips the caller's flag.
 */
#include "tolvarine/client/ui/widgets/preference_row.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::ui {

Response preference_row(toolkit::Context& context, bool& flag, std::string_view title, float title_size) {
  const core::AppTheme theme = effective_app_theme(context);
  const float width = std::max(ImGui::GetContentRegionAvail().x, kPreferenceSwitchSize.x);
  const toolkit::Point text = text_extent(title, title_size);
  // The extra 8 leaves 4 above and below the taller of title and switch.
  const float height = std::max(text.y, kPreferenceSwitchSize.y) + 8;
  Response r = add_widget(title, {width, height}, Sense::Click);
  // Comes before the animation and the painting, so both already see the new value in the frame of
  // the click.
  if (r.clicked) {
    flag = !flag;
    r.changed = true;
  }
  // Stands outside the visibility test, so the animation is also updated for a clipped row.
  const float on = animate_bool(context, r.id, flag);
  if (r.visible && painter_visible()) {
    const float mid = (r.rect.top + r.rect.bottom) / 2;
    context.paint({toolkit::TextShape{{r.rect.left, mid - text.y / 2},
                                      std::string(title),
                                      title_size,
                                      faded(palette(PaletteRow::StrongText, theme))}});
    const toolkit::Rect track{r.rect.right - kPreferenceSwitchSize.x, mid - kPreferenceSwitchSize.y / 2, r.rect.right,
                              mid + kPreferenceSwitchSize.y / 2};
    const float radius = kPreferenceSwitchSize.y / 2;
    const toolkit::Color off_fill = palette(PaletteRow::DeepPanel, theme);
    const toolkit::Color fill = mix(off_fill, palette(PaletteRow::Accent, theme), on);
    const toolkit::Color outline = r.hovered ? palette(PaletteRow::Accent, theme) : palette(PaletteRow::Border, theme);
    context.paint({toolkit::RectShape{track, {radius, radius, radius, radius}, faded(fill), {1, faded(outline)}}});
    const float knob = radius - 3;
    // The knob's centre stays a radius away from either end: on a switch of 36 by 20 it moves from
    // 10 to 26 as on goes from 0 to 1.
    const float x = track.left + radius + (track.right - track.left - 2 * radius) * on;
    // The knob's colour follows the flag at once, while the track's fill blends along with on.
    const toolkit::Color knob_fill = flag ? palette(PaletteRow::OnAccentText, theme)
                                          : palette(PaletteRow::MutedText, theme);
    context.paint({toolkit::CircleShape{{x, mid}, knob, faded(knob_fill), {}}});
  }
  hand_cursor_if(r.hovered);
  return r;
}

}  // namespace tolvarine::client::ui
