// Walking GBK byte strings one character at a time.
#pragma once

#include <cstddef>
#include <string_view>

namespace sut {

// A byte that starts a two-byte character when a trail byte follows it. 0x80 (the euro sign in
// code page 936) and 0xFF are characters of one byte.
constexpr bool IsGbkLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
// A byte that ends a two-byte character after a lead byte. It can be '\\', ']' or an ASCII
// letter, so byte scans that look for separators or fold case must step by characters.
constexpr bool IsGbkTrail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// 2 when a lead byte at i is followed by a trail byte, else 1.
inline std::size_t GbkCharLength(std::string_view s, std::size_t i) {
    if (!IsGbkLead(static_cast<unsigned char>(s[i])) || i + 1 >= s.size()) return 1;
    return IsGbkTrail(static_cast<unsigned char>(s[i + 1])) ? 2 : 1;
}

// Equal when ASCII letters are taken in either case; a double-byte character matches only
// itself (its trail byte may look like a letter). How Windows compares INI and file names.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// The longest prefix of at most maxBytes bytes that does not split a two-byte character.
std::string_view CutGbk(std::string_view text, std::size_t maxBytes);

}  // namespace sut
