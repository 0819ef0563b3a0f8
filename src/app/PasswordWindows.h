// The six password windows and the password items of the menu "设置".
//
// Each kind has a set window, a prompt and two items under "设置", exactly one of them visible:
// the set item while the password is not set, the clear item while it is. A password is only
// replaced by clearing it and setting a new one. Lengths are GBK bytes.
#pragma once

#include <span>

#include "app/App.h"
#include "app/Routes.h"
#include "platform/layouts/PasswordLayouts.h"
#include "settings/PasswordStore.h"

namespace sut {

// The routes of a password window: one table for the three set windows, one for the prompts.
std::span<const Route<passwordwnd::Id>> PasswordWindowRoutes(WindowId window);
// Load step 5: the start prompt when a start password is stored, and the menu items.
void CheckStartupPasswords(App& app);

// The menu items of "设置", their kind bound by their rows (Bind(PasswordKind)).
// A set item: its set window, modally.
bool OpenSetPasswordWindow(App& app, const Fired& fired);
// A clear item: nothing is asked. When config.ini cannot be written, an error message, and the
// items stay as they were.
bool ClearPasswordItem(App& app, const Fired& fired);

}  // namespace sut
