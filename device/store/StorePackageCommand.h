#ifndef STOREPACKAGECOMMAND_H
#define STOREPACKAGECOMMAND_H

#include "StorePackageReader.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// The unpacker's command layer: an lzop-style argument vector read by the
// option table, the options checked against each other, and the texts the
// tool prints. It runs inside the device program, so where lzop ends the
// process (an option error, help, version) read() returns false instead,
// with the status lzop would end with and the texts it would print; the
// caller prints them. Each call starts from the starting values. run()
// then carries the command out as lzop would: test, list, ls, info,
// decompress and compress, on files or standard input, to files or
// standard output. Output paths made from stored names stay below the
// output folder.
class StorePackageCommand {
public:
    // Writes all of data to fd, again after an interrupted write; false
    // when a write fails.
    static bool writeAll(int fd, const void *data, size_t length);

    enum Command {
        None = 0,
        Compress = 1,
        Decompress = 2,
        Test = 3,
        List = 4,
        Ls = 5,
        Info = 6,
        Sysinfo = 7,
        License = 8,
        Help = 9,
        Intro = 10,
        Version = 11
    };

    struct Options {
        int command = None;
        int method = 0;
        int level = 0;
        int verbosity = 1;
        int restoreName = -1; // -1 not chosen, 0 off, 1 on
        bool restorePath = false;
        bool restoreTime = true;
        bool restoreMode = true;
        std::string outputPath;
        std::string outputName;
        bool toStdout = false;
        bool fromStdin = false;
        bool deleteInput = false;
        int force = 0;
        int checksumLevel = -1;
        bool boundsChecked = true;
        uint32_t filter = 0;
        bool crc32 = false;
        bool noWarn = false;
        bool ignoreWarn = false;
        int threads = 0;
        std::string suffix;
        std::string lsLetters;
        std::vector<std::string> files;
    };

    // outputRoot is where -x places stored names; stdinIsTerminal says
    // whether standard input may be read as the input.
    explicit StorePackageCommand(std::string outputRoot = std::string(),
                                 bool stdinIsTerminal = true);

    // Reads the words of the "LZOP" environment value (null or empty: none)
    // and then the arguments (argv[0] the program's name), chooses the
    // command and checks the options. False where lzop ends the process.
    bool read(int argc, char *const *argv, const char *environment);

    const Options &options() const { return opts; }
    const std::string &programName() const { return program; }
    // The status the process would end with (read() false), or the status
    // so far.
    int exitStatus() const { return status; }
    // What lzop prints on standard output (help, version) and standard
    // error (messages, the usage line).
    const std::string &output() const { return out; }
    const std::string &errors() const { return err; }

    // The usage line, as printed after an option error.
    std::string usageLine() const;

    // Runs the command read (after read() returned true). inFd and outFd
    // stand for standard input and output; messages and progress lines are
    // added to errors(). Returns the status lzop would end with: 0, 1 after
    // an error (a fatal one stops the run), 2 after a warning.
    int run(int inFd, int outFd);

    struct Option;

private:
    bool readWords(const std::vector<std::string> &words, bool fromEnvironment);
    bool apply(const Option &option, const std::string *argument, bool hasArgument);
    bool applyShort(char letter, const std::string *argument, bool hasArgument);
    bool setPath(const std::string &path);
    bool checkSuffix(const std::string &suffix);
    bool checkOptions();
    // Runs the commands that only print, and sets the default command.
    bool finish();
    void raise(int command);
    void setLevel(int level);
    bool optionError(const std::string &text);
    bool fatal(const std::string &text);
    bool end(int exitStatus);
    void banner();

    // The run: one input (a file, or standard input) at a time.
    enum Severity { Warning, Error, Fatal };
    void report(const std::string &file, const std::string &text, Severity severity);
    void progress(const std::string &line);
    bool runInput(const std::string &name, int inFd, int outFd);
    bool walkInput(const std::string &name, bool fromInput, int fd, int outFd);
    bool compressInput(const std::string &name, bool fromInput, int fd, int outFd);
    // The output path of member k; false when the input's suffix names no
    // output (the member is skipped). toOut: the member goes to outFd.
    // The folder output paths start from, with its slash: the output
    // folder, else the input's (-d) or the current one (-x).
    std::string outputFolder(const std::string &name, bool fromInput) const;
    bool memberOutput(const std::string &name, bool fromInput, const StorePackageHeader &h, int k,
                      std::string &path, bool &toOut, bool &restored) const;
    bool decompressMember(const std::string &name, bool fromInput, StorePackageReader &reader,
                          const StorePackageHeader &h, int k, int outFd);
    void listMember(const std::string &name, bool fromInput, const StorePackageHeader &h, int k,
                    uint64_t length, uint64_t packed, int outFd);
    void listTotals(int outFd);
    bool writeOut(int fd, const std::string &text);
    bool isInputFile(const struct stat &file, bool fromInput) const;
    // Opens an output file as -f asks, never the input: -1 with the
    // message reported otherwise.
    int openOutput(const std::string &name, bool fromInput, const std::string &path, mode_t mode,
                   const char *sameFileText);

    Options opts;
    std::string root;
    std::string program;
    bool undoing = false;
    bool stdinIsTerminal;
    bool pathGiven = false;
    bool nameGiven = false;
    bool keep = false;
    bool noStdin = false;
    bool extracting = false;
    bool bannerShown = false;
    int status = 0;
    bool stopped = false;
    bool suffixWarned = false;
    bool headingShown = false;
    long long now = 0;
    // The input's owner, group and time, for the listings.
    unsigned inputUser = 0;
    unsigned inputGroup = 0;
    long long inputTime = 0;
    long long inputAccess = 0;
    unsigned inputMode = 0;
    // The input file itself: an output that is the same file (by another
    // name, a link, a folder that leads back) is never opened for writing.
    unsigned long long inputDevice = 0;
    unsigned long long inputInode = 0;
    uint64_t listedMembers = 0;
    uint64_t listedLength = 0;
    uint64_t listedPacked = 0;
    uint64_t testedArchives = 0;
    uint64_t testedMembers = 0;
    std::string out;
    std::string err;
};

#endif // STOREPACKAGECOMMAND_H
