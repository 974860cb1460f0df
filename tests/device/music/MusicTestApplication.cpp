// The music tests build widgets (the engine object is a dialog): one
// QApplication for the whole program.

#include <gtest/gtest.h>

#include <QApplication>

namespace {

class MusicTestApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_app = new QApplication(m_argc, m_argv); }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

private:
    int m_argc = 1;
    char m_name[20] = "test_device_music";
    char *m_argv[2] = {m_name, nullptr};
    QApplication *m_app = nullptr;
};

::testing::Environment *const musicTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new MusicTestApplicationEnvironment);

} // namespace
