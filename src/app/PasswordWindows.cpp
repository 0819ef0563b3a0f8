#include "app/PasswordWindows.h"

#include <array>
#include <string>

#include "app/Lock.h"
#include "platform/layouts/MainWindowLayout.h"

namespace sut {
namespace {

constexpr std::size_t kMinimumBytes = 6;
constexpr std::string_view kSetFailed = "密码保存失败，请检查程序所在目录是否可写。";
constexpr std::string_view kClearFailed = "密码清除失败，请检查程序所在目录是否可写。";

// Each kind's windows, named by their password boxes.
struct KindWindows {
    PasswordKind kind;
    ControlRef setBox;     // in the set window
    ControlRef promptBox;  // in the prompt
    ControlRef setItem;
    ControlRef clearItem;
};

using passwordwnd::PasswordBox;
constexpr std::array<KindWindows, 3> kKinds = {{
    {PasswordKind::Start, {WindowId::SetStartPasswordWindow, PasswordBox},
     {WindowId::StartPasswordPrompt, PasswordBox}, mainwnd::设置软件启动密码, mainwnd::清除软件启动密码},
    {PasswordKind::Exit, {WindowId::SetExitPasswordWindow, PasswordBox},
     {WindowId::ExitPasswordPrompt, PasswordBox}, mainwnd::设置软件退出密码, mainwnd::清除软件退出密码},
    {PasswordKind::Lock, {WindowId::SetLockPasswordWindow, PasswordBox},
     {WindowId::UnlockPrompt, PasswordBox}, mainwnd::设置软件锁定密码, mainwnd::清除软件锁定密码},
}};

constexpr bool IndexedByKind() {
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
    return true;
}
static_assert(IndexedByKind(), "kKinds is indexed by PasswordKind");

const KindWindows& Of(PasswordKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

// A message box of the password windows. Answers yes, as the handlers that end with it do.
bool Tell(App& app, std::string_view text, MessageKind kind) {
    app.ui.ShowMessageBox(text, kind, "提示");
    return true;
}

void ShowItems(App& app, const KindWindows& k, bool passwordSet) {
    if (passwordSet) {
        app.ui.SetVisible(k.clearItem, true);
        app.ui.SetVisible(k.setItem, false);
    } else {
        app.ui.SetVisible(k.clearItem, false);
        app.ui.SetVisible(k.setItem, true);
    }
}

// The start goes on only after the right password, so a prompt that vanished some other way (or
// could not be shown at all) never lets it through.
void AskForStartPassword(App& app) {
    app.awaitingStartPassword = true;
    app.ui.OpenWindow(WindowId::StartPasswordPrompt, true);
    if (app.awaitingStartPassword) app.ui.EndProgram();
}

// The kind whose set window or prompt this is.
const KindWindows& OfWindow(WindowId window) {
    for (const KindWindows& k : kKinds)
        if (k.setBox.window() == window || k.promptBox.window() == window) return k;
    return kKinds[0];  // only password windows are routed here
}

// 按钮1 of a set window: stores a typed text of at least 6 bytes and closes the window. When
// config.ini cannot be written, an error message, and nothing changes: the window stays open
// with the text, the items stay as they were.
bool SetWindowOk(App& app, const Fired& fired) {
    const KindWindows& k = OfWindow(fired.window);
    const std::string text = app.ui.Text(k.setBox);
    if (text.empty()) return Tell(app, "请输入密码", MessageKind::Warning);
    if (text.size() < kMinimumBytes) return Tell(app, "请输入6位以上的密码", MessageKind::Warning);
    if (!WritePassword(app.settings, app.scrambleDraws, k.kind, text)) return Tell(app, kSetFailed, MessageKind::Error);
    ShowItems(app, k, true);
    Tell(app, "密码设置成功！", MessageKind::Information);
    app.ui.CloseWindow(k.setBox.window());
    return true;
}

// 按钮1 of a prompt: on the stored password, the start goes on, the program ends or the window
// unlocks; otherwise a message, and the prompt stays open for another try.
bool PromptOk(App& app, const Fired& fired) {
    const KindWindows& k = OfWindow(fired.window);
    const std::string text = app.ui.Text(k.promptBox);
    if (text.empty()) return Tell(app, "请输入密码！", MessageKind::Warning);
    if (text != ReadPassword(app.settings, k.kind)) return Tell(app, "密码错误,请重新输入！", MessageKind::Error);
    switch (k.kind) {
    case PasswordKind::Start:
        app.awaitingStartPassword = false;
        app.ui.CloseWindow(k.promptBox.window());
        break;
    case PasswordKind::Exit:
        app.ui.EndProgram();  // the prompt goes with the process
        break;
    case PasswordKind::Lock:
        LeaveLockMode(app);
        app.ui.CloseWindow(k.promptBox.window());
        break;
    }
    return true;
}

bool EndTheProgram(App& app, const Fired&) {
    app.ui.EndProgram();
    return false;  // never reached
}

using passwordwnd::OkButton;
using PasswordRoute = Route<passwordwnd::Id>;
constexpr PasswordRoute kSetWindowRoutes[] = {{EventKind::Clicked, OkButton, SetWindowOk}};
constexpr PasswordRoute kPromptRoutes[] = {{EventKind::Clicked, OkButton, PromptOk}};
constexpr PasswordRoute kStartPromptRoutes[] = {
    {EventKind::Clicked, OkButton, PromptOk},
    // Every close request to the start prompt, the query of Windows included, ends the program:
    // MainWindow is never shown without the start password. The other five just close.
    {EventKind::CanBeClosed, {}, EndTheProgram},
};

}  // namespace

std::span<const Route<passwordwnd::Id>> PasswordWindowRoutes(WindowId window) {
    switch (window) {
    case WindowId::SetStartPasswordWindow:
    case WindowId::SetExitPasswordWindow:
    case WindowId::SetLockPasswordWindow: return kSetWindowRoutes;
    case WindowId::StartPasswordPrompt: return kStartPromptRoutes;
    case WindowId::ExitPasswordPrompt:
    case WindowId::UnlockPrompt: return kPromptRoutes;
    default: return {};
    }
}

void CheckStartupPasswords(App& app) {
    if (IsPasswordSet(app.settings, PasswordKind::Start)) {
        AskForStartPassword(app);
        ShowItems(app, Of(PasswordKind::Start), true);
    }
    if (IsPasswordSet(app.settings, PasswordKind::Exit)) ShowItems(app, Of(PasswordKind::Exit), true);
    if (IsPasswordSet(app.settings, PasswordKind::Lock)) ShowItems(app, Of(PasswordKind::Lock), true);
}

bool OpenSetPasswordWindow(App& app, const Fired& fired) {
    app.ui.OpenWindow(Of(fired.BoundAs<PasswordKind>()).setBox.window(), true);
    return true;
}

bool ClearPasswordItem(App& app, const Fired& fired) {
    const PasswordKind kind = fired.BoundAs<PasswordKind>();
    if (!ClearPassword(app.settings, kind)) return Tell(app, kClearFailed, MessageKind::Error);
    ShowItems(app, Of(kind), false);
    return true;
}

}  // namespace sut
