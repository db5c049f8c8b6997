/*
 * Picks a dev persona from the environment when `built` is true; an unset, blank or non-UTF-8
 * value gives none, and the persona is trimmed while the notice shows the raw value.
 */
#include "tolvarine/core/account/dev_sign_in.hpp"

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

std::optional<DevPersona> dev_persona_from_env(const EnvValue& env, bool built) {
  if (!built) return std::nullopt;
  auto value = env("ZELK_DEV_PERSONA");
  if (!value || !base::is_valid_utf8(*value) || base::is_blank(*value)) return std::nullopt;
  return DevPersona{std::string(base::trim(*value)),
                    "[auth] ZELK_DEV_PERSONA=" + *value + " \u2014 signing in as a seeded dev account"};
}

}  // namespace tolvarine::core
