/*
 * Keeps the sign-in as one item in the desktop's secret store, through libsecret's blocking calls.
 * The item is found by two attributes, service and account, which entry() builds afresh for each
 * operation. What is stored is the JSON text of the credential, and load parses it back. Results
 * and errors from the C calls go straight into unique_ptr, so each return path frees them.
 */
#include "tolvarine/platform/credentials/credential_manager.hpp"

#include <libsecret/secret.h>

#include <memory>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::platform {
namespace {

// Built on the first call and kept for the life of the process. With SECRET_SCHEMA_NONE the
// schema's name takes part in lookups, so items stored under one name are not found under another.
const SecretSchema* session_schema() {
  static const SecretSchema schema = [] {
    SecretSchema s{};
    s.name = "app.tolvarine.Session";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
    // The null name marks the end of the attribute list.
    s.attributes[2] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &schema;
}

// unique_ptr does not call its deleter on null, so the deleters here need no check of their own.
struct HashTableFree {
  void operator()(GHashTable* t) const { g_hash_table_unref(t); }
};
struct ErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
// The secret's text is wiped from memory when it is freed.
struct SecretFree {
  void operator()(gchar* p) const { secret_password_free(p); }
};
using Attributes = std::unique_ptr<GHashTable, HashTableFree>;

// The entry for (service, account): its attributes, or none when either text
// cannot name an item (the secret store takes UTF-8 only).
std::optional<Attributes> entry(const std::string& service, const std::string& account) {
  if (service.empty() || account.empty() || !base::is_valid_utf8(service) || !base::is_valid_utf8(account))
    return std::nullopt;
  // The table borrows the texts; they outlive every call below.
  Attributes table{g_hash_table_new(g_str_hash, g_str_equal)};
  // The casts only satisfy the C signature: a table made without free functions neither changes
  // nor frees its texts.
  g_hash_table_insert(table.get(), const_cast<char*>("service"), const_cast<char*>(service.c_str()));
  g_hash_table_insert(table.get(), const_cast<char*>("account"), const_cast<char*>(account.c_str()));
  return table;
}

std::string error_text(GError* error, std::string_view fallback) {
  return error != nullptr && error->message != nullptr ? std::string(error->message) : std::string(fallback);
}

}  // namespace

bool secret_store_reachable() {
  // The table borrows these texts.
  const std::string service(kCredentialService);
  const std::string account = "reachability-probe";
  auto attributes = entry(service, account);
  GError* raw_error = nullptr;
  std::unique_ptr<gchar, SecretFree> secret{
      secret_password_lookupv_sync(session_schema(), attributes->get(), nullptr, &raw_error)};
  std::unique_ptr<GError, ErrorFree> error{raw_error};
  // A lookup that finds no item returns null without an error. The probe therefore need not exist:
  // the absence of an error shows that the store answered.
  return error == nullptr;
}

CredentialManagerStore::CredentialManagerStore(const std::optional<std::string>& profile)
    : service_(kCredentialService), account_(session_name(profile)) {}

// A name the store cannot take, a store error, a missing item and unreadable text all look the
// same to the caller: no credential.
std::optional<StoredCredential> CredentialManagerStore::load() {
  auto attributes = entry(service_, account_);
  if (!attributes) return std::nullopt;
  // GLib expects the error pointer to be null before the call and sets it only on failure.
  GError* raw_error = nullptr;
  std::unique_ptr<gchar, SecretFree> secret{
      secret_password_lookupv_sync(session_schema(), attributes->get(), nullptr, &raw_error)};
  std::unique_ptr<GError, ErrorFree> error{raw_error};
  if (!secret) return std::nullopt;
  auto credential = parse_stored_credential(secret.get());
  if (!credential) return std::nullopt;
  return *std::move(credential);
}

// The store replaces an item with the same attributes, so saving again does not pile up entries.
Result<void> CredentialManagerStore::save(const StoredCredential& credential) {
  auto attributes = entry(service_, account_);
  if (!attributes) return fail("no keyring entry");
  std::string text = stored_credential_text(credential);
  // Shown to the user in keyring tools; lookups go by the attributes alone.
  const std::string label = "Tolvarine sign-in (" + account_ + ")";
  GError* raw_error = nullptr;
  gboolean stored = secret_password_storev_sync(session_schema(), attributes->get(), SECRET_COLLECTION_DEFAULT,
                                                label.c_str(), text.c_str(), nullptr, &raw_error);
  std::unique_ptr<GError, ErrorFree> error{raw_error};
  // The JSON holds the token: leave no copy of it behind in freed memory.
  std::fill(text.begin(), text.end(), '\0');
  if (!stored) return fail(error_text(error.get(), "the secret store refused the sign-in"));
  return {};
}

Result<void> CredentialManagerStore::clear() {
  auto attributes = entry(service_, account_);
  // Nothing can have been saved under a name that save refuses, so there is nothing to remove and
  // this counts as success.
  if (!attributes) return {};
  GError* raw_error = nullptr;
  // FALSE without an error: there was nothing to remove.
  secret_password_clearv_sync(session_schema(), attributes->get(), nullptr, &raw_error);
  std::unique_ptr<GError, ErrorFree> error{raw_error};
  if (error) return fail(error_text(error.get(), "the secret store could not remove the sign-in"));
  return {};
}

}  // namespace tolvarine::platform
