#pragma once
// The application state, owned by the UI thread: the core every feature
// builds on (the settings, the open document, the shell's record, how sound
// may play, the test flags) and the store of the features' records, which
// the program fills when it makes a state (compose_state_records).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/record_store.hpp"
#include "tolvarine/client/app/shell_record.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/core/playback/output_mode.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::client::app {

struct AppState {
  // Made, moved and destroyed in state.cpp, so the records' own constructors
  // and destructors are compiled there once and not in every source that
  // makes, hands over or drops a state.
  AppState();
  AppState(AppState&&);
  AppState& operator=(AppState&&);
  ~AppState();

  core::LoadedSettings history;
  DocumentRecord document;
  ShellRecord shell;
  std::uint64_t tip_index = 0;  // where the board pills start among their entries
  // What sound may use, read by every sound, player and recorder as it starts:
  // 0 the default devices, 1 no device with players on a simulated clock
  // (core::kAudioSimulatedClock), any other value no device at all.
  std::uint8_t audio_output_mode = core::kAudioDefaultDevices;
  // The path a scripted run exports a score to.
  std::optional<std::filesystem::path> scripted_export_path;
  // The latest version the update feed named (the About window shows it).
  std::optional<std::string> latest_known_version;
  // Where the signed-in session is kept between runs (shared with a worker
  // that carries out a request of the account window on it).
  std::shared_ptr<platform::CredentialStore> credentials;
  // A scripted test driver steps this state (the driver is a record): no
  // start-up service request is made.
  bool test_driver_active = false;
  // A scripted test session: its folder, kept for the life of the state.
  std::shared_ptr<const std::filesystem::path> test_session_folder;
  bool test_session = false;
  // The windowless scripted test state: no prompt ever opens.
  bool headless = false;
  // The features' records, destroyed before the core above.
  RecordStore records;
};

// Builds the state from the settings and the credential store (memory only
// when none is given), with every feature's record; touches no GUI and
// starts no thread.
AppState construct_app_state(core::LoadedSettings settings,
                             std::unique_ptr<platform::CredentialStore> credentials = nullptr);

// Puts every feature's record into a new state and gives each its first
// values from the state's settings. Defined by the program, above every
// feature (program/state_records.cpp).
void compose_state_records(AppState& state);

// The settings folder: the settings file's folder, "." for a bare name.
std::filesystem::path settings_folder(const std::filesystem::path& settings_file);

}  // namespace tolvarine::client::app
