/*
 * Registers the audio QR export as a stage, which runs audio_qr_step on state and context, and as
 * the command that calls export_with_audio_qr.
 */
#include "tolvarine/client/audio_qr/audio_qr.hpp"
#include "tolvarine/client/frame/pdf_export.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_audio_qr(registry::Registry& r) {
  using registry::FrameOutputs;
  r.stage("audio qr export",
          [](app::AppState& s, toolkit::Context& c, FrameOutputs&) { audio_qr::audio_qr_step(s, c); });
  r.command({frame::kExportWithAudioQrCommand, audio_qr::export_with_audio_qr});
}

}  // namespace tolvarine::client
