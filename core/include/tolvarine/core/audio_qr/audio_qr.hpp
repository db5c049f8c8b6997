#pragma once
// Audio QR codes of the annotated PDF export: the request that uploads the
// audio notes and the links the service answers with, the QR symbol of a
// link, and where the codes, their leader lines and pins go in the margins
// of the pages.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/core/account/http.hpp"
#include "tolvarine/core/records/ink.hpp"

namespace tolvarine::core {

// One audio note as it is sent to the service.
struct AudioQrClip {
  std::string id;
  std::vector<std::uint8_t> audio;
  std::optional<float> duration;  // seconds
  float x = 0, y = 0;             // normalised page position
  std::uint16_t page_index = 0;
};
// Ascending by page, then y (total order of floats), then id.
void sort_audio_qr_clips(std::vector<AudioQrClip>& clips);
// One clip per audio note, sorted; `duration` tells a recording's length
// (none when its bytes cannot be decoded).
using AudioDuration = std::function<std::optional<float>(std::span<const std::uint8_t> audio)>;
std::vector<AudioQrClip> collect_audio_qr_clips(std::span<const AudioData> notes, const AudioDuration& duration);
// {"clips":[{"audio_base64","audio_id","measure_label"}...],"room_code","score_title"}.
std::string audio_qr_request_body(std::string_view room_code, std::string_view score_title,
                                  std::span<const AudioQrClip> clips);
// Audio note id to link, from the "tokens" array (later ids replace earlier).
std::map<std::string, std::string> read_audio_qr_tokens(const JsonValue& reply);
// POST "/api/export/qr-tokens" (120 s): the links, or why there are none.
Result<std::map<std::string, std::string>, std::string> fetch_audio_qr_tokens(HttpTransport& transport,
                                                                              std::string_view base_url,
                                                                              std::string_view token, std::string body);

// "P. 12" or "P. 12 · 0:01".
std::string audio_qr_caption(std::uint32_t page_index, std::optional<float> duration);

// A QR Code symbol (ISO/IEC 18004) at error correction level M in the
// smallest version that holds the bytes, encoded as they are (byte mode):
// width modules per row, 1 dark, row by row, no quiet zone.
struct QrMatrix {
  std::size_t width = 0;
  std::vector<std::uint8_t> modules;
};
Result<QrMatrix, std::string> encode_qr_matrix(std::span<const std::uint8_t> payload);

struct QrRun {
  std::uint64_t column = 0, row = 0, length = 0, height = 1;
  friend bool operator==(const QrRun&, const QrRun&) = default;
};
std::vector<QrRun> qr_dark_runs(const QrMatrix& matrix);

enum class QrPlacement : std::uint8_t { Alternate = 0, Right = 1, Left = 2, Bottom = 3 };

struct AudioQrItem {
  std::string id;
  std::vector<std::uint8_t> payload;  // the link's bytes
  std::optional<float> duration;
  float x = 0, y = 0;
  std::uint16_t page_index = 0;
};
struct AudioQrOptions {
  float size = 36;  // not positive and finite: 36
  QrPlacement placement = QrPlacement::Alternate;
  bool captions = true;
};

struct QrPoint {
  float x = 0, y = 0;
  friend bool operator==(const QrPoint&, const QrPoint&) = default;
};
struct PlacedAudioQr {
  std::string id;
  std::string caption;
  std::vector<std::uint8_t> payload;
  QrPoint position;  // top-left corner over the output page's size
  float size = 36;
};
struct AudioPin {
  QrPoint centre;
  QrPoint triangle[3];
  float radius = 3.5f;
};
struct LeaderLine {
  QrPoint start, end;
};
// One page's margin, positions in points from the output page's top-left
// corner with y downward.
struct AudioQrPageLayout {
  std::vector<PlacedAudioQr> codes;
  std::vector<LeaderLine> leader_lines;
  std::vector<AudioPin> pins;
  QrPoint page_size_in;
  QrPoint page_size_out;
  QrPoint content_offset;
  std::uint16_t page_index = 0;
  QrPlacement placement_used = QrPlacement::Right;
};
// One layout per page that has items, in page order.
std::vector<AudioQrPageLayout> layout_audio_qr_margins(std::span<const QrPoint> page_sizes,
                                                       std::span<const AudioQrItem> items,
                                                       const AudioQrOptions& options);
// Block starts kept 4 points inside the margin and `pitch` apart, as near
// their wanted places as that allows; none when they cannot fit.
std::optional<std::vector<float>> spread_in_margin(std::span<const float> wanted, float block, float pitch,
                                                   float margin);

// The clips that got a link, in clip order, as items of the export.
std::vector<AudioQrItem> audio_qr_items(std::span<const AudioQrClip> clips,
                                        const std::map<std::string, std::string>& links);
// The export's status line: "Exported with 1 audio QR code.", "Exported
// with N audio QR codes." or "Exported without audio QR codes: <reason>".
std::string audio_qr_export_status(std::size_t items, const std::optional<std::string>& request_failure);
inline constexpr std::string_view kSignedOutReason = "you are signed out";

}  // namespace tolvarine::core
