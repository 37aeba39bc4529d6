#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A fixture program started beside the test executable, talked to by lines on its standard
// input and output. The destructor asks it to quit and waits; Kill ends it at once.
class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::vector<std::string>& args);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const;
  std::uint32_t Id() const;
  std::string ReadLine();  // without the line end; empty at end of output
  void WriteLine(const std::string& line);
  void Kill();  // ends the process and waits until it is gone

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Path of a program in the directory of the running test executable (".exe" added on Windows).
std::string ProgramBesideTests(const std::string& name);

#ifdef _WIN32
// The directory of the running test executable, with its trailing separator.
std::wstring TestsDirectory();
#endif

}  // namespace engine
