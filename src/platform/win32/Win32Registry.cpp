#include <windows.h>

#include <cwchar>
#include <vector>

#include "platform/win32/RegistryView.h"
#include "platform/win32/Services.h"
#include "platform/win32/Text.h"

namespace sut::win32 {
namespace {

HKEY RootKey(RegistryRoot root) {
    return root == RegistryRoot::Machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

REGSAM ViewOf(RegistryRoot root) { return root == RegistryRoot::Machine ? kMachineView : kUserView; }

class Win32Registry final : public Registry {
public:
    // Without administrator rights (from Windows Vista on, also an administrator whose program
    // was not started elevated) the machine Run key refuses KEY_WRITE with ERROR_ACCESS_DENIED.
    // Windows never virtualises a write below HKLM\Software\Microsoft\Windows into the user's
    // VirtualStore (nor anything for a program whose manifest names its execution level), so
    // the refusal reaches the program rather than a copy that would start nothing.
    bool SetString(RegistryRoot root, std::string_view keyPath, std::string_view name,
                   std::string_view data) override {
        const std::wstring path = Wide(keyPath);
        const REGSAM access = KEY_WRITE | ViewOf(root);
        HKEY key = nullptr;
        if (RegOpenKeyExW(RootKey(root), path.c_str(), 0, access, &key) != ERROR_SUCCESS &&
            RegCreateKeyExW(RootKey(root), path.c_str(), 0, nullptr, 0, access, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            return false;
        const std::wstring value = Wide(data);
        const LONG result = RegSetValueExW(key, Wide(name).c_str(), 0, REG_SZ,
                                           reinterpret_cast<const BYTE*>(value.c_str()),
                                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
        return result == ERROR_SUCCESS;
    }

    bool DeleteValue(RegistryRoot root, std::string_view keyPath, std::string_view name) override {
        HKEY key = nullptr;
        if (RegOpenKeyExW(RootKey(root), Wide(keyPath).c_str(), 0, KEY_WRITE | ViewOf(root),
                          &key) == ERROR_SUCCESS) {
            const LONG result = RegDeleteValueW(key, Wide(name).c_str());
            RegCloseKey(key);
            if (result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND) return true;
        }
        // Refused: the value may not be there in the first place.
        return !MayExist(root, keyPath, name);
    }

    std::optional<std::string> ReadString(RegistryRoot root, std::string_view keyPath,
                                          std::string_view name) override {
        HKEY key = nullptr;
        if (RegOpenKeyExW(RootKey(root), Wide(keyPath).c_str(), 0, KEY_QUERY_VALUE | ViewOf(root),
                          &key) != ERROR_SUCCESS)
            return std::nullopt;
        const std::wstring wideName = Wide(name);
        DWORD type = 0, size = 0;
        LONG result = RegQueryValueExW(key, wideName.c_str(), nullptr, &type, nullptr, &size);
        std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');  // room for a missing zero
        if (result == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ))
            result = RegQueryValueExW(key, wideName.c_str(), nullptr, &type,
                                      reinterpret_cast<BYTE*>(data.data()), &size);
        else if (result == ERROR_SUCCESS)
            result = ERROR_INVALID_DATA;
        RegCloseKey(key);
        if (result != ERROR_SUCCESS) return std::nullopt;
        // The stored data need not end with a zero, or may end with several.
        std::wstring text(data.data(), size / sizeof(wchar_t));
        text.resize(std::wcslen(text.c_str()));
        return Gbk(text);
    }

private:
    // False only when the key or the value is known to be missing: a key that cannot even be
    // read may hold it.
    bool MayExist(RegistryRoot root, std::string_view keyPath, std::string_view name) {
        HKEY key = nullptr;
        const LONG opened = RegOpenKeyExW(RootKey(root), Wide(keyPath).c_str(), 0,
                                          KEY_QUERY_VALUE | ViewOf(root), &key);
        if (opened != ERROR_SUCCESS) return opened != ERROR_FILE_NOT_FOUND;
        const LONG found = RegQueryValueExW(key, Wide(name).c_str(), nullptr, nullptr, nullptr,
                                            nullptr);
        RegCloseKey(key);
        return found != ERROR_FILE_NOT_FOUND;
    }
};

}  // namespace

Registry& RealRegistry() {
    static Win32Registry registry;
    return registry;
}

}  // namespace sut::win32
