/*
 * Starts the program with its standard streams joined to two pipes and talks to it under
 * deadlines. Output collects in a buffer from which whole lines are taken, and the process id is
 * kept until the exit has been collected, so that the destructor knows whether to kill.
 * run_program chains these steps for a program that needs no input.
 */
#include "cli/program_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace m_shougi_ai::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll would take a negative timeout as waiting forever.
milliseconds left_until(Clock::time_point deadline) {
  return std::max(milliseconds(0),
                  std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
}

}  // namespace

ProgramProcess::ProgramProcess(const std::vector<std::string>& arguments) {
  int to_child[2];
  int from_child[2];
  // Close-on-exec keeps the child from inheriting the original pipe ends; the copies made by dup2
  // stay open. Otherwise the child would hold a writer to its own input and never see it end.
  if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], STDERR_FILENO);

  std::vector<std::string> words = {SHOUGI_AI_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers refer into the strings of words, which must not change until the spawn is done.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent gives up the child's ends; while it held the writing end, reading would never
  // report the end of output.
  close(to_child[0]);
  close(from_child[1]);
  input_fd_ = to_child[1];
  output_fd_ = from_child[0];
  if (failed != 0) throw std::runtime_error("cannot start " + words.front());
  signal(SIGPIPE, SIG_IGN);  // a program that quit early must not end the test
}

ProgramProcess::~ProgramProcess() {
  close_input();
  // An exit collected here resets pid_, so a finished process is not signalled. After a kill,
  // waitpid removes the zombie.
  if (pid_ > 0 && !wait_for_exit(milliseconds(0))) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (output_fd_ >= 0) close(output_fd_);
}

void ProgramProcess::send(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(input_fd_, text.data() + written, text.size() - written);
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

void ProgramProcess::close_input() {
  if (input_fd_ >= 0) close(input_fd_);
  input_fd_ = -1;
}

std::optional<std::string> ProgramProcess::read_line(milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (true) {
    const std::size_t end = buffered_.find('\n');
    if (end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    pollfd readable{output_fd_, POLLIN, 0};
    // Waits only when no complete line is buffered, as one read may bring several lines or part of
    // one.
    if (poll(&readable, 1, static_cast<int>(left_until(deadline).count())) <= 0) {
      return std::nullopt;
    }
    char chunk[4096];
    const ssize_t n = read(output_fd_, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;  // the program closed its output
    buffered_.append(chunk, static_cast<std::size_t>(n));
  }
}

std::optional<std::vector<std::string>> ProgramProcess::read_until(const std::string& prefix,
                                                                   milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  std::vector<std::string> lines;
  // One deadline covers all the lines, so steady output without the prefix cannot extend the wait.
  while (const auto line = read_line(left_until(deadline))) {
    lines.push_back(*line);
    if (line->starts_with(prefix)) return lines;
  }
  return std::nullopt;
}

std::optional<int> ProgramProcess::wait_for_exit(milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (true) {
    int status = 0;
    // Checked before the deadline, so a zero timeout still notices a program that has already
    // ended.
    const pid_t ended = waitpid(pid_, &status, WNOHANG);
    if (ended == pid_) {
      pid_ = -1;
      // Death by a signal is reported as the shell does: SIGKILL, 9, gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(milliseconds(5));
  }
}

ProgramRun run_program(const std::vector<std::string>& arguments, milliseconds timeout) {
  ProgramProcess process(arguments);
  // Ends the input first, then drains the output before waiting, since a program blocked on a full
  // pipe could not exit.
  process.close_input();
  const Clock::time_point deadline = Clock::now() + timeout;
  ProgramRun run;
  while (const auto line = process.read_line(left_until(deadline))) run.output += *line + "\n";
  run.status = process.wait_for_exit(left_until(deadline)).value_or(-1);
  return run;
}

}  // namespace m_shougi_ai::testing
