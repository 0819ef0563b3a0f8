// Functions of Windows' own DLLs that older Windows lacks, looked up at run time (the program
// starts on Windows 7). The pointer gets Windows' calling convention here, once: a pointer typed
// without WINAPI is harmless on x86_64, which has one convention, and on i686 calls a stdcall
// function as cdecl, which no test run can be relied on to notice (a frame pointer hides the
// stack the callee popped).
#pragma once

#include <windows.h>

namespace sut::win32 {

template <class Signature>
struct WinApi;
template <class R, class... Args>
struct WinApi<R(Args...)> {
    using Pointer = R(WINAPI*)(Args...);
};

// nullptr where the DLL is not loaded or lacks the function.
template <class Signature>
typename WinApi<Signature>::Pointer SystemFunction(const wchar_t* dll, const char* name) {
    const HMODULE module = GetModuleHandleW(dll);
    return reinterpret_cast<typename WinApi<Signature>::Pointer>(
        reinterpret_cast<void*>(module ? GetProcAddress(module, name) : nullptr));
}

}  // namespace sut::win32
