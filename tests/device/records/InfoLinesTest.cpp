#include <gtest/gtest.h>

#include "FileNameCodec.h"
#include "InfoLines.h"
#include "RecordsTestRoot.h"

// Lines that are no plain line (line ends, a NUL, the escape mark, bytes
// that are no UTF-8) come back as they were written, each as one line of
// the file; every other line is stored as it stands.
TEST(InfoLinesTest, EveryLineReadsBackAsWritten) {
    RecordsTestRoot root;
    const QString path = RecordsTestRoot::etc("/lines");
    const QStringList lines = {
        QStringLiteral("/books/shelf"),
        QStringLiteral("line\nfeed.txt"),
        QStringLiteral("\n"),
        QStringLiteral("ends in a return\r"),
        QStringLiteral("back\\slash\\n"),
        QStringLiteral("\x1b"
                       "escape first"),
        QString(QStringLiteral("nul")) + QChar(0) + QStringLiteral("inside"),
        FileNameCodec::fromBytes("caf\xE9\\n.txt"),
        QString(),
        QStringLiteral("End"),
    };
    ASSERT_TRUE(InfoLines::writeText(path, InfoLines::joined(lines)));
    InfoLines file(path);
    EXPECT_EQ(lines, file.lines());
    const QList<QByteArray> stored = RecordsTestRoot::read(path).split('\n');
    ASSERT_EQ(lines.size() + 1, stored.size());
    EXPECT_EQ("/books/shelf", stored.at(0));
    EXPECT_EQ("\x1bline\\nfeed.txt", stored.at(1));
    EXPECT_EQ("back\\slash\\n", stored.at(4));
    EXPECT_EQ("caf\xE9\\n.txt", stored.at(7));
    EXPECT_EQ("End", stored.at(9));
}

// A file written before (CRLF line ends, a byte order mark, no escapes)
// reads as it always did.
TEST(InfoLinesTest, OlderFilesReadAsBefore) {
    RecordsTestRoot root;
    const QString path = RecordsTestRoot::etc("/old");
    RecordsTestRoot::write(path, "\xEF\xBB\xBF"
                                 "Books:\r\n/books\r\nback\\n.txt\r\n\r\nEndBooks:\n");
    InfoLines file(path);
    EXPECT_EQ((QStringList{"Books:", "/books", "back\\n.txt", "", "EndBooks:"}), file.lines());
}
