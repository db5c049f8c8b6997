#include "tolvarine/client/toolkit/settle.hpp"

#include <imgui.h>
#include <imgui_internal.h>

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

std::uint64_t draw_digest(const ImDrawData& draw) {
  Digest d;
  d.add(static_cast<std::uint64_t>(draw.CmdListsCount));
  for (int l = 0; l < draw.CmdListsCount; ++l) {
    const ImDrawList& list = *draw.CmdLists[l];
    d.add(list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
    d.add(list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      d.add(&cmd.ClipRect, sizeof cmd.ClipRect);
      d.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(cmd.TextureId)));
      d.add((static_cast<std::uint64_t>(cmd.VtxOffset) << 32) ^ cmd.IdxOffset);
      d.add(static_cast<std::uint64_t>(cmd.ElemCount) ^ (cmd.UserCallback ? 1ULL << 63 : 0));
    }
  }
  return d.value();
}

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

}  // namespace tolvarine::client::toolkit
