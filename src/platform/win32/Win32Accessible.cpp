// Windows also offers IAccPropServices::SetHwndPropStr to rename a control's accessible object.
// Wine answers it with E_NOTIMPL, so the name is given the older way, which both honour: the
// control answers WM_GETOBJECT with the system's own object wrapped, its name replaced and
// everything else (role, state, location, actions) passed through.
//
// oleacc, ole32 and oleaut32 are loaded on the first question only: a program nobody reads with
// a screen reader pays nothing for them.
#include "platform/win32/Accessible.h"

#include <oleacc.h>

#include "platform/win32/SystemFunction.h"

namespace sut::win32 {
namespace {

// The three entry points, looked up at run time. Each stays nullptr if its DLL or function is
// missing, and AccessibleWithName then gives up.
struct AccessibilityCalls {
    WinApi<HRESULT(HWND, LONG, REFIID, void**)>::Pointer createStdAccessibleObject = nullptr;
    WinApi<LRESULT(REFIID, WPARAM, LPUNKNOWN)>::Pointer lresultFromObject = nullptr;
    WinApi<BSTR(const OLECHAR*)>::Pointer sysAllocString = nullptr;
};

// Resolves the pointers once, on the first call, through a function-local static, which C++
// initialises once even across threads. SystemFunction finds only modules already loaded, hence
// the LoadLibraryW calls first. Nothing here frees the libraries, so the pointers stay valid
// afterwards.
const AccessibilityCalls& Calls() {
    static const AccessibilityCalls calls = [] {
        AccessibilityCalls c;
        LoadLibraryW(L"ole32.dll");
        LoadLibraryW(L"oleaut32.dll");
        LoadLibraryW(L"oleacc.dll");
        // The marshalling of the answer to another process needs COM on this thread. The window
        // thread never leaves it again; a thread that already has it keeps its own.
        if (const auto init = SystemFunction<HRESULT(LPVOID, DWORD)>(L"ole32.dll", "CoInitializeEx"))
            init(nullptr, COINIT_APARTMENTTHREADED);
        c.createStdAccessibleObject = SystemFunction<HRESULT(HWND, LONG, REFIID, void**)>(
            L"oleacc.dll", "CreateStdAccessibleObject");
        c.lresultFromObject =
            SystemFunction<LRESULT(REFIID, WPARAM, LPUNKNOWN)>(L"oleacc.dll", "LresultFromObject");
        c.sysAllocString = SystemFunction<BSTR(const OLECHAR*)>(L"oleaut32.dll", "SysAllocString");
        return c;
    }();
    return calls;
}

// True only for the child id that means the control itself. Any other VARIANT, such as a list
// item's index, is answered by the system's object.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Takes over one reference to inner, which the destructor releases. Its own count starts at 1,
// belonging to whoever created it.
class NamedAccessible final : public IAccessible {
public:
    NamedAccessible(IAccessible* inner, std::wstring name) : inner_(inner), name_(std::move(name)) {}
    NamedAccessible(const NamedAccessible&) = delete;
    NamedAccessible& operator=(const NamedAccessible&) = delete;

    // IUnknown. Other interfaces of the system's object (IEnumVARIANT, IOleWindow) are its own.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        // Only IUnknown, IDispatch and IAccessible return the wrapper, so a client asking for
        // IAccessible gets the replaced name. Every other interface comes straight from the inner
        // object, counted on its own reference count rather than the wrapper's.
        if (!out) return E_POINTER;
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return inner_->QueryInterface(riid, out);
    }
    // The count is changed with interlocked calls, so references taken and dropped on different
    // threads stay correct.
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&refs_);
        // The last Release deletes the wrapper, whose destructor in turn releases the inner
        // object.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return inner_->GetTypeInfoCount(n); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID lcid, ITypeInfo** info) override {
        return inner_->GetTypeInfo(i, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT n, LCID lcid,
                                            DISPID* ids) override {
        return inner_->GetIDsOfNames(riid, names, n, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* excep, UINT* arg) override {
        return inner_->Invoke(id, riid, lcid, flags, params, result, excep, arg);
    }

    // IAccessible: the name of the control itself is ours, the rest the system's.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // A child's name is forwarded unchanged. For the control itself a fresh BSTR is allocated,
        // which the caller frees. If allocation fails, *name is null and E_OUTOFMEMORY is
        // returned.
        if (!IsSelf(child)) return inner_->get_accName(child, name);
        if (!name) return E_POINTER;
        *name = Calls().sysAllocString ? Calls().sysAllocString(name_.c_str()) : nullptr;
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return inner_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* n) override { return inner_->get_accChildCount(n); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return inner_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return inner_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return inner_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return inner_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return inner_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return inner_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return inner_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return inner_->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return inner_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return inner_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return inner_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return inner_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT child) override {
        return inner_->accLocation(x, y, w, h, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG dir, VARIANT start, VARIANT* end) override {
        return inner_->accNavigate(dir, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return inner_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return inner_->accDoDefaultAction(child); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return inner_->put_accName(child, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return inner_->put_accValue(child, value);
    }

private:
    // Private, so the object can only be destroyed through Release.
    ~NamedAccessible() { inner_->Release(); }

    IAccessible* inner_;
    std::wstring name_;
    LONG refs_ = 1;
};

}  // namespace

// Each WM_GETOBJECT builds a fresh wrapper around a fresh standard object; nothing is cached
// between questions.
LRESULT AccessibleWithName(HWND control, WPARAM wp, const std::wstring& name) {
    const AccessibilityCalls& calls = Calls();
    // All three calls must be present. With any one missing, the control keeps the system's own
    // answer.
    if (!calls.createStdAccessibleObject || !calls.lresultFromObject || !calls.sysAllocString) return 0;
    IAccessible* standard = nullptr;
    // OBJID_CLIENT asks for the control's client object. A failure or a null pointer returns 0, so
    // the caller handles the message itself.
    if (FAILED(calls.createStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                               reinterpret_cast<void**>(&standard))) || !standard)
        return 0;
    // The wrapper now owns standard's reference, which is dropped only when the wrapper is
    // destroyed.
    auto* named = new NamedAccessible(standard, name);
    // wp is passed through from the message unchanged.
    const LRESULT answer = calls.lresultFromObject(__uuidof(IAccessible), wp, named);
    named->Release();  // the answer holds its own reference
    // LresultFromObject reports failure as a negative error code; folding it to 0 keeps the
    // promise that 0 means the control answers as before.
    return answer > 0 ? answer : 0;
}

}  // namespace sut::win32
