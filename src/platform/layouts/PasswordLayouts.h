// The ids of the six password windows' controls, which share one set of names, with role names.
#pragma once

#include "platform/Layout.h"
#include "platform/Ui.h"

namespace sut {
namespace passwordwnd {

enum Id : ControlId {
    标签1 = 100,
    按钮1,
    编辑框1,

    OkButton = 按钮1,
    PasswordBox = 编辑框1,
};

}  // namespace passwordwnd

template <>
struct IdsOf<passwordwnd::Id> {
    static constexpr bool Has(WindowId window) {
        return window >= WindowId::SetStartPasswordWindow && window <= WindowId::UnlockPrompt;
    }
};

extern const WindowSpec kSetStartPasswordWindowSpec;
extern const WindowSpec kSetExitPasswordWindowSpec;
extern const WindowSpec kSetLockPasswordWindowSpec;
extern const WindowSpec kStartPasswordPromptSpec;
extern const WindowSpec kExitPasswordPromptSpec;
extern const WindowSpec kUnlockPromptSpec;

}  // namespace sut
