#pragma once
// The signed-in session kept between runs: the service's bearer token and the
// account's e-mail address, held by one of three stores behind one interface
// (a session file, the desktop's secret store, or memory only), chosen from
// the environment when the application state is built.
//
// The token is a secret: nothing here logs it, and no error text carries it.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/platform/folders.hpp"

namespace tolvarine::platform {

struct StoredCredential {
  std::string token;
  std::string email;
  friend bool operator==(const StoredCredential&, const StoredCredential&) = default;
};

// {"token":...,"email":...} written compactly in this order; read with the
// keys in any order (unknown keys skipped), or as the array [token, email].
constexpr auto json_record(std::type_identity<StoredCredential>) {
  using R = StoredCredential;
  using namespace base::json;
  return record<R>("StoredCredential", field<&R::token>("token"), field<&R::email>("email"));
}
std::string stored_credential_text(const StoredCredential& credential);
base::json::Result<StoredCredential> parse_stored_credential(std::string_view text);

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  // Any failure reads as not signed in.
  virtual std::optional<StoredCredential> load() = 0;
  virtual Result<void> save(const StoredCredential& credential) = 0;
  virtual Result<void> clear() = 0;
  // A credential the store already holds without reading it again; no store
  // keeps one.
  virtual std::optional<std::reference_wrapper<const StoredCredential>> cached() const { return std::nullopt; }
  // "file", "windows-credential-manager" or "memory".
  virtual std::string_view backend_name() const = 0;
};

// What the account panel may ask of the store, on a worker thread: keep
// the signed-in session's token and e-mail in it, or forget what it keeps
// (the session itself goes on for this run either way).
enum class CredentialStoreRequest : std::uint8_t { SaveSession, Clear };

// Memory only; copies share one slot, on any thread.
class MemoryCredentialStore final : public CredentialStore {
 public:
  MemoryCredentialStore();
  std::optional<StoredCredential> load() override;
  Result<void> save(const StoredCredential& credential) override;
  Result<void> clear() override;
  std::string_view backend_name() const override { return "memory"; }

 private:
  struct Slot {
    std::mutex lock;
    std::optional<StoredCredential> credential;
  };
  std::shared_ptr<Slot> slot_;
};

// ZELK_PROFILE trimmed; none when unset or blank.
std::optional<std::string> credential_profile(const EnvLookup& env);
// "session" or "session_<profile>": the session file's stem and the secret
// store's account.
std::string session_name(const std::optional<std::string>& profile);

// ZELK_CREDENTIAL_STORE trimmed: "memory" keeps the session in memory,
// "keychain" or "keyring" in the desktop's secret store; anything else (or
// nothing) in the secret store when one answers on the session bus, else in
// the session file of the credential folder.
std::unique_ptr<CredentialStore> credential_store_from_env(const EnvLookup& env);

}  // namespace tolvarine::platform
