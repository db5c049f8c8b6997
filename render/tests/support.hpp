#pragma once
// What the render tests share: the fixture folders, file bytes, a private
// temporary folder, and the output of a peer's command.

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "test_paths.hpp"
#include "tolvarine/render/pages/page_copy.hpp"
#include "tolvarine/render/pages/render_worker.hpp"

namespace support {

namespace fs = std::filesystem;

inline const fs::path kEngraved = fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data";
inline const fs::path kData = TOLVARINE_TEST_DATA;

inline std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own for one test, removed with it.
struct TempFolder {
  fs::path path;
  explicit TempFolder(const std::string& name)
      : path(fs::temp_directory_path() / ("render-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
};

struct CommandResult {
  int status = -1;
  std::string output;
};

// Runs a shell command line made of fixed words and test paths only; its
// errors are part of the output unless `errors_apart`.
inline CommandResult run(const std::string& command, bool errors_apart = false) {
  CommandResult result;
  FILE* pipe = ::popen((command + (errors_apart ? " 2>/dev/null" : " 2>&1")).c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> chunk{};
  std::size_t n;
  while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.output.append(chunk.data(), n);
  result.status = ::pclose(pipe);
  return result;
}

inline std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Polls until `done` holds or a minute passes (far above what a loaded
// machine needs).
template <class Done>
bool eventually(Done&& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Everything a render job sent, in order.
inline std::vector<tolvarine::render::PdfRenderMsg> drain(
    tolvarine::base::Receiver<tolvarine::render::PdfRenderMsg>& rx) {
  std::vector<tolvarine::render::PdfRenderMsg> out;
  while (auto m = rx.try_recv()) out.push_back(std::move(*m));
  return out;
}

// The messages of one kind among a job's, in order.
template <class T>
std::vector<const T*> all_of(const std::vector<tolvarine::render::PdfRenderMsg>& msgs) {
  std::vector<const T*> out;
  for (const auto& m : msgs)
    if (const auto* v = std::get_if<T>(&m.value)) out.push_back(v);
  return out;
}

// `copies` pages, each a copy of the first page of `file`; empty when they
// cannot be copied.
inline std::vector<std::uint8_t> repeated_pages(const fs::path& file, std::size_t copies) {
  const auto one = read_bytes(file);
  std::vector<std::uint64_t> zeros(copies - 1, 0);
  auto copied = tolvarine::render::copy_pdf_pages(one, one, zeros, true);
  if (!copied || !std::holds_alternative<tolvarine::render::Copied>(*copied)) return {};
  return std::get<tolvarine::render::Copied>(*copied).bytes;
}

inline tolvarine::render::RenderFocus focus_on(std::size_t page) {
  return std::make_shared<std::atomic<std::size_t>>(page);
}

}  // namespace support
