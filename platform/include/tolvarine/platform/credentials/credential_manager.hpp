#pragma once
// The session in the desktop's secret store: on Linux the Secret Service
// (GNOME Keyring, KWallet) through libsecret. One item per profile, found by
// two attributes: "service" (the program's identifier) and "account"
// ("session" or "session_<profile>"); its secret is the credential's JSON.

#include <optional>
#include <string>

#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::platform {

// The program's identifier in the secret store, the same for every profile.
inline constexpr std::string_view kCredentialService = "app.tolvarine.desktop";

// Whether the desktop's secret store answers on the session bus.
bool secret_store_reachable();

class CredentialManagerStore final : public CredentialStore {
 public:
  explicit CredentialManagerStore(const std::optional<std::string>& profile);
  const std::string& service() const { return service_; }
  const std::string& account() const { return account_; }
  std::optional<StoredCredential> load() override;
  Result<void> save(const StoredCredential& credential) override;
  Result<void> clear() override;
  std::string_view backend_name() const override { return "windows-credential-manager"; }

 private:
  std::string service_;
  std::string account_;
};

}  // namespace tolvarine::platform
