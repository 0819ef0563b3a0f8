/*
 * Checks the password store against an in-memory config.ini. Each test builds a Store fixture,
 * then writes, reads, clears or rewrites the file text through File(). It checks both the
 * passwords read back and the raw bytes left in the file. The tests expect every read to look at
 * the file text as it is at that moment, so an assignment to File() counts at the very next call.
 */
#include <gtest/gtest.h>

#include "FakeServices.h"
#include "settings/PasswordCodec.h"
#include "settings/PasswordStore.h"

namespace sut {
namespace {

using K = PasswordKind;
using test::kConfigIni;

// LocateSettings runs in the constructor, so the settings paths are known before any password
// call.
struct Store : test::AppFixture {
    Store() { LocateSettings(); }
    std::string& File() { return files.files[kConfigIni]; }
};

// With no file, every kind must read as unset and as an empty string, and reading must not create
// the file.
TEST(PasswordStore, WithoutTheFileNothingIsSet) {
    Store f;
    for (K kind : {K::Start, K::Exit, K::Lock}) {
        EXPECT_FALSE(IsPasswordSet(f.app.settings, kind));
        EXPECT_EQ(ReadPassword(f.app.settings, kind), "");
    }
    EXPECT_TRUE(f.files.files.empty());  // reading creates nothing
}

// Round-trips a non-ASCII password and one with trailing blanks, then inspects the raw text: one
// section per kind, no plaintext, and a value drawn only from kScrambleAlphabet.
TEST(PasswordStore, EachKindIsStoredScrambledInItsOwnSection) {
    Store f;
    WritePassword(f.app.settings, f.app.scrambleDraws, K::Start, "Boot密码1");
    WritePassword(f.app.settings, f.app.scrambleDraws, K::Exit, "exit11");
    WritePassword(f.app.settings, f.app.scrambleDraws, K::Lock, "LOCK 2 ");  // stored as given, blanks included
    EXPECT_EQ(ReadPassword(f.app.settings, K::Start), "Boot密码1");
    EXPECT_EQ(ReadPassword(f.app.settings, K::Exit), "exit11");
    EXPECT_EQ(ReadPassword(f.app.settings, K::Lock), "LOCK 2 ");

    // Exactly these section names, and values made only of alphabet characters.
    const std::string& file = f.File();
    for (const char* section : {"[Soft boot]", "[Soft Exit]", "[Soft lock]"})
        EXPECT_NE(file.find(section), std::string::npos) << file;
    // The section header is "[Soft boot]" in lowercase and find is case-sensitive, so "Boot" could
    // only turn up through the plaintext of the start password.
    EXPECT_EQ(file.find("Boot"), std::string::npos) << file;
    // Adding 9 skips the nine characters of "password=" to reach the first value byte, and the
    // value then runs to the first CR or LF.
    const std::size_t at = file.find("password=", file.find("[Soft Exit]")) + 9;
    const std::string value = file.substr(at, file.find_first_of("\r\n", at) - at);
    // The six bytes of "exit11" are expected to be stored as twelve characters.
    EXPECT_EQ(value.size(), 12u);
    EXPECT_EQ(value.find_first_not_of(kScrambleAlphabet), std::string::npos);
    EXPECT_EQ(UnscramblePassword(value), "exit11");
}

// The file bytes must differ between two writes of the same password, yet both must read back
// unchanged.
TEST(PasswordStore, WritingTheSamePasswordTwiceStoresDifferentValues) {
    Store f;
    WritePassword(f.app.settings, f.app.scrambleDraws, K::Lock, "same-password");
    const std::string first = f.File();
    WritePassword(f.app.settings, f.app.scrambleDraws, K::Lock, "same-password");
    EXPECT_NE(f.File(), first);
    EXPECT_EQ(ReadPassword(f.app.settings, K::Lock), "same-password");
}

// Clearing one kind leaves the other set. In the raw text, the first "password=" after "[Soft
// Exit]" must be followed directly by CRLF, so the key stays with an empty value.
TEST(PasswordStore, ClearingLeavesTheKeyWithAnEmptyValue) {
    Store f;
    WritePassword(f.app.settings, f.app.scrambleDraws, K::Exit, "exit11");
    WritePassword(f.app.settings, f.app.scrambleDraws, K::Lock, "lock11");
    ClearPassword(f.app.settings, K::Exit);
    EXPECT_FALSE(IsPasswordSet(f.app.settings, K::Exit));
    EXPECT_TRUE(IsPasswordSet(f.app.settings, K::Lock));
    const std::string& file = f.File();
    const std::size_t section = file.find("[Soft Exit]");
    ASSERT_NE(section, std::string::npos) << file;
    EXPECT_EQ(file.find("password=\r\n", section), file.find("password=", section)) << file;
}

// Each case replaces the whole file before reading. IsPasswordSet must agree with the expected
// password being non-empty, so a value that unscrambles to nothing also counts as unset.
TEST(PasswordStore, EditsFromOutsideCountAtTheNextCheck) {
    Store f;
    WritePassword(f.app.settings, f.app.scrambleDraws, K::Start, "start1");
    struct Case {
        const char* what;
        std::string contents;
        std::string password;
    } cases[] = {
        {"another value", "[Soft boot]\r\npassword=9IbJ9K\r\n", "abc"},
        {"section and key in other case", "[SOFT BOOT]\r\nPASSWORD=9IbJ9K\r\n", "abc"},
        {"a value that unscrambles to nothing", "[Soft boot]\r\npassword=AA9IbJ\r\n", ""},
        {"a value outside the alphabet", "[Soft boot]\r\npassword=!!9I\r\n", ""},
        {"the key gone", "[Soft boot]\r\n", ""},
        {"the section of another kind", "[Soft Exit]\r\npassword=9IbJ9K\r\n", ""},
    };
    for (const Case& c : cases) {
        f.File() = c.contents;
        EXPECT_EQ(ReadPassword(f.app.settings, K::Start), c.password) << c.what;
        EXPECT_EQ(IsPasswordSet(f.app.settings, K::Start), !c.password.empty()) << c.what;
    }
    // Removing the file after a password was stored must also read as unset.
    f.files.files.clear();
    EXPECT_FALSE(IsPasswordSet(f.app.settings, K::Start));
}

}  // namespace
}  // namespace sut
