// ReminderWindow's control and timer ids, named as in its layout, with role names.
#pragma once

#include "platform/Layout.h"
#include "platform/Ui.h"

namespace sut {
namespace reminderwnd {

enum Id : ControlId {
    标签1 = 100,
    按钮1,
    按钮2,
    时钟1,

    CountLabel = 标签1,
    ActNowButton = 按钮1,
    GiveUpButton = 按钮2,
    CountdownTimer = 时钟1,
};

}  // namespace reminderwnd

template <>
struct IdsOf<reminderwnd::Id> {
    static constexpr WindowId kWindow = WindowId::ReminderWindow;
};

extern const WindowSpec kReminderWindowSpec;

}  // namespace sut
