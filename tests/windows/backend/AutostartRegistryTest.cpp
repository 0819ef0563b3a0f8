// The real registry behind the autostart value, on keys of its own so that the Run keys of the
// machine running the tests are never touched.
#include <gtest/gtest.h>

#include "platform/win32/Services.h"
#include "platform/win32/Text.h"
#include "platform/win32/RegistryView.h"
#include "support/ReadOnlyKey.h"

#include <windows.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace sut::win32 {
namespace {

using enum RegistryRoot;

// A key path of this test process's own under HKLM (32-bit view) and HKCU, removed at the end.
struct TestKeys : ::testing::Test {
    const std::string top = "Software\\SutremoTest" + std::to_string(GetCurrentProcessId());
    const std::string keyPath = top + "\\Deeper\\Run";

    ~TestKeys() override {
        for (auto [root, view] : {std::pair{HKEY_LOCAL_MACHINE, kMachineView},
                                  std::pair{HKEY_CURRENT_USER, kUserView}}) {
            HKEY software = nullptr;
            if (RegOpenKeyExW(root, L"Software", 0, KEY_ALL_ACCESS | view, &software) !=
                ERROR_SUCCESS)
                continue;
            RegDeleteTreeW(software, Wide(top.substr(9)).c_str());
            RegCloseKey(software);
        }
    }
    static HKEY Root(RegistryRoot root) {
        return root == Machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    }
    // The value as another reader sees it: "<none>" when missing.
    std::wstring Read(HKEY root, REGSAM view, const char* name = "QEMRIVAX") const {
        wchar_t data[1024] = {};
        DWORD size = sizeof data, type = 0;
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, Wide(keyPath).c_str(), 0, KEY_QUERY_VALUE | view, &key) !=
            ERROR_SUCCESS)
            return L"<none>";
        const LONG found = RegGetValueW(key, nullptr, Wide(name).c_str(), RRF_RT_ANY, &type, data,
                                        &size);
        RegCloseKey(key);
        if (found != ERROR_SUCCESS) return L"<none>";
        return type == REG_SZ ? std::wstring(data) : L"<not REG_SZ>";
    }
    // Raw bytes under a name, as another program may have stored them.
    void Put(HKEY root, REGSAM view, const char* name, DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(root, Wide(keyPath).c_str(), 0, nullptr, 0,
                                  KEY_SET_VALUE | view, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, Wide(name).c_str(), 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }
};

using AutostartRegistry = TestKeys;

TEST_F(AutostartRegistry, SetsReplacesReadsAndDeletesAStringValueUnderEitherRoot) {
    Registry& registry = RealRegistry();
    for (auto [root, view, otherRoot, otherView] :
         {std::tuple{Machine, kMachineView, HKEY_CURRENT_USER, kUserView},
          std::tuple{User, kUserView, HKEY_LOCAL_MACHINE, kMachineView}}) {
        SCOPED_TRACE(root == Machine ? "machine" : "user");
        // Removal never creates the key, and a value that was never there is gone.
        EXPECT_TRUE(registry.DeleteValue(root, keyPath, "QEMRIVAX"));
        HKEY probe = nullptr;
        EXPECT_EQ(RegOpenKeyExW(Root(root), Wide(keyPath).c_str(), 0, KEY_READ | view, &probe),
                  ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(registry.ReadString(root, keyPath, "QEMRIVAX"), std::nullopt);

        EXPECT_TRUE(registry.SetString(root, keyPath, "QEMRIVAX", "C:\\定时\\a.exe"));
        EXPECT_EQ(Read(Root(root), view), L"C:\\定时\\a.exe");
        EXPECT_EQ(Read(otherRoot, otherView), L"<none>");
        EXPECT_TRUE(registry.SetString(root, keyPath, "QEMRIVAX", "\"C:\\b c\\a.exe\""));
        EXPECT_EQ(registry.ReadString(root, keyPath, "QEMRIVAX"), "\"C:\\b c\\a.exe\"");
        EXPECT_TRUE(registry.DeleteValue(root, keyPath, "QEMRIVAX"));
        EXPECT_EQ(Read(Root(root), view), L"<none>");
        EXPECT_TRUE(registry.DeleteValue(root, keyPath, "QEMRIVAX"));
    }
    // Only in the 32-bit view, where the shipped program's value lands, whichever build runs.
    EXPECT_TRUE(registry.SetString(Machine, keyPath, "QEMRIVAX", "C:\\a.exe"));
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY), L"<none>");
}

// Values another program may have written: read as the text they hold, or not at all.
TEST_F(AutostartRegistry, ReadsWhatOthersStored) {
    Registry& registry = RealRegistry();
    const wchar_t unterminated[] = {L'C', L':', L'\\', L'x'};
    const wchar_t twoZeros[] = L"C:\\y.exe\0";
    const wchar_t expand[] = L"%SystemRoot%\\z.exe";
    const DWORD number = 7;
    Put(HKEY_CURRENT_USER, kUserView, "unterminated", REG_SZ, unterminated, sizeof unterminated);
    Put(HKEY_CURRENT_USER, kUserView, "twoZeros", REG_SZ, twoZeros, sizeof twoZeros);
    Put(HKEY_CURRENT_USER, kUserView, "expand", REG_EXPAND_SZ, expand, sizeof expand);
    Put(HKEY_CURRENT_USER, kUserView, "number", REG_DWORD, &number, sizeof number);
    EXPECT_EQ(registry.ReadString(User, keyPath, "unterminated"), "C:\\x");
    EXPECT_EQ(registry.ReadString(User, keyPath, "twoZeros"), "C:\\y.exe");
    EXPECT_EQ(registry.ReadString(User, keyPath, "expand"), "%SystemRoot%\\z.exe");
    EXPECT_EQ(registry.ReadString(User, keyPath, "number"), std::nullopt);
}

// A key the program has no rights to: nothing is written, a value there stays and is reported as
// staying, a value that is not there is reported as gone, and reading still works.
TEST_F(AutostartRegistry, AKeyWithoutWriteAccessRefusesAndSaysWhatStays) {
    Registry& registry = RealRegistry();
    for (auto [root, view] : {std::pair{Machine, kMachineView}, std::pair{User, kUserView}}) {
        SCOPED_TRACE(root == Machine ? "machine" : "user");
        ASSERT_TRUE(registry.SetString(root, keyPath, "QEMRIVAX", "C:\\old.exe"));
        {
            support::ReadOnlyKey readOnly(Root(root), Wide(keyPath).c_str(), view);
            ASSERT_TRUE(readOnly.ReadOnly());
            EXPECT_FALSE(registry.SetString(root, keyPath, "QEMRIVAX", "C:\\new.exe"));
            EXPECT_FALSE(registry.DeleteValue(root, keyPath, "QEMRIVAX"));
            EXPECT_EQ(registry.ReadString(root, keyPath, "QEMRIVAX"), "C:\\old.exe");
            EXPECT_TRUE(registry.DeleteValue(root, keyPath, "other"));
            EXPECT_FALSE(registry.SetString(root, keyPath, "other", "C:\\new.exe"));
        }
        // Writable again once the key's own DACL is back.
        EXPECT_TRUE(registry.DeleteValue(root, keyPath, "QEMRIVAX"));
        EXPECT_EQ(Read(Root(root), view), L"<none>");
    }
}

}  // namespace
}  // namespace sut::win32
