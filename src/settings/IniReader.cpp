// ReadIniValue (settings/Ini.h): one scan of the file that stops as soon as the answer is known.
#include "settings/Ini.h"

#include <algorithm>

#include "platform/GbkText.h"
#include "settings/IniScanner.h"

namespace sut {
namespace {

using namespace ini;

constexpr std::size_t kMaxValueBytes = 10239;

// One pair of the same quote, double or single, around the text is dropped.
std::string_view StripQuotes(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The default loses its trailing spaces (a default of only spaces keeps one, as the system's
// function does), then one pair of quotes.
std::string_view PrepareDefault(std::string_view value) {
    while (value.size() > 1 && value.back() == ' ') value.remove_suffix(1);
    return StripQuotes(value);
}

// The reader: only the first section of the name is searched, and in it the first key of the
// name counts. The scan stops as soon as the answer is known.
class ValueFinder final : public LineScanner {
public:
    ValueFinder(std::string_view section, std::string_view key)
        : LineScanner(std::max(section.size(), key.size()), kMaxValueBytes + 2, 0),
          section_(section), key_(key) {}
    bool Found() const { return found_; }
    // The value found, without its quotes, cut.
    const std::string& Value() const { return value_; }

private:
    bool KeysMatter() override { return inSection_; }
    bool ValueMatters(std::string_view name) override { return inSection_ && EqualIgnoringAsciiCase(name, key_); }
    bool OnLine(const Line& line) override {
        if (line.kind == Line::Section) {
            if (inSection_) return false;  // the next section: the key is not in this one
            inSection_ = line.known && EqualIgnoringAsciiCase(line.name, section_);
        } else if (line.kind == Line::Key && inSection_ && line.known &&
                   EqualIgnoringAsciiCase(line.name, key_)) {
            found_ = line.hasValue;
            if (found_) TakeValue(line);
            return false;
        }
        return true;
    }
    void TakeValue(const Line& line) {
        std::string_view v = line.value.substr(0, line.valueLength);
        if (line.valueLength >= 2 && (v[0] == '"' || v[0] == '\'') && line.last == v[0])
            v = line.value.substr(1, line.valueLength - 2);
        value_ = std::string(CutGbk(v, kMaxValueBytes));
    }

    std::string_view section_, key_;
    bool inSection_ = false;
    bool found_ = false;
    std::string value_;
};

}  // namespace

std::string ReadIniValue(Files& files, const std::string& path, std::string_view section,
                         std::string_view key, std::string_view defaultValue) {
    section = Trim(SkipLeadingControl(section));
    key = Trim(SkipLeadingControl(key));
    if (SkipLeadingControl(path).empty() || section.empty() || key.empty()) return {};
    // A UTF-8 byte-order mark is not skipped: Windows reads it as part of the first line (Wine
    // skips it). A UTF-16 file, which Windows would read as Unicode, finds nothing here.
    ValueFinder finder(section, key);
    if (files.ReadPieces(path, [&finder](std::string_view piece) { return finder.Feed(piece); }))
        finder.Finish();
    if (finder.Found()) return finder.Value();
    return std::string(CutGbk(PrepareDefault(defaultValue), kMaxValueBytes));
}

}  // namespace sut
