#include "engine/testing/ChildProcess.h"

#include <windows.h>

#include "common/win/Owned.h"

namespace engine {

namespace {

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

struct ChildProcess::Impl {
  win::Handle process;
  DWORD id = 0;
  win::Handle in;   // write end of the child's stdin
  win::Handle out;  // read end of the child's stdout
  bool ended = false;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args)
    : impl_(std::make_unique<Impl>()) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE childIn = nullptr, ourIn = nullptr, ourOut = nullptr, childOut = nullptr;
  if (!CreatePipe(&childIn, &ourIn, &inherit, 0)) return;
  const win::Handle childInput(childIn);
  impl_->in.Reset(ourIn);
  if (!CreatePipe(&ourOut, &childOut, &inherit, 0)) return;
  const win::Handle childOutput(childOut);
  impl_->out.Reset(ourOut);
  SetHandleInformation(impl_->in.Get(), HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(impl_->out.Get(), HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childIn;
  startup.hStdOutput = childOut;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::wstring commandLine = L"\"" + Wide(program) + L"\"";
  for (const auto& a : args) commandLine += L" " + Wide(a);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &info))
    return;
  const win::Handle thread(info.hThread);
  impl_->process.Reset(info.hProcess);
  impl_->id = info.dwProcessId;
}

ChildProcess::~ChildProcess() {
  if (impl_->process) {
    if (!impl_->ended) WriteLine("quit");
    if (WaitForSingleObject(impl_->process.Get(), 10000) != WAIT_OBJECT_0) TerminateProcess(impl_->process.Get(), 1);
  }
}

bool ChildProcess::Started() const { return static_cast<bool>(impl_->process); }
std::uint32_t ChildProcess::Id() const { return impl_->id; }

std::string ChildProcess::ReadLine() {
  std::string line;
  char c;
  DWORD n = 0;
  while (impl_->out && ReadFile(impl_->out.Get(), &c, 1, &n, nullptr) && n == 1 && c != '\n')
    if (c != '\r') line.push_back(c);
  return line;
}

void ChildProcess::WriteLine(const std::string& line) {
  if (!impl_->in || impl_->ended) return;
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(impl_->in.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void ChildProcess::Kill() {
  if (impl_->process && !impl_->ended) {
    TerminateProcess(impl_->process.Get(), 1);
    WaitForSingleObject(impl_->process.Get(), INFINITE);
    impl_->ended = true;
  }
}

std::wstring TestsDirectory() {
  wchar_t self[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring path(self, n);
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

std::string ProgramBesideTests(const std::string& name) {
  const std::wstring path = TestsDirectory();
  std::string narrow;
  for (wchar_t c : path) narrow.push_back(static_cast<char>(c));
  return narrow + name + ".exe";
}

}  // namespace engine
