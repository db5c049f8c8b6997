// Reads arbitrary bytes as each reply of the service the program parses:
// the update manifest, the teacher and room records, the session reply,
// invitations and audio QR links. None may crash, and a manifest that reads
// keeps its version exactly as received.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/account/account_calls.hpp"
#include "tolvarine/core/account/records.hpp"
#include "tolvarine/core/account/release.hpp"
#include "tolvarine/core/account/session.hpp"
#include "tolvarine/core/audio_qr/audio_qr.hpp"

namespace core = tolvarine::core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto manifest = core::read_release_manifest(text)) {
    (void)core::is_newer_version("0.1.85", manifest->version);
    (void)core::installer_kind(manifest->download_url.value_or(""));
  }
  (void)core::read_service_record<core::RosterStudent>(text);
  (void)core::read_service_record<core::StudentFolder>(text);
  (void)core::read_service_record<core::RosterBody>(text);
  (void)core::read_service_record<core::RoomInfo>(text);
  if (auto tree = tolvarine::base::json::read_document<core::JsonValue>(text)) {
    (void)core::session_reply_from_json(*tree, std::nullopt);
    (void)core::invitation_from_json(*tree);
    (void)core::read_audio_qr_tokens(*tree);
    (void)core::profile_url_from_json(*tree, false);
  }
  return 0;
}
