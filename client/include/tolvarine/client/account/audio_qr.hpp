#pragma once
// The annotated PDF export with audio QR codes: the links of the audio
// notes are asked of the service on a worker (signed in only), and once
// they arrive the export is written with a code beside each note that got
// one; the status line tells how many.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/audio_qr/audio_qr.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::core {
class HttpTransport;
}

namespace tolvarine::client::account {

// What the export writes once the links are known.
struct ExportJob {
  std::filesystem::path output;
  std::vector<std::uint8_t> pdf_bytes;
  core::SidecarState snapshot;  // without the tapes when they are left out
  std::vector<core::AudioQrClip> clips;
  float zoom = 1.0f;
};
// The links by audio note, or why there are none.
using TokenOutcome = Result<std::map<std::string, std::string>, std::string>;

struct AudioQrRecord {
  std::optional<ExportJob> job;
  std::optional<base::Receiver<TokenOutcome>> receiver;
  // Where the links are asked: the service's own when unset (the tests give
  // the local test service).
  std::optional<std::string> base_override;
  std::shared_ptr<core::HttpTransport> transport;
};

AudioQrRecord& audio_qr_record(app::AppState& state);

// The export dialog's audio answer follows the sign-in: 1 signed in, 2
// signed out (the codes then go off).
void check_export_sign_in(app::AppState& state);
// The export with codes: the save dialog, then the links asked (or, signed
// out, the export at once without codes).
void export_with_audio_qr(app::AppState& state, toolkit::Context& context);
// Once per frame: the links taken when they arrived and the export written.
void audio_qr_step(app::AppState& state, toolkit::Context& context);
// Writes the export with a code for each note that has a link and tells the
// outcome in the status line.
void show_export_result(app::AppState& state, ExportJob job, const TokenOutcome& outcome);
// Waits until every request started so far has answered (for the tests).
void wait_for_audio_qr_jobs();

}  // namespace tolvarine::client::account
