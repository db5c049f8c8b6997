/*
 * Widens PDF pages and draws QR codes on them, each with a dashed leader line, a pin and a link
 * made from its payload. The layout is worked out from the sizes of all pages before the first one
 * changes. Each page is then grown, drawn on and linked, in this order, because the layout's
 * points refer to the grown page. The first failure ends the pass, and pages already handled stay
 * changed in the editor.
 */
#include "tolvarine/render/pdf_writing/audio_qr_pass.hpp"

namespace tolvarine::render {

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kModules{32, 24, 24, 255};
constexpr Rgba kLeader{120, 110, 108, 64};
constexpr Rgba kPin{225, 42, 58, 255};
constexpr Rgba kCaption{120, 110, 108, 255};
constexpr float kCaptionSize = 5.5f;
constexpr float kArc = 0.551915f;

PathStep move(float x, float y) { return {PathOp::move, {x, y}}; }
PathStep line(float x, float y) { return {PathOp::line, {x, y}}; }
PathStep curve(float a, float b, float c, float d, float e, float f) { return {PathOp::curve, {a, b, c, d, e, f}}; }

PathObject filled_rect(float x0, float y0, float x1, float y1, Rgba colour) {
  PathObject path;
  path.steps = {move(x0, y0), line(x1, y0), line(x1, y1), line(x0, y1), {PathOp::close, {}}};
  path.fill = FillRule::nonzero;
  path.fill_color = colour;
  return path;
}

// Four curves, one for each quarter, starting at the rightmost point. The control points lie `kArc
// * r` along the tangents: with r = 10 that is about 5.52, so the first curve leaves (cx + 10, cy)
// towards (cx + 10, cy + 5.52).
PathObject circle(float cx, float cy, float r, Rgba colour) {
  const float k = kArc * r;
  PathObject path;
  path.steps = {move(cx + r, cy),
                curve(cx + r, cy + k, cx + k, cy + r, cx, cy + r),
                curve(cx - k, cy + r, cx - r, cy + k, cx - r, cy),
                curve(cx - r, cy - k, cx - k, cy - r, cx, cy - r),
                curve(cx + k, cy - r, cx + r, cy - k, cx + r, cy),
                {PathOp::close, {}}};
  path.fill = FillRule::nonzero;
  path.fill_color = colour;
  return path;
}

}  // namespace

std::vector<PageObject> audio_qr_page_objects(const core::AudioQrPageLayout& layout, const PdfEditor& editor,
                                              FontId caption_font) {
  const float w = layout.page_size_out.x, h = layout.page_size_out.y;
  // Layout points run down from the top; the page's run up from the bottom.
  auto up = [h](float y) { return h - y; };
  std::vector<PageObject> objects;
  // The three lists run in step, one entry of each for a code. Stopping at the shortest keeps `k`
  // valid in all of them.
  const std::size_t count = std::min({layout.codes.size(), layout.leader_lines.size(), layout.pins.size()});
  for (std::size_t k = 0; k < count; ++k) {
    const auto& code = layout.codes[k];
    auto matrix = core::encode_qr_matrix(code.payload);
    if (!matrix || matrix->width == 0) continue;
    // The position is a fraction of the grown page, while the size is already in page units: 0.9
    // on a page 600 wide gives x = 540.
    const float x = code.position.x * w, y = code.position.y * h, s = code.size;
    // The side of one module: a code of size 58 with 29 modules gives 2. The check for a zero
    // width above keeps this division finite.
    const float m = s / static_cast<float>(matrix->width);
    // A white ground that reaches 2 units past the code on each side; it goes first so that the
    // modules are painted over it.
    objects.emplace_back(filled_rect(x - 2, up(y + s + 2), x + s + 2, up(y - 2), kWhite));
    // One rectangle covers a whole run of modules. With m = 2, a run at column 3, 7 long, reaches
    // from x + 6 to x + 20.
    for (const auto& run : core::qr_dark_runs(*matrix)) {
      const float c = static_cast<float>(run.column), r = static_cast<float>(run.row);
      objects.emplace_back(filled_rect(x + c * m, up(y + (r + static_cast<float>(run.height)) * m),
                                       x + (c + static_cast<float>(run.length)) * m, up(y + r * m), kModules));
    }
    const auto& lead = layout.leader_lines[k];
    PathObject leader;
    leader.steps = {move(lead.start.x, up(lead.start.y)), line(lead.end.x, up(lead.end.y))};
    leader.stroke = true;
    leader.stroke_color = kLeader;
    leader.width = 0.25f;
    leader.dash = {1.0f, 2.5f};
    objects.emplace_back(std::move(leader));
    const auto& pin = layout.pins[k];
    objects.emplace_back(circle(pin.centre.x, up(pin.centre.y), pin.radius, kPin));
    PathObject play;
    play.steps = {move(pin.triangle[0].x, up(pin.triangle[0].y)),
                  line(pin.triangle[1].x, up(pin.triangle[1].y)),
                  line(pin.triangle[2].x, up(pin.triangle[2].y)),
                  {PathOp::close, {}}};
    play.fill = FillRule::nonzero;
    play.fill_color = kWhite;
    objects.emplace_back(std::move(play));
    if (!code.caption.empty()) {
      // Centres the caption by the width of its ink: under a code of 58, a caption of 30 starts 14
      // in. If it cannot be measured, its width counts as 0 and it starts at the middle of the
      // code.
      auto bounds = editor.text_bounds(caption_font, code.caption, kCaptionSize);
      const float tw = bounds ? bounds->right - bounds->left : 0.0f;
      objects.emplace_back(
          TextObject{caption_font, code.caption, kCaptionSize, x + (s - tw) / 2, up(y + s + 6.5f), kCaption});
    }
  }
  return objects;
}

Result<void, Error> draw_audio_qr_margins(PdfEditor& editor, std::span<const core::AudioQrItem> items,
                                          const core::AudioQrOptions& options, std::optional<FontId> caption_font) {
  if (items.empty()) return {};
  std::vector<core::QrPoint> sizes;
  for (int i = 0; i < editor.page_count(); ++i) {
    auto size = editor.page_size(i);
    if (!size) return unexpected(std::move(size.error()));
    sizes.push_back({size->width, size->height});
  }
  const FontId font = caption_font ? *caption_font : editor.standard_font(StandardFont::helvetica);
  for (const auto& layout : core::layout_audio_qr_margins(sizes, items, options)) {
    const int page = layout.page_index;
    if (page >= editor.page_count()) continue;
    // A page 600 wide that becomes 700 with its content moved by 40 gets 40 on the left and 60 on
    // the right. All the added height goes below the content.
    const float left = layout.content_offset.x;
    const float right = layout.page_size_out.x - layout.page_size_in.x - left;
    const float bottom = layout.page_size_out.y - layout.page_size_in.y;
    if (auto grown = editor.grow_page(page, left, right, bottom); !grown) return grown;
    auto objects = audio_qr_page_objects(layout, editor, font);
    if (auto drawn = editor.draw(page, objects); !drawn) return drawn;
    const float w = layout.page_size_out.x, h = layout.page_size_out.y;
    for (const auto& code : layout.codes) {
      // A payload that cannot be encoded was not drawn either, so it gets no link.
      if (!core::encode_qr_matrix(code.payload)) continue;
      const float x = code.position.x * w, y = code.position.y * h;
      std::string uri(code.payload.begin(), code.payload.end());
      // The link is given with y up from the bottom: on a page 800 high, a code of size 60 at y =
      // 100 is linked from 640 to 700.
      if (auto linked = editor.add_link(page, x, h - y - code.size, x + code.size, h - y, uri); !linked) return linked;
    }
  }
  return {};
}

}  // namespace tolvarine::render
