#include "Base64Coder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QByteArray base64CoderTestRead(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void base64CoderTestWrite(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs a coreutils tool over the file and returns what it wrote.
QByteArray base64CoderTestTool(const QStringList &arguments, const QString &input) {
    QProcess tool;
    tool.setStandardInputFile(input);
    tool.start(QStringLiteral("base64"), arguments);
    EXPECT_TRUE(tool.waitForFinished(5000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    return tool.readAllStandardOutput();
}

QByteArray base64CoderTestBytes(int size) {
    QByteArray bytes;
    uint32_t seed = uint32_t(size) * 2654435761u + 7;
    for (int i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes.append(char(seed >> 24));
    }
    return bytes;
}

} // namespace

TEST(Base64CoderTest, DecodesWrappedTextAsCoreutilsDoes) {
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("raw"));
    const QString text = dir.filePath(QStringLiteral("text"));
    const QString out = dir.filePath(QStringLiteral("out"));
    const struct {
        int size;
        int wrap;
        bool stripPadding;
    } cases[] = {{0, 76, false},   {1, 76, false},  {2, 76, false},    {3, 76, false},
                 {4, 72, false},   {57, 76, false}, {1000, 72, false}, {1001, 64, false},
                 {1002, 76, true}, {4096, 0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray bytes = base64CoderTestBytes(c.size);
        base64CoderTestWrite(raw, bytes);
        // Debian's base64 wraps the fixture, then each line end becomes CR LF.
        QByteArray wrapped =
            base64CoderTestTool({QStringLiteral("-w"), QString::number(c.wrap)}, raw);
        wrapped.replace("\n", "\r\n");
        base64CoderTestWrite(text, wrapped);
        const QByteArray expected =
            base64CoderTestTool({QStringLiteral("-d"), QStringLiteral("-i")}, text);
        EXPECT_EQ(expected, bytes);
        if (c.stripPadding) {
            wrapped.replace('=', "");
            base64CoderTestWrite(text, wrapped);
        }
        ASSERT_EQ(decodeBase64File(text, out), 0);
        EXPECT_EQ(base64CoderTestRead(out), expected);
    }
}

TEST(Base64CoderTest, EncodesLinesOfSeventyTwoWithCrLf) {
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("raw"));
    const QString out = dir.filePath(QStringLiteral("out"));
    for (int size : {0, 1, 2, 53, 54, 55, 500}) {
        SCOPED_TRACE(size);
        base64CoderTestWrite(raw, base64CoderTestBytes(size));
        QByteArray expected =
            base64CoderTestTool({QStringLiteral("-w"), QStringLiteral("72")}, raw);
        expected.replace("\n", "\r\n");
        ASSERT_EQ(base64File('e', QFile::encodeName(raw).constData(),
                             QFile::encodeName(out).constData(), 72),
                  0);
        EXPECT_EQ(base64CoderTestRead(out), expected);
    }
}

TEST(Base64CoderTest, OddInputAndMissingFiles) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("text"));
    const QString out = dir.filePath(QStringLiteral("out"));
    const struct {
        const char *text;
        const char *bytes;
    } cases[] = {
        {"", ""},         {" \r\n\t\r\n", ""}, {"QUJD\r\nRA", "ABCD"}, {"QUJDRA==", "ABCD"},
        {"QUJDR", "ABC"}, {"Q", ""},           {"\xff\x80QQ==", "A"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        base64CoderTestWrite(text, c.text);
        EXPECT_EQ(decodeBase64File(text, out), 0);
        EXPECT_EQ(base64CoderTestRead(out), QByteArray(c.bytes));
    }
    const QString missingTarget = dir.filePath(QStringLiteral("never"));
    EXPECT_EQ(decodeBase64File(dir.filePath(QStringLiteral("absent")), missingTarget), 2);
    EXPECT_FALSE(QFile::exists(missingTarget));
    EXPECT_EQ(decodeBase64File(text, dir.filePath(QStringLiteral("no/such/folder/out"))), 2);
    // A long path is used whole, not cut at a fixed buffer.
    const QString deep = dir.filePath(QString(120, QLatin1Char('d')));
    ASSERT_TRUE(QDir().mkpath(deep));
    base64CoderTestWrite(text, "QUJD");
    EXPECT_EQ(decodeBase64File(text, deep + QStringLiteral("/picture.png")), 0);
    EXPECT_EQ(base64CoderTestRead(deep + QStringLiteral("/picture.png")), QByteArray("ABC"));
}
