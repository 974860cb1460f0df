#include "MyThread.h"

#include <QCoreApplication>
#include <QTextCodec>
#include <QTranslator>

#include <cstring>
#include <vector>

#include "BatteryGauge.h"
#include "BoardControl.h"
#include "DialogSettings.h"
#include "Ebook_Function.h"
#include "EinkGlobals.h"
#include "FavouriteFileInfoHandle.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "FileTimeInfoHandle.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MediaIndex.h"
#include "RecentFileInfoHandle.h"
#include "ScreenOpeners.h"
#include "SystemStatusInfoHandle.h"

std::function<void(const QString &)> MyThread::serialNumberSink;
QTextCodec *Utf8Codec = nullptr;
QTranslator *AppTranslator = nullptr;
int MusicFileCount = 0;

namespace {

std::mutex myThreadStepsLock;
std::vector<std::function<void()>> myThreadGuiSteps;

// The language codes by the language setting; empty: no catalogue.
const char *const myThreadLanguageCodes[31] = {
    "zhj", "zhf", "dt",  "en",  "en",  "fr",  "gm",   "it",   "pt",  "",    "ru",
    "sp",  "ka",  "nor", "sw",  "fin", "dan", "blg",  "crt",  "cze", "eth", "grc",
    "hng", "ltv", "ltu", "pln", "rmn", "srb", "slvk", "slvn", "trk"};

} // namespace

MyThread::MyThread() = default;
MyThread::~MyThread() = default;

void MyThread::run() {
    MainFileSystemInit(MainWindowPtr);
}

std::mutex &MyThread::infoFilesLock() {
    static std::mutex lock;
    return lock;
}

void MyThread::addGuiStep(std::function<void()> step) {
    std::lock_guard<std::mutex> guard(myThreadStepsLock);
    myThreadGuiSteps.push_back(std::move(step));
}

int MyThread::runGuiSteps() {
    std::vector<std::function<void()>> steps;
    {
        std::lock_guard<std::mutex> guard(myThreadStepsLock);
        steps.swap(myThreadGuiSteps);
    }
    for (const auto &step : steps) {
        step();
    }
    return static_cast<int>(steps.size());
}

QString MyThread::catalogueFor(int language) {
    QString name = QStringLiteral(":/translations/quillo_");
    if (language >= 0 && language < 31) {
        const char *code = myThreadLanguageCodes[language];
        if (*code != '\0') {
            name += QLatin1String(code) + QStringLiteral(".qm");
        }
    }
    return name;
}

void applySettingsToFrame() {
    for (int position = 1; position <= HomeRowCount; ++position) {
        homeKeymap[HomeRowCount - position] = systemStatusInfo.OptionList[position - 1];
    }
    flag_lang = systemStatusInfo.flag_lang;
    FlashEnable = systemStatusInfo.FLASH_ENABLE;
    BottomBar = systemStatusInfo.BottomBar;
    BOOKSTACK = systemStatusInfo.BOOKSTACK;
}

void MainFileSystemInit(MainWindow *) {
    {
        std::lock_guard<std::mutex> files(MyThread::infoFilesLock());
        if (!fileOpenInfoHandle.checkFileOpenInfo(fileOpenInfoCategories)) {
            fileOpenInfoHandle.writeDefaultFileOpenInfo(fileOpenInfoCategories);
            fileTimeInfoHandle.clearFileTimeInfo();
        }
        SystemInitValue.clear();
        systemStatusInfoHandle.readSystemInfoValue(QStringLiteral("SYSTEMINIT"), SystemInitValue);
        if (SystemInitValue == QLatin1String("1")) {
            FirstStartFlag = 1;
        }
        if (FirstStartFlag == 1) {
            fileOpenInfoHandle.writeDefaultFileOpenInfo(fileOpenInfoCategories);
            fileTimeInfoHandle.clearFileTimeInfo();
            favouriteFileInfoHandle.clearFavouriteFiles();
            recentFileInfoHandle.clearRecentFiles();
        }
        fileOpenInfoHandle.readDataBaseIntoFileInfo(MediaIndex::buildMediaIndex());
        fileOpenInfoHandle.readFileOpenInfoCounts(fileOpenInfoCategories);
        MusicFileCount = fileOpenInfoCategories[2].count;
        if (FirstStartFlag == 1) {
            systemStatusInfoHandle.writeSystemInfoValue(QStringLiteral("SYSTEMINIT"),
                                                        QStringLiteral("0"));
        }
    }
    if (MainWindowPtr != nullptr) {
        MainWindowPtr->InitCheckSdPlug();
    }
    if (FileInfoInitState != 0) {
        FileInfoInitState = 1;
        return;
    }
    BoardControl::openNode();
    systemStatusInfoHandle.ReadSystemStatusInfo();
    applySettingsToFrame();
    if (systemStatusInfo.BottomBar == 1) {
        BatteryImageSet = bottomBarBatteryImages;
        BatteryChargingImage = QStringLiteral(":/image/batteryb6.png");
        ReturnImage = QStringLiteral(":/image/back.png");
    } else {
        BatteryImageSet = batteryImages;
        BatteryChargingImage = QStringLiteral(":/image/battery6.png");
        ReturnImage = QStringLiteral(":/image/return.png");
    }
    const QString catalogue = MyThread::catalogueFor(systemStatusInfo.flag_lang);
    MyThread::addGuiStep([catalogue] {
        Utf8Codec = QTextCodec::codecForName("utf-8");
        if (AppTranslator == nullptr) {
            AppTranslator = new QTranslator(QCoreApplication::instance());
        }
        if (AppTranslator->load(catalogue)) {
            QCoreApplication::installTranslator(AppTranslator);
        }
    });
    if (FirstStartFlag == 1) {
        FirstStartFlag = 0;
    }
    // At most its first 32 bytes, up to a NUL.
    const QString serialText = QString::fromLatin1(SerialNumber, int(qstrnlen(SerialNumber, 32)));
    MyThread::addGuiStep([serialText] {
        if (MyThread::serialNumberSink) {
            MyThread::serialNumberSink(serialText);
        }
    });
    MyThread::addGuiStep([] {
        if (Ebook_Function::hooks.initReadingEngine) {
            Ebook_Function::hooks.initReadingEngine();
        }
    });
    MyThread::addGuiStep([] {
        UiSkipFresh = 1;
        playing = 0;
        AutopoweroffType = 0;
        SlotpressBusy = 0;
    });
    FileInfoInitState = 1;
}
