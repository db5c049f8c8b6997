#pragma once
// Stored record bytes and the view rotation.
//
// Records in the markup document, the annotation file and the in-memory
// collections hold page coordinates (0 to 1 across the unrotated page). While
// a page is shown turned by quarter turns, tools and painter work in view
// coordinates. The conversions here are the boundary: records are turned back
// to the page before they are stored, and turned into the view after they are
// decoded. Only point fields move (pos, start, end, the elements of points);
// sizes, lengths, shapes and every other field are kept as they are.
//
// The rotation is per thread and starts at 0; only the UI thread's frame body
// sets it, through ViewRotationScope, so conversions on every other thread
// leave points unchanged.

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "tolvarine/core/records/codec.hpp"

namespace tolvarine::core {

// The calling thread's view rotation in quarter turns, 0 to 3.
std::uint8_t view_rotation();

// Sets the calling thread's view rotation for the life of the scope and puts
// the previous value back on every exit path, unwinding included. Values
// outside 0 to 3 are taken modulo 4.
class ViewRotationScope {
 public:
  explicit ViewRotationScope(std::uint8_t quarter_turns);
  ~ViewRotationScope();
  ViewRotationScope(const ViewRotationScope&) = delete;
  ViewRotationScope& operator=(const ViewRotationScope&) = delete;

 private:
  std::uint8_t previous_;
};

// 90 gives 1, 180 gives 2, 270 gives 3; every other value gives 0.
std::uint8_t quarter_turns_from_degrees(std::uint16_t rotation_degrees);
// The view rotation of a document: its crop's turn, 0 without a crop.
std::uint8_t quarter_turns_for_crop(const std::optional<DocumentCrop>& crop);

// T(0) (x, y); T(1) (1 - y, x); T(2) (1 - x, 1 - y); T(3) (y, 1 - x).
// T(k) is undone by T((4 - k) mod 4), up to the rounding of 1 - v.
constexpr Point turn_point(Point p, std::uint8_t quarter_turns) {
  switch (quarter_turns & 3) {
    case 1: return {1.0f - p.y, p.x};
    case 2: return {1.0f - p.x, 1.0f - p.y};
    case 3: return {p.y, 1.0f - p.x};
    default: return p;
  }
}
constexpr std::uint8_t inverse_turns(std::uint8_t quarter_turns) {
  return static_cast<std::uint8_t>((4 - (quarter_turns & 3)) & 3);
}

// Point callbacks of the conversions. Each reads the calling thread's view
// rotation once, when it is made, and maps points with it from then on.
inline auto page_point_to_view() {
  return [k = view_rotation()](Point p) { return turn_point(p, k); };
}
inline auto view_point_to_page() {
  return [k = inverse_turns(view_rotation())](Point p) { return turn_point(p, k); };
}

// Keeps a crop's rotation_degrees only when it is 90, 180 or 270 and sets it
// to 0 otherwise, so that the view rotation's source holds quarter turns only.
DocumentCrop sanitize_document_crop(DocumentCrop crop);

// Replaces every point field of the record, in layout order, by fn(point).
template <class T, class F>
requires turns_with_view_v<T>
void map_points(T& record, F&& fn) {
  auto one = [&](auto& f) {
    using U = std::remove_cvref_t<decltype(f)>;
    if constexpr (std::is_same_v<U, Point>) {
      f = fn(f);
    } else if constexpr (std::is_same_v<U, std::vector<Point>>) {
      for (Point& p : f) p = fn(p);
    }
  };
  record.apply_fields([&](auto&&... field) { (one(field), ...); });
}

// Bytes to store for a record in view coordinates; the record is unchanged.
template <class T>
requires turns_with_view_v<T> Bytes to_stored_bytes(const T& record) {
  if (view_rotation() == 0) return to_record_bytes(record);
  T copy = record;
  map_points(copy, view_point_to_page());
  return to_record_bytes(copy);
}

// A stored record, decoded leniently, with its points in view coordinates.
template <class T>
requires turns_with_view_v<T> Decoded<T> from_stored_bytes(ByteView bytes) {
  auto record = decode_lenient<T>(bytes);
  if (record && view_rotation() != 0) map_points(*record, page_point_to_view());
  return record;
}

// A copy of a record in page coordinates, turned into the view.
template <class T>
requires turns_with_view_v<T> T rotated_record_copy(const T& record) {
  T copy = record;
  if (view_rotation() != 0) map_points(copy, page_point_to_view());
  return copy;
}

// A record in view coordinates turned back to the page.
template <class T>
requires turns_with_view_v<T> T unrotated_record(T record) {
  if (view_rotation() != 0) map_points(record, view_point_to_page());
  return record;
}

#define TOLVARINE_X(T, name)                     \
  Bytes name##_to_stored_bytes(const T& record); \
  Decoded<T> name##_from_stored_bytes(ByteView bytes);
TOLVARINE_VIEW_RECORDS(TOLVARINE_X)
#undef TOLVARINE_X

// The conversions of each record kind are compiled once (stored.cpp).
#define TOLVARINE_STORED_CONVERSIONS(PREFIX, T)              \
  PREFIX template Bytes to_stored_bytes<T>(const T&);        \
  PREFIX template Decoded<T> from_stored_bytes<T>(ByteView); \
  PREFIX template T rotated_record_copy<T>(const T&);        \
  PREFIX template T unrotated_record<T>(T);
#define TOLVARINE_X(T, name) TOLVARINE_STORED_CONVERSIONS(extern, T)
TOLVARINE_VIEW_RECORDS(TOLVARINE_X)
#undef TOLVARINE_X

}  // namespace tolvarine::core
