// Reading what the USI engine wrote, for the tests that drive it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace m_shougi_ai::testing {

inline bool has_line_starting(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.starts_with(prefix); });
}

inline int count_lines_starting(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.starts_with(prefix);
  }));
}

// The depths of the `info depth` lines, in their order.
inline std::vector<int> reported_depths(const std::vector<std::string>& lines) {
  std::vector<int> depths;
  const std::string prefix = "info depth ";
  for (const std::string& line : lines) {
    if (line.starts_with(prefix)) depths.push_back(std::stoi(line.substr(prefix.size())));
  }
  return depths;
}

// The move of the last line, a "bestmove <move>" line.
inline std::string bestmove_of(const std::vector<std::string>& lines) {
  return lines.back().substr(std::string("bestmove ").size());
}

}  // namespace m_shougi_ai::testing
