// The page view's widget tests need one QApplication for the whole program.

#include <gtest/gtest.h>

#include <QApplication>

namespace {

class ReadingTestApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_app = new QApplication(m_argc, m_argv); }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

private:
    int m_argc = 1;
    char m_name[24] = "test_device_reading";
    char *m_argv[2] = {m_name, nullptr};
    QApplication *m_app = nullptr;
};

::testing::Environment *const readingTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new ReadingTestApplicationEnvironment);

} // namespace
