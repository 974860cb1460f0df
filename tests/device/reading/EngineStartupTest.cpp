#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "DeviceRoot.h"
#include "EngineStartup.h"
#include "KXFSManager.h"
#include "KXLibrary.h"
#include "KXQtFSManager.h"
#include "KXTextPatternCache.h"
#include "PageStartTable.h"
#include "ReadingWindowGlobals.h"
#include "SystemStatusInfo.h"

namespace {

TEST(EngineStartupTest, ServicesAreMadeOnce) {
    initReadingEngine();
    EXPECT_EQ(KXLibrary::FrameworkDirectory, DeviceRoot::qteShare() + "/kestrix");
    EXPECT_EQ(KXLibrary::language(), "zh");
    // Hyphenation patterns are kept in the engine's folder, not among the
    // device's records.
    EXPECT_EQ(KXTextPatternCache::folder(), DeviceRoot::dataRoot() + ".Folivant/hyphenation");
    ASSERT_TRUE(KXFSManager::hasInstance());
    KXFSManager *installed = &KXFSManager::Instance();
    EXPECT_NE(dynamic_cast<KXQtFSManager *>(installed), nullptr);

    EXPECT_EQ(initEngineServices(), 1);
    EXPECT_EQ(&KXFSManager::Instance(), installed); // never replaced
}

// The default font is made only when the settings name none, and the page
// cells of the open book start empty.
// DjVuLibre, loaded with the program, installs a new-handler that throws an
// exception of its own, which would end the program when memory runs out;
// after the start-up a failed allocation throws std::bad_alloc again.
TEST(EngineStartupTest, NoLibraryNewHandlerOutlivesTheStartUp) {
    initReadingEngine();
    EXPECT_EQ(std::get_new_handler(), nullptr);
}

TEST(EngineStartupTest, DefaultFontAndPageCells) {
    const QString saved = systemStatusInfo.defaultfont;
    systemStatusInfo.defaultfont = QString();
    pageStartTable().append(PagePosition(3, 1, 0));
    BookPageCount = 7;
    PageCountState = 2;
    EnginePaintRequest = 1;
    initEngineServices();
    EXPECT_EQ(systemStatusInfo.defaultfont, QStringLiteral("msyh"));
    EXPECT_TRUE(pageStartTable().isEmpty());
    EXPECT_EQ(BookPageCount, 0);
    EXPECT_EQ(PageCountState, 0);
    EXPECT_EQ(EnginePaintRequest, 0);

    systemStatusInfo.defaultfont = QStringLiteral("DejaVu Serif");
    initEngineServices();
    EXPECT_EQ(systemStatusInfo.defaultfont, QStringLiteral("DejaVu Serif"));
    systemStatusInfo.defaultfont = saved;
}

// Messages locales made for the test with the system's localedef, found
// through LOCPATH, so that no locale needs to be installed on the machine.
class EngineLocaleTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "kxlocalesXXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        myFolder = pattern;
        for (const char *name : {"LOCPATH", "LC_ALL", "LANG", "LC_MESSAGES"}) {
            const char *value = std::getenv(name);
            mySaved.emplace_back(name, value == nullptr ? std::optional<std::string>()
                                                        : std::optional<std::string>(value));
        }
        const std::string source = myFolder + "/messages.src";
        std::ofstream(source) << "LC_MESSAGES\nyesexpr \"^[yY]\"\nnoexpr \"^[nN]\"\n"
                                 "END LC_MESSAGES\n";
        // An ASCII locale for names without a code set, a Latin-1 one for
        // names that carry one (the code set must match the name's).
        makeLocale(source, "ANSI_X3.4-1968", "ascii");
        makeLocale(source, "ISO-8859-1", "latin1");
        for (const char *name : {"es_MX", "es_ES", "pt-BR", "de"}) {
            link("ascii", name);
        }
        for (const char *name : {"pt_BR.iso88591", "de_DE.iso88591"}) {
            link("latin1", name);
        }
        setenv("LOCPATH", myFolder.c_str(), 1);
        unsetenv("LC_ALL");
        unsetenv("LANG");
        KXLibrary::setLocaleReader(initLocale);
    }
    void TearDown() override {
        for (auto &saved : mySaved) {
            if (saved.second) {
                setenv(saved.first.c_str(), saved.second->c_str(), 1);
            } else {
                unsetenv(saved.first.c_str());
            }
        }
        std::setlocale(LC_MESSAGES, "C");
        KXLibrary::resetLocale();
        std::filesystem::remove_all(myFolder);
    }

    void makeLocale(const std::string &source, const char *charmap, const char *name) {
        const std::string command = std::string("localedef -c -i '") + source + "' -f " + charmap +
                                    " '" + myFolder + "/" + name + "' >'" + myFolder +
                                    "/localedef.log' 2>&1";
        // localedef warns about the categories left out, in its exit code too.
        std::system(command.c_str());
        myHaveLocales = myHaveLocales && std::filesystem::exists(myFolder + "/" + name);
    }
    void link(const char *target, const char *name) {
        std::filesystem::create_directory_symlink(target, myFolder + "/" + name);
    }
    // The engine library as the device has it before the first request.
    static void messagesLocale(const char *name) {
        if (name == nullptr) {
            unsetenv("LC_MESSAGES");
        } else {
            setenv("LC_MESSAGES", name, 1);
        }
        KXLibrary::resetLocale();
    }

    std::string myFolder;
    bool myHaveLocales = true;
    std::vector<std::pair<std::string, std::optional<std::string>>> mySaved;
};

TEST_F(EngineLocaleTest, LanguageAndCountryFromTheMessagesLocale) {
    if (!myHaveLocales) {
        GTEST_SKIP() << "localedef could not make the test locales";
    }
    const struct {
        const char *locale;
        const char *language;
        const char *country;
    } cases[] = {
        {"pt_BR.ISO-8859-1", "pt", "BR"},
        {"de_DE.ISO-8859-1", "de", "DE"},
        {"es_MX", "es", "LA"},
        {"es_ES", "es", "ES"},
        {"pt-BR", "pt", "BR"},
        {"de", "de", ""},
        // "C" and "POSIX" name no language: the engine's default stands.
        {"POSIX", "en", ""},
        {"C", "en", ""},
        {"C.UTF-8", "en", ""},
        {nullptr, "en", ""},
        // A locale the system does not have changes nothing.
        {"xx_YY", "en", ""},
    };
    for (const auto &c : cases) {
        const std::string label = c.locale == nullptr ? "(unset)" : c.locale;
        messagesLocale(c.locale);
        EXPECT_EQ(KXLibrary::language(), c.language) << label;
        EXPECT_EQ(KXLibrary::country(), c.country) << label;
    }
}

TEST_F(EngineLocaleTest, StartUpLanguageStandsUntilTheCountryIsAsked) {
    if (!myHaveLocales) {
        GTEST_SKIP() << "localedef could not make the test locales";
    }
    messagesLocale("pt_BR.ISO-8859-1");
    initReadingEngine();
    EXPECT_EQ(KXLibrary::language(), "zh");
    EXPECT_EQ(KXLibrary::country(), "BR");
    EXPECT_EQ(KXLibrary::language(), "pt");

    // A "C" locale leaves the start-up's language in place.
    messagesLocale("C");
    initReadingEngine();
    EXPECT_EQ(KXLibrary::country(), "");
    EXPECT_EQ(KXLibrary::language(), "zh");
}

} // namespace
