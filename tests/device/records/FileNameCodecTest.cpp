#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "FileNameCodec.h"
#include "RecordsTestRoot.h"

namespace {

// Names as a card may hold them: valid UTF-8 and the bytes of other
// encodings, cut sequences, encoded surrogates and overlong forms.
const char *const fileNameCodecCases[] = {
    "plain.txt",
    "\xE4\xB9\xA6.txt",             // valid UTF-8
    "\xF0\x9F\x93\x96 book.fb2",    // four bytes, a surrogate pair in the text
    "caf\xE9.txt",                  // Latin-1
    "\xCF\xF0\xE8\xE2\xE5\xF2.txt", // windows-1251
    "\xE4\xB9",                     // a sequence cut by the end
    "\xE4\xB9.txt",                 // and by another character
    "\xED\xA0\x80\xED\xB0\x80.txt", // encoded surrogates
    "\xC0\xAF\xE0\x80\xAF",         // overlong forms
    "\xF4\x90\x80\x80",             // above U+10FFFF
    "\xFF\xFE\x80\xBF",             // bytes that never start a sequence
    "\xEF\xBB\xBF"
    "bom.txt", // a byte order mark is part of a name
};

QString fileNameCodecDecoded(const QByteArray &bytes) {
    return FileNameCodec::fromBytes(bytes.toStdString());
}

} // namespace

// Every name's bytes come back from its text; valid UTF-8 reads as the
// toolkit's UTF-8 reads it, and an undecodable byte shows as U+FFFD.
TEST(FileNameCodecTest, NamesKeepTheirBytes) {
    for (const char *name : fileNameCodecCases) {
        const QByteArray bytes(name);
        const QString text = fileNameCodecDecoded(bytes);
        EXPECT_EQ(bytes.toStdString(), FileNameCodec::toBytes(text)) << name;
        QTextCodec::ConverterState state;
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
        // A name keeps the byte order mark the toolkit's UTF-8 drops.
        const bool mark = bytes.startsWith("\xEF\xBB\xBF");
        const QString utf8 =
            mark ? QChar(0xFEFF) + QString::fromUtf8(bytes.mid(3)) : QString::fromUtf8(bytes);
        if (state.invalidChars == 0 && state.remainingChars == 0) {
            EXPECT_EQ(utf8, text) << name;
        } else {
            EXPECT_NE(utf8, text) << name;
        }
        const QString shown = FileNameCodec::displayed(text);
        for (int i = 0; i < shown.size(); ++i) {
            const bool paired = i > 0 && shown.at(i - 1).isHighSurrogate();
            EXPECT_TRUE(paired || !shown.at(i).isLowSurrogate()) << name;
        }
    }
    // A byte of another encoding at each place of a long ASCII name.
    for (int at = 0; at < 16; ++at) {
        std::string bytes(16, 'a');
        bytes[static_cast<std::size_t>(at)] = '\xE9';
        const QString text = FileNameCodec::fromBytes(bytes);
        EXPECT_EQ(bytes, FileNameCodec::toBytes(text)) << at;
        EXPECT_EQ(QChar(QChar::ReplacementCharacter), FileNameCodec::displayed(text).at(at)) << at;
    }
    EXPECT_EQ(QString::fromUtf8("caf\xEF\xBF\xBD.txt"),
              FileNameCodec::displayed(fileNameCodecDecoded("caf\xE9.txt")));
    // Text that is no name: a lone surrogate outside the kept bytes is "?".
    EXPECT_EQ("a?b", FileNameCodec::toBytes(QString(QStringLiteral("a")) + QChar(0xD800) +
                                            QStringLiteral("b")));
    EXPECT_EQ("\xF0\x9F\x93\x96", FileNameCodec::toBytes(QString::fromUtf8("\xF0\x9F\x93\x96")));
}

// The toolkit's directory listing decodes every name with one state and
// drops a name the state says is cut short or invalid: no name, whatever
// its bytes, may leave anything in the state. Text written in pieces keeps
// a surrogate pair cut between them.
TEST(FileNameCodecTest, StatesCarryNothingFromNameToName) {
    const FileNameCodec &codec = FileNameCodec::instance();
    QTextCodec::ConverterState state;
    for (const char *name : fileNameCodecCases) {
        const QByteArray bytes(name);
        EXPECT_EQ(codec.toUnicode(bytes), codec.toUnicode(bytes.constData(), bytes.size(), &state))
            << name;
        EXPECT_EQ(0, state.remainingChars) << name;
        EXPECT_EQ(0, state.invalidChars) << name;
    }
    const QString text = QString::fromUtf8("a\xF0\x9F\x93\x96"
                                           "b");
    for (int cut = 0; cut <= text.size(); ++cut) {
        QTextEncoder encoder(&codec, QTextCodec::IgnoreHeader);
        QByteArray bytes = encoder.fromUnicode(text.constData(), cut);
        bytes += encoder.fromUnicode(text.constData() + cut, text.size() - cut);
        EXPECT_EQ("a\xF0\x9F\x93\x96"
                  "b",
                  bytes)
            << cut;
    }
}

// Installed as the locale's codec, the toolkit's own file calls find a
// file whose name is no UTF-8 by the name they listed.
TEST(FileNameCodecTest, ToolkitFileCallsKeepTheBytes) {
    RecordsTestRoot root;
    QTextCodec *const saved = QTextCodec::codecForLocale();
    FileNameCodec::install();
    const std::string folder = FileNameCodec::toBytes(RecordsTestRoot::card());
    for (const char *name : fileNameCodecCases) {
        const std::string path = folder + "/" + name;
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << name;
        ::close(fd);
    }
    const QStringList listed = QDir(RecordsTestRoot::card()).entryList(QDir::Files);
    EXPECT_EQ(static_cast<int>(std::size(fileNameCodecCases)), listed.size());
    for (const char *name : fileNameCodecCases) {
        EXPECT_TRUE(listed.contains(FileNameCodec::fromBytes(name))) << name;
    }
    for (const QString &name : listed) {
        const QString path = RecordsTestRoot::card() + QLatin1Char('/') + name;
        EXPECT_TRUE(QFileInfo::exists(path)) << FileNameCodec::toBytes(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << FileNameCodec::toBytes(name);
    }
    QTextCodec::setCodecForLocale(saved);
}
