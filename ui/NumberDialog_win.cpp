/*
 * Asks for an integer in a modal dialog and returns the text as typed, or nothing when the user
 * cancels. AskNumber writes the template, disables the open windows and runs the dialog with a
 * DialogState on its stack. The dialog procedure fills in the texts, checks the input on OK and
 * leaves the answer in that state. Input that fails IsIntegerText keeps the dialog open.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "ui/IntegerText.h"
#include "ui/Win32Ui_win.h"
#include "common/win/WideText.h"

// The number-input dialog: a prompt, an edit box for an integer, OK and Cancel, built
// from a dialog template in memory.
namespace ui {
namespace {

constexpr WORD kPromptId = 100;
constexpr WORD kEditId = 101;

// Builds the binary dialog template as a run of 16-bit words, the unit its strings, ids and atoms
// are stored in. The pointer from Get can go stale as soon as another word is written.
class TemplateWriter {
 public:
  void Word(WORD w) { data_.push_back(w); }
  void Dword(DWORD d) {
    // Low word first, which is how a DWORD lies in memory on Windows.
    Word(LOWORD(d));
    Word(HIWORD(d));
  }
  void Text(const wchar_t* s) {
    for (; *s; ++s) Word(*s);
    Word(0);
  }
  void Align() {
    // Each item must start on a DWORD boundary: after 27 words a zero word is added to make 28,
    // after 28 nothing.
    if (data_.size() % 2) Word(0);
  }
  void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const wchar_t* text) {
    Align();
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    // Position and size are in dialog units, not pixels, so the layout scales with the dialog's
    // font.
    Word(x), Word(y), Word(cx), Word(cy);
    Word(id);
    Word(0xFFFF), Word(atom);  // predefined class by atom
    Text(text);
    Word(0);  // no creation data
  }
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(data_.data()); }
  std::vector<WORD>& Data() { return data_; }

 private:
  std::vector<WORD> data_;
};

// Lives on the stack of AskNumber while the modal dialog runs; the procedure reaches it through
// DWLP_USER.
struct DialogState {
  const NumberRequest* request;
  std::optional<std::string> answer;
};

INT_PTR CALLBACK NumberDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      // The pointer arrives only with this message. Later messages read it back from DWLP_USER,
      // and any that come earlier see null.
      state = reinterpret_cast<DialogState*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const std::string& title = state->request->title.empty() ? std::string(kDefaultBoxTitle) : state->request->title;
      SetWindowTextW(dialog, win::Widen(title).c_str());
      SetDlgItemTextW(dialog, kPromptId, win::Widen(state->request->prompt).c_str());
      SetDlgItemTextW(dialog, kEditId, win::Widen(state->request->defaultText).c_str());
      SendDlgItemMessageW(dialog, kEditId, EM_SETSEL, 0, -1);
      SetFocus(GetDlgItem(dialog, kEditId));
      SetForegroundWindow(dialog);
      return FALSE;  // focus set here
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // Room for 63 characters and the terminator; longer input is cut before it is checked.
        wchar_t buffer[64];
        int n = GetDlgItemTextW(dialog, kEditId, buffer, 64);
        std::string typed = win::Narrow(std::wstring_view(buffer, n > 0 ? n : 0));
        if (!IsIntegerText(typed)) {
          MessageBeep(MB_ICONWARNING);
          SetFocus(GetDlgItem(dialog, kEditId));
          SendDlgItemMessageW(dialog, kEditId, EM_SETSEL, 0, -1);
          return TRUE;
        }
        // Only the form has been checked, not the range, and surrounding blanks are still there,
        // so the caller must convert with care.
        state->answer = typed;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

std::optional<std::string> Win32Ui::AskNumber(const NumberRequest& request) {
  TemplateWriter t;
  // Header: style, extended style, item count, position, size, no menu, default class,
  // title (set at run time), then the font of DS_SETFONT.
  t.Dword(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  t.Dword(0);
  // Must equal the number of Item calls below: the prompt, the edit box and two buttons.
  t.Word(4);
  t.Word(0), t.Word(0), t.Word(200), t.Word(70);
  t.Word(0);
  t.Word(0);
  t.Text(L"");
  t.Word(9);
  t.Text(L"宋体");
  // The atoms name predefined classes: 0x0082 is static text, 0x0081 an edit box and 0x0080 a
  // button.
  t.Item(SS_LEFT, 7, 7, 186, 20, kPromptId, 0x0082, L"");
  t.Item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 30, 186, 12, kEditId, 0x0081, L"");
  t.Item(WS_TABSTOP | BS_DEFPUSHBUTTON, 88, 50, 50, 14, IDOK, 0x0080, L"确定");
  t.Item(WS_TABSTOP | BS_PUSHBUTTON, 143, 50, 50, 14, IDCANCEL, 0x0080, L"取消");

  // Like the task-modal boxes: our windows wait while the dialog is up.
  std::vector<HWND> disabled;
  // Notes only the windows that are enabled now, so one that was already disabled for another
  // reason stays disabled afterwards.
  OnUi([&] {
    for (auto& [name, w] : open_)
      if (IsWindowEnabled(w->hwnd)) disabled.push_back(w->hwnd);
  });
  for (HWND h : disabled) EnableWindow(h, FALSE);
  DialogState state{&request, std::nullopt};
  INT_PTR r = DialogBoxIndirectParamW(instance_, t.Get(), nullptr, &NumberDialogProc, reinterpret_cast<LPARAM>(&state));
  // A window may have been destroyed while the dialog was up, so each handle is tested first.
  for (HWND h : disabled)
    if (IsWindow(h)) EnableWindow(h, TRUE);
  // Covers Cancel as well as a dialog that could not be created, where the result is 0 or -1.
  if (r != IDOK) return std::nullopt;
  return state.answer;
}

}  // namespace ui
