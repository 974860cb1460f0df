/*
 * Checks which layout is guessed for a plain text, and whether the start of a text makes it HTML
 * or PPL. Each case goes through a file in the test's scope: detect() writes the bytes, runs the
 * detector on the opened stream and copies the options it filled in, and expectLayout() compares
 * them field by field. The sniffer cases open a stream the same way.
 */
#include <gtest/gtest.h>

#include <string>

#include "FormatsTestSupport.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "PlainTextFormatOptions.h"
#include "PlainTextLayoutDetector.h"
#include "TextContentSniffer.h"

namespace {

struct Layout {
    int ignoredIndent;
    int breakType;
    int emptyLines;
    bool contents;
};

Layout detect(FormatsScope &scope, const std::string &name, const std::string &bytes) {
    const std::string path = scope.writeFile(name, bytes);
    PlainTextFormatOptions options(path);
    KXSharedPtr<KXInputStream> stream = KXFile(path).openInputStream();
    PlainTextLayoutDetector().detect(*stream, options);
    EXPECT_TRUE(options.initialized.value());
    // The values go into Layout by position, so this order must match its fields; two swapped ints
    // would still compile.
    return {options.ignoredIndent.value(), options.breakType.value(),
            options.emptyLinesBeforeNewSection.value(), options.createContentsTable.value()};
}

void expectLayout(const Layout &got, const Layout &want, const char *what) {
    EXPECT_EQ(got.ignoredIndent, want.ignoredIndent) << what;
    EXPECT_EQ(got.breakType, want.breakType) << what;
    EXPECT_EQ(got.emptyLines, want.emptyLines) << what;
    EXPECT_EQ(got.contents, want.contents) << what;
}

std::string repeatLine(const std::string &line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line;
    }
    return text;
}

TEST(PlainTextLayoutDetectorTest, GuessesTheLayout) {
    FormatsScope scope;
    expectLayout(detect(scope, "empty.txt", ""), {11, 3, 1, false}, "empty");
    expectLayout(detect(scope, "cr.txt", repeatLine("short line\r", 50)), {11, 3, 1, false},
                 "carriage returns only");
    expectLayout(detect(scope, "long.txt", repeatLine(std::string(120, 'x') + "\n", 50)),
                 {1, 3, 1, false}, "long lines");
    // 69 letters and the line feed make 70 bytes a line. These give break type 6, while the
    // 121-byte lines above give 3.
    expectLayout(detect(scope, "wrapped.txt", repeatLine(std::string(69, 'y') + "\n", 50)),
                 {1, 6, 1, false}, "wrapped at 70");

    std::string sections;
    // From the second section on, four line feeds in a row stand before a heading: the one ending
    // the last z line and three more. The expected emptyLines is 4.
    for (int s = 0; s < 5; ++s) {
        sections += "\n\n\nChapter " + std::to_string(s) + "\n" +
                    repeatLine(std::string(60, 'z') + "\n", 10);
    }
    expectLayout(detect(scope, "sections.txt", sections), {1, 6, 4, true}, "sections");

    // Headings only after the first 69,632 bytes are not seen.
    std::string late = repeatLine(std::string(99, 'w') + "\n", 700);
    // 700 lines of 100 bytes take 70,000 bytes, which puts the first heading just behind the
    // limit.
    late += sections;
    expectLayout(detect(scope, "late.txt", late), {1, 3, 1, false}, "late headings");
}

TEST(TextContentSnifferTest, TellsHtmlAndPpl) {
    FormatsScope scope;
    struct Case {
        std::string bytes;
        bool html;
        bool ppl;
    };
    const Case cases[] = {
        {"  \n<HTML><body>", true, false},
        {"  \n<HTM", false, false},
        {std::string(2000, ' ') + "<html>", true, false},
        {"PPL\r\nrest", false, true},
        {"PPL\r", false, false},
        {"", false, false},
    };
    for (const Case &c : cases) {
        const std::string path = scope.writeFile("s.txt", c.bytes);
        KXSharedPtr<KXInputStream> stream = KXFile(path).openInputStream();
        EXPECT_EQ(TextContentSniffer().looksLikeHtml(*stream), c.html) << c.bytes;
        // Both checks use one stream in turn, so the second passes for "PPL\r\nrest" only if it
        // sees the text from its start again.
        EXPECT_EQ(TextContentSniffer().looksLikePpl(*stream), c.ppl) << c.bytes;
    }
}

} // namespace
