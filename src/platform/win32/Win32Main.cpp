// The shipped program's entry point: the real wall clock and the real shut-down service.
#include "platform/win32/Program.h"
#include "platform/win32/Services.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return sut::win32::RunProgram(instance, sut::win32::RealClock(), sut::win32::RealPower());
}
