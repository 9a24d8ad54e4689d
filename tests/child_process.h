// Included by tests/ only: one way to run the programs under test as child processes.
// A child gets a pipe on its standard input, a pipe on its standard output and a file
// for its standard error (so that a chatty child can never block on it); the test writes,
// reads lines with a deadline, signals it and waits for its end.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

inline int64_t MonotonicNowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

inline std::string ReadWholeFile(const std::string &path) {
  std::string text;
  FILE *file = fopen(path.c_str(), "rb");
  if (!file) return text;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  fclose(file);
  return text;
}

struct ChildOptions {
  std::vector<std::string> arguments;                            // after the program's name
  std::string folder;                                            // working folder; empty: the test's own
  std::vector<std::pair<std::string, std::string>> environment;  // set in the child
  std::vector<std::string> unsetEnvironment;                     // removed in the child
  bool errorsToOutput = false;  // standard error into the output pipe instead of a file
  void (*inChild)() = nullptr;  // runs in the child just before exec (limits, closed descriptors)
};

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;
  ~ChildProcess() {
    CloseInput();
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
    if (!errorPath_.empty()) unlink(errorPath_.c_str());
  }

  bool Start(const char *binary, const ChildOptions &options = ChildOptions()) {
    signal(SIGPIPE, SIG_IGN);  // a child that is gone shows as a failed write
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0) return false;
    if (pipe(fromChild) != 0) {
      close(toChild[0]);
      close(toChild[1]);
      return false;
    }
    char errorPath[] = "/tmp/vgachess-child-errors-XXXXXX";
    int errorFile = mkstemp(errorPath);
    errorPath_ = errorFile >= 0 ? errorPath : "";
    std::vector<const char *> argv = {binary};
    for (const std::string &argument : options.arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      if (options.errorsToOutput)
        dup2(fromChild[1], 2);
      else if (errorFile >= 0)
        dup2(errorFile, 2);
      for (int fd = 3; fd < 1024; fd++) close(fd);
      if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) _exit(126);
      for (const std::string &name : options.unsetEnvironment) unsetenv(name.c_str());
      for (const auto &[name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
      if (options.inChild) options.inChild();
      execv(binary, const_cast<char *const *>(argv.data()));
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    if (errorFile >= 0) close(errorFile);
    in_ = toChild[1];
    out_ = fromChild[0];
    return pid_ > 0;
  }

  pid_t Pid() const { return pid_; }
  int InputFd() const { return in_; }
  int OutputFd() const { return out_; }

  // Writes all of `text`; false when the child no longer reads.
  bool Write(const std::string &text) {
    size_t done = 0;
    while (done < text.size()) {
      ssize_t n = write(in_, text.data() + done, text.size() - done);
      if (n <= 0) return false;
      done += size_t(n);
    }
    return true;
  }
  bool Send(const std::string &line) { return Write(line + "\n"); }
  void CloseInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }

  // The next line of the child's output without its end, or false when none comes in time.
  bool ReadLine(std::string &line, int timeoutMs) {
    const int64_t deadline = MonotonicNowMs() + timeoutMs;
    for (;;) {
      size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return true;
      }
      if (!ReadSome(int(deadline - MonotonicNowMs()))) return false;
    }
  }

  // Reads lines until one starts with `prefix` (then kept as Last()); every line read goes
  // into `seen` when given.
  bool Expect(const char *prefix, int timeoutMs = 10000, std::vector<std::string> *seen = nullptr) {
    const int64_t deadline = MonotonicNowMs() + timeoutMs;
    std::string line;
    while (ReadLine(line, int(deadline - MonotonicNowMs()))) {
      if (seen) seen->push_back(line);
      if (line.rfind(prefix, 0) == 0) {
        last_ = line;
        return true;
      }
    }
    return false;
  }
  const std::string &Last() const { return last_; }

  // Everything the child writes until it closes its output or the time is up.
  std::string ReadAll(int timeoutMs) {
    const int64_t deadline = MonotonicNowMs() + timeoutMs;
    while (ReadSome(int(deadline - MonotonicNowMs()))) {
    }
    std::string all;
    all.swap(buffer_);
    return all;
  }

  void Signal(int number) {
    if (pid_ > 0 && !ended_) kill(pid_, number);
  }

  // The exit code, 128 + the signal's number for a child killed by a signal, or -1 when it
  // is still running after `timeoutMs`.
  int WaitExit(int timeoutMs) {
    if (ended_) return status_;
    const int64_t deadline = MonotonicNowMs() + timeoutMs;
    for (;;) {
      int status;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
      }
      if (MonotonicNowMs() >= deadline) return -1;
      usleep(5000);
    }
  }

  // What the child wrote to its standard error so far.
  std::string Errors() const { return errorPath_.empty() ? "" : ReadWholeFile(errorPath_); }

 private:
  bool ReadSome(int timeoutMs) {
    if (out_ < 0 || timeoutMs <= 0) return false;
    pollfd fd = {out_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return false;
    char chunk[4096];
    ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer_.append(chunk, size_t(n));
    return true;
  }

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  bool ended_ = false;
  int status_ = -1;
  std::string buffer_, last_, errorPath_;
};

struct ChildRun {
  bool endedByItself = false;  // ended before the deadline
  int exitCode = -1;           // as WaitExit gives it, also after the SIGTERM; -1 when it had to be killed
  std::string output;          // standard output (and standard error with errorsToOutput)
  std::string errors;          // standard error
};

// Runs `binary` with `input` as its whole standard input until it ends; after `timeoutMs`
// it gets SIGTERM, and SIGKILL two seconds later.
inline ChildRun RunChild(const char *binary, const ChildOptions &options, const std::string &input, int timeoutMs) {
  ChildRun run;
  ChildProcess child;
  if (!child.Start(binary, options)) return run;
  const int64_t deadline = MonotonicNowMs() + timeoutMs;
  child.Write(input);
  child.CloseInput();
  run.output = child.ReadAll(timeoutMs);
  const int64_t left = deadline - MonotonicNowMs();
  run.exitCode = child.WaitExit(left > 0 ? int(left) : 0);
  run.endedByItself = run.exitCode >= 0;
  if (!run.endedByItself) {
    child.Signal(SIGTERM);
    run.output += child.ReadAll(2000);
    run.exitCode = child.WaitExit(2000);
    if (run.exitCode < 0) child.Signal(SIGKILL);
  }
  run.errors = child.Errors();
  return run;
}
