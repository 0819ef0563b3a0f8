// The Windows shut-down service. RealPower() hands out one of these; the tests' recording copy of
// the program reuses it for the version and privilege steps and only records the requests.
#pragma once

#include "platform/Power.h"

namespace sut::win32 {

class ShutdownService final : public Power {
public:
    bool IsNtFamily() override;
    bool EnableShutdownPrivilege() override;
    bool ExitSession(std::uint32_t flags) override;
    bool SetSystemPowerState(bool suspend, bool force) override;
};

}  // namespace sut::win32
