#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <filesystem>
#include <string>

#include "DeviceFonts.h"
#include "DeviceRoot.h"

namespace {

// Made with the application, the font configuration is the device's file
// alone (through the few lines that name its cache folder): none of the
// host's templates (conf.avail) is parsed on the way, its fonts are the
// device's own, and the cache it writes goes below the device root, not
// to a folder named from wherever the program was started.
TEST(DeviceFontsTest, TheApplicationLoadsTheDevicesConfigurationAlone) {
    DeviceFonts::use(); // as a program does before its application
    static int argc = 1;
    static char name[] = "test_platform";
    static char *argv[] = {name, nullptr};
    const bool ours = QCoreApplication::instance() == nullptr;
    QCoreApplication *application = ours ? new QCoreApplication(argc, argv) : nullptr;

    FcConfig *config = FcConfigGetCurrent();
    ASSERT_NE(config, nullptr);
    FcConfigFileInfoIter files;
    FcConfigFileInfoIterInit(config, &files);
    int count = 0;
    do {
        FcChar8 *file = nullptr;
        FcChar8 *description = nullptr;
        FcBool enabled = FcFalse;
        if (FcConfigFileInfoIterGet(config, &files, &file, &description, &enabled) &&
            std::string(reinterpret_cast<const char *>(file)) != "memory") {
            ++count;
            EXPECT_EQ(reinterpret_cast<const char *>(file), DeviceFonts::configFile());
        }
        FcStrFree(description);
        FcStrFree(file);
    } while (FcConfigFileInfoIterNext(config, &files));
    EXPECT_EQ(count, 1);
    FcStrList *caches = FcConfigGetCacheDirs(config);
    ASSERT_NE(caches, nullptr);
    const FcChar8 *firstCache = FcStrListNext(caches);
    ASSERT_NE(firstCache, nullptr);
    const std::string staged = "/qte/lib/fonts/fonts.conf";
    const std::string file = DeviceFonts::configFile();
    EXPECT_EQ(reinterpret_cast<const char *>(firstCache),
              file.substr(0, file.size() - staged.size()) + "/tmp/fontconfig");
    FcStrListDone(caches);

    const std::string folder = DeviceRoot::map("/qte/lib/fonts/");
    const FcFontSet *fonts = FcConfigGetFonts(config, FcSetSystem);
    ASSERT_NE(fonts, nullptr);
    EXPECT_GT(fonts->nfont, 0);
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8 *file = nullptr;
        ASSERT_EQ(FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file), FcResultMatch);
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(file)).rfind(folder, 0), 0u) << file;
    }
    delete application;
}

// A device root given relative (QUILLO_ROOT=build/root) still names the
// device's configuration to the font library, which takes a relative name
// as one in its own folder.
TEST(DeviceFontsTest, TheConfigurationIsNamedAbsoluteUnderARelativeRoot) {
    const std::string saved = DeviceRoot::root();
    const std::string absolute = DeviceFonts::configFile();
    ASSERT_EQ(absolute.rfind('/', 0), 0u);
    const std::string relative = std::filesystem::relative(saved).string();
    ASSERT_FALSE(relative.empty());
    ASSERT_NE(relative[0], '/');
    DeviceRoot::setRoot(relative);
    const std::string named = DeviceFonts::configFile();
    DeviceRoot::setRoot(saved);
    ASSERT_EQ(named.rfind('/', 0), 0u) << named;
    EXPECT_EQ(std::filesystem::canonical(named), std::filesystem::canonical(absolute));
}

// The face the toolkit opens for a family is the one the device's
// configuration picks: the family's regular face, "msyh" the Latin face it
// is an alias for, any other family the reading default.
TEST(DeviceFontsTest, EachFamilyIsSetInTheFaceTheConfigurationPicks) {
    DeviceFonts::use();
    const struct {
        const char *family;
        const char *file;
    } cases[] = {
        {"DejaVu Sans", "DejaVuSans.ttf"},
        {"DejaVu Serif", "DejaVuSerif.ttf"},
        {"DejaVu Sans Mono", "DejaVuSansMono.ttf"},
        {"Liberation Serif", "LiberationSerif-Regular.ttf"},
        {"Liberation Mono", "LiberationMono-Regular.ttf"},
        {"msyh", "LiberationSans-Regular.ttf"},
        {"WenQuanYi Micro Hei", "wqy-microhei.ttc"},
        {"No Such Family", "DejaVuSans.ttf"},
    };
    const std::string folder = DeviceRoot::map("/qte/lib/fonts/");
    for (const auto &c : cases) {
        std::string path;
        int index = -1;
        ASSERT_TRUE(DeviceFonts::faceFile(c.family, path, index)) << c.family;
        EXPECT_EQ(path, folder + c.file) << c.family;
        EXPECT_EQ(index, 0) << c.family;
    }
}

} // namespace
