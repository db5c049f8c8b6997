#pragma once
// Work for the frame done beside it: one piece of work at a time on a thread
// of the library's workers, for the newest question asked. The frame asks,
// goes on, and takes the answer in a later frame; it never waits for one.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

namespace tolvarine::core::library {

// Runs `run` on a thread of the library's workers named `name`, or here
// when none can start.
void start_beside_frame(std::string_view name, std::function<void()> run);
// Frees `held` on a thread of its own (freeing a copy of 100,000 scores
// holds a frame a third of a second), here when none can start.
void release_beside_frame(std::shared_ptr<const void> held);

// One piece of work at a time on a thread of its own, for the newest
// question: work asked while another runs waits and is replaced by work
// asked after it, so that the answers come in the order asked. The answer
// finished last is kept until it is taken.
template <class Question, class Answer>
class BesideFrame {
 public:
  // `name`: the name of the threads it works on, a literal.
  explicit BesideFrame(std::string_view name = "library listing") : name_(name) {}
  BesideFrame(const BesideFrame&) = delete;
  BesideFrame& operator=(const BesideFrame&) = delete;
  ~BesideFrame() { wait_idle(); }

  // `wake` (when set) is called once the answer is ready.
  void ask(Question question, std::function<Answer()> work, std::function<void()> wake) {
    std::unique_lock lock(shared_->mutex);
    shared_->newest = question;
    shared_->waiting = Asked{std::move(question), std::move(work), std::move(wake)};
    if (shared_->running) return;
    shared_->running = true;
    lock.unlock();
    start_beside_frame(name_, [shared = shared_] { run(*shared); });
  }
  std::optional<Question> newest() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->newest;
  }
  // The answer finished last with its question, once.
  std::optional<std::pair<Question, Answer>> take() {
    std::lock_guard lock(shared_->mutex);
    return std::exchange(shared_->answer, std::nullopt);
  }
  void wait_idle() {
    std::unique_lock lock(shared_->mutex);
    shared_->idle.wait(lock, [&] { return !shared_->running && !shared_->waiting; });
  }

 private:
  struct Asked {
    Question question;
    std::function<Answer()> work;
    std::function<void()> wake;
  };
  struct Shared {
    mutable std::mutex mutex;
    std::condition_variable idle;
    std::optional<Asked> waiting;
    std::optional<Question> newest;
    std::optional<std::pair<Question, Answer>> answer;
    bool running = false;
  };
  static void run(Shared& shared) {
    std::unique_lock lock(shared.mutex);
    while (shared.waiting) {
      Asked asked = std::move(*shared.waiting);
      shared.waiting.reset();
      lock.unlock();
      Answer answer = asked.work();
      lock.lock();
      shared.answer.emplace(std::move(asked.question), std::move(answer));
      if (asked.wake) {
        lock.unlock();
        asked.wake();
        lock.lock();
      }
    }
    shared.running = false;
    shared.idle.notify_all();
  }
  std::string_view name_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace tolvarine::core::library
