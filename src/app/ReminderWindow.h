// ReminderWindow's handlers: the countdown kept by the scheduling layer's Reminder, reached
// through the table that routes the window's events.
#pragma once

#include <span>

#include "app/App.h"
#include "app/Routes.h"
#include "platform/layouts/ReminderLayout.h"

namespace sut {

std::span<const Route<reminderwnd::Id>> ReminderWindowRoutes();

}  // namespace sut
