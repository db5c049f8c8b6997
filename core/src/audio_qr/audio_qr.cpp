/*
 * Turns audio notes on score pages into QR codes placed in a strip added beside or below each
 * page. Notes become sorted clips, the clips go as one JSON request to a service, and its reply is
 * read into a map from clip id to link. Clips that got a link become items whose payload is the
 * link text, and the layout code gives each item a code position, a leader line and a pin. Matrix
 * encoding and run extraction work on a payload alone and know nothing of the layout. The
 * functions share no state, so the caller passes each result on to the next step.
 */
#include "tolvarine/core/audio_qr/audio_qr.hpp"

#include <qrencode.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "tolvarine/base/base64.hpp"
#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::core {

using base::total_less;

namespace {

// The IEEE total order of floats, as an integer key.
std::int32_t total_order_key(float f) {
  // Negative floats have the sign bit set and their raw bits grow as the value falls, so flipping
  // the other 31 bits restores the order. For example, -0.0 becomes -1 and sorts just before +0.0,
  // which is 0.
  auto bits = std::bit_cast<std::int32_t>(f);
  return bits < 0 ? bits ^ std::numeric_limits<std::int32_t>::max() : bits;
}

// A size that is NaN, infinite, zero or negative falls back to 36, so the divisions and spacing
// below always work with a positive size.
float effective_size(float size) { return std::isfinite(size) && size > 0 ? size : 36.0f; }

// The triangle points right: two corners share the left edge, 1.4 above and below the centre, and
// the third lies on the centre's height.
AudioPin pin_at(QrPoint p) {
  AudioPin pin;
  pin.centre = p;
  pin.triangle[0] = {p.x - 1.05f, p.y - 1.4f};
  pin.triangle[1] = {p.x - 1.05f, p.y + 1.4f};
  pin.triangle[2] = {p.x + 1.575f, p.y};
  return pin;
}

// The position is stored as a fraction of the enlarged page, so `out` must be the final size with
// the strip included, not the size of the original page.
PlacedAudioQr placed(const AudioQrItem& item, float left, float top, QrPoint out, float s) {
  return {item.id, audio_qr_caption(item.page_index, item.duration), item.payload, {left / out.x, top / out.y}, s};
}

// Puts the codes in rows under the page, each as near as possible below its note. It serves both
// the bottom placement and side margins that are too short. The page grows downwards only, so
// anchors need no shift.
AudioQrPageLayout bottom_strip(QrPoint page, std::uint16_t index, std::vector<const AudioQrItem*> items, float s,
                               bool captions) {
  const float block = captions ? s + 8 : s;
  const float pitch = s + 18;
  // Left-to-right order keeps the codes in the order of their notes, and `spread_in_margin` places
  // its input in the order given. Equal x falls back to y, then to the id, which makes the result
  // repeatable.
  std::stable_sort(items.begin(), items.end(), [](const AudioQrItem* a, const AudioQrItem* b) {
    if (total_order_key(a->x) != total_order_key(b->x)) return total_less(a->x, b->x);
    if (total_order_key(a->y) != total_order_key(b->y)) return total_less(a->y, b->y);
    return a->id < b->id;
  });
  std::vector<float> wanted;
  for (const auto* item : items) wanted.push_back(item->x * page.x - s / 2);
  std::vector<std::pair<float, std::size_t>> cells;  // left, row
  if (auto lefts = spread_in_margin(wanted, s, pitch, page.x)) {
    for (float left : *lefts) cells.emplace_back(left, 0);
  } else {
    // One row cannot hold the codes, so they fill a plain grid from the left and no longer follow
    // their notes. With s = 36 and a page 612 wide, (612 - 8 - 36) / 54 rounds down to 10, giving
    // 11 codes a row; a twelfth starts row 1.
    double per_row_floor = std::floor((page.x - 8 - s) / pitch);
    // A page too narrow for even one code gives a negative floor, which must not be cast to an
    // unsigned type; one code per row is used instead.
    std::size_t per_row = per_row_floor < 0 ? 1 : static_cast<std::size_t>(per_row_floor) + 1;
    for (std::size_t k = 0; k < items.size(); ++k)
      cells.emplace_back(4 + pitch * static_cast<float>(k % per_row), k / per_row);
  }
  std::size_t rows = 0;
  for (const auto& cell : cells) rows = std::max(rows, cell.second + 1);
  AudioQrPageLayout layout;
  layout.page_size_in = page;
  layout.page_size_out = {page.x, page.y + static_cast<float>(rows) * pitch};
  layout.page_index = index;
  layout.placement_used = QrPlacement::Bottom;
  // Centres the code and its caption in the row height: 5 above the code with captions, 9 without.
  const float inset = (pitch - block) / 2;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const auto& item = *items[k];
    float left = cells[k].first;
    float top = page.y + static_cast<float>(cells[k].second) * pitch + inset;
    QrPoint anchor{item.x * page.x, item.y * page.y};
    layout.codes.push_back(placed(item, left, top, layout.page_size_out, s));
    layout.leader_lines.push_back({{left + s / 2, top}, anchor});
    layout.pins.push_back(pin_at(anchor));
  }
  return layout;
}

}  // namespace

// Orders by page, then from top to bottom, then by id. x plays no part here.
void sort_audio_qr_clips(std::vector<AudioQrClip>& clips) {
  std::stable_sort(clips.begin(), clips.end(), [](const AudioQrClip& a, const AudioQrClip& b) {
    if (a.page_index != b.page_index) return a.page_index < b.page_index;
    if (total_order_key(a.y) != total_order_key(b.y)) return total_less(a.y, b.y);
    return a.id < b.id;
  });
}

// Copies the audio bytes, so the clips do not depend on the notes staying alive. Without a
// duration callback the clips have no length, and their captions show the page alone.
std::vector<AudioQrClip> collect_audio_qr_clips(std::span<const AudioData> notes, const AudioDuration& duration) {
  std::vector<AudioQrClip> clips;
  for (const auto& note : notes)
    clips.push_back({note.id, std::vector<std::uint8_t>(note.wav_bytes.begin(), note.wav_bytes.end()),
                     duration ? duration(note.wav_bytes) : std::nullopt, note.pos.x, note.pos.y, note.page_index});
  sort_audio_qr_clips(clips);
  return clips;
}

// Object keys are written in alphabetical order, and clips keep the order of the span. The label
// sent for each clip is the same caption that is later printed by its code.
std::string audio_qr_request_body(std::string_view room_code, std::string_view score_title,
                                  std::span<const AudioQrClip> clips) {
  base::json::Writer w;
  w.begin_object();
  w.key("clips");
  w.begin_array();
  for (const auto& clip : clips) {
    w.begin_object();
    w.key("audio_base64");
    w.string(base::base64_encode(clip.audio));
    w.key("audio_id");
    w.string(clip.id);
    w.key("measure_label");
    w.string(audio_qr_caption(clip.page_index, clip.duration));
    w.end_object();
  }
  w.end_array();
  w.key("room_code");
  w.string(room_code);
  w.key("score_title");
  w.string(score_title);
  w.end_object();
  return w.take();
}

// Entries lacking a text id or url are skipped, and a repeated id keeps the last url. A reply
// without a `tokens` array gives an empty map.
std::map<std::string, std::string> read_audio_qr_tokens(const JsonValue& reply) {
  std::map<std::string, std::string> links;
  if (const auto* tokens = json_array(reply, "tokens"))
    for (const auto& token : *tokens) {
      auto id = json_text(token, "audio_id");
      auto url = json_text(token, "url");
      if (id && url) links[std::string(*id)] = std::string(*url);
    }
  return links;
}

Result<std::map<std::string, std::string>, std::string> fetch_audio_qr_tokens(HttpTransport& transport,
                                                                              std::string_view base_url,
                                                                              std::string_view token,
                                                                              std::string body) {
  HttpRequest request;
  request.method = "POST";
  request.url = std::string(base_url) + "/api/export/qr-tokens";
  request.headers.push_back(bearer_header(token));
  request.json_body = std::move(body);
  request.timeout = std::chrono::seconds(120);
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected("could not reach the service (" + answer.error() + ")");
  // The body is parsed before the status is looked at, because both a success and a refusal may
  // carry JSON. A success whose body cannot be parsed yields an empty map, not an error.
  auto reply = base::json::read_document<JsonValue>(answer->body);
  if (is_success_status(answer->status))
    return reply ? read_audio_qr_tokens(*reply) : std::map<std::string, std::string>{};
  // This check comes before the reply's own message, so a 404 always gives this fixed text.
  if (answer->status == 404)
    return tl::unexpected(std::string("this server is out of date and cannot make audio QR codes yet"));
  if (reply)
    if (auto message = json_text(*reply, "message")) return tl::unexpected(std::string(*message));
  return tl::unexpected(std::string("the service refused them"));
}

std::string audio_qr_caption(std::uint32_t page_index, std::optional<float> duration) {
  // Pages count from 0 inside and from 1 in print. Widening to 64 bits first keeps the largest
  // index from wrapping to 0.
  std::string caption = "P. " + std::to_string(static_cast<std::uint64_t>(page_index) + 1);
  if (!duration || !std::isfinite(*duration) || *duration <= 0) return caption;
  double rounded = std::round(static_cast<double>(*duration));
  // The cap is applied before the cast, since converting a double that is out of range to an
  // integer is undefined.
  std::uint64_t seconds = rounded >= 4294967295.0 ? 4294967295u : static_cast<std::uint64_t>(rounded);
  // A very short clip, such as 0.3 seconds, rounds to 0 and is shown as 0:01. A clip of 75.4
  // seconds on page index 2 reads "P. 3 · 1:15".
  if (seconds == 0) seconds = 1;
  std::string two = std::to_string(seconds % 60);
  if (two.size() < 2) two.insert(0, "0");
  return caption + " \u00B7 " + std::to_string(seconds / 60) + ":" + two;
}

Result<QrMatrix, std::string> encode_qr_matrix(std::span<const std::uint8_t> payload) {
  // Cleared so that the value read after a failure comes from this encoding and not from an
  // earlier call.
  errno = 0;
  // Version 0 lets the library pick the smallest symbol that holds the data at error correction
  // level M.
  QRcode* code = QRcode_encodeData(static_cast<int>(payload.size()), payload.data(), 0, QR_ECLEVEL_M);
  if (!code) {
    if (errno == ERANGE) return tl::unexpected(std::string("the data is too long for a QR code"));
    return tl::unexpected(std::string("the QR encoder failed: ") + std::strerror(errno));
  }
  QrMatrix matrix;
  matrix.width = static_cast<std::size_t>(code->width);
  matrix.modules.resize(matrix.width * matrix.width);
  // Only the lowest bit of each library byte says whether the module is dark; the other bits
  // describe its role in the symbol. The copy must finish before the symbol is freed.
  for (std::size_t i = 0; i < matrix.modules.size(); ++i) matrix.modules[i] = code->data[i] & 1;
  QRcode_free(code);
  return matrix;
}

// Joins neighbouring dark modules of a row into one rectangle of height 1, so fewer shapes need
// drawing. A row of dark, dark, light, dark gives a run of 2 at column 0 and a run of 1 at column
// 3.
std::vector<QrRun> qr_dark_runs(const QrMatrix& matrix) {
  std::vector<QrRun> runs;
  for (std::size_t row = 0; row < matrix.width; ++row) {
    std::size_t column = 0;
    while (column < matrix.width) {
      if (!matrix.modules[row * matrix.width + column]) {
        ++column;
        continue;
      }
      std::size_t start = column;
      while (column < matrix.width && matrix.modules[row * matrix.width + column]) ++column;
      runs.push_back({start, row, column - start, 1});
    }
  }
  return runs;
}

// Finds start positions at least `pitch` apart that stay 4 inside both ends of the margin and
// close to the wanted ones. Gives nothing when they cannot fit, and an empty list for no input if
// the margin has room for one block.
std::optional<std::vector<float>> spread_in_margin(std::span<const float> wanted, float block, float pitch,
                                                   float margin) {
  const float hi = margin - 4 - block;
  // Must precede the clamp below, which is undefined when its upper bound is less than its lower
  // one.
  if (hi < 4) return std::nullopt;
  const std::size_t n = wanted.size();
  if (n >= 2 && static_cast<float>(n - 1) * pitch > hi - 4) return std::nullopt;
  std::vector<float> positions(n);
  for (std::size_t k = 0; k < n; ++k) {
    float clamped = std::clamp(wanted[k], 4.0f, hi);
    // The forward pass pushes each block past the one before, possibly beyond the end. With block
    // 44, pitch 48 and margin 200, wanted 100, 110, 150 become 100, 148, 196.
    positions[k] = k == 0 ? clamped : std::max(clamped, positions[k - 1] + pitch);
  }
  if (n > 0) positions[n - 1] = std::min(positions[n - 1], hi);
  // The backward pass pulls blocks back from the end: the example becomes 56, 104, 152. The fit
  // test above ensures that the first block is not pushed below 4.
  for (std::size_t k = n; k-- > 1;) positions[k - 1] = std::min(positions[k - 1], positions[k] - pitch);
  return positions;
}

// Makes one layout for each page that has items and skips the others, so a layout's place in the
// result is not its page number; `page_index` tells that.
std::vector<AudioQrPageLayout> layout_audio_qr_margins(std::span<const QrPoint> page_sizes,
                                                       std::span<const AudioQrItem> items,
                                                       const AudioQrOptions& options) {
  const float s = effective_size(options.size);
  const float strip = s + 18;
  const float block = options.captions ? s + 8 : s;
  const float pitch = block + 4;
  std::vector<AudioQrPageLayout> layouts;
  // Page indexes are held in 16 bits, so the loop stops before the cast could wrap round and match
  // items of an earlier page.
  for (std::size_t i = 0; i < page_sizes.size() && i <= 65535; ++i) {
    const auto index = static_cast<std::uint16_t>(i);
    std::vector<const AudioQrItem*> page_items;
    for (const auto& item : items)
      if (item.page_index == index) page_items.push_back(&item);
    if (page_items.empty()) continue;
    const QrPoint page = page_sizes[i];
    if (options.placement == QrPlacement::Bottom) {
      layouts.push_back(bottom_strip(page, index, std::move(page_items), s, options.captions));
      continue;
    }
    // Alternating starts on the right: page index 0 goes right, index 1 left.
    bool left = options.placement == QrPlacement::Left || (options.placement == QrPlacement::Alternate && i % 2 == 1);
    std::stable_sort(page_items.begin(), page_items.end(), [](const AudioQrItem* a, const AudioQrItem* b) {
      if (total_order_key(a->y) != total_order_key(b->y)) return total_less(a->y, b->y);
      if (total_order_key(a->x) != total_order_key(b->x)) return total_less(a->x, b->x);
      return a->id < b->id;
    });
    std::vector<float> wanted;
    // Aims the middle of the code, without its caption, at the height of the note.
    for (const auto* item : page_items) wanted.push_back(item->y * page.y - s / 2);
    auto tops = spread_in_margin(wanted, block, pitch, page.y);
    // Too many codes for the page height: this page alone falls back to the bottom strip, which
    // sorts the items again by x.
    if (!tops) {
      layouts.push_back(bottom_strip(page, index, std::move(page_items), s, options.captions));
      continue;
    }
    AudioQrPageLayout layout;
    layout.page_size_in = page;
    layout.page_size_out = {page.x + strip, page.y};
    // A strip on the left moves the page content right by its width, so the anchors below add the
    // same amount.
    layout.content_offset = {left ? strip : 0, 0};
    layout.page_index = index;
    layout.placement_used = left ? QrPlacement::Left : QrPlacement::Right;
    const float code_x = left ? 9 : page.x + 9;
    for (std::size_t k = 0; k < page_items.size(); ++k) {
      const auto& item = *page_items[k];
      float top = (*tops)[k];
      QrPoint anchor{item.x * page.x + (left ? strip : 0), item.y * page.y};
      layout.codes.push_back(placed(item, code_x, top, layout.page_size_out, s));
      // The line starts at the code's edge that faces the page, halfway down the code.
      layout.leader_lines.push_back({{left ? 9 + s : page.x + 9, top + s / 2}, anchor});
      layout.pins.push_back(pin_at(anchor));
    }
    layouts.push_back(std::move(layout));
  }
  return layouts;
}

// Joins clips and links by id, keeping the clip order. Clips without a link are dropped, so the
// result may be shorter than the input.
std::vector<AudioQrItem> audio_qr_items(std::span<const AudioQrClip> clips,
                                        const std::map<std::string, std::string>& links) {
  std::vector<AudioQrItem> items;
  for (const auto& clip : clips) {
    auto link = links.find(clip.id);
    if (link == links.end()) continue;
    items.push_back({clip.id, std::vector<std::uint8_t>(link->second.begin(), link->second.end()), clip.duration,
                     clip.x, clip.y, clip.page_index});
  }
  return items;
}

std::string audio_qr_export_status(std::size_t items, const std::optional<std::string>& request_failure) {
  if (request_failure) return "Exported without audio QR codes: " + *request_failure;
  if (items == 1) return "Exported with 1 audio QR code.";
  return "Exported with " + std::to_string(items) + " audio QR codes.";
}

}  // namespace tolvarine::core
