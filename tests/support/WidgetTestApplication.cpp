// Widget tests need one QApplication for the whole program: a test program
// of widgets adds this file to its sources.

#include <gtest/gtest.h>

#include <QApplication>

namespace {

class WidgetTestApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_app = new QApplication(m_argc, m_argv); }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

private:
    int m_argc = 1;
    char m_name[16] = "quillo-widgets";
    char *m_argv[2] = {m_name, nullptr};
    QApplication *m_app = nullptr;
};

::testing::Environment *const widgetTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new WidgetTestApplicationEnvironment);

} // namespace
