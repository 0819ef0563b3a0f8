// WriteIniValue and WriteIniValues (settings/Ini.h): the file scanned once for where the edits
// land, then copied into its replacement with the edits made.
#include "settings/Ini.h"

#include <algorithm>
#include <vector>

#include "platform/GbkText.h"
#include "settings/IniScanner.h"

namespace sut {
namespace {

using namespace ini;

// What a writer hands on to the file layer at a time.
constexpr std::size_t kOutputPiece = 64 * 1024;

// The value as the file will hold it: it ends at a line break or NUL, so that no value can add
// lines of its own to the file, and loses its leading blanks like the system's function.
std::string_view PrepareValue(std::string_view value) {
    value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
    return TrimLeft(value);
}

bool StartsWithUtf16Mark(std::string_view text) {
    return text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') ||
                                (text[0] == '\xFE' && text[1] == '\xFF'));
}

// The edits of one write, merged: one slot per section name and per key name (names that match
// are one), with the last value written to each key. An edit's names are taken as it spells them
// the first time; an existing key keeps the file's spelling.
struct Targets {
    struct Section {
        std::string_view name;
    };
    struct Key {
        std::size_t section;
        std::string_view name, value;
    };
    std::vector<Section> sections;
    std::vector<Key> keys;
    std::size_t nameCap = 0;  // the longest name
    std::size_t rawCap = 0;   // the longest "key=value" line

    void Add(std::string_view section, std::string_view key, std::string_view value) {
        std::size_t s = 0;
        while (s < sections.size() && !EqualIgnoringAsciiCase(sections[s].name, section)) ++s;
        if (s == sections.size()) sections.push_back({section});
        std::size_t k = 0;
        while (k < keys.size() && !(keys[k].section == s && EqualIgnoringAsciiCase(keys[k].name, key))) ++k;
        if (k == keys.size()) keys.push_back({s, key, value});
        keys[k].value = value;
        nameCap = std::max({nameCap, section.size(), key.size()});
        rawCap = std::max(rawCap, keys[k].name.size() + 1 + value.size());
    }
};

// Whether "[section]" and "key=..." read back as a header and a key of exactly these names, so
// that a line written for one edit is found by the next as the file's own would be.
bool ReadsBackAsWritten(std::string_view section, std::string_view key) {
    auto breaks = [](std::string_view s) {
        return s.find_first_of("\r\n") != std::string_view::npos;
    };
    if (breaks(section) || breaks(key) || key.front() == '[' ||
        key.find('=') != std::string_view::npos)
        return false;
    const std::string header = "[" + std::string(section) + "]";
    std::size_t i = 1;
    while (i + 1 < header.size()) i += GbkCharLength(header, i);
    return i + 1 == header.size();  // the closing ']' starts a character of its own
}

// Where the edits land in the file as it is: for each section the first header of its name and
// that section's last key line; for each key its first line in that section. Line numbers count
// from 0; the system's parser searches only the first section of a name.
class Locator : public LineScanner {
public:
    explicit Locator(const Targets& targets)
        : LineScanner(targets.nameCap, 0, targets.rawCap), targets_(targets),
          sections_(targets.sections.size()), keys_(targets.keys.size()) {}

    struct SectionPlace {
        std::size_t header = kNone, lastFilled = kNone;
        bool operator==(const SectionPlace&) const = default;
    };
    struct KeyPlace {
        std::size_t line = kNone;
        std::string spelling;  // the key's name as the file spells it
        bool same = false;     // the line already reads spelling=value, byte for byte
        bool operator==(const KeyPlace&) const = default;
    };
    const std::vector<SectionPlace>& Sections() const { return sections_; }
    const std::vector<KeyPlace>& Keys() const { return keys_; }

    // Writing would give the file back as it is.
    bool Unchanged() const {
        if (!CrlfOnly()) return false;
        for (const KeyPlace& k : keys_)
            if (k.line == kNone || !k.same) return false;
        return true;
    }
    // Another scan of the same file found the same.
    bool SameAs(const Locator& other) const {
        return line_ == other.line_ && Bytes() == other.Bytes() && sections_ == other.sections_ &&
               keys_ == other.keys_;
    }

protected:
    bool KeysMatter() override { return current_ != kNone; }
    bool ValueMatters(std::string_view) override { return false; }
    bool OnLine(const Line& line) override {
        if (line.kind == Line::Section) {
            current_ = kNone;
            for (std::size_t s = 0; line.known && s < sections_.size(); ++s) {
                if (!EqualIgnoringAsciiCase(line.name, targets_.sections[s].name)) continue;
                if (sections_[s].header == kNone) {
                    sections_[s].header = sections_[s].lastFilled = line_;
                    current_ = s;
                }
                break;
            }
        } else if (line.kind == Line::Key && current_ != kNone) {
            sections_[current_].lastFilled = line_;
            for (std::size_t k = 0; line.known && k < keys_.size(); ++k) {
                const Targets::Key& key = targets_.keys[k];
                if (key.section != current_ || keys_[k].line != kNone ||
                    !EqualIgnoringAsciiCase(line.name, key.name))
                    continue;
                keys_[k].line = line_;
                keys_[k].spelling = line.name;
                keys_[k].same = line.rawLength == line.name.size() + 1 + key.value.size() &&
                                line.raw.substr(0, line.name.size()) == line.name &&
                                line.raw[line.name.size()] == '=' &&
                                line.raw.substr(line.name.size() + 1) == key.value;
            }
        }
        ++line_;
        return true;
    }

    const Targets& targets_;
    std::vector<SectionPlace> sections_;
    std::vector<KeyPlace> keys_;
    std::size_t line_ = 0;        // lines so far
    std::size_t current_ = kNone;  // the section whose first occurrence the scan is in
};

// The second pass: the file copied line by line with CRLF line ends, each key's line replaced,
// new keys after their section's last key line, new sections at the end, the output handed on in
// pieces. It finds the places again and holds them to the first pass's, so that a file changed
// in between is not written from the wrong places.
class Copier final : public Locator {
public:
    Copier(const Targets& targets, const Locator& plan, const Files::PieceSink& put)
        : Locator(targets), plan_(plan), put_(put) {
        auto text = [&](std::string_view name, std::string_view value) {
            return std::string(name) + "=" + std::string(value);
        };
        for (std::size_t k = 0; k < targets.keys.size(); ++k) {
            const Targets::Key& key = targets.keys[k];
            const KeyPlace& place = plan.Keys()[k];
            const std::size_t header = plan.Sections()[key.section].header;
            if (place.line != kNone) {
                events_.push_back({place.line, true, text(place.spelling, key.value)});
            } else if (header != kNone) {
                events_.push_back({plan.Sections()[key.section].lastFilled, false,
                                   text(key.name, key.value)});
            }
        }
        FindNext(0);
    }

    // The new sections, in the order of the edits, and the last piece handed on; false when
    // writing failed.
    bool End() {
        Finish();
        for (std::size_t s = 0; s < targets_.sections.size(); ++s) {
            if (plan_.Sections()[s].header != kNone) continue;
            Append("[");
            Append(targets_.sections[s].name);
            Append("]\r\n");
            for (const Targets::Key& key : targets_.keys) {
                if (key.section != s) continue;
                Append(key.name);
                Append("=");
                Append(key.value);
                Append("\r\n");
            }
        }
        if (!out_.empty() && ok_) ok_ = put_(out_);
        return ok_;
    }

private:
    // The line's replacement, or a new key line after it; the new ones after a line in the order
    // of the edits.
    struct Event {
        std::size_t line;
        bool replaces;
        std::string text;
    };

    // The first line from `from` on that has events.
    void FindNext(std::size_t from) {
        next_ = kNone;
        for (const Event& e : events_)
            if (e.line >= from && e.line < next_) next_ = e.line;
        nextReplaced_ = false;
        for (const Event& e : events_)
            nextReplaced_ = nextReplaced_ || (e.line == next_ && e.replaces);
    }
    void Append(std::string_view bytes) {
        out_.append(bytes);
        if (out_.size() >= kOutputPiece && ok_) {
            ok_ = put_(out_);
            out_.clear();
        }
    }
    void Content(std::string_view bytes) override {
        if (line_ != next_ || !nextReplaced_) Append(bytes);
    }
    bool OnLine(const Line& line) override {
        const std::size_t at = line_;
        Locator::OnLine(line);
        if (at != next_) {
            Append("\r\n");
            return ok_;
        }
        for (const Event& e : events_)
            if (e.line == at && e.replaces) Append(e.text);
        Append("\r\n");
        for (const Event& e : events_) {
            if (e.line != at || e.replaces) continue;
            Append(e.text);
            Append("\r\n");
        }
        FindNext(at + 1);
        return ok_;
    }

    const Locator& plan_;
    const Files::PieceSink& put_;
    std::vector<Event> events_;
    std::size_t next_ = kNone;  // the next line with events
    bool nextReplaced_ = false;  // that line is replaced
    std::string out_;
    bool ok_ = true;
};


}  // namespace

bool WriteIniValue(Files& files, const std::string& path, std::string_view section,
                   std::string_view key, std::string_view value) {
    const IniEdit edit{section, key, value};
    return WriteIniValues(files, path, {&edit, 1});
}

// Two passes over the file, neither holding it: the first finds where the edits land, the second
// copies it into the new file with the edits made.
bool WriteIniValues(Files& files, const std::string& path, std::span<const IniEdit> edits,
                    std::uint32_t attributes) {
    if (SkipLeadingControl(path).empty()) return false;
    Targets targets;
    bool allNamed = true, readBack = true;
    for (const IniEdit& e : edits) {
        const std::string_view section = Trim(e.section), key = Trim(e.key);
        if (section.empty() || key.empty()) {
            allNamed = false;
            continue;
        }
        readBack = readBack && ReadsBackAsWritten(section, key);
        targets.Add(section, key, PrepareValue(e.value));
    }
    if (targets.keys.empty()) return allNamed;
    // A line that would not read back as written changes how the next edit finds its place: such
    // edits are made one replace each (the program's own names never come here).
    if (edits.size() > 1 && !readBack) {
        bool ok = true;
        for (const IniEdit& e : edits) ok = WriteIniValues(files, path, {&e, 1}, attributes) && ok;
        return ok;
    }

    Locator plan(targets);
    std::string start;  // the file's first two bytes
    files.ReadPieces(path, [&](std::string_view piece) {
        start.append(piece.substr(0, 2 - std::min<std::size_t>(start.size(), 2)));
        return plan.Feed(piece);
    });
    plan.Finish();
    // Rewriting a Unicode file byte by byte would mangle it; leave it as it is.
    if (StartsWithUtf16Mark(start)) return false;
    if (plan.Unchanged()) return allNamed;
    const bool written = files.ReplaceInPieces(path, attributes, [&](const Files::PieceSink& put) {
        Copier copier(targets, plan, put);
        files.ReadPieces(path, [&copier](std::string_view piece) { return copier.Feed(piece); });
        return copier.End() && copier.SameAs(plan);
    });
    return written && allNamed;
}

}  // namespace sut
