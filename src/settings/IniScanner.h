// The line scanner behind reading and writing INI files (settings/Ini.h): bytes in, lines out.
//
// The rules are those of the Win32 private-profile functions as the program relies on them, worked
// on bytes so that GBK names and values stay exact under any system code page. Where Wine's copy
// of those functions differs from Windows, Windows is followed; the comments say where.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sut::ini {

inline constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// 0x1A (the old DOS end-of-file mark) counts as a blank, as in the system's parser.
constexpr bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x1A; }

constexpr std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

constexpr std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

constexpr std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

// Without its leading bytes 0x01..0x20, as the system's functions take a path or a name.
constexpr std::string_view SkipLeadingControl(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) >= 0x01 &&
           static_cast<unsigned char>(s.front()) <= 0x20)
        s.remove_prefix(1);
    return s;
}

// One line of the file as the system's parser reads it.
struct Line {
    enum Kind : std::uint8_t { Blank, Section, Key } kind = Blank;
    bool known = false;       // `name` is the whole name (else it is longer than any asked about,
                              // or the line was passed over)
    bool hasValue = false;    // a key line with '='
    std::string_view name;    // the section's or the key's name, without blanks around it
    std::string_view value;   // asked for: the value's first bytes from its first non-blank on
    std::size_t valueLength = 0;  // the value's length without its trailing blanks
    char last = 0;            // the line's last non-blank byte
    std::string_view raw;     // the line's first bytes, as they stand in the file
    std::size_t rawLength = 0;
};

// Splits a file handed over in pieces of any size into lines (CRLF, LF and a lone CR each end
// one) and judges each line by the rules of the system's parser as its bytes go by:
// - blank: nothing but blanks;
// - section header: starts with '[' and holds a ']' that starts a character; the name runs to
//   the last such ']', whatever follows it;
// - key line: anything else, comment lines included (the system's parser keeps them as keys, so
//   ";x=1" is found by the key ";x"); the name runs to the first '=' (never a trail byte: those
//   start at 0x40), the value after it; a line without '=' names a key that has no value.
// What it keeps of a line is bounded whatever the line's length: the first bytes of its names
// (as many as the longest name its user asks about), of its value and of the raw line (as many
// as its user wants). A key line that cannot matter to its user is passed over to its end.
class LineScanner {
public:
    LineScanner(std::size_t nameCap, std::size_t valueCap, std::size_t rawCap)
        : nameCap_(nameCap), valueCap_(valueCap), rawCap_(rawCap) {}
    virtual ~LineScanner() = default;
    LineScanner(const LineScanner&) = delete;
    LineScanner& operator=(const LineScanner&) = delete;

    // False once the user has stopped the scan.
    bool Feed(std::string_view piece);
    // The end of the file ends its last line.
    void Finish();
    // Every line ended with CRLF, the last one included.
    bool CrlfOnly() const { return crlfOnly_; }
    std::size_t Bytes() const { return bytes_; }

protected:
    // Whether key lines matter at this point of the file.
    virtual bool KeysMatter() = 0;
    // Whether the value of a key of this name matters.
    virtual bool ValueMatters(std::string_view name) = 0;
    // The bytes of the current line, as they come.
    virtual void Content(std::string_view bytes) { (void)bytes; }
    // A line has ended; false stops the scan.
    virtual bool OnLine(const Line& line) = 0;

private:
    // How far the current line has been judged.
    enum class Phase : std::uint8_t {
        Leading,       // nothing but blanks so far
        Text,          // every byte counts
        SeekingClose,  // a '[' line whose name is already too long: only a ']' still counts
        Passed,        // the rest of the line cannot matter
    };
    // What is known of the current line. Positions count from its first non-blank byte.
    struct LineState {
        Phase phase = Phase::Leading;
        std::size_t size = 0;         // bytes from the first non-blank so far
        std::size_t filled = 0;       // the end of the last non-blank byte so far
        char last = 0;                // the last non-blank byte
        bool longName = false;        // a key name longer than any asked about
        bool leadPending = false;     // the previous byte is a lead byte starting a character
        bool bracket = false;         // the line starts with '['
        std::size_t nameStart = kNone;  // the header name's first non-blank byte
        bool closed = false;          // a ']' starting a character has gone by
        std::size_t closedLength = 0;  // the header name's length up to the last such ']'
        std::size_t equals = kNone;   // the first '='
        std::size_t keyLength = 0;    // the key name's length
        bool wantValue = false;
        std::size_t valueStart = kNone;  // the value's first non-blank byte
    };

    void Take(std::string_view bytes);
    void SeekClose(std::string_view bytes);
    void EndLine();

    const std::size_t nameCap_, valueCap_, rawCap_;
    LineState line_;
    std::string key_;     // the text's first bytes: the key name
    std::string header_;  // the header name's first bytes
    std::string value_;   // the value's first bytes
    std::string raw_;     // the raw line's first bytes
    std::size_t rawLength_ = 0;
    std::size_t bytes_ = 0;
    bool afterCr_ = false;
    bool crlfOnly_ = true;
    bool stopped_ = false;
};

}  // namespace sut::ini
