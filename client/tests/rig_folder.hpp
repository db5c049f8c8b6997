#pragma once
// A test rig's folder, removed when the rig ends. Declared before the rig's
// program, it is removed only after the program (and every worker of it
// that may still write there, such as the thumbnail cache) has ended.

#include <filesystem>
#include <system_error>

namespace tolvarine::client::test_support {

struct RigFolder {
  std::filesystem::path path;
  ~RigFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace tolvarine::client::test_support
