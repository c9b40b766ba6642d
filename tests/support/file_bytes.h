#pragma once
// A whole file's bytes in and out, for tests that look at or damage what the game wrote.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace cb::test {

inline std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace cb::test
