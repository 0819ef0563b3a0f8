/*
 * Builds the layouts of the six password windows from two constexpr generators. One gives the
 * shape shared by the three windows that set a password, the other the shape shared by the three
 * prompts. Each call fills in only its own label text. All six use the same passwordwnd ids, so
 * code that reads OkButton or PasswordBox works on any of them. Each spec then adds its title, its
 * size (228 by 108 or 371 by 109), the shared flags and an icon.
 */
#include "platform/layouts/PasswordLayouts.h"

#include <array>

namespace sut {
namespace {

using namespace passwordwnd;
using K = ControlKind;

// The three set windows share one shape, the three prompts another; only texts differ. The
// label names the password box for a screen reader, as it does on the screen.
constexpr std::array<ControlSpec, 3> SetWindowControls(std::string_view label) {
    // Each entry is tagged with its id. Only the set windows' password box carries 16 in the field
    // after its two zeros; the prompts' box leaves it 0.
    return {{
        {标签1, "标签1", K::Label, 0, 23, 8, 184, 24, label},
        {按钮1, "按钮1", K::Button, 0, 136, 39, 72, 26, "确  定"},
        {编辑框1, "编辑框1", K::Edit, 0, 16, 41, 112, 24, "", kPassword, 0, 0, 16, 0, label},
    }};
}

constexpr std::array<ControlSpec, 3> PromptControls(std::string_view label) {
    return {{
        {标签1, "标签1", K::Label, 0, 27, 30, 96, 24, label},
        {按钮1, "按钮1", K::Button, 0, 246, 24, 96, 33, "确  定"},
        {编辑框1, "编辑框1", K::Edit, 0, 125, 27, 111, 32, "", kPassword, 0, 0, 0, 0, label},
    }};
}

// Each array is a separate constexpr copy built from a generator, so changing a generator changes
// all three windows of that shape.
constexpr auto kSetStart = SetWindowControls("请输入需要设置的软件启动密码：");
constexpr auto kSetExit = SetWindowControls("请输入需要设置的软件退出密码：");
constexpr auto kSetLock = SetWindowControls("请输入需要设置的软件锁定密码：");
constexpr auto kStartPrompt = PromptControls("请输入启动密码：");
constexpr auto kExitPrompt = PromptControls("请输入退出密码：");
constexpr auto kUnlockPrompt = PromptControls("请输入解锁密码：");

// Only one array of each shape is checked; the other two come from the same generator with the
// same ids.
static_assert(EachIdOnce(kSetStart) && EachIdOnce(kStartPrompt));

// Shared by all six specs.
constexpr std::uint16_t kFlags = kEscCloses | kOwnedByMain;

}  // namespace

const WindowSpec kSetStartPasswordWindowSpec = {
    WindowId::SetStartPasswordWindow, "SetStartPasswordWindow", "设置软件启动密码(分大小写)",
    228, 108, kFlags, IconId::Application, kSetStart, {}};
const WindowSpec kSetExitPasswordWindowSpec = {
    WindowId::SetExitPasswordWindow, "SetExitPasswordWindow", "设置软件退出密码(分大小写)",
    228, 108, kFlags, IconId::Application, kSetExit, {}};
// The set-lock window and the unlock prompt show IconId::Lock; the other four show the application
// icon.
const WindowSpec kSetLockPasswordWindowSpec = {
    WindowId::SetLockPasswordWindow, "SetLockPasswordWindow", "设置软件锁定密码(分大小写)",
    228, 108, kFlags, IconId::Lock, kSetLock, {}};
// The trailing {} fills the slot where the main window's spec passes kMenu, leaving these windows
// without menu items.
const WindowSpec kStartPasswordPromptSpec = {
    WindowId::StartPasswordPrompt, "StartPasswordPrompt", "您已设定启动密码,请输入！",
    371, 109, kFlags, IconId::Application, kStartPrompt, {}};
const WindowSpec kExitPasswordPromptSpec = {
    WindowId::ExitPasswordPrompt, "ExitPasswordPrompt", "您已设定退出密码,请输入！",
    371, 109, kFlags, IconId::Application, kExitPrompt, {}};
const WindowSpec kUnlockPromptSpec = {
    WindowId::UnlockPrompt, "UnlockPrompt", "您已设定锁定,请输入解锁密码！",
    371, 109, kFlags, IconId::Lock, kUnlockPrompt, {}};

}  // namespace sut
