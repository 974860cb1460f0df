// The frame's widget tests need one QApplication for the whole program.

#include <gtest/gtest.h>

#include <QApplication>

namespace {

class FrameTestApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_app = new QApplication(m_argc, m_argv); }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

private:
    int m_argc = 1;
    char m_name[20] = "test_device_frame";
    char *m_argv[2] = {m_name, nullptr};
    QApplication *m_app = nullptr;
};

::testing::Environment *const frameTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new FrameTestApplicationEnvironment);

} // namespace
