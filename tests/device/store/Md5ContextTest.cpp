#include "Md5Context.h"

#include <gtest/gtest.h>

#include <QProcess>

TEST(Md5ContextTest, MatchesTheRfc1321Suite) {
    const struct {
        const char *text;
        const char *hex;
    } suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890"
         "123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto &c : suite) {
        EXPECT_EQ(md5Hex(c.text), QByteArray(c.hex)) << c.text;
        EXPECT_EQ(Md5Context(QString::fromLatin1(c.text)).hexDigest(), QLatin1String(c.hex));
    }
}

TEST(Md5ContextTest, PiecesAndRepeatedDigestsContinueOneHash) {
    QByteArray data;
    for (int i = 0; i < 200; ++i) {
        data += char(i * 13);
    }
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    for (const int length : {55, 56, 63, 64, 65, 200}) {
        const QString whole = Md5Context(bytes, unsigned(length)).hexDigest();
        Md5Context pieces;
        for (int i = 0; i < length; ++i) {
            pieces.update(bytes + i, 1);
            if (i == 30) {
                // A digest in the middle leaves the running hash alone.
                EXPECT_EQ(pieces.digest(), pieces.digest());
            }
        }
        EXPECT_EQ(pieces.hexDigest(), whole) << length;
        pieces.reset();
        EXPECT_EQ(pieces.hexDigest(), QLatin1String("d41d8cd98f00b204e9800998ecf8427e"));
    }
    // A character outside Latin-1 is hashed as "?".
    EXPECT_EQ(Md5Context(QStringLiteral("a\u4e2db")).hexDigest(),
              Md5Context(QStringLiteral("a?b")).hexDigest());
    EXPECT_EQ(Md5Context(QStringLiteral("caf\u00e9")).hexDigest(),
              QString::fromLatin1(md5Hex("caf\xe9")));
}

TEST(Md5ContextTest, DeviceIdIsMd5sumThreeTimes) {
    const QString identity = QStringLiteral("RNQ412_epson_halvorn_053");
    QByteArray text = identity.toLatin1();
    for (int round = 0; round < 3; ++round) {
        QProcess md5sum;
        md5sum.start(QStringLiteral("md5sum"), QStringList());
        ASSERT_TRUE(md5sum.waitForStarted());
        md5sum.write(text);
        md5sum.closeWriteChannel();
        ASSERT_TRUE(md5sum.waitForFinished());
        text = md5sum.readAllStandardOutput().left(32);
    }
    EXPECT_EQ(deviceIdHash(identity), QString::fromLatin1(text));
}
