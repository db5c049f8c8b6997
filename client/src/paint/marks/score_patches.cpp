/*
 * Paints a correction over a printed score page: a white mask with the staff lines restored inside
 * it, then line segments, then one music glyph at full opacity. Positions in a patch are fractions
 * of the page, and its staff space, a fraction of the page height, sets line width and glyph size.
 * The order matters, since the mask would hide whatever was painted before it. Some operations
 * stop early: a length change paints nothing, and a whiteout ends before the glyph.
 */
#include "tolvarine/client/paint/marks/score_patches.hpp"

#include <algorithm>
#include <string>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/core/patch_engine/note_patches.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::client::paint {

namespace {

constexpr toolkit::Color kWhite{255, 255, 255, 255};
constexpr toolkit::Color kBlack{0, 0, 0, 255};

// The colour at full opacity: the premultiplied channels brought back.
toolkit::Color opaque(toolkit::Color c) {
  // Alpha 0 would divide by zero and alpha 255 has nothing to undo, so both keep their channels.
  // Otherwise half the alpha is added to round: channel 64 at alpha 128 gives (16320 + 64) / 128 =
  // 128.
  if (c.a == 0 || c.a == 255) return {c.r, c.g, c.b, 255};
  auto up = [&](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, (v * 255 + c.a / 2) / c.a)); };
  return {up(c.r), up(c.g), up(c.b), 255};
}

}  // namespace

std::optional<std::uint32_t> score_patch_code_point(const core::GlyphType& glyph) {
  return core::glyph_code_point(glyph);
}

void paint_score_patch(toolkit::Context& context, ImDrawList* layer, const core::ScorePatch& patch, base::Rect page,
                       toolkit::Color color) {
  namespace op = core::patch_operation;
  if (std::holds_alternative<op::SetLength>(patch.operation)) return;
  const float W = page.width(), H = page.height();
  const float S = patch.staff_space * H;
  // Line thickness is 0.13 of a staff space: 1.3 at S = 10. The floor of 0.5 keeps lines visible
  // on a small page.
  const float w = std::max(0.13f * S, 0.5f);
  auto x_of = [&](float x) { return page.left + x * W; };
  auto y_of = [&](float y) { return page.top + y * H; };
  if (patch.mask) {
    const core::RectF32& m = *patch.mask;
    const base::Rect r{x_of(m.x), y_of(m.y), x_of(m.x + m.width), y_of(m.y + m.height)};
    context.paint({toolkit::RectShape{r, {}, kWhite, {}}}, layer);
    // The mask has wiped the staff too, so those of its five lines that cross the mask are drawn
    // again across its width. With staff_top 0.2, spacing 0.01 and a mask from 0.205 to 0.225,
    // only the lines at 0.21 and 0.22 return.
    for (int k = 0; k < 5; ++k) {
      const float line = patch.staff_top + static_cast<float>(k) * patch.staff_space;
      if (line < m.y || line > m.y + m.height) continue;
      context.paint({toolkit::LineShape{{r.left, y_of(line)}, {r.right, y_of(line)}, {w, kBlack}}}, layer);
    }
  }
  const bool slur = std::holds_alternative<op::InsertSlur>(patch.operation);
  for (const auto& [x0, y0, x1, y1] : patch.redraw)
    context.paint({toolkit::LineShape{{x_of(x0), y_of(y0)}, {x_of(x1), y_of(y1)}, {w, slur ? color : kBlack}}}, layer);
  if (std::holds_alternative<op::WhiteoutErase>(patch.operation)) return;
  const auto cp = score_patch_code_point(patch.glyph_type);
  if (!cp) return;
  const auto box = score_reader::smufl_glyph_data(*cp);
  const std::string family(ui::kSmufl);
  if (!box || !(S > 0) || !context.family(family)) return;
  std::string text;
  base::append_utf8(text, static_cast<char32_t>(*cp));
  // SMuFL fonts make the em four staff spaces high, hence the size 4 * S.
  const toolkit::TextLayout l = context.lay_out_text(text, 4 * S, family);
  // The ink box goes where the glyph's box (y up, in staff spaces) lies
  // round the origin.
  const float left = x_of(patch.glyph_origin.x) + (*box)[0] * S;
  // The glyph's box counts y upwards and the screen downwards, so its top is subtracted: origin at
  // 100, box top 1.5 and S = 10 give 85. The ink offset is taken off when painting, because text
  // is placed by its layout origin.
  const float top = y_of(patch.glyph_origin.y) - (*box)[3] * S;
  context.paint({toolkit::TextShape{{left - l.ink.left, top - l.ink.top}, text, 4 * S, opaque(color), family}}, layer);
}

}  // namespace tolvarine::client::paint
