#pragma once
// The application state's handle on the export with audio QR codes: the
// running request for the codes' links and what the export then writes
// live behind it (tolvarine/client/audio_qr/audio_qr.hpp).

#include <memory>

namespace tolvarine::client::audio_qr {

struct AudioQrRecord;

struct AudioQrState {
  std::shared_ptr<AudioQrRecord> record;
};

}  // namespace tolvarine::client::audio_qr
