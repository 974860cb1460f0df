#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QRawFont>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "../GuiTestSupport.h"
#include "KXCharWidthTables.h"
#include "KXFaceAdvances.h"

namespace {

QByteArray faceBytes(const std::string &path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

KXFaceAdvances::Result advanceOf(const QByteArray &face, int pixelSize, char32_t c,
                                 std::int32_t &width) {
    return KXFaceAdvances::advance(reinterpret_cast<const unsigned char *>(face.constData()),
                                   static_cast<std::size_t>(face.size()), pixelSize, c, width);
}

} // namespace

// The width the check of the width cache takes from a face's tables is the
// one the font library gives the same face unhinted, for every face the
// system has, at every row's size, over the Latin letters and punctuation
// the check measures; a character the face lacks is told apart, and a
// collection is left to the font library.
TEST(KXFaceAdvancesTest, GivesTheFontLibrarysUnhintedAdvances) {
    ensureGuiApplication();
    std::vector<std::string> faces;
    for (const auto &entry : std::filesystem::recursive_directory_iterator("/usr/share/fonts")) {
        const std::string path = entry.path().string();
        const std::string extension = entry.path().extension().string();
        if (extension == ".ttf" || extension == ".otf" || extension == ".ttc") {
            faces.push_back(path);
        }
    }
    ASSERT_FALSE(faces.empty());
    int measured = 0;
    for (const std::string &path : faces) {
        const QByteArray face = faceBytes(path);
        ASSERT_FALSE(face.isEmpty()) << path;
        const bool collection = path.size() > 4 && path.compare(path.size() - 4, 4, ".ttc") == 0;
        for (int row = 0; row < KXCharWidthTables::SIZE_COUNT; ++row) {
            const int size = KXCharWidthTables::ROW_SIZES[row];
            QRawFont raw;
            raw.loadFromData(face, size, QFont::PreferNoHinting);
            ASSERT_TRUE(raw.isValid()) << path;
            for (char32_t c = 0x20; c < 0x250; c += (c < 0x80 ? 1 : 5)) {
                std::int32_t width = -1;
                const KXFaceAdvances::Result result = advanceOf(face, size, c, width);
                if (collection) {
                    EXPECT_EQ(result, KXFaceAdvances::Unknown) << path;
                    break;
                }
                ASSERT_NE(result, KXFaceAdvances::Unknown) << path;
                const QChar ch(static_cast<char16_t>(c));
                ASSERT_EQ(result == KXFaceAdvances::Measured, raw.supportsCharacter(ch))
                    << path << " U+" << std::hex << unsigned(c);
                if (result != KXFaceAdvances::Measured) {
                    continue;
                }
                const QVector<quint32> glyphs = raw.glyphIndexesForString(QString(ch));
                ASSERT_EQ(glyphs.size(), 1);
                EXPECT_EQ(width, qRound(raw.advancesForGlyphIndexes(glyphs).value(0).x()))
                    << path << " at " << size << " U+" << std::hex << unsigned(c);
                ++measured;
            }
        }
    }
    EXPECT_GT(measured, 1000);
}

// A face cut short anywhere, or with any byte of its directory and first
// tables changed, gives an answer or none, never a read past its bytes.
TEST(KXFaceAdvancesTest, ADamagedFaceIsNeverReadPastItsEnd) {
    const QByteArray whole = faceBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_FALSE(whole.isEmpty());
    std::int32_t width = 0;
    ASSERT_EQ(advanceOf(whole, 20, U'A', width), KXFaceAdvances::Measured);
    for (int cut = 0; cut < whole.size(); cut += 1 + cut / 3) {
        // A copy of its own, so that the sanitizer sees a read past the cut.
        const std::vector<unsigned char> bytes(whole.constData(), whole.constData() + cut);
        KXFaceAdvances::advance(bytes.data(), bytes.size(), 20, U'A', width);
    }
    for (int at = 0; at < 300; ++at) {
        for (const unsigned char flip : {0x01, 0xFF}) {
            QByteArray changed = whole;
            changed[at] = static_cast<char>(changed[at] ^ flip);
            for (const char32_t c : {U'A', U'\u0142', U'\u2014'}) {
                advanceOf(changed, 20, c, width);
            }
        }
    }
}
