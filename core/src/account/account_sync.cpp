/*
 * Keeps the favourite tools, score overrides and blocked users in the settings in step with the
 * account service. Network work runs as jobs on the JobRunner, and results come back through
 * channels that step empties without waiting, so the settings are changed only on the thread that
 * calls in. For favourites and overrides, a new token first brings a fetch, a decision function
 * compares change stamps and dirty marks, and only then is a local change pushed. Each of these
 * two lists has at most one request under way, marked by its receiver being set. The caller has to
 * call step again and again and save the settings when the effects ask for it.
 */
#include "tolvarine/core/account/account_sync.hpp"

#include <algorithm>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/account/account_state.hpp"
#include "tolvarine/core/account/moderation.hpp"
#include "tolvarine/core/tools/favorites.hpp"

// GCC 12 at -O2 without the sanitizers takes the bool alternative of the
// overrides' JSON value for read when a fetched or pushed reply is moved into
// the worker's message (a false "may be used uninitialized").
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace tolvarine::core {

namespace {

// The pause after a failed favourites push, and after a failed fetch or push of the overrides.
constexpr auto kRetryWait = std::chrono::seconds(30);

// One call of a synced list: the reply read as R.
template <class R, class Read>
Result<R, std::string> list_call(HttpTransport& transport, std::string_view base_url, std::string_view token,
                                 std::string_view method, std::string_view path, std::optional<std::string> body,
                                 Read read) {
  while (base_url.ends_with("/")) base_url.remove_suffix(1);
  // All trailing slashes are gone from the base address by now, so joining it with a path that
  // starts with one gives a single slash.
  HttpRequest request;
  request.method = std::string(method);
  request.url = std::string(base_url) + std::string(path);
  request.headers.push_back(bearer_header(token));
  request.json_body = std::move(body);
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected(service_unreachable("the account service", answer.error()));
  if (!is_success_status(answer->status)) return tl::unexpected("status " + std::to_string(answer->status));
  // A success status alone is not enough: a body that the reader refuses becomes an error too, so
  // callers never decide on a half-read record.
  auto record = read(answer->body);
  if (!record) return tl::unexpected(record.error().text());
  return std::move(*record);
}

// The list with the defaults standing in for an empty list never changed.
std::vector<std::string> effective_names(const std::vector<std::string>& tools, std::int64_t changed_at_ms) {
  // A throwaway config lets the service's list pass through the same rule as the local one.
  // Without it, an untouched list here and an untouched list there could look different only
  // because the defaults were filled in on one side.
  HistoryConfig view;
  view.favorite_tools = tools;
  view.favorite_tools_changed_at_ms = changed_at_ms;
  return effective_favorite_names(view);
}

// Tells whether the stored overrides hold anything worth sending. Nulls and empty arrays or
// objects do not count, so {"a":null,"b":[]} gives false, while {"a":0} gives true. Text that is
// not a JSON object gives false.
bool has_meaningful_member(std::string_view text) {
  auto value = base::json::read_document<JsonValue>(text);
  if (!value) return false;
  const auto* object = std::get_if<JsonValue::Object>(&value->data);
  if (!object) return false;
  for (const auto& [key, member] : *object) {
    if (member.is_null()) continue;
    if (const auto* a = std::get_if<JsonValue::Array>(&member.data); a && a->empty()) continue;
    if (const auto* o = std::get_if<JsonValue::Object>(&member.data); o && o->empty()) continue;
    return true;
  }
  return false;
}

}  // namespace

Result<RemoteFavorites, std::string> fetch_remote_favorites(HttpTransport& transport, std::string_view base_url,
                                                            std::string_view token) {
  return list_call<RemoteFavorites>(transport, base_url, token, "GET", "/api/user/favorite-tools", std::nullopt,
                                    &read_remote_favorites_json);
}

// Returns the record the service holds after the push, which may not be the one sent.
// step_favorites compares the two before it calls the list clean.
Result<RemoteFavorites, std::string> push_remote_favorites(HttpTransport& transport, std::string_view base_url,
                                                           std::string_view token,
                                                           const std::vector<std::string>& tools,
                                                           std::int64_t changed_at_ms) {
  base::json::Writer w;
  w.begin_object();
  w.key("changed_at_ms");
  w.signed_integer(changed_at_ms);
  w.key("tools");
  w.begin_array();
  for (const auto& tool : tools) w.string(tool);
  w.end_array();
  w.end_object();
  return list_call<RemoteFavorites>(transport, base_url, token, "PUT", "/api/user/favorite-tools", w.take(),
                                    &read_remote_favorites_json);
}

// The body always has an object under "overrides". Empty, broken or non-object text is sent as {},
// so the stamp still goes out in a well-formed request.
JsonValue override_sync_body(std::string_view overrides_text, std::int64_t changed_at_ms) {
  JsonValue::Object body;
  body["changed_at_ms"].data = changed_at_ms;
  auto parsed = base::json::read_document<JsonValue>(overrides_text);
  if (parsed && std::holds_alternative<JsonValue::Object>(parsed->data)) body["overrides"] = std::move(*parsed);
  else body["overrides"].data = JsonValue::Object{};
  return JsonValue{std::move(body)};
}

Result<RemoteOverrides, std::string> fetch_score_overrides(HttpTransport& transport, std::string_view base_url,
                                                           std::string_view token) {
  return list_call<RemoteOverrides>(transport, base_url, token, "GET", "/api/user/score-overrides", std::nullopt,
                                    &read_remote_overrides_json);
}

Result<RemoteOverrides, std::string> push_score_overrides(HttpTransport& transport, std::string_view base_url,
                                                          std::string_view token, std::string_view overrides_text,
                                                          std::int64_t changed_at_ms) {
  return list_call<RemoteOverrides>(transport, base_url, token, "PUT", "/api/user/score-overrides",
                                    base::json::to_text(override_sync_body(overrides_text, changed_at_ms)),
                                    &read_remote_overrides_json);
}

// Picks a side after a fetch. The order of the tests matters: ownership comes first, then an
// unsent newer change, then equal content, and the service wins whatever is left. Local dirty at
// 500 against a remote 400 keeps the local list; against a remote 600 with other tools it takes
// the remote one.
SyncDecision favorites_sync_decision(const HistoryConfig& local, std::string_view account,
                                     const RemoteFavorites& remote) {
  // The local list was made under another account. It must not be pushed into this one, even when
  // it is dirty and newer.
  if (local.favorite_tools_account && *local.favorite_tools_account != account) return SyncDecision::TakeRemote;
  if (local.favorite_tools_dirty && local.favorite_tools_changed_at_ms > remote.changed_at_ms)
    return SyncDecision::KeepLocal;
  if (effective_favorite_names(local) == effective_names(remote.tools, remote.changed_at_ms))
    return SyncDecision::InStep;
  // Reached when the local stamp is not above a remote stamp of zero or less, as when both are 0.
  // The service then has no change of its own to offer, so the local list is left standing and not
  // replaced.
  if (local.favorite_tools_dirty && remote.changed_at_ms <= 0) return SyncDecision::InStep;
  return SyncDecision::TakeRemote;
}

// A remote stamp of 0 stands for a service without a recorded change. Otherwise the stamps decide:
// with a local dirty 20, a remote 10 keeps the local text, a remote 30 replaces it although it is
// dirty, and a remote 20 is in step.
SyncDecision override_sync_decision(std::string_view local_text, const OverrideSyncMark& mark,
                                    const RemoteOverrides& remote) {
  if (remote.changed_at_ms != 0) {
    if (mark.dirty && remote.changed_at_ms < mark.changed_at_ms) return SyncDecision::KeepLocal;
    if (remote.changed_at_ms > mark.changed_at_ms) return SyncDecision::TakeRemote;
    return SyncDecision::InStep;
  }
  // With nothing recorded at the service, local content is kept for sending even if it was never
  // marked dirty, so overrides made before the first sync are not lost.
  if (mark.dirty || has_meaningful_member(local_text)) return SyncDecision::KeepLocal;
  return SyncDecision::InStep;
}

// Makes the service's list the local one. The stamp is copied from the service and not taken from
// the clock, so the next comparison finds both sides equal.
void adopt_remote_favorites(HistoryConfig& config, std::string_view account, const RemoteFavorites& remote) {
  std::vector<std::string> names;
  // Adds the names one at a time through add_favorite_name, so a list from the service goes
  // through that function and is not copied over as it came.
  for (const auto& name : effective_names(remote.tools, remote.changed_at_ms)) add_favorite_name(names, name);
  config.favorite_tools = std::move(names);
  config.favorite_tools_changed_at_ms = remote.changed_at_ms;
  config.favorite_tools_dirty = false;
  config.favorite_tools_account = std::string(account);
}

// Overrides are kept per account, so only this account's entry and mark change. The mark gets the
// service's stamp and is clean, since what is stored now is what the service has.
void apply_remote_overrides(HistoryConfig& config, const std::string& account, const RemoteOverrides& remote) {
  const auto* object = std::get_if<JsonValue::Object>(&remote.overrides.data);
  // Null and {} both mean no overrides. The entry is then erased, not stored as empty text, but
  // the mark below is still written to remember the stamp.
  std::string text = remote.overrides.is_null() || (object && object->empty()) ? ""
                                                                               : base::json::to_text(remote.overrides);
  if (text.empty()) config.score_overrides.erase(account);
  else config.score_overrides[account] = std::move(text);
  config.score_overrides_sync[account] = OverrideSyncMark{remote.changed_at_ms, false};
}

// The channel comes as a pair whose halves go into two members. Passing it to the second
// constructor lets one call fill both.
AccountSync::AccountSync(std::shared_ptr<HttpTransport> transport, JobRunner run)
    : AccountSync(std::move(transport), std::move(run), base::make_channel<BlockRefused>()) {}

AccountSync::AccountSync(std::shared_ptr<HttpTransport> transport, JobRunner run,
                         std::pair<base::Sender<BlockRefused>, base::Receiver<BlockRefused>> refusals)
    : transport_(std::move(transport)),
      run_(std::move(run)),
      refusals_tx_(std::move(refusals.first)),
      refusals_rx_(std::move(refusals.second)) {}

// The job owns copies of all it needs and shares the transport, so it does not touch this object
// or the settings from its own thread. Success is silent. After a refusal it also fetches the
// service's list, so that step_blocks can undo the local change.
void AccountSync::tell_service(bool block, std::string name, const SessionReply& account, const std::string& base_url) {
  run_([transport = transport_, base_url, token = account.token, name = std::move(name), block, sender = refusals_tx_] {
    auto told = block ? post_user_block(*transport, base_url, token, name)
                      : remove_block(*transport, base_url, token, name);
    if (told) return;
    // The list is optional: if fetching it fails as well, the refusal is still reported and the
    // local list stays as it is.
    BlockRefused refused{told.error(), std::nullopt};
    if (auto list = fetch_blocked_users(*transport, base_url, token)) refused.service_list = std::move(*list);
    sender.send(std::move(refused));
  });
}

// The block takes effect locally at once, also without an account, and the service is told
// afterwards. Returns false, with nothing changed, when no name is left after normalising.
bool AccountSync::block_user(HistoryConfig& config, std::string_view name, const SessionReply* account,
                             const std::string& base_url) {
  std::string normalized = normalize_blocked_name(name);
  if (normalized.empty()) return false;
  config.blocked_users = add_blocked_name(std::move(config.blocked_users), normalized);
  if (account) tell_service(true, normalized, *account, base_url);
  return true;
}

void AccountSync::unblock_user(HistoryConfig& config, std::string_view name, const SessionReply* account,
                               const std::string& base_url) {
  config.blocked_users = blocked_users_without(config.blocked_users, name);
  std::string_view n = base::trim(name);
  if (n.starts_with("@")) n.remove_prefix(1);
  // Must fold the name just as blocked_users_without does, so that the name removed here is the
  // one the service is told. For example, "@Anna" is removed and sent as "anna".
  std::string normalized = base::to_lower(base::trim(n));
  if (account && !normalized.empty()) tell_service(false, std::move(normalized), *account, base_url);
}

// Does a small piece of work and returns at once; answers are picked up by a later call. The three
// lists do not wait for one another, and their requests to save are gathered in one set of
// effects.
SyncEffects AccountSync::step(HistoryConfig& config, const SessionReply* account, const std::string& base_url,
                              std::chrono::steady_clock::time_point now) {
  if (!started_) {
    // A dirty list left by an earlier run is pushed once the fetch decided.
    started_ = true;
    favorites_push_wanted_ = config.favorite_tools_dirty;
  }
  SyncEffects effects;
  step_blocks(config, account, base_url, effects);
  step_favorites(config, account, base_url, now, effects);
  step_overrides(config, account, base_url, now, effects);
  return effects;
}

// Handles refusals first, then the answer of a fetch, then starts a fetch for a new token. Each
// part works on what the one before left in the settings.
void AccountSync::step_blocks(HistoryConfig& config, const SessionReply* account, const std::string& base_url,
                              SyncEffects& effects) {
  // Takes all waiting refusals in one go. With several, the last text is the one shown, and the
  // last list that came with a refusal is the one kept.
  while (auto refused = refusals_rx_.try_recv()) {
    effects.block_error = std::move(refused->text);
    if (refused->service_list) {
      std::vector<std::string> list;
      // Rebuilds the list from the service's names instead of merging, so a block the service
      // refused disappears again. The names pass through add_blocked_name as local ones do.
      for (const auto& name : *refused->service_list) list = add_blocked_name(std::move(list), name);
      config.blocked_users = std::move(list);
    }
    effects.save_settings = true;
  }
  if (blocks_rx_) {
    if (auto names = blocks_rx_->try_recv()) {
      blocks_rx_.reset();
      // Blocks from both sides are joined: names known only to the service are added here, and
      // those it lacks come back in to_send.
      auto [merged, to_send] = merge_blocked_names(config.blocked_users, *names);
      if (merged != config.blocked_users) {
        config.blocked_users = std::move(merged);
        effects.save_settings = true;
      }
      // Sent only while someone is signed in, one job a name. The outcome is ignored, so these
      // posts raise no error text and do not roll the list back.
      if (account)
        for (auto& name : to_send)
          run_([transport = transport_, base_url, token = account->token, name = std::move(name)] {
            (void)post_user_block(*transport, base_url, token, name);
          });
    }
  }
  // One fetch for each new token. The token is noted before the request goes out; otherwise every
  // step until the answer would start another.
  if (account && blocks_synced_token_ != account->token) {
    blocks_synced_token_ = account->token;
    auto [sender, receiver] = base::make_channel<std::vector<std::string>>();
    // Replacing the receiver also drops an answer still on its way for the previous token.
    blocks_rx_.emplace(std::move(receiver));
    run_([transport = transport_, base_url, token = account->token, sender = std::move(sender)] {
      if (auto names = fetch_blocked_users(*transport, base_url, token)) sender.send(std::move(*names));
    });
  }
}

// Takes in a finished request, then starts at most one new one. After a new sign-in the fetch
// comes before any push, so a list is not sent before favorites_sync_decision has seen whose it
// is.
void AccountSync::step_favorites(HistoryConfig& config, const SessionReply* account, const std::string& base_url,
                                 std::chrono::steady_clock::time_point now, SyncEffects& effects) {
  if (favorites_rx_) {
    if (auto message = favorites_rx_->try_recv()) {
      // An unset receiver means no request is under way, so it is cleared before the message is
      // handled. This lets the same step go on to the push that a KeepLocal decision asks for.
      favorites_rx_.reset();
      if (auto* fetched = std::get_if<FavoritesFetched>(&*message)) {
        switch (favorites_sync_decision(config, fetched->account, fetched->remote)) {
          case SyncDecision::TakeRemote:
            adopt_remote_favorites(config, fetched->account, fetched->remote);
            effects.favorites_changed = true;
            // The local change has just been replaced, so a push wanted earlier would send back
            // what came from the service.
            favorites_push_wanted_ = false;
            break;
          case SyncDecision::KeepLocal:
            // From here the list belongs to this account; without this, the list would still count
            // as another account's at the next fetch.
            config.favorite_tools_account = fetched->account;
            favorites_push_wanted_ = true;
            break;
          case SyncDecision::InStep:
            config.favorite_tools_account = fetched->account;
            config.favorite_tools_dirty = false;
            favorites_push_wanted_ = false;
            break;
        }
        effects.save_settings = true;
      } else if (auto* pushed = std::get_if<FavoritesPushed>(&*message)) {
        // The push is settled only if the service holds exactly what is here now, stamp and names
        // alike. If the user changed the list while it was under way, the test fails and the dirty
        // mark stays.
        if (pushed->remote.changed_at_ms == config.favorite_tools_changed_at_ms &&
            pushed->remote.tools == config.favorite_tools) {
          config.favorite_tools_dirty = false;
          config.favorite_tools_account = pushed->account;
          effects.save_settings = true;
        } else if (pushed->remote.changed_at_ms > config.favorite_tools_changed_at_ms) {
          // The service kept a newer list from elsewhere, so the pushed one lost and is replaced.
          adopt_remote_favorites(config, pushed->account, pushed->remote);
          effects.favorites_changed = true;
          effects.save_settings = true;
          favorites_push_wanted_ = false;
        }
      } else if (std::get<Failed>(*message).retry) {
        // Only a failed push is put back in the queue, after the pause. A failed fetch asks for
        // nothing, and as its token is already noted, it is not repeated for that token.
        favorites_push_wanted_ = true;
        favorites_retry_at_ = now + kRetryWait;
      }
    }
  }
  // Stops here while a request is open, so a fetch and a push can never overtake each other.
  if (favorites_rx_ || !account) return;
  auto [sender, receiver] = base::make_channel<FavoritesMessage>();
  if (favorites_synced_token_ != account->token) {
    favorites_synced_token_ = account->token;
    favorites_rx_.emplace(std::move(receiver));
    // The e-mail address travels with the job and back in the message. The answer is thus booked
    // to the account that asked, even if another has signed in by then.
    run_(
        [transport = transport_, base_url, token = account->token, email = account->email, sender = std::move(sender)] {
          auto remote = fetch_remote_favorites(*transport, base_url, token);
          if (remote) sender.send(FavoritesFetched{email, std::move(*remote)});
          else sender.send(Failed{false});
        });
  } else if (favorites_push_wanted_ && (!favorites_retry_at_ || now >= *favorites_retry_at_)) {
    // Both marks are cleared as the push starts; a failure sets them again, while leaving them set
    // would push the same list after each answer.
    favorites_retry_at_.reset();
    favorites_push_wanted_ = false;
    favorites_rx_.emplace(std::move(receiver));
    // The list and its stamp are copied together at this moment, so later edits do not reach the
    // job and the pair stays consistent.
    run_([transport = transport_, base_url, token = account->token, email = account->email,
          tools = config.favorite_tools, changed = config.favorite_tools_changed_at_ms, sender = std::move(sender)] {
      auto remote = push_remote_favorites(*transport, base_url, token, tools, changed);
      if (remote) sender.send(FavoritesPushed{email, std::move(*remote)});
      else sender.send(Failed{true});
    });
  }
}

// Works like step_favorites with two differences: texts and marks are kept per e-mail address, and
// the dirty mark in the settings itself asks for the push, so an unsent change survives a restart.
void AccountSync::step_overrides(HistoryConfig& config, const SessionReply* account, const std::string& base_url,
                                 std::chrono::steady_clock::time_point now, SyncEffects& effects) {
  if (overrides_rx_) {
    if (auto message = overrides_rx_->try_recv()) {
      overrides_rx_.reset();
      if (auto* fetched = std::get_if<OverridesFetched>(&*message)) {
        auto text_it = config.score_overrides.find(fetched->account);
        std::string text = text_it == config.score_overrides.end() ? "" : text_it->second;
        auto mark_it = config.score_overrides_sync.find(fetched->account);
        // An account without a mark counts as clean with the default stamp, so the first fetch
        // decides by the service's stamp and the local text.
        OverrideSyncMark mark = mark_it == config.score_overrides_sync.end() ? OverrideSyncMark{} : mark_it->second;
        switch (override_sync_decision(text, mark, fetched->remote)) {
          case SyncDecision::TakeRemote:
            apply_remote_overrides(config, fetched->account, fetched->remote);
            effects.save_settings = true;
            break;
          case SyncDecision::KeepLocal: {
            auto& kept = config.score_overrides_sync[fetched->account];
            kept.dirty = true;
            // A push stamped 0 would read as never changed in override_sync_decision. The stamp is
            // therefore raised to at least 1: 0 becomes 1, and 20 stays 20.
            kept.changed_at_ms = std::max<std::int64_t>(kept.changed_at_ms, 1);
            effects.save_settings = true;
            break;
          }
          case SyncDecision::InStep:
            // The mark is only cleared, never created here, so an account with nothing to sync
            // leaves the settings untouched and causes no save.
            if (mark_it != config.score_overrides_sync.end()) {
              mark_it->second.dirty = false;
              effects.save_settings = true;
            }
            break;
        }
      } else if (auto* pushed = std::get_if<OverridesPushed>(&*message)) {
        auto mark_it = config.score_overrides_sync.find(pushed->account);
        // Read now and not when the push began. An edit made meanwhile has a later stamp than the
        // one sent, so neither branch applies, the mark stays dirty and a later step pushes again.
        std::int64_t local = mark_it == config.score_overrides_sync.end() ? 0 : mark_it->second.changed_at_ms;
        if (pushed->remote.changed_at_ms == local) {
          if (mark_it != config.score_overrides_sync.end()) {
            mark_it->second.dirty = false;
            effects.save_settings = true;
          }
        } else if (pushed->remote.changed_at_ms > local) {
          // Another device's newer overrides replace the local text, including a change that has
          // not been sent.
          apply_remote_overrides(config, pushed->account, pushed->remote);
          effects.save_settings = true;
        }
      } else {
        // After a failed fetch the token is forgotten, so that the fetch is made again after the
        // pause. A failed push keeps the token, and the mark that is still dirty repeats the push
        // alone.
        if (!std::get<Failed>(*message).retry) overrides_synced_token_.reset();
        overrides_retry_at_ = now + kRetryWait;
      }
    }
  }
  // The pause holds back fetches and pushes alike, so even a new token waits until it has passed.
  if (overrides_rx_ || (overrides_retry_at_ && now < *overrides_retry_at_)) return;
  // The address is the key of both maps. Without one, the overrides of different accounts would
  // share a single entry.
  if (!account || account->email.empty()) return;
  auto [sender, receiver] = base::make_channel<OverridesMessage>();
  if (overrides_synced_token_ != account->token) {
    overrides_synced_token_ = account->token;
    overrides_retry_at_.reset();
    overrides_rx_.emplace(std::move(receiver));
    run_(
        [transport = transport_, base_url, token = account->token, email = account->email, sender = std::move(sender)] {
          auto remote = fetch_score_overrides(*transport, base_url, token);
          if (remote) sender.send(OverridesFetched{email, std::move(*remote)});
          else sender.send(Failed{false});
        });
    // No push in the step that starts the fetch: the decision on its answer may replace the local
    // text or change its stamp.
    return;
  }
  auto mark_it = config.score_overrides_sync.find(account->email);
  if (mark_it == config.score_overrides_sync.end() || !mark_it->second.dirty) return;
  auto text_it = config.score_overrides.find(account->email);
  overrides_retry_at_.reset();
  overrides_rx_.emplace(std::move(receiver));
  // Text and stamp are copied as a pair, which the comparison on return depends on. A dirty mark
  // without stored text is pushed as well, and override_sync_body turns it into {}, which tells
  // the service that the overrides were cleared.
  run_([transport = transport_, base_url, token = account->token, email = account->email,
        text = text_it == config.score_overrides.end() ? std::string() : text_it->second,
        changed = mark_it->second.changed_at_ms, sender = std::move(sender)] {
    auto remote = push_score_overrides(*transport, base_url, token, text, changed);
    if (remote) sender.send(OverridesPushed{email, std::move(*remote)});
    else sender.send(Failed{true});
  });
}

}  // namespace tolvarine::core
