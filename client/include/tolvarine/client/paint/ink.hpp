#pragma once
// The shapes of one ink stroke, and the highlighter layer that draws the
// page's wide strokes and voice highlights under every other mark.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/toolkit/shapes.hpp"

namespace tolvarine::client::paint {

// Strokes this thick (PDF points) or thicker go to the highlighter layer.
inline constexpr float kHighlighterThickness = 6.0f;

// Round-capped polylines split at sharp turns (or a dot); `width` in screen
// points, `color` already the toolkit's.
std::vector<toolkit::Shape> ink_stroke_shapes(const std::vector<base::Point>& points, float width,
                                              toolkit::Color color);

// The layer's shapes: the wide strokes in order, then the voice highlights
// (drawn twice their width), each as a dot or a thinned polyline in its
// converted colour.
std::vector<toolkit::Shape> highlighter_layer_shapes(const std::vector<records::HighlightStroke>& strokes,
                                                     const std::vector<records::HighlightStroke>& voice_highlights);
// The same as plain shapes: none when both batches are empty.
std::optional<toolkit::Shape> build_highlighter_layer(const std::vector<records::HighlightStroke>& strokes,
                                                      const std::vector<records::HighlightStroke>& voice_highlights);
// The layer as one multiplying mesh of opaque colours (each colour as it
// shows over white paper): white paper takes the marker's colour and black
// notes stay black. Empty when both batches are.
toolkit::MeshShape tessellate_highlighter_layer(const toolkit::Context& context,
                                                const std::vector<records::HighlightStroke>& strokes,
                                                const std::vector<records::HighlightStroke>& voice_highlights,
                                                float pixels_per_point);
// A fingerprint of both batches: a mesh is reused while it stays the same.
std::uint64_t highlighter_batch_fingerprint(const std::vector<records::HighlightStroke>& strokes,
                                            const std::vector<records::HighlightStroke>& voice_highlights,
                                            float pixels_per_point);

// The bytes a mesh buffer holds: 1,024 at first, then the smallest power of
// two that fits; it never shrinks.
std::size_t grown_buffer_capacity(std::size_t capacity, std::size_t needed_bytes);

}  // namespace tolvarine::client::paint
