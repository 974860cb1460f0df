/*
 * Runs StorePackageCommand over hand-written command lines and compares what it decides with the
 * expected results. A small wrapper turns a list of words and an optional LZOP string into one
 * read() call, made in its constructor, so a finished wrapper already holds the outcome. The table
 * test then looks at four things: the return value, the exit status, the chosen options and the
 * error text. A second test reads the printed output, for calls whose whole result is what they
 * print. A false return is not by itself an error here, since version and help calls also return
 * false, with status 0.
 */
#include "StorePackageCommand.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

namespace {

using Options = StorePackageCommand::Options;

// One finished call: the constructor does the reading, and the tests then query command for
// options, output, errors and status. The folder given to command is the one that -x is expected
// to choose as output path when no output name is set.
struct StorePackageCommandCall {
    StorePackageCommand command{"/root/flash"};
    // Result of read(): true when there is work to go on with, false when lzop would have ended
    // its process, whether with status 0 or 1.
    bool read = false;

    // The words are taken by value because argv needs writable char pointers, and string literals
    // could not supply them. A null environment stands for a call with no LZOP options.
    StorePackageCommandCall(std::vector<std::string> words, const char *environment = nullptr) {
        std::vector<char *> argv;
        for (std::string &word : words) {
            // For an empty word this still points at a valid terminating null, which the call with
            // the single word "" relies on.
            argv.push_back(&word[0]);
        }
        // argv ends with a null pointer as it does in main(), and that entry is not counted in the
        // argc passed below.
        argv.push_back(nullptr);
        read = command.read(int(words.size()), argv.data(), environment);
    }
};

} // namespace

// The option table read as lzop reads it: what each call chooses, and where
// lzop would end the process, the call fails with lzop's status and texts.
TEST(StorePackageCommandTest, ReadsTheOptionTable) {
    // The -p rows need a real folder, a real file and a name that does not exist. All three lie
    // under this temporary folder, which is removed when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string dir = folder.path().toStdString();
    const std::string file = dir + "/plain";
    // Opening for writing creates the empty file; the temporary QFile closes it again at the end
    // of this statement, and only its existence matters.
    ASSERT_TRUE(QFile(QString::fromStdString(file)).open(QIODevice::WriteOnly));
    // Kept in a named string because a row below stores its c_str(); it is declared before the
    // table so that the pointer stays valid while the loop runs.
    const std::string missingFolder =
        "lzop: " + dir + "/none: invalid path: No such file or directory\n";

    // One row of the table. The words include the program name, as argv does, and a status of 0
    // goes with both successful calls and calls that end early without error.
    struct Case {
        const char *label;
        std::vector<std::string> words;
        const char *environment;
        bool read;
        int status;
        // Left empty (nullptr) in rows where the call ends early, as the options are then not
        // looked at.
        std::function<bool(const Options &)> check;
        const char *error; // a text the messages hold ("" none)
    };
    // The rows up to the "Where lzop ends the process" mark expect read() to succeed, the later
    // ones expect it to fail. Most error rows give only part of the message, because the text is
    // searched for and not compared whole; a row that depends on exact wording gives the full
    // lines.
    const std::vector<Case> cases = {
        {"the store's extract call",
         {"lzop", "-x", "p.vqk", "/root/flash/vq_book/home.json"},
         nullptr,
         true,
         0,
         [](const Options &o) {
             // -x is decompression plus restoring name, path, time and mode, into the folder given
             // to the constructor. Both remaining words count as files: the package and the member
             // path to extract.
             return o.command == StorePackageCommand::Decompress && o.restoreName == 1 &&
                    o.restorePath && o.restoreTime && o.restoreMode && !o.deleteInput &&
                    o.outputPath == "/root/flash" && o.files.size() == 2;
         },
         ""},
        {"-x twice changes nothing",
         {"lzop", "-x", "-x", "p.vqk"},
         nullptr,
         true,
         0,
         [](const Options &o) { return o.outputPath == "/root/flash"; },
         ""},
        {"-x with -o keeps the name, sets no folder",
         {"lzop", "-x", "-o", "out", "p.vqk"},
         nullptr,
         true,
         0,
         [](const Options &o) { return o.outputName == "out" && o.outputPath.empty(); },
         ""},
        {"-3 is method 1 at level 5",
         {"lzop", "-3", "-c", "f"},
         nullptr,
         true,
         0,
         [](const Options &o) {
             // The digit is not the level itself: -3 chooses method 1 with level 5, while -8 in a
             // later row keeps its digit as the level under method 3.
             return o.command == StorePackageCommand::Compress && o.method == 1 && o.level == 5;
         },
         ""},
        {"-1 is method 2 at level 1",
         {"lzop", "--fast", "-c", "f"},
         nullptr,
         true,
         0,
         [](const Options &o) { return o.method == 2 && o.level == 1; },
         ""},
        {"-8 is method 3 at level 8",
         {"lzop", "-8c", "f"},
         nullptr,
         true,
         0,
         [](const Options &o) { return o.method == 3 && o.level == 8 && o.toStdout; },
         ""},
        {"no command compresses as -3",
         {"lzop", "f"},
         nullptr,
         true,
         0,
         [](const Options &o) {
             // The same method and level as the -3 row, here reached with neither a command nor a
             // level given.
             return o.command == StorePackageCommand::Compress && o.method == 1 && o.level == 5;
         },
         ""},
        {"a name beginning with un decompresses, ignoring levels",
         {"/bin/UNpack", "-9", "f"},
         nullptr,
         true,
         0,
         [](const Options &o) { return o.command == StorePackageCommand::Decompress; },
         ""},
        {"a later command never lowers it: -l then -d lists",
         {"lzop", "-l", "-d", "f"},
         nullptr,
         true,
         0,
         [](const Options &o) { return o.command == StorePackageCommand::List; },
         ""},
        {"other commands drop filter, method and level",
         {"lzop", "-9", "--filter=3", "-t", "f"},
         nullptr,
         true,
         0,
         [](const Options &o) {
             // -9 and --filter=3 are both accepted while reading, yet end up as 0 because -t does
             // not compress. The order does not save them: here they come before the command.
             return o.command == StorePackageCommand::Test && o.filter == 0 && o.method == 0;
         },
         ""},
        {"long forms abbreviate and take the next word",
         {"lzop", "--filt", "7", "--crc", "-c", "f"},
         nullptr,
         true,
         0,
         [](const Options &o) { return o.filter == 7 && o.crc32; },
         ""},
        {"-dc bundles",
         {"lzop", "-dc", "a", "b"},
         nullptr,
         true,
         0,
         [](const Options &o) {
             // One dash carries two letters, so -dc must act as -d -c. The words a and b stay
             // files, as neither letter takes an argument.
             return o.command == StorePackageCommand::Decompress && o.toStdout &&
                    o.files.size() == 2;
         },
         ""},
        {"-- ends the options",
         {"lzop", "-d", "--", "-c"},
         nullptr,
         true,
         0,
         [](const Options &o) { return !o.toStdout && o.files == std::vector<std::string>{"-c"}; },
         ""},
        {"verbosity, checksums, threads, ls letters",
         {"lzop", "-vv", "-C", "-C", "-T", "4", "--ls=FQ", "f"},
         nullptr,
         true,
         0,
         [](const Options &o) {
             // Repeats add up: two -v give verbosity 3 and two -C give checksum level 2. -T takes
             // its number from the next word, while --ls takes its letters after the equals sign.
             return o.verbosity == 3 && o.checksumLevel == 2 && o.threads == 4 &&
                    o.command == StorePackageCommand::Ls && o.lsLetters == "FQ";
         },
         ""},
        {"-F turns checksums and bounds checks off",
         {"lzop", "-F", "-t", "f"},
         nullptr,
         true,
         0,
         [](const Options &o) { return o.checksumLevel == 0 && !o.boundsChecked; },
         ""},
        {"keeping turns deletion off",
         {"lzop", "-U", "-k", "-d", "f"},
         nullptr,
         true,
         0,
         [](const Options &o) { return !o.deleteInput; },
         ""},
        {"deletion stays with decompress",
         {"lzop", "-U", "-d", "f"},
         nullptr,
         true,
         0,
         [](const Options &o) { return o.deleteInput; },
         ""},
        {"-p DIR names an existing folder",
         {"lzop", "-d", "-p" + dir, "f"},
         nullptr,
         true,
         0,
         [dir](const Options &o) { return o.outputPath == dir; },
         ""},
        {"the environment's options come first",
         {"lzop", "-t", "f"},
         "-9 --no-checksum -P",
         true,
         0,
         [](const Options &o) { return o.checksumLevel == 0 && o.restorePath && o.method == 0; },
         ""},
        {"a checksum raise from the environment does not last",
         {"lzop", "-t", "f"},
         "--checksum",
         true,
         0,
         [](const Options &o) { return o.checksumLevel == -1; },
         ""},
        // Where lzop ends the process.
        {"-V ends with 0, printing nothing",
         {"lzop", "-V", "-t", "f"},
         nullptr,
         false,
         0,
         nullptr,
         ""},
        {"--version anywhere",
         {"lzop", "-t", "--bogus", "--version"},
         nullptr,
         false,
         0,
         nullptr,
         ""},
        {"--help", {"lzop", "--help"}, nullptr, false, 0, nullptr, ""},
        {"an unknown long option",
         {"lzop", "--bogus", "f"},
         nullptr,
         false,
         1,
         nullptr,
         "lzop: unrecognized option '--bogus'\nUsage: lzop [-dxlthIVL19] [-qvcfFnNPkUp] "
         "[-o file] [-S suffix] [file..]\n"},
        {"an ambiguous abbreviation",
         {"lzop", "--no-", "f"},
         nullptr,
         false,
         1,
         nullptr,
         "option '--no-' is ambiguous"},
        {"an unknown short option",
         {"lzop", "-Z", "f"},
         nullptr,
         false,
         1,
         nullptr,
         "invalid option -- 'Z'"},
        {"a missing argument",
         {"lzop", "-d", "-o"},
         nullptr,
         false,
         1,
         nullptr,
         "option requires an argument -- 'o'"},
        {"an argument where none is taken",
         {"lzop", "--test=1", "f"},
         nullptr,
         false,
         1,
         nullptr,
         "option '--test' doesn't allow an argument"},
        {"-o twice",
         {"lzop", "-d", "-o", "a", "-o", "b", "f"},
         nullptr,
         false,
         1,
         nullptr,
         "given more than once"},
        {"a filter out of range",
         {"lzop", "--filter=17", "f"},
         nullptr,
         false,
         1,
         nullptr,
         "invalid filter"},
        {"threads out of range",
         {"lzop", "-T", "65", "f"},
         nullptr,
         false,
         1,
         nullptr,
         "invalid number of threads"},
        {"an archive suffix",
         {"lzop", "-S", ".GZ", "f"},
         nullptr,
         false,
         1,
         nullptr,
         "invalid suffix"},
        {"a suffix with a dot inside",
         {"lzop", "-S", "a.b", "f"},
         nullptr,
         false,
         1,
         nullptr,
         "invalid suffix"},
        {"ls letters other than F, G, Q",
         {"lzop", "--ls=FX", "f"},
         nullptr,
         false,
         1,
         nullptr,
         "invalid --ls flags"},
        {"a missing folder",
         {"lzop", "-d", "-p" + dir + "/none", "f"},
         nullptr,
         false,
         1,
         nullptr,
         // lzop's words: the folder and the system's error.
         missingFolder.c_str()},
        {"a folder that is a file",
         {"lzop", "-d", "-p" + file, "f"},
         nullptr,
         false,
         1,
         nullptr,
         "invalid path - must be a directory"},
        {"a plain word in LZOP",
         {"lzop", "-x", "p.vqk"},
         "word",
         false,
         1,
         nullptr,
         "lzop: invalid string `word' in environment variable `LZOP'"},
        {"a command in LZOP",
         {"lzop", "-t", "f"},
         "-d",
         false,
         1,
         nullptr,
         "lzop: illegal option in environment variable `LZOP'"},
        {"standard output and an output name",
         {"lzop", "-c", "-o", "x", "f"},
         nullptr,
         false,
         1,
         nullptr,
         "-c excludes"},
        {"standard output with deletion needs force",
         {"lzop", "-dcU", "f"},
         nullptr,
         false,
         1,
         nullptr,
         "needs -f"},
        {"an output name and a suffix",
         {"lzop", "-o", "x", "-S", "lzx", "f"},
         nullptr,
         false,
         1,
         nullptr,
         "-o excludes"},
        {"nothing to do", {"lzop", "-t"}, nullptr, false, 1, nullptr, "lzop: nothing to do !\n"},
    };
    // Each row gets a fresh command, so no option or message carries over from the row before.
    for (const Case &c : cases) {
        StorePackageCommandCall call(c.words, c.environment);
        // The collected errors are printed on a mismatch, since an unexpected refusal is explained
        // there.
        EXPECT_EQ(call.read, c.read) << c.label << ": " << call.command.errors();
        EXPECT_EQ(call.command.exitStatus(), c.status) << c.label;
        // Calling an empty std::function throws, so rows without a check must be skipped.
        if (c.check) {
            EXPECT_TRUE(c.check(call.command.options())) << c.label;
        }
        // An empty text means the messages are not examined for this row. That -V prints nothing
        // is therefore tested separately below.
        if (*c.error != '\0') {
            EXPECT_NE(call.command.errors().find(c.error), std::string::npos)
                << c.label << ": " << call.command.errors();
        }
    }
}

// What the commands that only print give, and that the banner comes once.
TEST(StorePackageCommandTest, PrintsVersionHelpAndNothingForV) {
    // Only the output is looked at here; the status of these calls is covered by the table.
    StorePackageCommandCall version({"lzop", "--version"});
    // rfind with position 0 can match only at the very start, so this is a "begins with" test. The
    // library's version is left open, as it depends on the LZO installed.
    EXPECT_EQ(version.command.output().rfind("lzop 1.02rc1\nLZO library ", 0), 0u);
    EXPECT_EQ(std::count(version.command.output().begin(), version.command.output().end(), '\n'),
              3);
    StorePackageCommandCall quiet({"lzop", "-V"});
    EXPECT_TRUE(quiet.command.output().empty());
    EXPECT_TRUE(quiet.command.errors().empty());
    // The program is called storepack here to show that the usage line takes the name from the
    // first word and is not fixed to lzop.
    StorePackageCommandCall help({"storepack", "-h"});
    EXPECT_NE(help.command.output().find("Usage: storepack "), std::string::npos);
    EXPECT_NE(help.command.output().find("--decompress"), std::string::npos);
    // If the first and the last place found are the same, the text does not occur twice, so the
    // banner is not repeated.
    EXPECT_EQ(help.command.errors().find("version 1.02rc1"),
              help.command.errors().rfind("version 1.02rc1"));
    // An empty first word gives no usable name, and the command falls back to lzop.
    StorePackageCommandCall unnamed({""});
    EXPECT_EQ(unnamed.command.programName(), "lzop");
}
