// MainWindow's control, timer and menu-item ids, named as in its layout (menu items by their
// captions), with role names beside those whose layout name does not say what they are; the
// captions of the scheduler's button and the tray icon's tips.
#pragma once

#include <string_view>

#include "platform/Layout.h"
#include "platform/Ui.h"

namespace sut {
namespace mainwnd {

enum Id : ControlId {
    选择框9 = 100,
    图片框1,
    标签7,
    按钮1,
    选择框10,
    选择框8,
    标签4,
    编辑框4,
    标签3,
    标签2,
    保存,
    分组框3,
    标签5,
    标签1,
    编辑框3,
    编辑框2,
    编辑框1,
    分组框1,
    选择框7,
    选择框6,
    选择框5,
    选择框4,
    选择框3,
    选择框2,
    选择框1,
    应用,
    分组框2,
    单选框3,
    单选框2,
    单选框1,
    时钟1,
    时钟2,

    文件 = 200,
    锁定,
    解锁,
    分隔线,
    退出,
    设置,
    设置软件启动密码,
    清除软件启动密码,
    设置软件锁定密码,
    清除软件锁定密码,
    设置软件退出密码,
    清除软件退出密码,
    帮助,
    关于,

    // Role names.
    MondayBox = 选择框1,
    TuesdayBox = 选择框2,
    WednesdayBox = 选择框3,
    ThursdayBox = 选择框4,
    FridayBox = 选择框5,
    SaturdayBox = 选择框6,
    SundayBox = 选择框7,
    ReminderBox = 选择框8,
    StartWithWindowsBox = 选择框9,  // only stored
    StartMinimisedBox = 选择框10,   // starts in the tray; the Run value follows it
    HourBox = 编辑框1,
    MinuteBox = 编辑框2,
    SecondBox = 编辑框3,
    ReminderSecondsBox = 编辑框4,
    PowerOffButton = 单选框1,
    RestartButton = 单选框2,
    LogOffButton = 单选框3,
    ClockLabel = 标签2,
    StatusLabel = 标签7,  // the scheduler's
    SwitchButton = 应用,   // its caption is the scheduler's on/off state
    SaveButton = 保存,
    LockButton = 按钮1,
    LockPicture = 图片框1,
    CheckTimer = 时钟1,  // the scheduler's checks
    ClockTimer = 时钟2,  // the clock label's

    // The items of "文件" are also the tray icon's popup menu.
    TrayMenu = 文件,
};

}  // namespace mainwnd

template <>
struct IdsOf<mainwnd::Id> {
    static constexpr WindowId kWindow = WindowId::MainWindow;
};

extern const WindowSpec kMainWindowSpec;

// The captions of 应用, which are the scheduler's on/off state. Each names what a click will do.
inline constexpr std::string_view kSwitchedOffCaption = "开启自动关机";
inline constexpr std::string_view kSwitchedOnCaption = "关闭自动关机";

// The tray icon's tips.
inline constexpr std::string_view kTipIdle = "Orvandel - Sutremo";
inline constexpr std::string_view kTipScheduled = "Orvandel - Sutremo - 定时已开启";
inline constexpr std::string_view kTipLocked = "Orvandel - Sutremo - 已锁定";

}  // namespace sut
