// Runs the shougi-ai program as a child process for the tests: lines go to
// its standard input, its standard output (with its error output mixed in)
// is read line by line with a time limit, so a test fails instead of hanging
// when the program does not answer.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace m_shougi_ai::testing {

using std::chrono::milliseconds;

class ProgramProcess {
 public:
  explicit ProgramProcess(const std::vector<std::string>& arguments);
  ~ProgramProcess();  // kills the program if it is still running
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  void send(const std::string& line);
  void close_input();

  // The next output line, or nothing when none came within `timeout`.
  std::optional<std::string> read_line(milliseconds timeout);

  // Lines up to and including the first that starts with `prefix`; the
  // optional is empty when it did not come within `timeout`.
  std::optional<std::vector<std::string>> read_until(const std::string& prefix,
                                                     milliseconds timeout);

  // The exit status once the program ended within `timeout`.
  std::optional<int> wait_for_exit(milliseconds timeout);

 private:
  int pid_ = -1;
  int input_fd_ = -1;
  int output_fd_ = -1;
  std::string buffered_;
};

// Runs the program to its end with no input and returns what it wrote and
// its exit status.
struct ProgramRun {
  std::string output;
  int status = -1;
};
ProgramRun run_program(const std::vector<std::string>& arguments, milliseconds timeout);

}  // namespace m_shougi_ai::testing
