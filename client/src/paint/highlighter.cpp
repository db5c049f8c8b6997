// The highlighter layer: the page's wide strokes and voice highlights, and
// the ink being drawn now, painted into the slot kept before the first kind
// so that they lie under every other mark of the page.
#include <cstring>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/client/paint/ink.hpp"
#include "tolvarine/client/paint/layers.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/geometry/highlighter.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::paint {
namespace {

// Turns the strokes into shapes in list order, with the voice highlights after them. An item whose
// points give no shape is left out. flatten mixes each colour over white first and is set for the
// mesh that is drawn as a MultiplyShape.
std::vector<toolkit::Shape> layer_shapes(const std::vector<records::HighlightStroke>& strokes,
                                         const std::vector<records::HighlightStroke>& voice_highlights, bool flatten) {
  std::vector<toolkit::Shape> shapes;
  shapes.reserve(strokes.size() + voice_highlights.size());
  auto add = [&](const records::HighlightStroke& item, core::HighlighterSize meaning) {
    auto shape = core::highlighter_item_shape(item.points, item.width, meaning);
    if (!shape) return;
    const toolkit::Color color = paint_color(flatten ? core::flatten_over_white(item.color) : item.color);
    if (const auto* dot = std::get_if<core::HighlighterDot>(&*shape)) {
      shapes.push_back({toolkit::CircleShape{dot->center, dot->radius, color, {}}});
    } else {
      auto& line = std::get<core::HighlighterLine>(*shape);
      shapes.push_back({toolkit::PathShape{std::move(line.points), false, {}, {line.width, color}}});
    }
  };
  // The two lists give the width field different meanings, and the geometry code is told which one
  // applies.
  for (const auto& item : strokes) add(item, core::HighlighterSize::Width);
  for (const auto& item : voice_highlights) add(item, core::HighlighterSize::Radius);
  return shapes;
}

// One fingerprint step per value of up to 8 bytes (FNV-1a's prime over
// whole words: a frame hashes every point of the page's highlighter ink).
template <class T>
std::uint64_t mix(std::uint64_t hash, const T& value) {
  static_assert(sizeof(T) <= sizeof(std::uint64_t));
  // Zeroed first, because a 4-byte value such as a float fills only half of the word and the rest
  // would be undefined.
  std::uint64_t word = 0;
  std::memcpy(&word, &value, sizeof(T));
  return (hash ^ word) * 0x100000001b3ULL;
}

}  // namespace

std::vector<toolkit::Shape> highlighter_layer_shapes(const std::vector<records::HighlightStroke>& strokes,
                                                     const std::vector<records::HighlightStroke>& voice_highlights) {
  return layer_shapes(strokes, voice_highlights, false);
}

// Empty lists give no shape, so a caller has to rule them out before dereferencing the result, as
// live_ink_and_highlighter does.
std::optional<toolkit::Shape> build_highlighter_layer(const std::vector<records::HighlightStroke>& strokes,
                                                      const std::vector<records::HighlightStroke>& voice_highlights) {
  if (strokes.empty() && voice_highlights.empty()) return std::nullopt;
  return toolkit::Shape{toolkit::CompositeShape{highlighter_layer_shapes(strokes, voice_highlights)}};
}

toolkit::MeshShape tessellate_highlighter_layer(const toolkit::Context& context,
                                                const std::vector<records::HighlightStroke>& strokes,
                                                const std::vector<records::HighlightStroke>& voice_highlights,
                                                float pixels_per_point) {
  if (strokes.empty() && voice_highlights.empty()) return {};
  return context.tessellated(layer_shapes(strokes, voice_highlights, true), pixels_per_point);
}

// Covers the points, colours, widths and pixel density the mesh is built from. The sizes are
// hashed as well, so that strokes of 2 and 3 points do not feed the same values as strokes of 3
// and 2.
std::uint64_t highlighter_batch_fingerprint(const std::vector<records::HighlightStroke>& strokes,
                                            const std::vector<records::HighlightStroke>& voice_highlights,
                                            float pixels_per_point) {
  std::uint64_t hash = mix(base::kFnv1a64Basis, pixels_per_point);
  for (const auto* batch : {&strokes, &voice_highlights}) {
    hash = mix(hash, batch->size());
    for (const auto& item : *batch) {
      hash = mix(hash, item.points.size());
      for (const auto& p : item.points) hash = mix(hash, p);
      hash = mix(hash, item.color);
      hash = mix(hash, item.width);
    }
  }
  return hash;
}

// Doubles from 1024 until the need fits and never shrinks: a capacity of 0 with 6000 needed goes
// through 1024, 2048 and 4096 to 8192.
std::size_t grown_buffer_capacity(std::size_t capacity, std::size_t needed) {
  if (capacity == 0) capacity = 1024;
  while (capacity < needed) capacity *= 2;
  return capacity;
}

// Has to run before the page's other marks are painted: the slot fixes the layer's place in the
// draw order, and live_ink_and_highlighter fills it once the strokes are collected.
void keep_highlighter_slot(PaintPass& pass) { pass.highlighter_slot.emplace(pass.context.reserve_slot(pass.layer)); }

// Finishes the layer, so it has to come after ink_strokes has added the stored thick strokes to
// pass.highlighter_strokes. ink_strokes leaves out the stored stroke with the live one's id, which
// keeps it from being painted twice.
void live_ink_and_highlighter(PaintPass& pass) {
  auto& paint = pass.paint_state;
  const auto page = pass.input.page_index;
  // The stroke the ink tools are drawing (tools/ink), before it is stored.
  if (const auto& live = pass.tools.live_stroke; live && live->page_index == page) {
    auto points = pass.screen(live->points);
    const float width = pass.scaled(live->thickness);
    // The unscaled thickness decides, as in ink_strokes, so zooming does not move a stroke to the
    // other layer.
    if (live->thickness >= kHighlighterThickness) {
      pass.highlighter_strokes.push_back({std::move(points), live->color, width});
    } else if (auto shapes = ink_stroke_shapes(points, width, paint_color(live->color)); !shapes.empty()) {
      pass.add({toolkit::CompositeShape{std::move(shapes)}});
    }
  }
  if (const auto& live = paint.live_voice_highlight; live && live->page_index == page && !live->points.empty()) {
    const auto& config = pass.settings;
    pass.voice_highlight_strokes.push_back(
        {pass.screen(live->points), config.last_voice_color, pass.scaled(config.last_voice_size)});
  }
  if (!pass.highlighter_slot) return;
  const auto& a = pass.highlighter_strokes;
  const auto& b = pass.voice_highlight_strokes;
  // With nothing to draw, the slot is given up unfilled and the page's cached mesh is dropped.
  if (a.empty() && b.empty()) {
    pass.highlighter_slot.reset();
    paint.highlighter_meshes.erase(page);
    return;
  }
  if (paint.highlighter_plain_shapes) {
    pass.context.fill_slot(*pass.highlighter_slot, *build_highlighter_layer(a, b));
  } else {
    const float ppp = pass.context.input().pixels_per_point;
    const std::uint64_t fingerprint = highlighter_batch_fingerprint(a, b, ppp);
    // A page met for the first time gets a new entry here, whose mesh must already be non-null
    // because the code below dereferences it.
    auto& cached = paint.highlighter_meshes[page];
    if (cached.fingerprint != fingerprint || cached.mesh->vertices.empty()) {
      auto mesh = tessellate_highlighter_layer(pass.context, a, b, ppp);
      // A mesh still held by a shape of this frame (another strip of the
      // page) is left to it.
      if (cached.mesh.use_count() > 1) cached.mesh = std::make_shared<toolkit::MeshShape>();
      // Counted at 20 bytes a vertex and 4 an index. From a capacity of 0, 300 vertices need 6000
      // bytes, which grows to 8192 and reserves 409 vertices; the division rounds down but never
      // below the number needed.
      cached.vertex_bytes = grown_buffer_capacity(cached.vertex_bytes, mesh.vertices.size() * 20);
      cached.index_bytes = grown_buffer_capacity(cached.index_bytes, mesh.indices.size() * 4);
      // The kept lists are refilled in place and keep their grown capacity.
      cached.mesh->vertices.reserve(cached.vertex_bytes / 20);
      cached.mesh->indices.reserve(cached.index_bytes / 4);
      cached.mesh->vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
      cached.mesh->indices.assign(mesh.indices.begin(), mesh.indices.end());
      cached.fingerprint = fingerprint;
    }
    // The shape shares the mesh instead of copying it, which raises the use count checked above
    // for as long as the shape lives.
    pass.context.fill_slot(*pass.highlighter_slot, {toolkit::MultiplyShape{cached.mesh}});
  }
  pass.highlighter_slot.reset();
}

}  // namespace tolvarine::client::paint
