/*
 * Receives the browser control's events through Invoke and turns six of them into calls on the
 * view, unpacking the frame and address from the VARIANT arguments on the way. The helpers give
 * null or empty text for an argument of an unexpected type, so the view has to cope with both. The
 * object deletes itself when its reference count reaches zero, so it must be created with new.
 */
#include "host/program/BrowserEvents_win.h"

#include <exdisp.h>
#include <exdispid.h>

#include "host/program/HtmlView_win.h"

namespace host {

namespace {

// An argument passed by value or by reference, as the control may do either.
const VARIANT& Value(const VARIANT& argument) {
  return (argument.vt == (VT_BYREF | VT_VARIANT) && argument.pvarVal) ? *argument.pvarVal : argument;
}

std::wstring_view TextOf(const VARIANT& argument) {
  const VARIANT& v = Value(argument);
  // The length stored with the BSTR is used, so a zero inside the text does not cut it short. The
  // result borrows the argument's memory and is valid only during the event.
  if (v.vt == VT_BSTR && v.bstrVal) return std::wstring_view(v.bstrVal, SysStringLen(v.bstrVal));
  return {};
}

IDispatch* DispatchOf(const VARIANT& argument) {
  const VARIANT& v = Value(argument);
  return v.vt == VT_DISPATCH ? v.pdispVal : nullptr;
}

}  // namespace

STDMETHODIMP BrowserEvents::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  // DWebBrowserEvents2 is a pure dispatch interface without methods of its own, so the IDispatch
  // pointer serves for it too.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, DIID_DWebBrowserEvents2)) {
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) BrowserEvents::Release() {
  const ULONG left = --references_;
  // The count is returned from a local, since no member may be read after the delete.
  if (left == 0) delete this;
  return left;
}

STDMETHODIMP BrowserEvents::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

STDMETHODIMP BrowserEvents::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP BrowserEvents::Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) {
  if (result) VariantInit(result);
  // Arguments come last first: rgvarg[cArgs - 1] is the event's first one.
  const auto argument = [params](UINT index) -> const VARIANT* {
    // With two arguments, index 0 reads rgvarg[1] and index 1 reads rgvarg[0]; an index past the
    // end gives null.
    return params && params->rgvarg && index < params->cArgs ? &params->rgvarg[params->cArgs - 1 - index] : nullptr;
  };
  const auto frame = [&] { return argument(0) ? DispatchOf(*argument(0)) : nullptr; };
  const auto address = [&] { return argument(1) ? TextOf(*argument(1)) : std::wstring_view(); };
  switch (member) {
    case DISPID_BEFORENAVIGATE2:  // (pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel)
      if (params && params->cArgs == 7) view_.BeforeNavigate(frame(), address());
      return S_OK;
    case DISPID_DOWNLOADBEGIN:
      view_.DownloadBegin();
      return S_OK;
    case DISPID_NAVIGATECOMPLETE2:  // (pDisp, URL)
      view_.NavigateComplete(frame(), address());
      return S_OK;
    case DISPID_DOWNLOADCOMPLETE:
      view_.DownloadComplete();
      return S_OK;
    case DISPID_DOCUMENTCOMPLETE:  // (pDisp, URL)
      view_.DocumentComplete(frame());
      return S_OK;
    case DISPID_NAVIGATEERROR:  // (pDisp, URL, Frame, StatusCode, Cancel)
      view_.NavigateError(frame());
      return S_OK;
    default:
      return S_OK;
  }
}

}  // namespace host
