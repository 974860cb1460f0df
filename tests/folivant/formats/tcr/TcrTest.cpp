/*
 * Builds TCR files in memory, writes them to a test folder and checks what the stream and the
 * plug-in make of them. One builder encodes ordinary text with a small dictionary, the other a
 * tiny file whose decoded text runs exactly up to the engine's bound. Both write the same layout:
 * the signature, 256 words that each follow a length byte, then one byte for each code. The stream
 * tests compare decoded bytes, offsets and the cut flag, and the plug-in tests compare the text or
 * the size of the model read from the same kind of file.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "BookModel.h"
#include "FormatPluginRegistry.h"
#include "KXBookModelHooks.h"
#include "KXFile.h"
#include "KXInputLimits.h"
#include "KXTextModel.h"
#include "ReadingPassState.h"
#include "TcrPlugin.h"
#include "TcrStream.h"

namespace {

// A TCR file of the text: codes 0 to 127 stand for their own byte, the
// others for the words given (longest first, greedily).
std::string tcrTestFile(const std::string &text, const std::vector<std::string> &words) {
    // Entries left empty are still written, as a single zero length byte, because the dictionary
    // has a place for every one of the 256 codes.
    std::vector<std::string> dictionary(256);
    for (int c = 0; c < 128; ++c) {
        dictionary[c] = std::string(1, static_cast<char>(c));
    }
    // The second condition keeps 128 + i inside the dictionary; words after the first 128 get no
    // code.
    for (std::size_t i = 0; i < words.size() && i < 128; ++i) {
        dictionary[128 + i] = words[i];
    }
    std::string out = "!!8-Bit!!";
    for (const std::string &word : dictionary) {
        // The length is a single byte, so a word may have at most 255 bytes.
        out += static_cast<char>(word.size());
        out += word;
    }
    for (std::size_t at = 0; at < text.size();) {
        // A byte of 128 or more has no code of its own and can only be covered by a word, so the
        // search starts from -1 and length 0.
        int best = static_cast<unsigned char>(text[at]) < 128 ? text[at] : -1;
        std::size_t bestLength = best >= 0 ? 1 : 0;
        for (int c = 128; c < 256; ++c) {
            const std::string &word = dictionary[c];
            // Only a strictly longer match replaces the one found so far, so empty entries are
            // never chosen and the first of two equal words wins. With "the " in the dictionary,
            // the text "the k" gives code 128 and then the plain byte for k. A word that would run
            // past the end of the text does not match.
            if (word.size() > bestLength && text.compare(at, word.size(), word) == 0) {
                best = c;
                bestLength = word.size();
            }
        }
        // Nothing was matched, so bestLength is 0 and going on would leave the loop at the same
        // byte forever. The failure is recorded and the file is returned as far as it was built.
        if (best < 0) {
            ADD_FAILURE() << "no code for byte " << at;
            return out;
        }
        out += static_cast<char>(best);
        at += bestLength;
    }
    return out;
}

} // namespace

TEST(TcrTest, StreamDecodesWordsAcrossReadsAndSeeks) {
    FormatsScope scope;
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += "the keeper of the light wrote in the ledger, line " + std::to_string(i) + ".\n";
    }
    const std::string path = scope.writeFile(
        "a.tcr", tcrTestFile(text, {"the ", "keeper", "ledger", "light ", "\xE9t\xE9"}));
    TcrStream stream{KXFile(path)};
    ASSERT_TRUE(stream.open());
    // Reads of 7 bytes do not line up with words of 4 and 6 bytes, so the rest of a divided word
    // has to be carried into the next read.
    EXPECT_EQ(text, readInChunks(stream, 7));
    EXPECT_EQ(text.size(), stream.offset());
    // The stream stands at its end here, so this absolute seek goes backwards. Reading 20 bytes
    // moves it to 120, and the relative seek by -50 then has to land on 70.
    stream.seek(100, true);
    char bytes[20];
    ASSERT_EQ(20u, stream.read(bytes, 20));
    EXPECT_EQ(text.substr(100, 20), std::string(bytes, 20));
    stream.seek(-50, false);
    EXPECT_EQ(70u, stream.offset());
    ASSERT_EQ(20u, stream.read(bytes, 20));
    EXPECT_EQ(text.substr(70, 20), std::string(bytes, 20));
    stream.close();

    // All 256 words are empty, so the file opens but its three codes decode to nothing, and the
    // read has to end with 0.
    std::string empty = "!!8-Bit!!" + std::string(256, '\0') + "abc";
    TcrStream emptyWords{KXFile(scope.writeFile("e.tcr", empty))};
    ASSERT_TRUE(emptyWords.open());
    EXPECT_EQ(0u, emptyWords.read(bytes, 10));

    // Only code 65, the letter A, has a word, so the codes "AA" decode to the 8 bytes "the the ".
    // A read of 6 stops inside the second word, the next one gets the 2 bytes left over, and the
    // one after that gets 0.
    std::string oneWord = "!!8-Bit!!";
    for (int c = 0; c < 256; ++c) {
        oneWord += c == 65 ? std::string("\x04the ") : std::string(1, '\0');
    }
    TcrStream remainder{KXFile(scope.writeFile("r.tcr", oneWord + "AA"))};
    ASSERT_TRUE(remainder.open());
    EXPECT_EQ(6u, remainder.read(bytes, 6));
    EXPECT_EQ("the th", std::string(bytes, 6));
    EXPECT_EQ(2u, remainder.read(bytes, 10));
    EXPECT_EQ("e ", std::string(bytes, 2));
    EXPECT_EQ(0u, remainder.read(bytes, 10));

    // In order: another signature, a file shorter than the signature, a dictionary that ends after
    // 200 words, and a last word that announces 16 bytes where 3 follow.
    const struct {
        const char *name;
        std::string bytes;
    } damaged[] = {
        {"header.tcr", "!!7-Bit!!" + std::string(256, '\0')},
        {"short.tcr", "!!8-Bit"},
        {"cut.tcr", "!!8-Bit!!" + std::string(200, '\0')},
        {"word.tcr", "!!8-Bit!!" + std::string(255, '\0') + "\x10" + "abc"},
    };
    for (const auto &d : damaged) {
        TcrStream broken{KXFile(scope.writeFile(d.name, d.bytes))};
        EXPECT_FALSE(broken.open()) << d.name;
        // Reading after a failed open has to give 0 bytes as well.
        EXPECT_EQ(0u, broken.read(bytes, 10)) << d.name;
    }
    TcrStream missing{KXFile("/nonexistent/x.tcr")};
    EXPECT_FALSE(missing.open());
}

TEST(TcrTest, PluginReadsPlainTextAndHtmlBooks) {
    FormatsScope scope;
    KXBookModelHooks::installed().readWithPlugin = nullptr;
    TcrPlugin plugin;
    // The content is no TCR data in either file, so the answer rests on the name: the extension
    // counts in any case, and only when it comes last.
    EXPECT_TRUE(plugin.acceptsFile(KXFile(scope.writeFile("B.TCR", "x"))));
    EXPECT_FALSE(plugin.acceptsFile(KXFile(scope.writeFile("b.tcr.txt", "x"))));
    EXPECT_EQ("tcr", plugin.iconName());

    std::string plain;
    for (int i = 0; i < 40; ++i) {
        plain += "Lighthouse log, day " + std::to_string(i) + ": calm sea and a clear sky.\n\n";
    }
    const std::string plainPath =
        scope.writeFile("plain.tcr", tcrTestFile(plain, {"Lighthouse ", "clear "}));
    BookRecord record(plainPath);
    EXPECT_TRUE(plugin.readDescription(record));
    EXPECT_FALSE(record.encoding.empty());
    EXPECT_EQ(words(plain), words(pluginModelText(plugin, plainPath, "windows-1252")));

    // The paragraph tags are stored as codes 128 and 129, so the markup is complete only after
    // decoding. The expected words leave out the title and have the entity resolved.
    const std::string html = "<html><head><title>T</title></head><body><p>First &amp; "
                             "<b>second</b></p><p>third</p></body></html>";
    const std::string htmlPath = scope.writeFile("page.tcr", tcrTestFile(html, {"<p>", "</p>"}));
    EXPECT_EQ(words("First & second third"),
              words(pluginModelText(plugin, htmlPath, "windows-1252")));
    FormatPluginRegistry::deleteInstance();
}

namespace {

// A TCR book of "<html><body>" and then comments: code 128 stands for a
// comment of 254 bytes and code 129 for a shorter one that makes up the
// rest, so that the decoded text reaches the engine's bound exactly with
// the comments alone, while the model, which drops comments, stays small.
// Then the tail, whose bytes stand for themselves.
std::string tcrBoundFile(const std::string &tail) {
    const std::string head = "<html><body>";
    // 4 + 247 + 3 makes 254 bytes, which still fits the one length byte of a dictionary word.
    const std::string comment = "<!--" + std::string(247, 'x') + "-->";
    // With a room of 1000 bytes, for example, 3 comments take 762 and leave 238, so the last
    // comment holds 231 letters.
    const std::size_t room = KXInputLimits::MaxDecodedTextSize - head.size();
    const std::size_t comments = room / comment.size();
    const std::size_t rest = room % comment.size();
    // An empty comment already takes 7 bytes, so a rest of 1 to 6 could not be filled. This is an
    // EXPECT because the ASSERT macros of GoogleTest need a function that returns void.
    EXPECT_TRUE(rest == 0 || rest >= 7) << rest;
    const std::string last =
        rest == 0 ? std::string() : "<!--" + std::string(rest - 7, 'x') + "-->";
    EXPECT_EQ(KXInputLimits::MaxDecodedTextSize,
              head.size() + comments * comment.size() + last.size());
    std::string out = "!!8-Bit!!";
    for (int c = 0; c < 256; ++c) {
        const std::string word = c < 128    ? std::string(1, static_cast<char>(c))
                                 : c == 128 ? comment
                                 : c == 129 ? last
                                            : std::string();
        out += static_cast<char>(word.size());
        out += word;
    }
    out += head;
    // Each comment costs one byte in the file, which keeps it at roughly 1/254 of the size of its
    // decoded text.
    out.append(comments, '\x80');
    if (!last.empty()) {
        out += '\x81';
    }
    out += tail;
    return out;
}

} // namespace

// A text that goes on past the bound is only begun: the stream and the
// model read through the plug-in say so, and a text that ends on the bound
// is whole.
TEST(TcrTest, TextPastTheBoundIsShownCut) {
    FormatsScope scope;
    KXBookModelHooks::installed().readWithPlugin = nullptr;
    const TcrPlugin plugin;
    const struct {
        const char *what;
        std::string tail;
        bool cut;
    } cases[] = {
        {"ends on the bound", "", false},
        {"goes on past it", "<p>The light went out.</p></body></html>", true},
    };
    for (const auto &c : cases) {
        const std::string path = scope.writeFile("bound.tcr", tcrBoundFile(c.tail));
        TcrStream stream{KXFile(path)};
        ASSERT_TRUE(stream.open()) << c.what;
        std::vector<char> chunk(1 << 16);
        std::size_t total = 0;
        // A read of 0 bytes ends the loop. The total has to equal the bound in both cases, so the
        // length alone cannot tell a whole text from a cut one; only the flag can.
        for (std::size_t n; (n = stream.read(chunk.data(), chunk.size())) > 0;) {
            total += n;
        }
        EXPECT_EQ(KXInputLimits::MaxDecodedTextSize, total) << c.what;
        EXPECT_EQ(c.cut, stream.isTextCut()) << c.what;

        // The plug-in opens the file again by its path, so this checks that the cut reaches the
        // model and not just the stream read above.
        const PluginModelSize model = pluginModelSize(plugin, path, "windows-1252");
        EXPECT_EQ(c.cut, model.cut) << c.what;
        // The comments make up nearly the whole decoded text and must not be kept in the model,
        // hence a limit far below the bound.
        EXPECT_LT(model.bytes, KXInputLimits::MaxDecodedTextSize / 8) << c.what;
    }
    FormatPluginRegistry::deleteInstance();
}
