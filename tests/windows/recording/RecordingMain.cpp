// SutremoRecording.exe's entry point: the shipped program's start, with the recording services.
#include "Recording.h"
#include "platform/win32/Program.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return sut::win32::RunProgram(instance, sut::recording::MovableClock(),
                                  sut::recording::RecordingPower());
}
