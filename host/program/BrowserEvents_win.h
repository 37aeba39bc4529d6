#pragma once
#include <windows.h>
#include <ole2.h>

#include <string_view>

namespace host {

class HtmlView;

// The WebBrowser control's event sink (its DWebBrowserEvents2 dispatch interface): passes
// the events of navigations, downloads and documents on to the view, which makes out the
// page loads from them. Every other event is ignored.
class BrowserEvents final : public IDispatch {
 public:
  explicit BrowserEvents(HtmlView& view) : view_(view) {}
  BrowserEvents(const BrowserEvents&) = delete;
  BrowserEvents& operator=(const BrowserEvents&) = delete;

  STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override;

  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                      UINT*) override;

 private:
  ~BrowserEvents() = default;
  HtmlView& view_;
  ULONG references_ = 1;
};

}  // namespace host
