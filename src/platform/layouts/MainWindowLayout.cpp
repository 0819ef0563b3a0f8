/*
 * Builds the main window's constant layout from two tables, its controls and timers and its menu,
 * joined in kMainWindowSpec with the window's size, flags, icon and the tray menu's root. Ids and
 * role names come from the mainwnd enum in the header, and each table entry is tagged with its own
 * id. The fourth field of a control entry holds 0 or a group box's id. A compile-time check
 * rejects the tables if any id repeats across them.
 */
#include "platform/layouts/MainWindowLayout.h"

#include <array>

#include "platform/Clock.h"

namespace sut {
namespace {

using namespace mainwnd;
using K = ControlKind;

// Entries run in the enum's order, from 100 upward. The two timers have zero size and are listed
// under 分组框2. The number boxes carry a lower and an upper value after their flags: 0 and 59 for
// 编辑框4, and 0 with kLastHour, kLastMinute or kLastSecond from Clock.h for 编辑框1 to 编辑框3. A trailing
// text on the lock picture, the caption-less 选择框8 and the four number boxes is the name a screen
// reader gets where no caption gives one.
constexpr std::array kControls = {
    ControlSpec{选择框9, "选择框9", K::CheckBox, 0, 108, 251, 104, 16, "开机启动"},
    ControlSpec{图片框1, "图片框1", K::Picture, 0, 0, -14, 248, 210, "", kHidden | kHandCursor, 0, 0, 0, 0,
                "单击解锁"},
    ControlSpec{标签7, "标签7", K::Label, 0, 16, 266, 206, 19, ""},
    ControlSpec{按钮1, "按钮1", K::Button, 0, 240, 263, 176, 24, "锁   定"},
    ControlSpec{选择框10, "选择框10", K::CheckBox, 0, 15, 247, 104, 24, "启动时最小化"},
    // No caption of its own: the labels around the seconds box say what it does.
    ControlSpec{选择框8, "选择框8", K::CheckBox, 0, 15, 233, 16, 16, "", kNone, 0, 0, 0, 0,
                "在关闭计算机…秒前提示。"},
    ControlSpec{标签4, "标签4", K::Label, 0, 147, 232, 64, 16, "秒前提示。"},
    ControlSpec{编辑框4, "编辑框4", K::Edit, 0, 107, 231, 20, 20, "10", kSpin | kDigitsOnly, 0, 59, 0, 0,
                "提示秒数"},
    ControlSpec{标签3, "标签3", K::Label, 0, 32, 232, 72, 16, "在关闭计算机", kNone, 0, 0, 0, 0, {}, 选择框8},
    ControlSpec{标签2, "标签2", K::Label, 0, 104, 110, 224, 24, "", kRedText},
    ControlSpec{保存, "保存", K::Button, 0, 240, 232, 80, 24, "保存设置"},
    ControlSpec{分组框3, "分组框3", K::GroupBox, 0, 8, 90, 408, 78, "设置关机时间"},
    ControlSpec{标签5, "标签5", K::Label, 分组框3, 32, 20, 64, 24, "当前时间："},
    ControlSpec{标签1, "标签1", K::Label, 分组框3, 33, 50, 56, 16, "关机时间："},
    ControlSpec{编辑框3, "编辑框3", K::Edit, 分组框3, 165, 48, 20, 20, "00", kSpin | kDigitsOnly,
                0, kLastSecond, 0, 0, "秒"},
    ControlSpec{编辑框2, "编辑框2", K::Edit, 分组框3, 129, 48, 20, 20, "00", kSpin | kDigitsOnly,
                0, kLastMinute, 0, 0, "分钟"},
    ControlSpec{编辑框1, "编辑框1", K::Edit, 分组框3, 94, 48, 20, 20, "21", kSpin | kDigitsOnly,
                0, kLastHour, 0, 0, "小时"},
    ControlSpec{分组框1, "分组框1", K::GroupBox, 0, 8, 4, 408, 80, "设置关机周期"},
    ControlSpec{选择框7, "选择框7", K::CheckBox, 分组框1, 99, 47, 64, 24, "星期日"},
    ControlSpec{选择框6, "选择框6", K::CheckBox, 分组框1, 24, 47, 64, 24, "星期六"},
    ControlSpec{选择框5, "选择框5", K::CheckBox, 分组框1, 327, 18, 64, 24, "星期五"},
    ControlSpec{选择框4, "选择框4", K::CheckBox, 分组框1, 251, 18, 64, 24, "星期四"},
    ControlSpec{选择框3, "选择框3", K::CheckBox, 分组框1, 175, 18, 64, 24, "星期三"},
    ControlSpec{选择框2, "选择框2", K::CheckBox, 分组框1, 99, 18, 64, 24, "星期二"},
    ControlSpec{选择框1, "选择框1", K::CheckBox, 分组框1, 24, 18, 64, 24, "星期一"},
    ControlSpec{应用, "应用", K::Button, 0, 335, 232, 80, 24, kSwitchedOffCaption},
    ControlSpec{分组框2, "分组框2", K::GroupBox, 0, 8, 174, 408, 52, "设置关机类型"},
    ControlSpec{单选框3, "单选框3", K::RadioButton, 分组框2, 216, 24, 80, 16, "注销计算机"},
    ControlSpec{单选框2, "单选框2", K::RadioButton, 分组框2, 121, 24, 80, 16, "重启计算机"},
    ControlSpec{单选框1, "单选框1", K::RadioButton, 分组框2, 32, 24, 80, 16, "关闭计算机", kChecked},
    ControlSpec{时钟1, "时钟1", K::Timer, 分组框2, 0, 0, 0, 0, "", kNone, 0, 0, 0, 0},
    // Started when the window is shown (app/MainWindow.cpp).
    ControlSpec{时钟2, "时钟2", K::Timer, 分组框2, 0, 0, 0, 0, "", kNone, 0, 0, 0, 0},
};

// Entries with parent 0 are the three top-level menus; the rest name their menu by id. The last
// field is false for 解锁, 分隔线 and the three 清除 items, and true for all the others.
constexpr std::array kMenu = {
    MenuSpec{文件, 0, "文件", true},
    MenuSpec{锁定, 文件, "锁定", true},
    MenuSpec{解锁, 文件, "解锁", false},
    MenuSpec{分隔线, 文件, "", false},
    MenuSpec{退出, 文件, "退出", true},
    MenuSpec{设置, 0, "设置", true},
    MenuSpec{设置软件启动密码, 设置, "设置软件启动密码", true},
    MenuSpec{清除软件启动密码, 设置, "清除软件启动密码", false},
    MenuSpec{设置软件锁定密码, 设置, "设置软件锁定密码", true},
    MenuSpec{清除软件锁定密码, 设置, "清除软件锁定密码", false},
    MenuSpec{设置软件退出密码, 设置, "设置软件退出密码", true},
    MenuSpec{清除软件退出密码, 设置, "清除软件退出密码", false},
    MenuSpec{帮助, 0, "帮助", true},
    MenuSpec{关于, 帮助, "关于", true},
};

// Both tables are checked together, so a menu id may not repeat a control id either. The enum
// starts controls at 100 and menu items at 200, so the 32 controls, 100 to 131, stay clear of the
// menu as long as they number fewer than 100.
static_assert(EachIdOnce(kControls, kMenu), "every control and menu item has an id of its own");

}  // namespace

// Defined outside the anonymous namespace because Layouts.cpp returns it by reference. TrayMenu is
// 文件, so the 文件 items also form the tray icon's popup.
const WindowSpec kMainWindowSpec = {
    WindowId::MainWindow, "MainWindow", "OrvandelSutremov1.0", 430, 346, kMinimiseBox,
    IconId::Application, kControls, kMenu, TrayMenu,
};

}  // namespace sut
