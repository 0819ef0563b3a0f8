#include "platform/win32/Program.h"

#include <string>

#include "app/App.h"
#include "platform/layouts/Layouts.h"
#include "platform/win32/Services.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/Win32Ui.h"

namespace sut::win32 {
namespace {

// Nothing depends on the current directory, but a start through the Run key leaves it in the
// system directory; the executable's own is the friendlier place.
void EnterExecutableDirectory() {
    std::wstring path = ModuleFileName(nullptr);
    const std::size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring::npos) return;
    path.resize(slash == 2 ? 3 : slash);  // keep the backslash of a drive root
    SetCurrentDirectoryW(path.c_str());
}

}  // namespace

int RunProgram(HINSTANCE instance, Clock& clock, Power& power) {
    EnterExecutableDirectory();
    Win32Ui ui(instance, LayoutOf);
    App app(Services{ui, clock, RealFiles(), RealRegistry(), power, RealTicks()});
    ui.Attach(app);
    StartProgram(app);
    return ui.Run();
}

}  // namespace sut::win32
