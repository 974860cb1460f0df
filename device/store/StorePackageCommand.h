#ifndef STOREPACKAGECOMMAND_H
#define STOREPACKAGECOMMAND_H

#include <cstdint>
#include <string>
#include <vector>

// The unpacker's command layer: an lzop-style argument vector read by the
// option table, the options checked against each other, and the texts the
// tool prints. It runs inside the device program, so where lzop ends the
// process (an option error, help, version) read() returns false instead,
// with the status lzop would end with and the texts it would print; the
// caller prints them. Each call starts from the starting values.
class StorePackageCommand {
public:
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
    std::string out;
    std::string err;
};

#endif // STOREPACKAGECOMMAND_H
