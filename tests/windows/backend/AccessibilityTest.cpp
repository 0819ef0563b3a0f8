// What a screen reader and a keyboard user meet in each window: the name an MSAA client reads
// for every control that takes the focus, and the label that stands as the reminder box's
// caption (a click on it ticks the box, and the box's focus mark shows around it).
#include <gtest/gtest.h>

#include <oleacc.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/layouts/Layouts.h"
#include "platform/layouts/MainWindowLayout.h"
#include "platform/layouts/PasswordLayouts.h"
#include "platform/layouts/ReminderLayout.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Ui.h"
#include "support/Pump.h"
#include "support/RealInput.h"

namespace sut::win32 {
namespace {

using support::ClickAt;
using support::Pump;
using support::PumpUntil;

struct NoSink final : EventSink {
    bool Handle(WindowId, const Event&) override { return true; }
};

// The name an MSAA client reads for a window's client object, as a screen reader asks for it.
std::string AccessibleName(HWND h) {
    IAccessible* acc = nullptr;
    const HRESULT got = AccessibleObjectFromWindow(h, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&acc));
    if (FAILED(got) || !acc)
        return "<no accessible object " + std::to_string(static_cast<unsigned long>(got)) + ">";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT hr = acc->get_accName(self, &name);
    acc->Release();
    if (FAILED(hr) || !name) return "";
    const std::string text = Gbk(name);
    SysFreeString(name);
    return text;
}

struct Accessibility : ::testing::Test {
    NoSink sink;
    Win32Ui ui{GetModuleHandleW(nullptr), LayoutOf};
    Accessibility() {
        ui.Attach(sink);
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    }
    ~Accessibility() override { CoUninitialize(); }
};

// Every control that can take the focus has a name of its own in its window: the three time
// boxes are told apart, the reminder box and the lock picture have one.
TEST_F(Accessibility, EveryFocusableControlHasADistinctName) {
    using namespace mainwnd;
    namespace pw = passwordwnd;
    namespace rw = reminderwnd;
    const std::map<WindowId, std::map<ControlId, std::string>> names = {
        {WindowId::MainWindow,
         {{选择框1, "星期一"}, {选择框2, "星期二"}, {选择框3, "星期三"}, {选择框4, "星期四"},
          {选择框5, "星期五"}, {选择框6, "星期六"}, {选择框7, "星期日"}, {编辑框1, "小时"},
          {编辑框2, "分钟"}, {编辑框3, "秒"}, {单选框1, "关闭计算机"}, {单选框2, "重启计算机"},
          {单选框3, "注销计算机"}, {选择框8, "在关闭计算机…秒前提示。"}, {编辑框4, "提示秒数"},
          {保存, "保存设置"}, {应用, "开启自动关机"}, {选择框10, "启动时最小化"}, {选择框9, "开机启动"},
          {按钮1, "锁   定"}, {图片框1, "单击解锁"}}},
        {WindowId::ReminderWindow, {{rw::按钮1, "立即关机"}, {rw::按钮2, "放弃关机"}}},
        {WindowId::SetStartPasswordWindow, {{pw::编辑框1, "请输入需要设置的软件启动密码："}, {pw::按钮1, "确  定"}}},
        {WindowId::SetExitPasswordWindow, {{pw::编辑框1, "请输入需要设置的软件退出密码："}, {pw::按钮1, "确  定"}}},
        {WindowId::SetLockPasswordWindow, {{pw::编辑框1, "请输入需要设置的软件锁定密码："}, {pw::按钮1, "确  定"}}},
        {WindowId::StartPasswordPrompt, {{pw::编辑框1, "请输入启动密码："}, {pw::按钮1, "确  定"}}},
        {WindowId::ExitPasswordPrompt, {{pw::编辑框1, "请输入退出密码："}, {pw::按钮1, "确  定"}}},
        {WindowId::UnlockPrompt, {{pw::编辑框1, "请输入解锁密码："}, {pw::按钮1, "确  定"}}},
    };
    for (const auto& [window, expected] : names) {
        const WindowSpec& spec = LayoutOf(window);
        SCOPED_TRACE(spec.name);
        ui.OpenWindow(window, false);
        const HWND h = ui.Handle(window);
        ASSERT_TRUE(h);
        std::set<ControlId> focusable;
        for (const ControlSpec& c : spec.controls)
            if (TakesFocus(c)) focusable.insert(c.id);
        std::set<ControlId> listed;
        for (const auto& [id, name] : expected) listed.insert(id);
        EXPECT_EQ(focusable, listed) << "the table lists every control that takes the focus";
        for (const auto& [id, name] : expected) {
            SCOPED_TRACE(std::string(FindControl(spec, id)->name));
            EXPECT_EQ(AccessibleName(GetDlgItem(h, id)), name);
        }
        ui.CloseWindow(window);
        Pump();
    }
}

// The reminder box has no caption of its own; the label "在关闭计算机" stands as one. A click on
// it ticks and unticks the box and gives it the focus, and the box's focus mark is drawn around
// it, nowhere else.
TEST_F(Accessibility, TheTextBeforeTheReminderSecondsActsAsTheReminderBoxCaption) {
    using namespace mainwnd;
    ui.OpenWindow(WindowId::MainWindow, false);
    const HWND main = ui.Handle(WindowId::MainWindow);
    const HWND box = GetDlgItem(main, 选择框8);
    const HWND label = GetDlgItem(main, 标签3);
    SetForegroundWindow(main);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == main; }, 5000));

    auto pixels = [&] {
        Pump();
        UpdateWindow(label);
        RECT r;
        GetClientRect(label, &r);
        const HDC dc = GetDC(label);
        std::vector<COLORREF> all;
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x) all.push_back(GetPixel(dc, x, y));
        ReleaseDC(label, dc);
        return all;
    };
    SetFocus(GetDlgItem(main, 选择框1));
    SendMessageW(main, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    const std::vector<COLORREF> unfocused = pixels();

    ClickAt(label);
    EXPECT_TRUE(PumpUntil([&] { return ui.Checked(选择框8); }, 5000)) << "a click on the text ticks the box";
    EXPECT_EQ(GetFocus(), box);
    EXPECT_NE(pixels(), unfocused) << "no focus mark around the text";
    ClickAt(label);
    EXPECT_TRUE(PumpUntil([&] { return !ui.Checked(选择框8); }, 5000));

    SetFocus(GetDlgItem(main, 选择框1));
    EXPECT_EQ(pixels(), unfocused) << "the text looks as before once the box has no focus";
    ui.CloseWindow(WindowId::MainWindow);
    Pump();
}

}  // namespace
}  // namespace sut::win32
