/*
 * Reads release manifests, decides whether an offered version is newer, and checks where an
 * installer comes from and what to call it. Versions are split into core numbers, pre-release and
 * build identifiers, which are then compared in that order. Download addresses are reduced to a
 * lower-case host before being matched with the approved domains. The functions return plain
 * values and fetch nothing themselves; text that cannot be parsed counts as not newer, not
 * approved or not usable.
 */
#include "tolvarine/core/account/release.hpp"

#include <charconv>
#include <compare>
#include <vector>

#include "tolvarine/core/account/http.hpp"
#include "tolvarine/core/account/service.hpp"

namespace tolvarine::core {

namespace {

// The service's two download domains.
constexpr std::string_view kDownloadDomains[] = {"tolvarine.app", "tolvarine.com"};

// The identifiers are views into the text given to parse_version, so that text must outlive the
// Version.
struct Version {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::vector<std::string_view> pre;
  std::string_view build;
};

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool identifier_chars(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
  return true;
}

// "0" is a number but "01" is not, because of its leading zero. Digits too large for 64 bits make
// from_chars report an error and also give nullopt.
std::optional<std::uint64_t> numeric(std::string_view s) {
  if (!all_digits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  std::uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{}) return std::nullopt;
  return v;
}

// Empty parts are kept: "a..b" gives three and empty text gives one. The checks on each identifier
// rely on this to reject stray dots.
std::vector<std::string_view> split_dots(std::string_view s) {
  std::vector<std::string_view> parts;
  while (true) {
    auto dot = s.find('.');
    parts.push_back(s.substr(0, dot));
    if (dot == std::string_view::npos) break;
    s = s.substr(dot + 1);
  }
  return parts;
}

std::optional<Version> parse_version(std::string_view text) {
  Version v;
  // Build metadata is cut off before the dash is looked for, since it may contain dashes itself.
  // In "1.2.3+a-b" the dash would otherwise start a pre-release.
  if (auto plus = text.find('+'); plus != std::string_view::npos) {
    v.build = text.substr(plus + 1);
    for (auto id : split_dots(v.build))
      if (!identifier_chars(id)) return std::nullopt;
    text = text.substr(0, plus);
  }
  if (auto dash = text.find('-'); dash != std::string_view::npos) {
    v.pre = split_dots(text.substr(dash + 1));
    // An all-digit pre-release identifier must also pass numeric, so "1.0.0-rc.01" is rejected,
    // while the build part may hold "01".
    for (auto id : v.pre)
      if (!identifier_chars(id) || (all_digits(id) && !numeric(id))) return std::nullopt;
    text = text.substr(0, dash);
  }
  auto core = split_dots(text);
  if (core.size() != 3) return std::nullopt;
  auto a = numeric(core[0]), b = numeric(core[1]), c = numeric(core[2]);
  if (!a || !b || !c) return std::nullopt;
  v.major = *a, v.minor = *b, v.patch = *c;
  return v;
}

// Numbers compare by value, so 9 comes before 10, and a number comes before a word: "alpha.1" is
// less than "alpha.beta". When the shared part is equal, the shorter list is less: "alpha" before
// "alpha.1".
std::strong_ordering compare_identifiers(const std::vector<std::string_view>& x,
                                         const std::vector<std::string_view>& y) {
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    auto nx = numeric(x[i]), ny = numeric(y[i]);
    if (nx && ny) {
      if (*nx != *ny) return *nx <=> *ny;
    } else if (nx || ny) {
      return nx ? std::strong_ordering::less : std::strong_ordering::greater;
    } else if (int c = x[i].compare(y[i]); c != 0) {
      return c <=> 0;
    }
  }
  return x.size() <=> y.size();
}

std::strong_ordering compare(const Version& x, const Version& y) {
  if (auto c = std::tie(x.major, x.minor, x.patch) <=> std::tie(y.major, y.minor, y.patch); c != 0) return c;
  // With equal core numbers, the version without a pre-release is the higher one: 1.0.0 is above
  // 1.0.0-rc.1.
  if (x.pre.empty() != y.pre.empty()) return x.pre.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  if (auto c = compare_identifiers(x.pre, y.pre); c != 0) return c;
  // Build metadata decides last, and here its absence ranks lower: 1.0.0 is below 1.0.0+2. The
  // opposite rule holds for the pre-release part above.
  if (x.build.empty() != y.build.empty())
    return x.build.empty() ? std::strong_ordering::less : std::strong_ordering::greater;
  return compare_identifiers(split_dots(x.build), split_dots(y.build));
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

}  // namespace

Result<ReleaseManifest, std::string> read_release_manifest(std::string_view body) {
  auto manifest = base::json::read_document<ReleaseManifest>(body);
  if (!manifest) return tl::unexpected(manifest.error().text());
  // The body is read a second time as a plain tree to pick up the digest and signature. Each is
  // set when it is a string; otherwise the first reading stands.
  if (auto tree = base::json::read_document<JsonValue>(body)) {
    if (auto digest = json_text(*tree, "sha256")) manifest->sha256 = std::string(*digest);
    if (auto signature = json_text(*tree, "signature")) manifest->signature = std::string(*signature);
  }
  return std::move(*manifest);
}

// If either text is not a valid version the answer is false, so a malformed candidate is not
// offered as newer.
bool is_newer_version(std::string_view current, std::string_view candidate) {
  auto a = parse_version(current);
  auto b = parse_version(candidate);
  return a && b && compare(*b, *a) > 0;
}

std::optional<std::string> https_host(std::string_view url) {
  if (!url.starts_with("https://")) return std::nullopt;
  std::string_view authority = url.substr(8);
  // The authority ends at the first "/", "?" or "#", or at the end of the text if none follows.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // With an "@" the host would be what follows it, and some URL readers treat a backslash as a
  // slash. Such addresses are refused so that the host checked here is the one a download would
  // reach.
  if (authority.empty() || authority.find_first_of("@\\") != std::string_view::npos) return std::nullopt;
  // A port is dropped before comparing: "Files.Example:443" yields "files.example".
  if (auto colon = authority.rfind(':'); colon != std::string_view::npos) authority = authority.substr(0, colon);
  if (authority.empty()) return std::nullopt;
  return ascii_lower(authority);
}

bool is_approved_download_url(std::string_view url, bool test_session) {
  // In a test session a plain http address on a local test server is accepted before the https
  // rule would refuse it.
  if (test_session && url.starts_with("http://") && is_local_test_server_url(url)) return true;
  auto host = https_host(url);
  if (!host) return false;
  // A host matches when it is the domain itself or ends in a dot and the domain, with at least one
  // character before that dot. Without the dot test, a longer name that merely ends in the same
  // letters would pass.
  for (std::string_view domain : kDownloadDomains)
    if (*host == domain || (host->size() > domain.size() + 1 && host->ends_with(domain) &&
                            (*host)[host->size() - domain.size() - 1] == '.'))
      return true;
  return false;
}

InstallerKind installer_kind(std::string_view url) {
  // Query and fragment are cut off first, so "/files/Setup.DEB?x=1" still counts as a Deb
  // installer, in any letter case.
  std::string path = ascii_lower(url.substr(0, url.find_first_of("?#")));
  if (path.ends_with(".deb")) return InstallerKind::Deb;
  if (path.ends_with(".rpm")) return InstallerKind::Rpm;
  return InstallerKind::Unusable;
}

// Version text is filtered because it becomes part of a file name. Slashes and spaces go, then
// dots at either end: "../1.2 beta" becomes "1.2beta". If nothing remains, the name carries no
// version. A kind other than Rpm gets ".deb".
std::string installer_file_name(const std::optional<std::string>& version, InstallerKind kind) {
  std::string_view ext = kind == InstallerKind::Rpm ? ".rpm" : ".deb";
  std::string kept;
  if (version)
    for (char c : *version)
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
          c == '_')
        kept += c;
  std::string_view v = kept;
  while (v.starts_with(".")) v.remove_prefix(1);
  while (v.ends_with(".")) v.remove_suffix(1);
  if (v.empty()) return "Tolvarine_Setup" + std::string(ext);
  return "Tolvarine_Setup_" + std::string(v) + std::string(ext);
}

}  // namespace tolvarine::core
