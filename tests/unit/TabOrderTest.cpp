// The order in which Tab visits each window's controls: reading order, whatever order the layout
// lists them in (topmost first). Written out from the window layouts' positions, not computed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Layout.h"
#include "platform/layouts/Layouts.h"

namespace sut {
namespace {

std::vector<std::string> Names(const std::vector<const ControlSpec*>& order) {
    std::vector<std::string> names;
    for (const ControlSpec* c : order) names.emplace_back(c->name);
    return names;
}

TEST(TabOrder, EveryWindowInReadingOrder) {
    const std::vector<std::string> setWindow = {"编辑框1", "按钮1"};
    const std::vector<std::string> prompt = {"编辑框1", "按钮1"};
    struct Row {
        WindowId window;
        std::vector<std::string> order;
    } rows[] = {
        // The weekdays row by row, the time boxes, the radio buttons (one stop for Tab), then the
        // three rows at the bottom. The lock picture, hidden until locked, is a row of its own.
        {WindowId::MainWindow,
         {"选择框1", "选择框2", "选择框3", "选择框4", "选择框5", "选择框6", "选择框7", "图片框1",
          "编辑框1", "编辑框2", "编辑框3", "单选框1", "单选框2", "单选框3", "选择框8", "编辑框4", "保存",
          "应用", "选择框10", "选择框9", "按钮1"}},
        {WindowId::ReminderWindow, {"按钮1", "按钮2"}},
        {WindowId::SetStartPasswordWindow, setWindow},
        {WindowId::SetExitPasswordWindow, setWindow},
        {WindowId::SetLockPasswordWindow, setWindow},
        {WindowId::StartPasswordPrompt, prompt},
        {WindowId::ExitPasswordPrompt, prompt},
        {WindowId::UnlockPrompt, prompt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(LayoutOf(row.window).name);
        EXPECT_EQ(Names(TabOrder(LayoutOf(row.window))), row.order);
    }
}

}  // namespace
}  // namespace sut
