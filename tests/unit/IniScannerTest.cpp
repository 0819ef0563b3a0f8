#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/IniScanner.h"

namespace sut::ini {
namespace {

// Every line as one text: "blank", "section NAME", "key NAME" or, with '=', "key NAME=VALUE".
// A name longer than the cap shows as "?", a value cut to the cap is followed by "(n)", n its
// whole length. Names up to 3 bytes and values up to 4 are kept; every key line matters.
class Lines final : public LineScanner {
public:
    Lines() : LineScanner(3, 4, 0) {}
    std::vector<std::string> lines;

private:
    bool KeysMatter() override { return true; }
    bool ValueMatters(std::string_view) override { return true; }
    bool OnLine(const Line& line) override {
        const std::string name = line.known ? std::string(line.name) : "?";
        std::string text;
        switch (line.kind) {
        case Line::Blank: text = "blank"; break;
        case Line::Section: text = "section " + name; break;
        case Line::Key:
            text = "key " + name;
            if (line.hasValue) text += "=" + std::string(line.value.substr(0, line.valueLength));
            if (line.valueLength > line.value.size())
                text += "(" + std::to_string(line.valueLength) + ")";
            break;
        }
        lines.push_back(text);
        return true;
    }
};

struct Row {
    std::string bytes;
    std::vector<std::string> lines;
    bool crlfOnly;
};

// Bytes in, lines out, whole and in pieces of every size up to 6: a piece may end anywhere,
// between CR and LF or inside a two-byte character.
TEST(IniScanner, LinesOfTheBytes) {
    using namespace std::string_literals;
    const Row rows[] = {
        /*  1 */ {"", {}, true},
        /*  2 */ {"[s]\r\nk=v\r\n", {"section s", "key k=v"}, true},
        /*  3 */ {"[sec]\nkey=val", {"section sec", "key key=val"}, false},
        /*  4 */ {"a\rb\r\nc\n", {"key a", "key b", "key c"}, false},
        /*  5 */ {"\r\r\n", {"blank", "blank"}, false},
        /*  6 */ {"\r\n \t\x1A\r\n", {"blank", "blank"}, true},
        /*  7 */ {" [ s ] x\r\n", {"section s"}, true},
        /*  8 */ {"[a]b]c\r\n", {"section a]b"}, true},
        /*  9 */ {"[x\r\n", {"key [x"}, true},
        /* 10 */ {"[\x81]]\r\n", {"section \x81]"}, true},
        /* 11 */ {"[\x81]\r\n", {"key [\x81]"}, true},
        /* 12 */ {"[\x80]\r\n", {"section \x80"}, true},
        /* 13 */ {"[long]\r\n", {"section ?"}, true},
        /* 14 */ {"[long\r\n", {"key ?"}, true},
        /* 15 */ {" k = v w \r\n", {"key k=v w"}, true},
        /* 16 */ {"k\r\n;c=1\r\n", {"key k", "key ;c=1"}, true},
        /* 17 */ {"k==v\r\n=v\r\n", {"key k==v", "key =v"}, true},
        /* 18 */ {"long=1\r\n", {"key ?"}, true},
        /* 19 */ {"k=12345 \r\n", {"key k=1234(5)"}, true},
        /* 20 */ {"k=a\0b\r\n"s, {"key k=a\0b"s}, true},
        /* 21 */ {"\xB9\xD8=\xB0\xA1\r\n", {"key \xB9\xD8=\xB0\xA1"}, true},
        /* 22 */ {"\x81=1\r\n\x81\x5D=2\r\n", {"key \x81=1", "key \x81]=2"}, true},
    };
    for (std::size_t n = 0; n < std::size(rows); ++n) {
        const Row& r = rows[n];
        for (std::size_t piece = 1; piece <= 7; ++piece) {
            SCOPED_TRACE("row " + std::to_string(n + 1) +
                         (piece == 7 ? ", whole" : ", pieces of " + std::to_string(piece)));
            Lines scanner;
            const std::size_t size = piece == 7 ? r.bytes.size() + 1 : piece;
            for (std::size_t at = 0; at < r.bytes.size(); at += size)
                scanner.Feed(std::string_view(r.bytes).substr(at, size));
            scanner.Finish();
            EXPECT_EQ(scanner.lines, r.lines);
            EXPECT_EQ(scanner.CrlfOnly(), r.crlfOnly);
            EXPECT_EQ(scanner.Bytes(), r.bytes.size());
        }
    }
}

}  // namespace
}  // namespace sut::ini
