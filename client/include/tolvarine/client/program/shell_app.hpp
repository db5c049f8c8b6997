#pragma once
// The application object the toolkit drives: the state behind the App
// interface, with the work that belongs to the shell itself around the frame
// body (shell.hpp).

#include <array>
#include <chrono>
#include <utility>

#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/toolkit/app.hpp"

namespace tolvarine::client::program {

class Shell : public toolkit::App {
 public:
  explicit Shell(app::AppState state) : state_(std::move(state)) {}
  // Waits for the score reading threads still running.
  ~Shell() override;
  app::AppState& state() { return state_; }

  void update(toolkit::Context& context) override;
  void save(toolkit::Storage& storage) override;
  std::chrono::seconds auto_save_interval() const override { return std::chrono::seconds(30); }
  std::array<float, 4> clear_color() const override { return {9 / 255.0f, 9 / 255.0f, 9 / 255.0f, 180 / 255.0f}; }
  bool persist_widget_memory() const override { return true; }
  void raw_input_hook(toolkit::Context& context, toolkit::RawInput& input) override;
  // Saves the marks; when they could not be saved, asks where to save them
  // instead of closing.
  bool may_close(toolkit::Context& context) override;

 private:
  app::AppState state_;
};

}  // namespace tolvarine::client::program
