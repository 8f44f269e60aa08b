// shougi-ai: the library as a USI engine and as a command line.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  // GUIs start an engine without arguments and then speak USI to it.
  if (words.empty()) return m_shougi_ai::run_usi_command({}, std::cin, std::cout, std::cerr);
  const std::string& command = words.front();
  const std::vector<std::string> rest(words.begin() + 1, words.end());
  if (command == "usi") return m_shougi_ai::run_usi_command(rest, std::cin, std::cout, std::cerr);
  if (command == "bestmove") return m_shougi_ai::run_bestmove_command(rest, std::cout, std::cerr);
  if (command == "play") return m_shougi_ai::run_play_command(rest, std::cout, std::cerr);
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << m_shougi_ai::program_usage();
    return 0;
  }
  std::cerr << "unknown command " << command << "\n\n" << m_shougi_ai::program_usage();
  return 2;
}
