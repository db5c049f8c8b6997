/*
 * Builds a request with a bearer header, dropping every trailing slash from the base, so "base//"
 * and "/x" join as "base/x"; the path must bring its own leading slash.
 */
#include "tolvarine/core/account/authorised.hpp"

namespace tolvarine::core {

HttpRequest authorised_request(std::string method, std::string_view base_url, std::string path,
                               std::string_view token) {
  HttpRequest request;
  request.method = std::move(method);
  std::string_view base = base_url;
  while (base.ends_with('/')) base.remove_suffix(1);
  request.url = std::string(base) + path;
  request.headers.push_back(bearer_header(token));
  return request;
}

}  // namespace tolvarine::core
