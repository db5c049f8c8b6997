/*
 * Collects the highlight strokes of the one voice the user has chosen to show, and turns them into
 * a text key. The layer is built afresh from the document's markup and the paint state on each
 * call, and the key is built from that layer. Because the strokes are sorted first, the same set
 * of strokes gives the same key however the map happens to list them.
 */
#include "tolvarine/client/playback/voice_solo.hpp"

#include <algorithm>
#include <cstdio>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/records/paint_state.hpp"

namespace tolvarine::client::playback {

namespace au = core::audition;

namespace {

// Voices 1 to 3 pass through and anything else counts as 1, so 0 and 4 both become 1. The filter
// and the strokes go through the same rule before they are compared.
std::uint8_t voice_of(std::uint8_t v) { return v >= 1 && v <= 3 ? v : 1; }

std::string stroke_key(const au::VoiceStroke& s) {
  std::string key;
  char buf[96];
  // %a writes a float in hexadecimal without rounding, so two sizes or points that differ in the
  // last bit still give different keys.
  std::snprintf(buf, sizeof buf, "%llu|%a|%a|%a|%u|", static_cast<unsigned long long>(s.page_index),
                static_cast<double>(s.page_width), static_cast<double>(s.page_height), static_cast<double>(s.size),
                static_cast<unsigned>(s.voice));
  key += buf;
  for (const base::Point& p : s.points) {
    std::snprintf(buf, sizeof buf, "%a,%a;", static_cast<double>(p.x), static_cast<double>(p.y));
    key += buf;
  }
  return key;
}

}  // namespace

std::optional<au::VoiceLayer> audition_voice_layer(const app::AppState& state) {
  const records::VoiceShowFilter& show = app::record_of<records::PaintState>(state).voice_show;
  if (!show.on) return std::nullopt;
  au::VoiceLayer layer;
  layer.voice = voice_of(show.voice);
  const auto& sizes = state.document.page_sizes;
  for (const auto& [id, h] : state.document.markup.voice_highlights) {
    // Only the strokes the user is shown (and may touch) pick the voice out.
    if (voice_of(h.voice) != layer.voice || !paint::markup_is_visible(state, h.id, h.author)) continue;
    au::VoiceStroke s;
    s.points = h.points;
    s.page_index = h.page_index;
    // A stroke may name a page whose size is not in the list. It then gets 612 by 792 instead of
    // reading past the end.
    const bool known = h.page_index < sizes.size();
    s.page_width = known ? sizes[h.page_index].first : 612.0f;
    s.page_height = known ? sizes[h.page_index].second : 792.0f;
    s.size = h.size;
    s.voice = h.voice;
    layer.strokes.push_back(std::move(s));
  }
  // The map keeps no order: strokes by page, points and size.
  std::sort(layer.strokes.begin(), layer.strokes.end(), [](const au::VoiceStroke& a, const au::VoiceStroke& b) {
    // Page first, then the points compared one by one by x and then y, then size. The size matters
    // just for strokes with the same page and points.
    if (a.page_index != b.page_index) return a.page_index < b.page_index;
    const auto by_point = [](const base::Point& p, const base::Point& q) { return p.x != q.x ? p.x < q.x : p.y < q.y; };
    if (a.points != b.points)
      return std::lexicographical_compare(a.points.begin(), a.points.end(), b.points.begin(), b.points.end(), by_point);
    return a.size < b.size;
  });
  return layer;
}

// With the filter off the key is "None". With it on but no stroke shown it is, say, "voice 2", so
// the two cases stay apart.
std::string solo_voice_key(const app::AppState& state) {
  const std::optional<au::VoiceLayer> layer = audition_voice_layer(state);
  if (!layer) return "None";
  std::string key = "voice " + std::to_string(layer->voice);
  for (const au::VoiceStroke& s : layer->strokes) key += "\n" + stroke_key(s);
  return key;
}

}  // namespace tolvarine::client::playback
