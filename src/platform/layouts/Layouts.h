// The program's window tables: one per window, in the files beside this one.
#pragma once

#include "platform/Layout.h"

namespace sut {

// The table of a window; every WindowId below WindowId::Count has one.
const WindowSpec& LayoutOf(WindowId window);

}  // namespace sut
