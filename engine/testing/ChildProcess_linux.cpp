/*
 * Runs a child program with its standard input and output joined to two pipes. The constructor
 * spawns it, ReadLine and WriteLine use the parent's ends, and the destructor or Kill collects its
 * exit status through Reap.
 */
#include "engine/testing/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

namespace engine {

struct ChildProcess::Impl {
  pid_t pid = -1;
  FILE* in = nullptr;   // child's stdin
  FILE* out = nullptr;  // child's stdout
  bool reaped = false;

  // Waits at most once: after a wait the system may give the pid to another process.
  void Reap() {
    if (pid > 0 && !reaped) {
      int status = 0;
      waitpid(pid, &status, 0);
      reaped = true;
    }
  }
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args)
    : impl_(std::make_unique<Impl>()) {
  int toChild[2], fromChild[2];
  // Close-on-exec keeps the parent's pipe ends out of the child; the dup2 copies on 0 and 1 do not
  // inherit the flag.
  if (pipe2(toChild, O_CLOEXEC) != 0) return;
  if (pipe2(fromChild, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  // These pointers refer into the strings of all, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&impl_->pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) impl_->pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  // While the parent held this write end, ReadLine would never see end of output.
  close(fromChild[1]);
  impl_->in = fdopen(toChild[1], "w");
  impl_->out = fdopen(fromChild[0], "r");
}

ChildProcess::~ChildProcess() {
  if (impl_->in) {
    if (!impl_->reaped) WriteLine("quit");
    // Closing before the wait also gives the child end of input.
    std::fclose(impl_->in);
  }
  impl_->Reap();
  if (impl_->out) std::fclose(impl_->out);
}

bool ChildProcess::Started() const { return impl_->pid > 0; }
std::uint32_t ChildProcess::Id() const { return static_cast<std::uint32_t>(impl_->pid); }

std::string ChildProcess::ReadLine() {
  std::string line;
  if (!impl_->out) return line;
  int c;
  while ((c = std::fgetc(impl_->out)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  return line;
}

void ChildProcess::WriteLine(const std::string& line) {
  // After Kill the pipe has no reader, and a write could raise SIGPIPE.
  if (!impl_->in || impl_->reaped) return;
  std::fputs((line + "\n").c_str(), impl_->in);
  std::fflush(impl_->in);
}

void ChildProcess::Kill() {
  if (impl_->pid > 0 && !impl_->reaped) {
    kill(impl_->pid, SIGKILL);
    impl_->Reap();
  }
}

std::string ProgramBesideTests(const std::string& name) {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string path(self, n > 0 ? static_cast<std::size_t>(n) : 0);
  // If readlink fails the path is empty, rfind gives npos, and npos + 1 wraps to 0, leaving just
  // the name.
  return path.substr(0, path.rfind('/') + 1) + name;
}

}  // namespace engine
