/*
 * Starts the one QApplication that the tests share, on a temporary device root, and removes both
 * at the end. It also implements MessageCapture, which diverts Qt's messages into a list for as
 * long as it lives. The list and the previous handler are globals, so captures must not be nested.
 */
#include "EinkTestSupport.h"

#include "DeviceRoot.h"

#include <QApplication>
#include <QtPlugin>

#include <cstdlib>
#include <filesystem>
#include <system_error>

// Links the plugin in statically, so that QApplication can find the platform by name.
Q_IMPORT_PLUGIN(EinkIntegrationPlugin)

namespace {

std::string rootFolder;
QStringList *captured = nullptr;
QtMessageHandler previousHandler = nullptr;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message) {
    if (captured != nullptr) {
        captured->append(message);
    }
}

// One application for the whole program, on the "eink" platform whatever
// the caller's environment says (ctest asks for "offscreen").
class EinkApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "quillo-eink-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs the string's own buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        rootFolder = pattern;
        DeviceRoot::setRoot(rootFolder);
        // The variables must be set before QApplication is constructed, which reads them.
        qputenv("QT_QPA_PLATFORM", "eink");
        qputenv("QT_LOGGING_RULES", "quillo.eink.debug=false");
        qunsetenv("QUILLO_EINK_FRAMES");
        m_app = new QApplication(m_argc, m_argv);
    }

    void TearDown() override {
        delete m_app;
        m_app = nullptr;
        // By bytes, as a name the toolkit cannot decode would keep it.
        std::error_code error;
        std::filesystem::remove_all(rootFolder, error);
        EXPECT_FALSE(error) << rootFolder << ": " << error.message();
    }

private:
    // QApplication keeps references to argc and argv, so they are members that outlive it.
    int m_argc = 1;
    char m_name[20] = "test_platform_eink";
    char *m_argv[2] = {m_name, nullptr};
    QApplication *m_app = nullptr;
};

::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new EinkApplicationEnvironment);

} // namespace

std::string einkTestRoot() {
    return rootFolder;
}

MessageCapture::MessageCapture() {
    captured = new QStringList;
    previousHandler = qInstallMessageHandler(captureMessage);
}

MessageCapture::~MessageCapture() {
    // Handler first, list second: a message arriving in between must not reach a deleted list.
    qInstallMessageHandler(previousHandler);
    delete captured;
    captured = nullptr;
}

QStringList MessageCapture::messages() const {
    return captured != nullptr ? *captured : QStringList();
}

bool MessageCapture::contains(const QString &text) const {
    for (const QString &m : messages()) {
        if (m.contains(text)) {
            return true;
        }
    }
    return false;
}
