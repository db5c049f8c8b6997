#include "tolvarine/platform/credentials/store.hpp"

#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/platform/credentials/credential_manager.hpp"
#include "tolvarine/platform/credentials/file_store.hpp"

namespace tolvarine::platform {

std::string stored_credential_text(const StoredCredential& credential) {
  return base::json::to_text(credential, base::json::Layout::compact);
}

base::json::Result<StoredCredential> parse_stored_credential(std::string_view text) {
  return base::json::read_document<StoredCredential>(text);
}

// std::mutex has no poisoned state: a thread that dies holding it cannot
// leave the slot half written, so every operation simply locks.
MemoryCredentialStore::MemoryCredentialStore() : slot_(std::make_shared<Slot>()) {}

std::optional<StoredCredential> MemoryCredentialStore::load() {
  std::lock_guard guard(slot_->lock);
  return slot_->credential;
}

Result<void> MemoryCredentialStore::save(const StoredCredential& credential) {
  std::lock_guard guard(slot_->lock);
  slot_->credential = credential;
  return {};
}

Result<void> MemoryCredentialStore::clear() {
  std::lock_guard guard(slot_->lock);
  slot_->credential.reset();
  return {};
}

std::optional<std::string> credential_profile(const EnvLookup& env) {
  auto raw = env("ZELK_PROFILE");
  if (!raw) return std::nullopt;
  std::string_view trimmed = base::trim(*raw);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::string session_name(const std::optional<std::string>& profile) {
  return profile ? "session_" + *profile : std::string("session");
}

std::unique_ptr<CredentialStore> credential_store_from_env(const EnvLookup& env) {
  if (auto choice = env("ZELK_CREDENTIAL_STORE")) {
    std::string_view name = base::trim(*choice);
    if (name == "memory") return std::make_unique<MemoryCredentialStore>();
    if (name == "keychain" || name == "keyring")
      return std::make_unique<CredentialManagerStore>(credential_profile(env));
  }
  // The token is a secret: it goes to the desktop's secret store, and to
  // the owner-only session file only on a desktop without one (no session
  // bus, or nothing answering on it).
  if (auto bus = env("DBUS_SESSION_BUS_ADDRESS"); bus && !base::is_blank(*bus) && secret_store_reachable())
    return std::make_unique<CredentialManagerStore>(credential_profile(env));
  return std::make_unique<FileCredentialStore>(program_folders(FolderEnvironment::from(env)).credentials,
                                               credential_profile(env));
}

}  // namespace tolvarine::platform
