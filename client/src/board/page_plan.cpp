#include "tolvarine/client/board/page_plan.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/records/board_record.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tolvarine::client::board {
namespace {

std::size_t distance(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

// Nearer the page read first; of two as near, the later one (reading goes on).
bool nearer(std::size_t a, std::size_t b, std::size_t focus) {
  const std::size_t da = distance(a, focus), db = distance(b, focus);
  return da < db || (da == db && a > b);
}

bool same_scale(float have, float want) { return std::abs(have - want) <= 1e-3f * want; }

// Whether the view piece is of `page` at `scale` and holds `part`.
bool piece_covers(const records::BoardRecord& b, std::size_t page, float scale, const render::PicturePart& part) {
  if (!b.view_piece || b.view_piece->page != page || b.view_piece->scale != scale) return false;
  const render::PicturePart& have = b.view_piece->part;
  return have.x <= part.x && have.y <= part.y && have.x + have.width >= part.x + part.width &&
         have.y + have.height >= part.y + part.height;
}

// Gives the pages in `order` that want no picture yet one at `scale`, as far
// as `room` bytes go.
void fill_within(const app::AppState& state, const std::vector<std::size_t>& order, std::vector<float>& wanted,
                 float scale, double room) {
  for (std::size_t page : order) {
    if (wanted[page] > 0) continue;
    const double bytes = page_picture_bytes(state, page, scale);
    if (bytes > room) continue;
    wanted[page] = scale;
    room -= bytes;
  }
}

std::size_t focus_page(const app::AppState& state, std::size_t pages) {
  return std::min<std::size_t>(state.document.current_page, pages == 0 ? 0 : pages - 1);
}

}  // namespace

float sharp_page_scale(const app::AppState& state) {
  return state.document.zoom * app::record_of<records::BoardRecord>(state).pixels_per_point;
}

double page_picture_bytes(const app::AppState& state, std::size_t page, float scale) {
  const auto& sizes = state.document.page_sizes;
  if (page >= sizes.size() || !(scale > 0)) return 0;
  const auto size = render::render_target_size(sizes[page].first, sizes[page].second, scale);
  return size ? 4.0 * size->width * size->height : 0;
}

std::vector<float> wanted_page_scales(const app::AppState& state) {
  const auto& b = app::record_of<records::BoardRecord>(state);
  const std::size_t pages = b.page_scales.size();
  std::vector<float> wanted(pages, 0.0f);
  if (pages == 0) return wanted;
  const std::size_t focus = focus_page(state, pages);
  const float sharp = sharp_page_scale(state);
  const float small = std::min(sharp, render::kOverviewScale);
  // The pages in view are sharp whatever they hold.
  for (std::uint64_t page : b.visible_pages)
    if (page < pages) wanted[page] = sharp;
  // The others nearest the page being read first.
  std::vector<std::size_t> order(pages);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [focus](std::size_t x, std::size_t y) { return nearer(x, y, focus); });
  // The thumbnails' room is kept aside from the rest.
  double all_room = kAllPictureBytes - kThumbnailPictureBytes;
  for (std::size_t page = 0; page < pages; ++page) all_room -= page_picture_bytes(state, page, wanted[page]);
  // The pages about the one read sharp; the two beside it, when that does
  // not fit, at half that scale; those about them small.
  const float view = sharp / 2;
  double near_room = std::min(kSharpPictureBytes, all_room);
  for (std::size_t page : order) {
    const bool near = page + render::kSharpPagesBefore >= focus && page <= focus + render::kSharpPagesAfter;
    const bool beside = page + 1 >= focus && page <= focus + 1;
    if (wanted[page] > 0 || !near) continue;
    for (float scale : {sharp, view}) {
      const double bytes = page_picture_bytes(state, page, scale);
      if ((scale != sharp && (!beside || scale <= small)) || bytes > near_room) continue;
      wanted[page] = scale;
      near_room -= bytes;
      all_room -= bytes;
      break;
    }
  }
  fill_within(state, order, wanted, small, std::min(kSmallPictureBytes, all_room));
  // Every other page a thumbnail as far as their own budget goes (every page
  // of a score of a few hundred), so that a jump shows the page at once,
  // soft, until its sharp picture lands.
  fill_within(state, order, wanted, thumbnail_page_scale(state), kThumbnailPictureBytes);
  return wanted;
}

float thumbnail_page_scale(const app::AppState& state) {
  double bytes_at_one = 0;
  for (const auto& [w, h] : state.document.page_sizes)
    if (w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)) bytes_at_one += 4.0 * w * h;
  const float small = std::min(sharp_page_scale(state), render::kOverviewScale);
  const float fits = bytes_at_one > 0 ? static_cast<float>(std::sqrt(kThumbnailPictureBytes / bytes_at_one))
                                      : kThumbnailScale;
  return std::min({std::max(fits, kSmallestThumbnailScale), kThumbnailScale, small});
}

std::vector<render::PagePlan> pages_to_redraw(const app::AppState& state) {
  const auto& b = app::record_of<records::BoardRecord>(state);
  const std::size_t focus = focus_page(state, b.page_scales.size());
  const std::vector<float> wanted = wanted_page_scales(state);
  std::vector<render::PagePlan> plan;
  for (std::size_t page = 0; page < wanted.size(); ++page) {
    const float have = b.page_scales[page];
    if (have == kPageNotDrawn || wanted[page] == 0) continue;
    if (!same_scale(have, wanted[page])) plan.push_back({page, wanted[page], std::nullopt});
  }
  std::sort(plan.begin(), plan.end(),
            [focus](const render::PagePlan& a, const render::PagePlan& c) { return nearer(a.page, c.page, focus); });
  // A page in view still to be drawn sharp has the part in view drawn first,
  // unless the piece held already covers it.
  std::vector<render::PagePlan> pieces;
  const float sharp = sharp_page_scale(state);
  for (const render::PagePlan& p : plan) {
    if (!std::count(b.visible_pages.begin(), b.visible_pages.end(), p.page) || p.scale != sharp) continue;
    const auto part = view_part_to_draw(state, p.page, sharp);
    if (part && !piece_covers(b, p.page, sharp, *part)) pieces.push_back({p.page, sharp, part});
  }
  plan.insert(plan.begin(), pieces.begin(), pieces.end());
  return plan;
}

std::optional<render::PicturePart> view_part_to_draw(const app::AppState& state, std::size_t page, float scale) {
  const auto& b = app::record_of<records::BoardRecord>(state);
  const auto& sizes = state.document.page_sizes;
  const auto in_view = b.visible_parts.find(page);
  if (in_view == b.visible_parts.end() || page >= sizes.size()) return std::nullopt;
  const auto whole = render::render_target_size(sizes[page].first, sizes[page].second, scale);
  if (!whole) return std::nullopt;
  const base::Rect r = in_view->second;
  const auto edge = [](float at, std::uint32_t side, bool up) {
    const float px = std::clamp(at, 0.0f, 1.0f) * static_cast<float>(side);
    return static_cast<std::uint32_t>(std::clamp(up ? std::ceil(px) : std::floor(px), 0.0f, static_cast<float>(side)));
  };
  const std::uint32_t left = edge(r.left, whole->width, false), right = edge(r.right, whole->width, true);
  const std::uint32_t top = edge(r.top, whole->height, false), bottom = edge(r.bottom, whole->height, true);
  if (right <= left || bottom <= top) return std::nullopt;
  const render::PicturePart part{left, top, right - left, bottom - top};
  if (2.0 * part.width * part.height > static_cast<double>(whole->width) * whole->height) return std::nullopt;
  return part;
}

bool view_piece_wanted(const app::AppState& state) {
  const auto& b = app::record_of<records::BoardRecord>(state);
  if (!b.view_piece) return false;
  const records::ViewPiece& piece = *b.view_piece;
  const float sharp = sharp_page_scale(state);
  if (piece.scale != sharp || !b.visible_parts.contains(piece.page)) return false;
  if (piece.page >= b.page_scales.size() || !same_scale(b.page_scales[piece.page], sharp)) return true;
  const auto part = view_part_to_draw(state, piece.page, sharp);
  return part && piece_covers(b, piece.page, sharp, *part);
}

std::vector<std::size_t> pages_to_give_back(const app::AppState& state) {
  const auto& b = app::record_of<records::BoardRecord>(state);
  const std::vector<float> wanted = wanted_page_scales(state);
  std::vector<std::size_t> out;
  for (std::size_t page = 0; page < wanted.size(); ++page)
    if (wanted[page] == 0 && b.page_scales[page] > 0) out.push_back(page);
  return out;
}

std::vector<render::PagePlan> first_pages_to_draw(const app::AppState& state) {
  const float sharp = sharp_page_scale(state);
  const std::size_t page = state.document.current_page;
  return {{page, sharp}, {page + 1, sharp}};
}

}  // namespace tolvarine::client::board
