// A registry key that refuses writes while the object lives: its DACL gives Everyone KEY_READ
// and nothing else, so that opening it for writing fails with ERROR_ACCESS_DENIED, as it does on
// Windows for a user without administrator rights. Wine runs every process as an administrator
// but its server honours a key's DACL, for every process of that server, for as long as the
// server runs; the key's own DACL is put back when the object goes, so a prefix is left as it
// was found even when the server lives on.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace sut::support {

class ReadOnlyKey {
public:
    // Creates the key when it is missing (and deletes it again at the end).
    ReadOnlyKey(HKEY root, const wchar_t* path, REGSAM view) {
        DWORD disposition = 0;
        if (RegCreateKeyExW(root, path, 0, nullptr, 0, READ_CONTROL | WRITE_DAC | view, nullptr,
                            &key_, &disposition) != ERROR_SUCCESS) {
            key_ = nullptr;
            return;
        }
        if (disposition == REG_CREATED_NEW_KEY) {
            root_ = root;
            path_ = path;
            view_ = view;
        }
        DWORD size = 0;
        RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, nullptr, &size);
        original_.resize(size);
        if (size == 0 || RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, original_.data(),
                                           &size) != ERROR_SUCCESS) {
            Close();
            return;
        }
        BYTE everyone[SECURITY_MAX_SID_SIZE];
        DWORD sidSize = sizeof everyone;
        CreateWellKnownSid(WinWorldSid, nullptr, everyone, &sidSize);
        acl_.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + sidSize);
        auto* acl = reinterpret_cast<ACL*>(acl_.data());
        SECURITY_DESCRIPTOR sd;
        readOnly_ = InitializeAcl(acl, static_cast<DWORD>(acl_.size()), ACL_REVISION) &&
                    AddAccessAllowedAce(acl, ACL_REVISION, KEY_READ, everyone) &&
                    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION) &&
                    SetSecurityDescriptorDacl(&sd, TRUE, acl, FALSE) &&
                    RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, &sd) == ERROR_SUCCESS;
    }
    ~ReadOnlyKey() { Close(); }
    ReadOnlyKey(const ReadOnlyKey&) = delete;
    ReadOnlyKey& operator=(const ReadOnlyKey&) = delete;

    // Whether the key now refuses writes.
    bool ReadOnly() const { return readOnly_; }

private:
    // Through the handle opened before the change, which keeps its WRITE_DAC access.
    void Close() {
        if (!key_) return;
        if (readOnly_) RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, original_.data());
        readOnly_ = false;
        RegCloseKey(key_);
        key_ = nullptr;
        if (root_) RegDeleteKeyExW(root_, path_.c_str(), view_, 0);
    }

    HKEY key_ = nullptr;
    HKEY root_ = nullptr;  // set when this object created the key
    std::wstring path_;
    REGSAM view_ = 0;
    std::vector<BYTE> original_;  // the key's own DACL, self-relative
    std::vector<BYTE> acl_;
    bool readOnly_ = false;
};

}  // namespace sut::support
