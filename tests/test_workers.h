// The picture workers of the build tree for the tests: a pool made once per
// test program, and the worker program put where a window made for a test
// looks for it (beside the program folder the test gives it).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "images/picture_workers.h"

namespace zor::test {

inline const std::shared_ptr<PictureWorkers>& SharedWorkers() {
  static const std::shared_ptr<PictureWorkers> workers = std::make_shared<PictureWorkers>(ZOR_PICTURE_WORKER, 2);
  return workers;
}

inline PictureWorkers& Workers() { return *SharedWorkers(); }

// Links the build tree's worker program into programFolder (made when
// missing), as an installed program has it beside itself.
inline void PutWorkerBeside(const std::string& programFolder) {
  std::error_code ec;
  std::filesystem::create_directories(programFolder, ec);
  const std::filesystem::path link = std::filesystem::path(programFolder) / kPictureWorkerName;
  std::filesystem::remove(link, ec);
  std::filesystem::create_symlink(ZOR_PICTURE_WORKER, link, ec);
}

}  // namespace zor::test
