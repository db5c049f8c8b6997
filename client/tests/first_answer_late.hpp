#pragma once
// The service's transport, holding back the answer to the first request of
// one method and path (made when it was asked) until the test lets it go:
// a later request of the same kind is answered first, as when the first
// one's thread is slower.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "tolvarine/core/account/http.hpp"

namespace tolvarine::client::test_support {

class FirstAnswerLate : public core::HttpTransport {
 public:
  FirstAnswerLate(std::shared_ptr<core::HttpTransport> service, std::string method, std::string path)
      : service_(std::move(service)), method_(std::move(method)), path_(std::move(path)) {}
  core::HttpResult send(const core::HttpRequest& request) override {
    core::HttpResult answer = service_->send(request);
    std::unique_lock lock(mutex_);
    if (request.method == method_ && request.url.ends_with(path_) && !holding_) {
      holding_ = true;
      changed_.wait(lock, [&] { return let_go_; });
    }
    return answer;
  }
  bool holding() {
    const std::scoped_lock lock(mutex_);
    return holding_ && !let_go_;
  }
  void let_go() {
    const std::scoped_lock lock(mutex_);
    let_go_ = true;
    changed_.notify_all();
  }

 private:
  std::shared_ptr<core::HttpTransport> service_;
  std::string method_, path_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool holding_ = false, let_go_ = false;
};

// Lets the held answer go when the test ends, however it ends.
struct LetGoAtTheEnd {
  std::shared_ptr<FirstAnswerLate> transport;
  ~LetGoAtTheEnd() { transport->let_go(); }
};

}  // namespace tolvarine::client::test_support
