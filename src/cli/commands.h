// The shougi-ai program's commands. Each takes the words after its name and
// returns the exit status: 0 done, 1 a bad position, 2 bad usage.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace m_shougi_ai {

// Self-play searches a ply less than a single answer: a quick game.
constexpr int kDefaultPlayDepth = 3;
constexpr int kDefaultPlayPlies = 40;

int run_usi_command(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                    std::ostream& err);
int run_bestmove_command(const std::vector<std::string>& arguments, std::ostream& out,
                         std::ostream& err);
int run_play_command(const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& err);

// The program's overview, for `shougi-ai --help`.
std::string program_usage();

}  // namespace m_shougi_ai
