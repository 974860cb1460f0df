/*
 * Exercises the global state of KXLibrary: the language and country, the application paths and the
 * replacement of name placeholders. A fake locale reader, steered by file-level variables, shows
 * when the library asks for the locale and what it does with the answer. Because that state
 * outlives a single test, the fixture resets the locale and the reader around each one, and tests
 * that move the root or fill the character table put them back themselves.
 */
#include <gtest/gtest.h>

#include "DeviceRoot.h"
#include "KXLibrary.h"
#include "KXUnicodeTable.h"
#include "KXUnicodeTableLoader.h"

namespace {

// The reader takes no arguments, so tests steer it and count its calls through these variables. A
// null pointer means that the reader leaves that value unset.
int ourReaderCalls = 0;
const char *ourReaderLanguage = nullptr;
const char *ourReaderCountry = nullptr;

// Stands for the device's reader of the messages locale.
void fakeLocaleReader() {
    ++ourReaderCalls;
    if (ourReaderLanguage != nullptr) {
        KXLibrary::setLanguage(ourReaderLanguage);
    }
    if (ourReaderCountry != nullptr) {
        KXLibrary::setCountry(ourReaderCountry);
    }
}

class KXLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        // A language or country left by an earlier test would otherwise answer the request, and
        // the call counts would be wrong.
        KXLibrary::resetLocale();
        KXLibrary::setLocaleReader(fakeLocaleReader);
        ourReaderCalls = 0;
        ourReaderLanguage = nullptr;
        ourReaderCountry = nullptr;
    }
    void TearDown() override {
        KXLibrary::setLocaleReader(nullptr);
        KXLibrary::resetLocale();
    }
};

TEST_F(KXLibraryTest, StartUpSetsChineseWithoutReadingTheLocale) {
    ourReaderLanguage = "pt";
    ourReaderCountry = "BR";
    // Start-up itself sets "zh", so the language request below is answered with no call of the
    // reader. The country is still unset, so asking for it runs the reader once, and its "pt" then
    // replaces "zh".
    KXLibrary::initFramework();
    EXPECT_EQ(KXLibrary::FrameworkDirectory, DeviceRoot::qteShare() + "/kestrix");
    EXPECT_EQ(KXLibrary::language(), "zh");
    EXPECT_EQ(ourReaderCalls, 0);
    // The first country request reads the locale, which names a language too.
    EXPECT_EQ(KXLibrary::country(), "BR");
    EXPECT_EQ(KXLibrary::language(), "pt");
    EXPECT_EQ(KXLibrary::country(), "BR");
    EXPECT_EQ(ourReaderCalls, 1);
}

// The reader names nothing here, so the country is still empty after the first read. The second
// request must not read again: having read the locale is remembered apart from whether a value was
// found.
TEST_F(KXLibraryTest, LanguageFallsBackToEnglishAndTheLocaleIsReadOnce) {
    EXPECT_EQ(KXLibrary::language(), "en");
    EXPECT_EQ(KXLibrary::country(), "");
    EXPECT_EQ(KXLibrary::country(), "");
    EXPECT_EQ(ourReaderCalls, 1);
}

TEST_F(KXLibraryTest, NoReaderInstalled) {
    KXLibrary::setLocaleReader(nullptr);
    EXPECT_EQ(KXLibrary::language(), "en");
    EXPECT_EQ(KXLibrary::country(), "");
}

TEST_F(KXLibraryTest, ApplicationPaths) {
    const std::string base = KXLibrary::BaseDirectory;
    EXPECT_EQ(base, DeviceRoot::qteShare());
    // The folders are derived from the base folder and the given name, except the user folder,
    // which lies under the data root with a dot before the name.
    KXLibrary::initPaths("Folivant");
    EXPECT_EQ(KXLibrary::ApplicationName, "Folivant");
    EXPECT_EQ(KXLibrary::ImageDirectory, base + "/pixmaps");
    EXPECT_EQ(KXLibrary::ApplicationImageDirectory, base + "/pixmaps/Folivant");
    EXPECT_EQ(KXLibrary::ApplicationDirectory, base + "/Folivant");
    EXPECT_EQ(KXLibrary::UserDirectory, DeviceRoot::dataRoot() + "/.Folivant");
    EXPECT_EQ(KXLibrary::DefaultFilesPrefix, base + "/Folivant/default/");
    EXPECT_EQ(KXLibrary::FileNameDelimiter, "/");
    EXPECT_EQ(KXLibrary::PathDelimiter, ":");
    EXPECT_EQ(KXLibrary::EndOfLine, "\n");
}

TEST_F(KXLibraryTest, BaseFolderFollowsARootSetAfterStartUp) {
    const std::string savedRoot = DeviceRoot::root();
    const std::string savedBase = KXLibrary::BaseDirectory;
    DeviceRoot::setRoot("/tmp/kxlibrary-root");
    // Moving the root is followed by initPaths here, which derives the base folder from the new
    // root, and later by initFramework, which does the same for the framework folder.
    KXLibrary::initPaths("Folivant");
    const std::string movedBase = DeviceRoot::qteShare();
    EXPECT_EQ(movedBase, KXLibrary::BaseDirectory);
    EXPECT_EQ(DeviceRoot::qteShare() + "/Folivant", KXLibrary::ApplicationDirectory);
    KXLibrary::initFramework();
    EXPECT_EQ(DeviceRoot::qteShare() + "/kestrix", KXLibrary::FrameworkDirectory);

    // A base folder set by hand stays.
    KXLibrary::BaseDirectory = "/tmp/kxlibrary-own";
    // The root moves again while the base folder holds a value that matches neither root, so
    // initPaths must leave it alone.
    DeviceRoot::setRoot(savedRoot);
    KXLibrary::initPaths("Folivant");
    EXPECT_EQ("/tmp/kxlibrary-own", KXLibrary::BaseDirectory);

    // Back to the root's own folders, which follow the root again.
    KXLibrary::BaseDirectory = movedBase;
    // The base now equals the folder that belonged to the temporary root, so it counts as derived
    // and not as set by hand; initPaths moves it on to the restored root. These two calls also
    // leave later tests with the original folders.
    KXLibrary::initPaths("Folivant");
    KXLibrary::initFramework();
    EXPECT_EQ(savedBase, KXLibrary::BaseDirectory);
}

TEST_F(KXLibraryTest, ReplaceApplicationName) {
    // The lower-casing goes through the engine's character table; the one
    // letter this test needs is put there by hand.
    forgetUnicodeTable();
    // Just 'F' needs an entry, because the other letters of "Folivant" are lower-case already. The
    // lower-case placeholder gives the lower-cased name, the upper-case one the name as it was
    // set.
    KXUnicodeCharInfo f;
    f.category = KXUnicodeCharInfo::UpperCaseLetter;
    f.lower = 'f';
    f.upper = 'F';
    KXUnicodeTable::insert('F', f);
    KXLibrary::initPaths("Folivant");
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"/x/%application_name%/%APPLICATION_NAME%", "/x/folivant/Folivant"},
        {"%APPLICATION_NAME%%APPLICATION_NAME%", "FolivantFolivant"},
        {"no placeholder", "no placeholder"},
        {"%APPLICATION_NAME", "%APPLICATION_NAME"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KXLibrary::replaceApplicationName(c.text), c.expected);
    }
    // Text brought in by a replacement is not searched again.
    KXLibrary::initPaths("A%APPLICATION_NAME%");
    // The name contains its own placeholder, so searching the inserted text again would make it
    // grow without end. One pass puts "A%APPLICATION_NAME%" between the brackets and stops.
    EXPECT_EQ(KXLibrary::replaceApplicationName("<%APPLICATION_NAME%>"), "<A%APPLICATION_NAME%>");
    // The name and the table are global, so the odd name and the hand-made entry are removed
    // before other tests run.
    KXLibrary::initPaths("Folivant");
    forgetUnicodeTable();
}

} // namespace
