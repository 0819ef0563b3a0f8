// A test's own directory taken away with everything in it, hidden, system and read-only files and
// paths beyond MAX_PATH included.
#pragma once

#include <windows.h>

#include <string>

namespace sut::support {

// The \\?\ form from MAX_PATH on, which the file functions accept at any length.
inline std::wstring AnyLengthPath(const std::wstring& path) {
    if (path.size() < MAX_PATH || path.rfind(L"\\\\?\\", 0) == 0) return path;
    return L"\\\\?\\" + path;
}

// `dir` with or without its trailing backslash.
inline void RemoveTree(std::wstring dir) {
    if (!dir.empty() && dir.back() == L'\\') dir.pop_back();
    WIN32_FIND_DATAW found;
    const HANDLE h = FindFirstFileW(AnyLengthPath(dir + L"\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = dir + L"\\" + name;
            SetFileAttributesW(AnyLengthPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path);
            else DeleteFileW(AnyLengthPath(path).c_str());
        } while (FindNextFileW(h, &found));
        FindClose(h);
    }
    RemoveDirectoryW(AnyLengthPath(dir).c_str());
}

}  // namespace sut::support
