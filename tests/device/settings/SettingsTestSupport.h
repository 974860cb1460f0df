#ifndef SETTINGSTESTSUPPORT_H
#define SETTINGSTESTSUPPORT_H

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>

#include "../menu/MenuTestSupport.h"
#include "../records/RecordsTestRoot.h"
#include "EinkGlobals.h"
#include "LanguageSwitch.h"
#include "MainTimer.h"
#include "MenuGlobals.h"
#include "MySettings.h"
#include "RecordPaths.h"
#include "ScreenStatus.h"
#include "SettingsFrameHooks.h"
#include "SettingsValues.h"
#include "SystemClock.h"
#include "SystemStatusInfo.h"
#include "SystemStatusInfoHandle.h"

// One settings test: a fresh device root holding the factory settings
// file, the settings record at its start values, scripted text answers, and
// the questions and messages the screens ask recorded.
class SettingsTestScope {
public:
    SettingsTestScope() {
        saved = systemStatusInfo;
        systemStatusInfo = SystemStatusInfo();
        CurSettingIndex = 0;
        CurDownloadTimeIndex = 1;
        clearScreenStatus();
        // The program's own texts, whatever language a reset or a language
        // menu before installed.
        QCoreApplication::removeTranslator(&languageTranslator());
        QFile::copy(QStringLiteral(QUILLO_SOURCE_DIR) + QStringLiteral("/data") +
                        QStringLiteral("/records/factory/etc/systeminfo"),
                    RecordPaths::systemInfo());
        QFile(RecordPaths::systemInfo())
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        menuDialogHooks().question = [this](QWidget *, int kind) {
            questions << kind;
            return questionAnswer;
        };
        menuDialogHooks().message = [this](int kind, const QString &text) {
            messages << QStringLiteral("%1 ").arg(kind) + text;
        };
    }
    ~SettingsTestScope() {
        systemStatusInfo = saved;
        settingsFrameHooks() = SettingsFrameHooks();
        SystemStatusInfoHandle::setClock(nullptr);
        CurSettingIndex = 0;
        clearScreenStatus();
        setMenuFlag = 0;
    }

    // The settings file's text.
    static QString settingsFile() {
        QFile file(RecordPaths::systemInfo());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    RecordsTestRoot root;
    MenuTestScope menus;
    SystemStatusInfo saved;
    QList<int> questions;
    QStringList messages;
    int questionAnswer = 0;
};

// Presses the keys, one after another, on whatever modal dialog is up
// once the event loop runs (a menu the settings open and wait for).
inline void settingsTestKeysForMenu(const QList<int> &keys) {
    QTimer::singleShot(0, [keys] {
        for (int key : keys) {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                menuTestPress(modal, key);
            }
        }
    });
}

// Sets the board's clock to a local time.
inline void settingsTestSetClock(const QDateTime &when) {
    SystemClock::instance().setLocalTime(when.date().year(), when.date().month(), when.date().day(),
                                         when.time().hour(), when.time().minute(),
                                         when.time().second());
}

#endif // SETTINGSTESTSUPPORT_H
