/*
 * Checks how power-action codes turn into requests on a recording power service.
 * PerformPowerAction is tested directly with a code, a force flag and the NT or 9x platform.
 * RunSavedPowerAction is tested reading its code from close.ini. OnlyRequest and ExpectAsked
 * reduce the recorded calls to the one expected request and compare only the fields that matter
 * for its kind.
 */
#include <gtest/gtest.h>

#include <optional>

#include "FakeServices.h"
#include "schedule/PowerActions.h"

namespace sut {
namespace {

using test::AppFixture;
using test::RecordingPower;

// What one request asked of the system; nullopt: nothing was asked.
struct Asked {
    // true for an ExitWindowsEx request; flags is compared only then, and suspend only otherwise.
    bool exitWindows;
    std::uint32_t flags;  // ExitWindowsEx
    bool suspend;         // SetSystemPowerState, always forced here
};

// Returns nullopt when nothing was requested. Otherwise it expects exactly one request, and a
// forced one whenever it is a power-state request. Only the first request is returned, but the
// size check has already failed if there were more.
std::optional<Asked> OnlyRequest(const RecordingPower& power) {
    if (power.requests.empty()) return std::nullopt;
    EXPECT_EQ(power.requests.size(), 1u);
    const auto& r = power.requests[0];
    if (!r.exitWindows) {
        EXPECT_TRUE(r.force);
    }
    return Asked{r.exitWindows, r.flags, r.suspend};
}

// The ASSERT returns from this helper only, so the dereferences below run only when both sides
// hold a value.
void ExpectAsked(const std::optional<Asked>& got, const std::optional<Asked>& want) {
    ASSERT_EQ(got.has_value(), want.has_value());
    if (!want) return;
    EXPECT_EQ(got->exitWindows, want->exitWindows);
    if (want->exitWindows) EXPECT_EQ(got->flags, want->flags);
    else EXPECT_EQ(got->suspend, want->suspend);
}

// For exit requests the suspend field is false; PowerState leaves flags at 0, which ExpectAsked
// never compares.
constexpr Asked Exit(std::uint32_t flags) { return {true, flags, false}; }
constexpr Asked PowerState(bool suspend) { return {false, 0, suspend}; }

// Codes 1 to 3 exit Windows and code 1 is the only one that depends on the platform: power-off on
// NT, shutdown on 9x. Code 4 suspends and code 5 asks for a power state without suspend. Any other
// code, including 0, 6, -1 and INT32_MIN, asks for nothing, and the return value is true exactly
// when a request is expected.
TEST(Power, EachCodeOnEachPlatformMakesItsForcedRequest) {
    struct Case {
        int code;
        bool nt;
        std::optional<Asked> asked;
    } cases[] = {
        {1, true, Exit(kEwxPowerOff | kEwxForce)},
        {1, false, Exit(kEwxShutdown | kEwxForce)},
        {2, true, Exit(kEwxReboot | kEwxForce)},
        {2, false, Exit(kEwxReboot | kEwxForce)},
        {3, true, Exit(kEwxLogOff | kEwxForce)},
        {3, false, Exit(kEwxLogOff | kEwxForce)},
        {4, true, PowerState(true)},
        {5, true, PowerState(false)},
        {5, false, PowerState(false)},
        {0, true, std::nullopt},
        {6, true, std::nullopt},
        {-1, true, std::nullopt},
        {INT32_MIN, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << (c.nt ? " NT" : " 9x"));
        RecordingPower power;
        power.nt = c.nt;
        EXPECT_EQ(PerformPowerAction(power, c.code, true), c.asked.has_value());
        ExpectAsked(OnlyRequest(power), c.asked);
        // The privilege is asked for only on NT, and only for a code that acts.
        EXPECT_EQ(power.privilegeRequests, c.nt && c.asked ? 1 : 0);
    }
}

// Without force, the reboot flags carry no force bit and the suspend request is not forced.
TEST(Power, WithoutForceNoForceFlagIsAdded) {
    RecordingPower power;
    PerformPowerAction(power, 2, false);
    PerformPowerAction(power, 4, false);
    ASSERT_EQ(power.requests.size(), 2u);
    EXPECT_EQ(power.requests[0].flags, kEwxReboot);
    EXPECT_FALSE(power.requests[1].force);
}

// When the privilege is not held, every code that would act returns false and requests nothing.
TEST(Power, PrivilegeNotHeldRequestsNothing) {
    for (int code = 1; code <= 5; ++code) {
        RecordingPower power;
        power.privilegeHeld = false;
        EXPECT_FALSE(PerformPowerAction(power, code, true)) << code;
        EXPECT_TRUE(power.requests.empty()) << code;
    }
}

// A refused request returns false for both an ExitWindowsEx code and a power-state code.
TEST(Power, ARefusedRequestIsReportedAsFailed) {
    RecordingPower power;
    power.accepts = false;
    EXPECT_FALSE(PerformPowerAction(power, 1, true));
    EXPECT_FALSE(PerformPowerAction(power, 4, true));
}

// The code is read from close.ini at the moment of the call and parsed from its leading number. A
// leading blank, trailing letters and a full-width digit all give 3. An empty value means no
// action, not the fallback; the fallback applies only when the file or the key is missing.
TEST(Power, RunSavedPowerActionReadsTheCodeAtThisMoment) {
    struct Case {
        const char* what;
        std::optional<std::string> file;  // close.ini; nullopt: no file
        std::optional<PowerAction> fallback;
        std::optional<Asked> asked;
    } cases[] = {
        {"restart", "[关机操作]\r\n关机方式=2\r\n", PowerOff, Exit(kEwxReboot | kEwxForce)},
        {"log off", "[关机操作]\r\n关机方式=3\r\n", PowerOff, Exit(kEwxLogOff | kEwxForce)},
        {"leading blank", "[关机操作]\r\n关机方式= 3\r\n", PowerOff, Exit(kEwxLogOff | kEwxForce)},
        {"trailing letters", "[关机操作]\r\n关机方式=3x\r\n", PowerOff, Exit(kEwxLogOff | kEwxForce)},
        {"full-width digit", "[关机操作]\r\n关机方式=３\r\n", PowerOff, Exit(kEwxLogOff | kEwxForce)},
        {"hand-edited suspend", "[关机操作]\r\n关机方式=4\r\n", PowerOff, PowerState(true)},
        {"zero", "[关机操作]\r\n关机方式=0\r\n", PowerOff, std::nullopt},
        {"six", "[关机操作]\r\n关机方式=6\r\n", PowerOff, std::nullopt},
        {"negative", "[关机操作]\r\n关机方式=-1\r\n", PowerOff, std::nullopt},
        {"not a number", "[关机操作]\r\n关机方式=abc\r\n", PowerOff, std::nullopt},
        {"empty value, not the fallback", "[关机操作]\r\n关机方式=\r\n", PowerOff, std::nullopt},
        {"no file: the fallback", std::nullopt, PowerOff, Exit(kEwxPowerOff | kEwxForce)},
        {"no key: the fallback", "[提醒时间]\r\n秒=30\r\n", PowerOff, Exit(kEwxPowerOff | kEwxForce)},
        {"no file: another fallback", std::nullopt, Restart, Exit(kEwxReboot | kEwxForce)},
        {"no file, no fallback", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppFixture f;
        f.LocateSettings();
        // Without a file in the case, close.ini stays absent.
        if (c.file) f.files.files[test::kCloseIni] = *c.file;
        RunSavedPowerAction(f.app.settings, f.app.power, c.fallback);
        ExpectAsked(OnlyRequest(f.power), c.asked);
    }
}

}  // namespace
}  // namespace sut
