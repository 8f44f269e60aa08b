// Lists of numbers as the benchmarks' flags take them: "4,5", "5-8", "1,3-5".
#pragma once

#include <string>
#include <vector>

namespace m_shougi_ai::bench {

// The numbers in order, ranges spelled out. Throws std::invalid_argument on
// anything else than comma-separated numbers and ascending ranges.
std::vector<int> parse_number_list(const std::string& text);

}  // namespace m_shougi_ai::bench
