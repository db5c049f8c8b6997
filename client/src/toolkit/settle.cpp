#include "tolvarine/client/toolkit/settle.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tolvarine::client::toolkit {
namespace {

// A word at a time: a frame's draw lists hold up to a few megabytes.
class Digest {
 public:
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + i, 8);
      mix(word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    mix(tail ^ (static_cast<std::uint64_t>(size) << 56));
  }
  void add(std::uint64_t value) { mix(value); }
  std::uint64_t value() const { return h_ ^ (h_ >> 29); }

 private:
  void mix(std::uint64_t word) {
    h_ ^= word;
    h_ *= 0x9E3779B97F4A7C15ULL;
    h_ ^= h_ >> 32;
  }
  std::uint64_t h_ = 0x2545F4914F6CDD1DULL;
};

}  // namespace

std::vector<ListLook> list_looks(const ImDrawData& draw) {
  std::vector<ListLook> looks;
  looks.reserve(static_cast<std::size_t>(std::max(draw.CmdListsCount, 0)));
  for (int l = 0; l < draw.CmdListsCount; ++l) {
    const ImDrawList& list = *draw.CmdLists[l];
    Digest d;
    d.add(list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
    d.add(list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      d.add(&cmd.ClipRect, sizeof cmd.ClipRect);
      d.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(cmd.TextureId)));
      d.add((static_cast<std::uint64_t>(cmd.VtxOffset) << 32) ^ cmd.IdxOffset);
      d.add(static_cast<std::uint64_t>(cmd.ElemCount) ^ (cmd.UserCallback ? 1ULL << 63 : 0));
      // Two callbacks (a blend mode set, then reset) draw differently.
      if (cmd.UserCallback) d.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(cmd.UserCallback)));
    }
    ListLook look;
    look.list = &list;
    look.digest = d.value();
    for (const ImDrawVert& v : list.VtxBuffer) {
      if (look.box.right < look.box.left) {
        look.box = {v.pos.x, v.pos.y, v.pos.x, v.pos.y};
        continue;
      }
      look.box.left = std::min(look.box.left, v.pos.x);
      look.box.top = std::min(look.box.top, v.pos.y);
      look.box.right = std::max(look.box.right, v.pos.x);
      look.box.bottom = std::max(look.box.bottom, v.pos.y);
    }
    looks.push_back(look);
  }
  return looks;
}

std::uint64_t draw_digest(const ImDrawData& draw, const std::vector<ListLook>& lists) {
  Digest d;
  d.add(static_cast<std::uint64_t>(draw.CmdListsCount));
  d.add(&draw.DisplayPos, sizeof draw.DisplayPos);
  d.add(&draw.DisplaySize, sizeof draw.DisplaySize);
  d.add(&draw.FramebufferScale, sizeof draw.FramebufferScale);
  for (const ListLook& list : lists) d.add(list.digest);
  return d.value();
}

std::uint64_t draw_digest(const ImDrawData& draw) { return draw_digest(draw, list_looks(draw)); }

std::optional<std::chrono::milliseconds> caret_blink_wait() {
  const ImGuiContext* g = ImGui::GetCurrentContext();
  if (g == nullptr || !g->IO.ConfigInputTextCursorBlink || g->ActiveId == 0 || g->InputTextState.ID != g->ActiveId)
    return std::nullopt;
  constexpr float kPeriod = 1.2f, kOn = 0.8f;
  const float anim = g->InputTextState.CursorAnim;
  const float phase = anim <= 0 ? anim : std::fmod(anim, kPeriod);
  const float wait = phase <= kOn ? kOn - phase : kPeriod - phase;
  // A little past the turn, so that the frame asked for is on its far side.
  return std::chrono::milliseconds(static_cast<long>(std::ceil(wait * 1000)) + 5);
}

bool FrameSettle::next_frame_wanted(std::uint64_t digest, bool had_input) {
  if (had_input) unsettled_ = 0;
  const bool changed = !have_last_ || digest != last_;
  last_ = digest;
  have_last_ = true;
  if (!changed) {
    unsettled_ = 0;
    return false;
  }
  if (unsettled_ >= kMostUnsettledFrames) return false;
  ++unsettled_;
  return true;
}

FrameRedraw ShownFrame::redraw(const FrameLook& look) {
  if (!look.textures_changed && shown_ == look) return {};
  FrameRedraw redraw{true, changed_part(look)};
  shown_ = look;
  shown_->textures_changed = false;
  return redraw;
}

std::optional<base::Rect> ShownFrame::changed_part(const FrameLook& look) const {
  if (!parts_ || !shown_) return std::nullopt;
  const FrameLook& was = *shown_;
  if (was.width != look.width || was.height != look.height || was.pixels_per_point != look.pixels_per_point ||
      was.clear != look.clear || look.textures_changed || look.width <= 0 || look.height <= 0 ||
      !(look.pixels_per_point >= 1) || std::floor(look.pixels_per_point) != look.pixels_per_point)
    return std::nullopt;
  // A list that changed draws its old place and its new one again, and so
  // every list under or over them there; a list the same as before draws
  // the same pixels elsewhere.
  std::optional<base::Rect> part;
  const auto add = [&part](const base::Rect& box) {
    if (box.right < box.left) return;
    part = part ? part->united(box) : box;
  };
  // Lists are matched by their list, in the order drawn: one that came or
  // went draws its box again; two drawn in another order than before, the
  // whole window.
  const std::vector<ListLook>& before = was.lists;
  const std::vector<ListLook>& now = look.lists;
  const auto ahead = [](const std::vector<ListLook>& lists, std::size_t from, const void* list) {
    return std::any_of(lists.begin() + static_cast<std::ptrdiff_t>(from), lists.end(),
                       [list](const ListLook& l) { return l.list == list; });
  };
  for (std::size_t i = 0, j = 0; i < before.size() || j < now.size();) {
    if (i < before.size() && j < now.size() && before[i].list == now[j].list) {
      if (!(before[i] == now[j])) {
        add(before[i].box);
        add(now[j].box);
      }
      ++i, ++j;
    } else if (i < before.size() && !ahead(now, j, before[i].list)) {
      add(before[i++].box);
    } else if (j < now.size() && !ahead(before, i, now[j].list)) {
      add(now[j++].box);
    } else {
      return std::nullopt;
    }
  }
  // Lists that changed with no vertex before or after: nothing to draw
  // again, yet the same draw as a whole frame.
  if (!part) return std::nullopt;
  // Out to whole points, a point more for the smoothed edges, within the
  // window.
  const float width = static_cast<float>(look.width) / look.pixels_per_point;
  const float height = static_cast<float>(look.height) / look.pixels_per_point;
  base::Rect r{std::max(std::floor(part->left) - 1, 0.0f), std::max(std::floor(part->top) - 1, 0.0f),
               std::min(std::ceil(part->right) + 1, std::floor(width)),
               std::min(std::ceil(part->bottom) + 1, std::floor(height))};
  if (r.right <= r.left || r.bottom <= r.top) return std::nullopt;
  if (r.width() * r.height() > kLargestPart * width * height) return std::nullopt;
  return r;
}

}  // namespace tolvarine::client::toolkit
