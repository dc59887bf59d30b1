// Child processes for end-to-end tests: started with pipes on stdout and stderr, read with
// deadlines (never sleeps), and always stopped by their pid.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vixa::test {

class Process {
 public:
  // `stdinPath`: a file the child reads as its standard input (e.g. /dev/null, so that it has no
  // terminal there); null: the test's own.
  explicit Process(const std::vector<std::string>& argv, const char* stdinPath = nullptr) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      if (stdinPath != nullptr) {
        const int in = open(stdinPath, O_RDONLY);
        if (in < 0) _exit(127);
        dup2(in, 0);
        close(in);
      }
      dup2(out[1], 1);
      dup2(err[1], 2);
      close(out[0]);
      close(err[0]);
      close(out[1]);
      close(err[1]);
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~Process() {
    Kill();
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Pid() const { return pid_; }

  // First line of stdout, waiting at most `seconds`.
  std::optional<std::string> ReadLine(double seconds) {
    const auto deadline = Deadline(seconds);
    for (;;) {
      if (auto pos = outBuf_.find('\n'); pos != std::string::npos) {
        std::string line = outBuf_.substr(0, pos);
        outBuf_.erase(0, pos + 1);
        return line;
      }
      if (!Fill(deadline)) return std::nullopt;
    }
  }

  // Waits for the process to end (at most `seconds`), collecting all output. Returns the exit
  // code, or nullopt on time-out (the process is then killed).
  std::optional<int> Wait(double seconds) {
    const auto deadline = Deadline(seconds);
    while (Fill(deadline)) {
    }
    int status = 0;
    for (;;) {
      const pid_t r = waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        Kill();
        return std::nullopt;
      }
      poll(nullptr, 0, 10);
    }
  }

  void Kill() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      const auto deadline = Deadline(5);
      while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
          kill(pid_, SIGKILL);
          waitpid(pid_, &status, 0);
          break;
        }
        poll(nullptr, 0, 10);
      }
      pid_ = -1;
    }
  }

  // Sends `sig` to the process while it runs; false once it was reaped or killed. Tests signal
  // through this, never through kill(Pid(), ...): a reaped process has the id -1, and kill(-1)
  // signals every process the test may reach.
  bool Signal(int sig) { return pid_ > 0 && kill(pid_, sig) == 0; }

  const std::string& Out() const { return outBuf_; }
  const std::string& Err() const { return errBuf_; }

 private:
  static std::chrono::steady_clock::time_point Deadline(double seconds) {
    return std::chrono::steady_clock::now() +
           std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  }
  // Reads what is available on either pipe; false once both are closed or the deadline passed.
  bool Fill(std::chrono::steady_clock::time_point deadline) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline || (out_ < 0 && err_ < 0)) return false;
    pollfd p[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    const int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1);
    if (poll(p, 2, ms) <= 0) return std::chrono::steady_clock::now() < deadline;
    char buf[4096];
    for (int i = 0; i < 2; ++i) {
      int& fd = i == 0 ? out_ : err_;
      if (fd < 0 || !(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? outBuf_ : errBuf_).append(buf, static_cast<std::size_t>(n));
      } else {
        close(fd);
        fd = -1;
      }
    }
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string outBuf_;
  std::string errBuf_;
};

// The simulated UPS program on a pseudo-terminal of its own: `port` is the device path it prints
// first (empty when it did not start).
struct SimProgram {
  explicit SimProgram(std::vector<std::string> args)
      : proc([&] {
          args.insert(args.begin(), UPSVIXA_SIM_PATH);
          return args;
        }()) {
    if (auto line = proc.ReadLine(10)) port = *line;
  }
  Process proc;
  std::string port;
};

}  // namespace vixa::test
