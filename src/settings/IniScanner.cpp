#include "settings/IniScanner.h"

#include <cstring>

#include "platform/GbkText.h"

namespace sut::ini {
namespace {

// The position of the first CR or LF in s from i on, or s.size(). Eight bytes at a time: a word
// holds one of them exactly when XOR-ing it with that byte gives a zero byte.
std::size_t FindLineEnd(std::string_view s, std::size_t i) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        const std::uint64_t cr = word ^ (kOnes * '\r'), lf = word ^ (kOnes * '\n');
        if ((((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighs) break;
    }
    while (i < s.size() && s[i] != '\r' && s[i] != '\n') ++i;
    return i;
}

}  // namespace

bool LineScanner::Feed(std::string_view piece) {
    bytes_ += piece.size();
    std::size_t i = 0;
    while (i < piece.size() && !stopped_) {
        if (afterCr_) {
            afterCr_ = false;
            if (piece[i] == '\n') {  // CRLF: one line end
                ++i;
                continue;
            }
            crlfOnly_ = false;
        }
        const std::size_t end = FindLineEnd(piece, i);
        if (end > i) Take(piece.substr(i, end - i));
        if (end == piece.size()) break;
        if (piece[end] == '\r') afterCr_ = true;
        else crlfOnly_ = false;
        i = end + 1;
        EndLine();
    }
    return !stopped_;
}

void LineScanner::Finish() {
    if (stopped_) return;
    if (afterCr_) crlfOnly_ = false;
    if (rawLength_ > 0) {
        crlfOnly_ = false;
        EndLine();
    }
    stopped_ = true;
}

void LineScanner::Take(std::string_view bytes) {
    Content(bytes);
    rawLength_ += bytes.size();
    if (raw_.size() < rawCap_) raw_.append(bytes.substr(0, rawCap_ - raw_.size()));
    LineState& l = line_;
    if (l.phase == Phase::SeekingClose) return SeekClose(bytes);
    for (std::size_t i = 0; i < bytes.size() && l.phase != Phase::Passed; ++i) {
        const char c = bytes[i];
        const bool blank = IsBlank(c);
        if (l.phase == Phase::Leading) {
            if (blank) continue;  // leading blanks are not part of the line's text
            l.bracket = c == '[';
            if (!l.bracket && !KeysMatter()) {
                l.phase = Phase::Passed;
                break;
            }
            l.phase = Phase::Text;
        }
        const std::size_t at = l.size++;
        // Does this byte start a character? Not when it is the trail byte of a lead before it.
        const auto u = static_cast<unsigned char>(c);
        bool starts = true;
        if (l.leadPending) {
            l.leadPending = false;
            starts = !IsGbkTrail(u);
        }
        if (starts && IsGbkLead(u)) l.leadPending = true;

        if (l.bracket && at >= 1) {
            if (starts && c == ']') {
                l.closed = true;
                l.closedLength = l.nameStart == kNone ? 0 : l.filled - l.nameStart;
                // A header whose name is already too long: any later ']' makes it longer.
                if (l.closedLength > nameCap_) l.phase = Phase::Passed;
            }
            if (l.nameStart == kNone && !blank) l.nameStart = at;
            if (l.nameStart != kNone && header_.size() < nameCap_) header_.push_back(c);
        }
        if (l.equals == kNone) {
            if (c == '=') {
                l.equals = at;
                l.keyLength = l.filled;
                l.wantValue = l.keyLength <= nameCap_ &&
                              ValueMatters(std::string_view(key_).substr(0, l.keyLength));
                if (!l.bracket && !l.wantValue) l.phase = Phase::Passed;
            } else if (at < nameCap_) {
                key_.push_back(c);
            } else if (!blank && !l.bracket) {
                l.longName = true;
                l.phase = Phase::Passed;
            }
        } else if (l.wantValue) {
            if (!l.bracket && value_.size() == valueCap_) {
                // A key line's value already kept in full: only where it ends still counts.
                const std::string_view rest = bytes.substr(i);
                l.size = at + rest.size();
                for (std::size_t j = rest.size(); j-- > 0;) {
                    if (IsBlank(rest[j])) continue;
                    l.filled = at + j + 1;
                    l.last = rest[j];
                    break;
                }
                return;
            }
            if (l.valueStart == kNone && !blank) l.valueStart = at;
            if (l.valueStart != kNone && value_.size() < valueCap_) value_.push_back(c);
        }
        if (!blank) {
            l.filled = at + 1;
            l.last = c;
        }
        // A '[' line whose header name is already too long, and which is a header or cannot
        // be a key that matters: a later ']' can only make it a header of a long name.
        if (l.bracket && l.phase == Phase::Text && l.nameStart != kNone &&
            l.filled - l.nameStart > nameCap_ && (l.closed || !l.wantValue)) {
            l.phase = Phase::SeekingClose;
            return SeekClose(bytes.substr(i + 1));
        }
    }
}

void LineScanner::SeekClose(std::string_view bytes) {
    LineState& l = line_;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (l.leadPending) {
            l.leadPending = false;
            if (IsGbkTrail(u)) continue;
        }
        if (c == ']') {
            l.closed = true;
            l.closedLength = nameCap_ + 1;
            l.phase = Phase::Passed;
            return;
        }
        if (IsGbkLead(u)) l.leadPending = true;
    }
}

void LineScanner::EndLine() {
    const LineState& l = line_;
    Line line;
    line.raw = raw_;
    line.rawLength = rawLength_;
    line.last = l.last;
    if (l.phase == Phase::Leading) {
        line.kind = Line::Blank;
    } else if (l.bracket && l.closed) {
        line.kind = Line::Section;
        line.known = l.closedLength <= nameCap_;
        if (line.known) line.name = std::string_view(header_).substr(0, l.closedLength);
    } else {
        line.kind = Line::Key;
        line.hasValue = l.equals != kNone;
        const std::size_t length = line.hasValue ? l.keyLength : l.filled;
        line.known = !l.longName && length <= nameCap_ &&
                     (line.hasValue || l.phase != Phase::Passed);
        if (line.known) line.name = std::string_view(key_).substr(0, length);
        if (line.hasValue && l.wantValue) {
            line.value = value_;
            line.valueLength = l.valueStart == kNone ? 0 : l.filled - l.valueStart;
        }
    }
    if (!OnLine(line)) stopped_ = true;
    line_ = LineState();
    key_.clear();
    header_.clear();
    value_.clear();
    raw_.clear();
    rawLength_ = 0;
}

}  // namespace sut::ini
