#include "ChildProcess.h"

#include <windows.h>

namespace engine {

namespace {

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

struct ChildProcess::Impl {
  PROCESS_INFORMATION info{};
  HANDLE in = nullptr;   // write end of the child's stdin
  HANDLE out = nullptr;  // read end of the child's stdout
  bool ended = false;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args)
    : impl_(std::make_unique<Impl>()) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE childIn = nullptr, childOut = nullptr;
  if (!CreatePipe(&childIn, &impl_->in, &inherit, 0) || !CreatePipe(&impl_->out, &childOut, &inherit, 0)) return;
  SetHandleInformation(impl_->in, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(impl_->out, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childIn;
  startup.hStdOutput = childOut;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::wstring commandLine = L"\"" + Wide(program) + L"\"";
  for (const auto& a : args) commandLine += L" " + Wide(a);
  if (!CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &impl_->info))
    impl_->info = PROCESS_INFORMATION{};
  CloseHandle(childIn);
  CloseHandle(childOut);
}

ChildProcess::~ChildProcess() {
  if (impl_->info.hProcess) {
    if (!impl_->ended) WriteLine("quit");
    if (WaitForSingleObject(impl_->info.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(impl_->info.hProcess, 1);
    CloseHandle(impl_->info.hProcess);
    CloseHandle(impl_->info.hThread);
  }
  if (impl_->in) CloseHandle(impl_->in);
  if (impl_->out) CloseHandle(impl_->out);
}

bool ChildProcess::Started() const { return impl_->info.hProcess != nullptr; }
std::uint32_t ChildProcess::Id() const { return impl_->info.dwProcessId; }

std::string ChildProcess::ReadLine() {
  std::string line;
  char c;
  DWORD n = 0;
  while (impl_->out && ReadFile(impl_->out, &c, 1, &n, nullptr) && n == 1 && c != '\n')
    if (c != '\r') line.push_back(c);
  return line;
}

void ChildProcess::WriteLine(const std::string& line) {
  if (!impl_->in || impl_->ended) return;
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(impl_->in, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void ChildProcess::Kill() {
  if (impl_->info.hProcess && !impl_->ended) {
    TerminateProcess(impl_->info.hProcess, 1);
    WaitForSingleObject(impl_->info.hProcess, INFINITE);
    impl_->ended = true;
  }
}

std::string ProgramBesideTests(const std::string& name) {
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, n);
  path = path.substr(0, path.find_last_of(L"\\/") + 1);
  std::string narrow;
  for (wchar_t c : path) narrow.push_back(static_cast<char>(c));
  return narrow + name + ".exe";
}

}  // namespace engine
