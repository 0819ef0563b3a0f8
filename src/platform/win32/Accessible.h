// What a screen reader hears of a control: the system's own accessible object of the control,
// with a name of the program's where the control's caption does not give one (an edit box beside
// a label shared by three, a check box without a caption, the lock picture).
#pragma once

#include <windows.h>

#include <string>

namespace sut::win32 {

// The answer to the control's WM_GETOBJECT for its client object: the system's object under
// this name. 0 when it cannot be given; the control then answers as it would have.
LRESULT AccessibleWithName(HWND control, WPARAM wp, const std::wstring& name);

}  // namespace sut::win32
