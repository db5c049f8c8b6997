#pragma once
// The per-account lists the service mirrors: the favourite tools, the
// symbol overrides and the blocked users. Each is fetched once per sign-in,
// reconciled with the settings by the rules here, and pushed back when the
// local copy is newer. The calls run on worker threads; the decisions and
// the settings changes run on the UI thread, driven once per frame by
// AccountSync::step.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/core/account/session.hpp"
#include "tolvarine/core/records/json.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::core {

enum class SyncDecision : std::uint8_t { TakeRemote, KeepLocal, InStep };

// The service calls (bearer token, 20 s): GET and PUT of each list.
Result<RemoteFavorites, std::string> fetch_remote_favorites(HttpTransport& transport, std::string_view base_url,
                                                            std::string_view token);
Result<RemoteFavorites, std::string> push_remote_favorites(HttpTransport& transport, std::string_view base_url,
                                                           std::string_view token,
                                                           const std::vector<std::string>& tools,
                                                           std::int64_t changed_at_ms);
Result<RemoteOverrides, std::string> fetch_score_overrides(HttpTransport& transport, std::string_view base_url,
                                                           std::string_view token);
Result<RemoteOverrides, std::string> push_score_overrides(HttpTransport& transport, std::string_view base_url,
                                                          std::string_view token, std::string_view overrides_text,
                                                          std::int64_t changed_at_ms);
// {"changed_at_ms":n,"overrides":{...}}: the text when it is a JSON
// object, else an empty object.
JsonValue override_sync_body(std::string_view overrides_text, std::int64_t changed_at_ms);

// Which side wins for the favourite tools.
SyncDecision favorites_sync_decision(const HistoryConfig& local, std::string_view account,
                                     const RemoteFavorites& remote);
// And for the symbol overrides of one account.
SyncDecision override_sync_decision(std::string_view local_text, const OverrideSyncMark& mark,
                                    const RemoteOverrides& remote);

// The remote list taken: the names (default list for an empty list never
// changed, duplicates dropped, at most 64) into the settings.
void adopt_remote_favorites(HistoryConfig& config, std::string_view account, const RemoteFavorites& remote);
// The remote overrides taken for the account ("" for null or {}).
void apply_remote_overrides(HistoryConfig& config, const std::string& account, const RemoteOverrides& remote);

// What the settings owner must do after a step.
struct SyncEffects {
  bool save_settings = false;
  bool favorites_changed = false;  // the favourites bar shows config.favorite_tools anew
  // A block or unblock the service refused: its text, for the user; the
  // list is then the service's.
  std::optional<std::string> block_error;
};

// Runs a job on a worker thread of its own.
using JobRunner = std::function<void(std::function<void()>)>;

// The account's synced lists over the frames of one run.
class AccountSync {
 public:
  // What a refused block job sends back.
  struct BlockRefused {
    std::string text;
    std::optional<std::vector<std::string>> service_list;
  };
  AccountSync(std::shared_ptr<HttpTransport> transport, JobRunner run);
  // The account signed in now (none when signed out), its base address.
  SyncEffects step(HistoryConfig& config, const SessionReply* account, const std::string& base_url,
                   std::chrono::steady_clock::time_point now);
  // A local change of the favourites (the bar stamped and marked it dirty).
  void favorites_changed() { favorites_push_wanted_ = true; }
  // The user blocks or unblocks a name: the settings change at once (true:
  // save them), the service is told when signed in, and a refusal comes
  // back through a later step's block_error. An unblock (the settings to be
  // saved in every case) tells the service even when the name was not in the
  // local list: the block may be one the service alone holds.
  bool block_user(HistoryConfig& config, std::string_view name, const SessionReply* account,
                  const std::string& base_url);
  void unblock_user(HistoryConfig& config, std::string_view name, const SessionReply* account,
                    const std::string& base_url);

 private:
  struct FavoritesFetched {
    std::string account;
    RemoteFavorites remote;
  };
  struct FavoritesPushed {
    std::string account;
    RemoteFavorites remote;
  };
  struct Failed {
    bool retry;
  };
  using FavoritesMessage = std::variant<FavoritesFetched, FavoritesPushed, Failed>;
  struct OverridesFetched {
    std::string account;
    RemoteOverrides remote;
  };
  struct OverridesPushed {
    std::string account;
    RemoteOverrides remote;
  };
  using OverridesMessage = std::variant<OverridesFetched, OverridesPushed, Failed>;

  void step_favorites(HistoryConfig& config, const SessionReply* account, const std::string& base_url,
                      std::chrono::steady_clock::time_point now, SyncEffects& effects);
  void step_overrides(HistoryConfig& config, const SessionReply* account, const std::string& base_url,
                      std::chrono::steady_clock::time_point now, SyncEffects& effects);
  void step_blocks(HistoryConfig& config, const SessionReply* account, const std::string& base_url,
                   SyncEffects& effects);

  std::shared_ptr<HttpTransport> transport_;
  JobRunner run_;
  std::optional<base::Receiver<FavoritesMessage>> favorites_rx_;
  std::optional<std::string> favorites_synced_token_;
  bool favorites_push_wanted_ = false;
  std::optional<std::chrono::steady_clock::time_point> favorites_retry_at_;
  std::optional<base::Receiver<OverridesMessage>> overrides_rx_;
  std::optional<std::string> overrides_synced_token_;
  std::optional<std::chrono::steady_clock::time_point> overrides_retry_at_;
  AccountSync(std::shared_ptr<HttpTransport> transport, JobRunner run,
              std::pair<base::Sender<BlockRefused>, base::Receiver<BlockRefused>> refusals);
  void tell_service(bool block, std::string name, const SessionReply& account, const std::string& base_url);
  std::optional<base::Receiver<std::vector<std::string>>> blocks_rx_;
  base::Sender<BlockRefused> refusals_tx_;
  base::Receiver<BlockRefused> refusals_rx_;
  std::optional<std::string> blocks_synced_token_;
  bool started_ = false;
};

}  // namespace tolvarine::core
