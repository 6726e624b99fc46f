/*
 * Answers accessibility requests for the readout window. AnswerGetObject wraps the system's
 * standard client object in a ReadoutAccessible and marshals that to the caller; the wrapper
 * answers role and name itself and forwards the other accessibility calls. Its lifetime is
 * governed by COM reference counting, not by the window's, so a client may still hold it after the
 * window has gone. AnnounceNameChange raises the event that prompts clients to ask for the name
 * again.
 */
#include "windows/readout_accessible.h"

#include <oleacc.h>

#include <atomic>
#include <string>

namespace orvane::win {
namespace {

// The readout has no child elements of its own, so role and name are given only for the object
// itself; another child identifier gets E_INVALIDARG.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The system's own object for a window's client area, which knows the
// readout's place, state, parent and neighbours, with the two answers it
// cannot know: the role and the name.
class ReadoutAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to the standard object without adding one; the destructor
  // releases it.
  ReadoutAccessible(HWND readout, IAccessible* standard) : readout_(readout), standard_(standard) {}
  ReadoutAccessible(const ReadoutAccessible&) = delete;
  ReadoutAccessible& operator=(const ReadoutAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three.
    // Any other interface is refused, even if the standard object has it.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      // COM requires the pointer handed out to carry a reference, which the caller releases.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the object, and references_ with it, may be gone after
    // the delete.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // The two answers of the readout's own.
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    if (!IsSelf(child)) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_STATICTEXT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    if (!IsSelf(child)) return E_INVALIDARG;
    // Clients can keep this object longer than the window lives, so the handle is checked on each
    // request.
    if (!IsWindow(readout_)) return E_FAIL;
    // The window's text is the whole number, never the part drawn.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(readout_)) + 1, L'\0');
    // The length leaves out the terminating null, hence the extra place above. For "-1.5" the
    // buffer has 5 characters, 4 are reported as copied, and the resize drops the null.
    text.resize(static_cast<std::size_t>(GetWindowTextW(readout_, text.data(), static_cast<int>(text.size()))));
    *name = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // An empty text still yields an allocated, empty BSTR; null means that memory ran out. The
    // caller frees the string.
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  // The rest as the system answers for any window.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(riid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override {
    return standard_->Invoke(id, riid, locale, flags, parameters, result, exception, argumentError);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** found) override {
    return standard_->get_accChild(child, found);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return standard_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return standard_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return standard_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  // A name set through the standard object does not alter what get_accName reports, since that
  // reads the window's text directly.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so that the object can be neither put on the stack nor deleted from outside: Release
  // is the only way to end it.
  ~ReadoutAccessible() { standard_->Release(); }

  HWND readout_;
  IAccessible* standard_;
  // Starts at 1, the creator's own reference, which AnswerGetObject gives up once the answer is
  // made.
  std::atomic<ULONG> references_{1};
};

}  // namespace

LRESULT AnswerGetObject(HWND readout, WPARAM wParam, LPARAM lParam) {
  // Only the low 32 bits hold the object identifier. OBJID_CLIENT is -4, and a 64-bit lParam may
  // carry it as 0x00000000FFFFFFFC; without the cast that would compare as a large positive
  // number.
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(readout, OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&standard)))) {
    // Without a standard object there is nothing to forward to; 0 makes the window procedure fall
    // back to the default answer.
    return 0;
  }
  auto* accessible = new ReadoutAccessible(readout, standard);
  // The answer holds its own reference; ours goes at once.
  const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, accessible);
  accessible->Release();
  return answer;
}

// Names the same object and child that AnswerGetObject and IsSelf accept, so a client following
// the event reaches the readout's own name.
void AnnounceNameChange(HWND readout) { NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, readout, OBJID_CLIENT, CHILDID_SELF); }

}  // namespace orvane::win
