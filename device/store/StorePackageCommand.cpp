/*
 * Turns an lzop-style command line and an environment string into one set of options, then runs
 * the chosen command over the inputs. read() resets the state, feeds both sources through
 * readWords() and the option table, and lets finish() answer help or version requests or settle
 * the defaults; checkOptions() then refuses bad combinations. run() relies on that result: it
 * opens the inputs one by one and hands each to compressInput() or to walkInput(), which goes
 * member by member through a package. In the parsing methods false means "do not go on", with the
 * exit code in status, which can be 0. Messages collect in out and err, while listings and decoded
 * bytes go straight to a descriptor.
 */
#include "StorePackageCommand.h"

#include "StorePackageWriter.h"

#include <lzo/lzoconf.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// The option table: one row an option, read by the argument parser, the
// environment's parser and the help alike.
struct StorePackageCommand::Option {
    // Required takes the rest of the word or else the next word. OptionalAttached takes an
    // attached value only ("-pDIR", "--path=DIR"), so in "-p DIR" the word DIR becomes an input
    // file and the folder is the current one.
    enum Argument { NoArgument, Required, OptionalAttached };
    char letter;          // the short form, 0 for none
    const char *longs[3]; // the long forms, null-terminated
    Argument argument;
    // Consulted for long names only. For short letters from the environment readWords() has its
    // own rule, the digits 1 to 9 and P, so "--quiet" passes there while "-q" is refused.
    bool fromEnvironment; // allowed in the "LZOP" variable
    // Null keeps the row out of the printed help; the option is still parsed.
    const char *help;
};

namespace {

const char *const StorePackageVersion = "1.02rc1";
const char *const StorePackageEnvironment = "LZOP";

// The archive suffixes a user suffix may not be.
const char *const StorePackageArchiveSuffixes[] = {
    "ace", "arc", "arj", "bz",  "bz2", "gz",  "lha", "lzh", "nrv", "tnv", "rar",
    "raw", "sz",  "tar", "taz", "tbz", "tgz", "tsz", "upx", "z",   "zip", "zoo"};

// Only text is folded, so lower must be in lower case already: "ZIP" matches "zip". The lengths
// are compared first, which keeps lower[i] within its string in the loop.
bool storePackageEqualsLower(const std::string &text, const char *lower) {
    if (text.size() != std::strlen(lower)) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast matters: tolower() is undefined for negative values, and a plain char above 127
        // can be negative.
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

namespace {

using Row = StorePackageCommand::Option;

// Levels 1 to 9 are the rows' letters '1' to '9'.
const Row StorePackageOptions[] = {
    {'1', {"fast", nullptr}, Row::NoArgument, true, "compress faster"},
    {'2', {nullptr}, Row::NoArgument, true, nullptr},
    {'3', {nullptr}, Row::NoArgument, true, nullptr},
    {'4', {nullptr}, Row::NoArgument, true, nullptr},
    {'5', {nullptr}, Row::NoArgument, true, nullptr},
    {'6', {nullptr}, Row::NoArgument, true, nullptr},
    {'7', {nullptr}, Row::NoArgument, true, nullptr},
    {'8', {nullptr}, Row::NoArgument, true, nullptr},
    {'9', {"best", nullptr}, Row::NoArgument, true, "compress better"},
    {'d', {"decompress", "uncompress", nullptr}, Row::NoArgument, false, "decompress"},
    {'x', {"extract", nullptr}, Row::NoArgument, false, "extract (restore names and paths)"},
    {'t', {"test", nullptr}, Row::NoArgument, false, "test compressed file integrity"},
    {'l', {"list", nullptr}, Row::NoArgument, false, "list compressed file"},
    {0, {"ls", nullptr}, Row::OptionalAttached, false, "list like ls -ls (letters F, G, Q)"},
    {'i', {"info", nullptr}, Row::NoArgument, false, "header information"},
    {'I', {"sysinfo", nullptr}, Row::NoArgument, false, "system information"},
    {'L', {"license", nullptr}, Row::NoArgument, false, "the licence notice"},
    {'h', {"help", nullptr}, Row::NoArgument, false, "this help"},
    {'H', {nullptr}, Row::NoArgument, false, nullptr},
    {'?', {nullptr}, Row::NoArgument, false, nullptr},
    {'V', {nullptr}, Row::NoArgument, false, nullptr},
    {0, {"version", nullptr}, Row::NoArgument, false, "the version"},
    {0, {"intro", nullptr}, Row::NoArgument, false, nullptr},
    {'q', {"quiet", "silent", nullptr}, Row::NoArgument, true, "be quiet"},
    {'v', {"verbose", nullptr}, Row::NoArgument, true, "be verbose"},
    {'c', {"stdout", "to-stdout", nullptr}, Row::NoArgument, false, "write to standard output"},
    {'o', {"output", nullptr}, Row::Required, false, "write to FILE"},
    {'p', {"path", nullptr}, Row::OptionalAttached, false, "write into DIR"},
    {'f', {"force", nullptr}, Row::NoArgument, true, "force overwrite of output files"},
    {'k', {"keep", nullptr}, Row::NoArgument, true, "keep input files"},
    {'U', {"unlink", "delete", nullptr}, Row::NoArgument, true, "delete input files"},
    {'n', {"no-name", nullptr}, Row::NoArgument, true, "do not restore the name"},
    {'N', {"name", nullptr}, Row::NoArgument, true, "restore the stored name"},
    {'P', {nullptr}, Row::NoArgument, true, "restore the stored name and path"},
    {'S', {"suffix", nullptr}, Row::Required, false, "use suffix SUF"},
    {'C', {"checksum", nullptr}, Row::NoArgument, true, "checksums, checked decoding"},
    {'F', {"no-checksum", nullptr}, Row::NoArgument, true, "no checksums, unchecked decoding"},
    {'T', {"threads", nullptr}, Row::Required, true, "threads (1 to 64, unused)"},
    {0, {"filter", nullptr}, Row::Required, true, "filter (0, or 1 to 16)"},
    {0, {"crc32", nullptr}, Row::NoArgument, true, "CRC-32 checksums"},
    {0, {"no-stdin", nullptr}, Row::NoArgument, true, nullptr},
    {0, {"no-mode", nullptr}, Row::NoArgument, true, nullptr},
    {0, {"no-time", nullptr}, Row::NoArgument, true, nullptr},
    {0, {"no-warn", nullptr}, Row::NoArgument, true, nullptr},
    {0, {"ignore-warn", nullptr}, Row::NoArgument, true, nullptr},
    {0, {"no-color", nullptr}, Row::NoArgument, true, nullptr},
    {0, {"mono", nullptr}, Row::NoArgument, true, nullptr},
    {0, {"color", nullptr}, Row::NoArgument, true, nullptr},
};

// Rows that have only long names carry the letter 0, so without the test for 0 a zero letter would
// match the first of those rows.
const Row *storePackageShort(char letter) {
    for (const Row &row : StorePackageOptions) {
        if (row.letter == letter && letter != 0) {
            return &row;
        }
    }
    return nullptr;
}

// The row of a long name, exact or an abbreviation of one row only; null
// with ambiguous set when it abbreviates several.
const Row *storePackageLong(const std::string &name, const char *&longName, bool &ambiguous) {
    // An exact name returns at once, even after an abbreviation has already matched several rows.
    // Otherwise "ver" fits both "verbose" and "version" and is ambiguous, while "verb" fits one
    // row. The empty name, from a word such as "--=x", fits every long name and so is ambiguous
    // too.
    ambiguous = false;
    const Row *found = nullptr;
    for (const Row &row : StorePackageOptions) {
        for (const char *const *l = row.longs; *l != nullptr; ++l) {
            if (name == *l) {
                longName = *l;
                return &row;
            }
            if (std::strncmp(*l, name.c_str(), name.size()) == 0) {
                // Two long names of the same row do not conflict, since either leads to the same
                // option; only a match in a second row does.
                ambiguous = ambiguous || (found != nullptr && found != &row);
                found = &row;
                longName = *l;
            }
        }
    }
    return ambiguous ? nullptr : found;
}

// Whether path is a folder; where it is not, why, in lzop's words (the
// system's own error when there is nothing there to be a folder).
bool storePackageIsDirectory(const std::string &path, std::string &why) {
    struct stat status;
    // stat() follows links, so a link to a folder counts as a folder. The reason is filled in even
    // on success; callers read it only after false.
    if (::stat(path.c_str(), &status) != 0) {
        why = std::string("invalid path: ") + std::strerror(errno);
        return false;
    }
    why = "invalid path - must be a directory";
    return S_ISDIR(status.st_mode);
}

} // namespace

// The root serves as the default output folder of -x, and the terminal flag decides in read()
// whether a command without files reads standard input.
StorePackageCommand::StorePackageCommand(std::string outputRoot, bool stdinIsTerminal)
    : root(std::move(outputRoot)), stdinIsTerminal(stdinIsTerminal) {}

std::string StorePackageCommand::usageLine() const {
    return "Usage: " + program + " [-dxlthIVL19] [-qvcfFnNPkUp] [-o file] [-S suffix] [file..]\n";
}

// Written to err, at most once for the object: read() empties err but leaves this flag as it is.
void StorePackageCommand::banner() {
    if (!bannerShown) {
        bannerShown = true;
        err += program + ": the store's package tool\n";
        err += std::string("version ") + StorePackageVersion + "\n";
        err += "released with Quillo\n";
    }
}

// The result is false whatever the exit code, so "return end(0)" both records the code and stops
// the caller. A false from read() therefore has to be judged by status: help ends with 0, a bad
// option with 1.
bool StorePackageCommand::end(int exitStatus) {
    status = exitStatus;
    return false;
}

// For mistakes in the options themselves: the usage line follows the message. fatal() is the
// counterpart without it, for words that parse but cannot be carried out.
bool StorePackageCommand::optionError(const std::string &text) {
    err += program + ": " + text + "\n";
    err += usageLine();
    return end(1);
}

bool StorePackageCommand::fatal(const std::string &text) {
    err += program + ": " + text + "\n";
    return end(1);
}

// The numeric order of the command constants is a ranking: the highest one given wins, wherever it
// stands, so "-dt" and "-td" select the same command. Renumbering them changes which one wins.
void StorePackageCommand::raise(int command) {
    opts.command = std::max(opts.command, command);
}

// Maps the nine levels onto three methods: 1 gives method 2, 2 to 6 all give method 1 with level
// 5, and 7 to 9 give method 3 and keep their number. So -4 ends as method 1, level 5, and -8 as
// method 3, level 8. Of several levels the last one counts. compressInput() turns the pair back
// into the writer's level.
void StorePackageCommand::setLevel(int level) {
    if (undoing) {
        return; // a name beginning with "un" ignores compress commands
    }
    raise(Compress);
    if (level == 1) {
        opts.method = 2;
        opts.level = 1;
    } else if (level <= 6) {
        opts.method = 1;
        opts.level = 5;
    } else {
        opts.method = 3;
        opts.level = level;
    }
}

// An empty path stands for the current folder. The folder has to exist already, since it is
// checked here and not created. pathGiven is set before that check and is what checkOptions()
// tests, because read() may also fill outputPath by itself for -x.
bool StorePackageCommand::setPath(const std::string &path) {
    if (pathGiven) {
        return optionError("option '-p' given more than once");
    }
    pathGiven = true;
    const std::string folder = path.empty() ? std::string(".") : path;
    std::string why;
    if (!storePackageIsDirectory(folder, why)) {
        return fatal(folder + ": " + why);
    }
    opts.outputPath = folder;
    return true;
}

// Leading dots are dropped and one is put back, so "foo", ".foo" and "..foo" all store ".foo".
// What remains must be 1 to 31 characters without a further dot, and must not be a known archive
// suffix in any case of letters, so "ZIP" is refused. An empty opts.suffix thus means that no -S
// was given.
bool StorePackageCommand::checkSuffix(const std::string &given) {
    std::string suffix = given;
    while (!suffix.empty() && suffix[0] == '.') {
        suffix.erase(0, 1);
    }
    bool sound = !suffix.empty() && suffix.size() <= 31 && suffix[0] != '-' &&
                 suffix.find('.') == std::string::npos;
    for (char c : suffix) {
        // Wildcards, "=", both slashes, blanks and control characters are refused because the
        // suffix is appended to a file name as it stands.
        sound = sound && std::strchr("+*?=/\\", c) == nullptr &&
                !std::isspace(static_cast<unsigned char>(c)) &&
                !std::iscntrl(static_cast<unsigned char>(c));
    }
    for (const char *archive : StorePackageArchiveSuffixes) {
        sound = sound && !storePackageEqualsLower(suffix, archive);
    }
    if (!sound) {
        return optionError("invalid suffix '" + given + "'");
    }
    opts.suffix = "." + suffix;
    return true;
}

// Long options whose row has a letter arrive here as well, so "--best" runs the case '9'. The
// argument pointer is valid on each call from readWords(); the letters that dereference it without
// looking at hasArgument (o, S, T) have Required rows, for which readWords() has already found a
// value.
bool StorePackageCommand::applyShort(char letter, const std::string *argument, bool hasArgument) {
    switch (letter) {
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        setLevel(letter - '0');
        return true;
    case 'd':
        raise(Decompress);
        return true;
    // Sets several options at once, and later words can still change them: "-x -n" drops the
    // stored names again, and "-x -U" deletes the input while "-U -x" does not. The extracting
    // flag lets read() choose the default folder once all words are known.
    case 'x':
        raise(Decompress);
        opts.restoreName = 1;
        opts.restorePath = true;
        opts.restoreTime = true;
        opts.restoreMode = true;
        opts.deleteInput = false;
        extracting = true;
        return true;
    case 't':
        raise(Test);
        return true;
    case 'l':
        raise(List);
        return true;
    case 'i':
        raise(Info);
        return true;
    case 'I':
        raise(Sysinfo);
        return true;
    case 'L':
        raise(License);
        return true;
    case 'h':
    case 'H':
    case '?':
        raise(Help);
        return true;
    // Stops the parse at once with exit code 0 and puts nothing in out; the words after it are not
    // looked at.
    case 'V':
        return end(0);
    case 'q':
        opts.verbosity = 0;
        return true;
    // The first -v jumps to 2 from any lower value, even after -q, and each further one adds 1:
    // "-qv" gives 2 and "-vvv" gives 4.
    case 'v':
        opts.verbosity = opts.verbosity < 2 ? 2 : opts.verbosity + 1;
        return true;
    case 'c':
        opts.toStdout = true;
        return true;
    case 'o':
        if (nameGiven) {
            return optionError("option '-o' given more than once");
        }
        // The longest name accepted is 4095 bytes.
        if (argument->size() >= 4096) {
            return optionError("output file name too long");
        }
        nameGiven = true;
        opts.outputName = *argument;
        return true;
    case 'p':
        return setPath(hasArgument ? *argument : std::string());
    // Counted, because the second -f means more than the first: one allows existing files to be
    // overwritten, two also lift the suffix rules in memberOutput() and compressInput().
    case 'f':
        ++opts.force;
        return true;
    // Kept apart from deleteInput and applied in checkOptions(), after all words are read, so -k
    // wins over -U in either order.
    case 'k':
        keep = true;
        return true;
    case 'U':
        opts.deleteInput = true;
        return true;
    case 'n':
        opts.restoreName = 0;
        opts.restorePath = false;
        return true;
    // Leaves restorePath alone: "-P -N" still restores paths, while "-P -n" clears both settings.
    case 'N':
        opts.restoreName = 1;
        return true;
    case 'P':
        opts.restoreName = 1;
        opts.restorePath = true;
        return true;
    case 'S':
        return checkSuffix(*argument);
    case 'C':
        // Counts upwards from 1: "-CC" gives 2, and a -C after -F, which sets 0, starts again at
        // 1.
        opts.checksumLevel = opts.checksumLevel >= 1 ? opts.checksumLevel + 1 : 1;
        opts.boundsChecked = true;
        return true;
    case 'F':
        opts.checksumLevel = 0;
        opts.boundsChecked = false;
        return true;
    case 'T': {
        char *rest = nullptr;
        const long threads = std::strtol(argument->c_str(), &rest, 10);
        // The whole text has to be a number, so "4x" is refused through rest. A value too large
        // for long comes back from strtol() as its limit and fails the range test.
        if (argument->empty() || *rest != '\0' || threads < 1 || threads > 64) {
            return optionError("invalid number of threads '" + *argument + "'");
        }
        opts.threads = int(threads);
        return true;
    }
    // readWords() passes only letters found in the table, and each of those has a case above. This
    // is reached if a new row gets a letter without a case to go with it.
    default:
        return optionError(std::string("invalid option -- '") + letter + "'");
    }
}

// Rows with a letter share the code of the short option; the others are told apart by their first
// long name. A new row without a letter needs a branch here, or it is accepted and has no effect.
bool StorePackageCommand::apply(const Option &option, const std::string *argument,
                                bool hasArgument) {
    if (option.letter != 0) {
        return applyShort(option.letter, argument, hasArgument);
    }
    const std::string name = option.longs[0];
    if (name == "ls") {
        const std::string letters = hasArgument ? *argument : std::string();
        // The three letters may come in any order and combination, and any other refuses the
        // option. listMember() reads them: F marks executables, G leaves out the group column, Q
        // puts the name in quotes.
        if (letters.find_first_not_of("FGQ") != std::string::npos) {
            return optionError("invalid --ls flags '" + letters + "'");
        }
        raise(Ls);
        opts.lsLetters = letters;
    } else if (name == "version") {
        raise(Version);
    } else if (name == "intro") {
        raise(Intro);
    } else if (name == "filter") {
        char *rest = nullptr;
        const long filter = std::strtol(argument->c_str(), &rest, 10);
        // The test for an empty argument is needed here: strtol() reads "--filter=" as 0 with
        // nothing left over, and 0 is a permitted filter.
        if (argument->empty() || *rest != '\0' || filter < 0 || filter > 16) {
            return optionError("invalid filter '" + *argument + "'");
        }
        opts.filter = uint32_t(filter);
    } else if (name == "crc32") {
        opts.crc32 = true;
    } else if (name == "no-stdin") {
        opts.fromStdin = false;
        noStdin = true;
    } else if (name == "no-mode") {
        // Like --no-time, this holds only until a later word says otherwise: -x behind it switches
        // restoring on again.
        opts.restoreMode = false;
    } else if (name == "no-time") {
        opts.restoreTime = false;
    } else if (name == "no-warn") {
        opts.noWarn = true;
    } else if (name == "ignore-warn") {
        opts.ignoreWarn = true;
    }
    // --no-color, --mono, --color: accepted, no effect.
    return true;
}

// One parser for both sources. From the environment a file name, a "--" or an option not permitted
// there ends the run; on the command line a word that is no option becomes an input. Options take
// effect as they are met, so those before a faulty word have already been applied when false is
// returned.
bool StorePackageCommand::readWords(const std::vector<std::string> &words, bool fromEnvironment) {
    const std::string where =
        std::string(" in environment variable `") + StorePackageEnvironment + "'";
    auto illegal = [&]() { return fatal(std::string("illegal option") + where); };
    bool optionsEnd = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string &word = words[i];
        // A lone "-" is too short to be an option and is kept as a file name, which runInput()
        // takes as standard input. An empty word lands among the files too.
        if (optionsEnd || word.size() < 2 || word[0] != '-') {
            if (fromEnvironment) {
                return fatal("invalid string `" + word + "'" + where);
            }
            opts.files.push_back(word);
            continue;
        }
        if (word == "--") {
            if (fromEnvironment) {
                return fatal("invalid string `" + word + "'" + where);
            }
            optionsEnd = true;
            continue;
        }
        if (word[1] == '-') {
            // The first "=" splits the word, so a value may contain more of them: "--output=a=b"
            // gives the name "output" and the value "a=b". The word begins with "--", so the
            // position is at least 2 and the subtraction cannot wrap.
            const std::size_t equals = word.find('=');
            const std::string name =
                word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            const char *longName = nullptr;
            bool ambiguous = false;
            const Option *option = storePackageLong(name, longName, ambiguous);
            if (option == nullptr || (fromEnvironment && !option->fromEnvironment)) {
                if (fromEnvironment) {
                    return illegal();
                }
                return optionError(ambiguous ? "option '--" + name + "' is ambiguous"
                                             : "unrecognized option '--" + name + "'");
            }
            std::string argument;
            bool hasArgument = equals != std::string::npos;
            if (hasArgument) {
                argument = word.substr(equals + 1);
            }
            if (option->argument == Option::NoArgument && hasArgument) {
                return fromEnvironment ? illegal()
                                       : optionError(std::string("option '--") + longName +
                                                     "' doesn't allow an argument");
            }
            if (option->argument == Option::Required && !hasArgument) {
                if (i + 1 >= words.size()) {
                    return fromEnvironment ? illegal()
                                           : optionError(std::string("option '--") + longName +
                                                         "' requires an argument");
                }
                // The next word is taken whatever it looks like, so "--output -c" writes to a file
                // named "-c". Advancing i keeps it from being read again as an option.
                argument = words[++i];
                hasArgument = true;
            }
            if (!apply(*option, &argument, hasArgument)) {
                return false;
            }
            continue;
        }
        // Letters may share a word: "-dvo out" applies d and v, then o takes the next word. In
        // "-ofile" the rest of the word is the value.
        for (std::size_t k = 1; k < word.size(); ++k) {
            const char letter = word[k];
            const Option *option = storePackageShort(letter);
            // The letters allowed from the environment all have rows, so option is not null beyond
            // the check, and none of them takes an argument. The missing-argument error below
            // therefore arises only for the command line.
            const bool allowed = fromEnvironment ? (letter >= '1' && letter <= '9') || letter == 'P'
                                                 : option != nullptr;
            if (!allowed) {
                return fromEnvironment
                           ? illegal()
                           : optionError(std::string("invalid option -- '") + letter + "'");
            }
            std::string argument;
            bool hasArgument = false;
            if (option->argument != Option::NoArgument && k + 1 < word.size()) {
                argument = word.substr(k + 1);
                hasArgument = true;
                // Ends the cluster, since the rest of the word was the value. The loop's own
                // increment then makes k one more than the size, which still fails its test.
                k = word.size();
            } else if (option->argument == Option::Required) {
                if (i + 1 >= words.size()) {
                    return optionError(std::string("option requires an argument -- '") + letter +
                                       "'");
                }
                argument = words[++i];
                hasArgument = true;
            }
            if (!apply(*option, &argument, hasArgument)) {
                return false;
            }
        }
    }
    return true;
}

// Runs after finish(), when the command is settled. The order inside counts too: -k and the file
// list are applied first, and the checks below judge the result.
bool StorePackageCommand::checkOptions() {
    // Inputs can be deleted only after compressing or decompressing, so "-t -U" leaves the package
    // in place.
    if (keep || (opts.command != Compress && opts.command != Decompress)) {
        opts.deleteInput = false;
    }
    if (!opts.files.empty()) {
        opts.fromStdin = false;
    }
    if (opts.toStdout && (!opts.outputName.empty() || pathGiven || !opts.suffix.empty())) {
        return fatal("-c excludes -o, -p and -S");
    }
    // With -c the only result is what went to standard output, so deleting the input as well has
    // to be forced. "-c -U -k" passes, because -k has already cleared deleteInput above.
    if (opts.toStdout && opts.deleteInput && opts.force == 0) {
        return fatal("-c with -U needs -f");
    }
    if (!opts.outputName.empty() && (pathGiven || !opts.suffix.empty())) {
        return fatal("-o excludes -p and -S");
    }
    // Packed standard input has no file name from which a name in the -p folder could be built.
    // With files on the command line fromStdin is already false and -p is accepted.
    if (opts.fromStdin && pathGiven && opts.command == Compress) {
        return fatal("reading standard input, -p is not allowed when compressing");
    }
    // Reached when no file is named and standard input is a terminal or was ruled out with
    // --no-stdin.
    if (opts.files.empty() && !opts.fromStdin) {
        return fatal("nothing to do !");
    }
    return true;
}

// May be called again on the same object, as options, messages and parser flags start afresh. True
// means that run() can follow; false means the call is complete, with its exit code in status.
bool StorePackageCommand::read(int argc, char *const *argv, const char *environment) {
    opts = Options();
    opts.fromStdin = !stdinIsTerminal;
    status = 0;
    out.clear();
    err.clear();
    pathGiven = nameGiven = keep = noStdin = extracting = false;
    program = argc > 0 && argv[0] != nullptr && argv[0][0] != '\0' ? argv[0] : "lzop";
    const std::size_t slash = program.find_last_of('/');
    const std::string base = slash == std::string::npos ? program : program.substr(slash + 1);
    // The base name decides, in either case of letters: "/usr/bin/unlzop" and "UNLZOP" both
    // decompress by default and ignore the compression levels.
    undoing = base.size() >= 2 && std::tolower(static_cast<unsigned char>(base[0])) == 'u' &&
              std::tolower(static_cast<unsigned char>(base[1])) == 'n';

    std::vector<std::string> arguments;
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        arguments.emplace_back(argv[i]);
    }
    // --version and --help anywhere come first.
    for (const std::string &argument : arguments) {
        if (argument == "--") {
            break;
        }
        // Only the full spelling counts here; abbreviations go through the table later. The scan
        // does not know about values, so "-o --help" shows the help as well. It stops at "--",
        // behind which the same text is a file name.
        if (argument == "--version" || argument == "--help") {
            opts.command = argument == "--version" ? Version : Help;
            // Answered before the environment is parsed, so a bad value there cannot keep the help
            // from being shown.
            return finish();
        }
    }
    if (environment != nullptr && environment[0] != '\0') {
        std::vector<std::string> words;
        std::string word;
        // Splits at blanks and tabs, without quoting. The closing zero byte is treated as a
        // separator, so the last word is stored before the loop ends; runs of blanks leave an
        // empty word, which is dropped.
        for (const char *c = environment;; ++c) {
            if (*c == ' ' || *c == '\t' || *c == '\0') {
                if (!word.empty()) {
                    words.push_back(word);
                }
                word.clear();
                if (*c == '\0') {
                    break;
                }
            } else {
                word += *c;
            }
        }
        // The environment goes first, so that for settings where the last word wins the command
        // line has its say over it.
        if (!readWords(words, true)) {
            return false;
        }
        // Only the no-checksum option lasts from the environment.
        if (opts.checksumLevel != 0) {
            // Back to "not given": from -1 a -C on the command line gives 1 rather than one more
            // than the environment had reached.
            opts.checksumLevel = -1;
        }
    }
    if (!readWords(arguments, false)) {
        return false;
    }
    if (noStdin) {
        opts.fromStdin = false;
    }
    // Only -x without -o, -p or -c goes to the root. pathGiven stays false, so this default does
    // not count as a -p in checkOptions().
    if (extracting && opts.outputName.empty() && opts.outputPath.empty() && !opts.toStdout) {
        opts.outputPath = root;
    }
    // The order matters: finish() replaces None with a real command, which checkOptions() needs.
    // When finish() has already answered the request, it returns false and the checks are skipped.
    return finish() && checkOptions();
}

// Commands that need no input are answered here and end with exit code 0. The others fall through
// to the bottom and are left for run().
bool StorePackageCommand::finish() {
    switch (opts.command) {
    case None:
        if (undoing) {
            opts.command = Decompress;
        } else {
            // The default is level 3, which becomes method 1, level 5. setLevel() does not return
            // early here, because undoing is false on this branch.
            setLevel(3);
        }
        break;
    case Sysinfo: {
        banner();
        const std::time_t now = std::time(nullptr);
        char local[64] = "";
        char gmt[64] = "";
        // localtime() and gmtime() may share one static buffer, so each result is formatted before
        // the other call is made.
        std::strftime(local, sizeof local, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        std::strftime(gmt, sizeof gmt, "%Y-%m-%d %H:%M:%S", std::gmtime(&now));
        // Looked up in the process itself, so it shows the live variable even if read() was given
        // another string. An unset one prints as empty.
        const char *environment = std::getenv(StorePackageEnvironment);
        out += std::string("local time: ") + local + "\nGMT time:   " + gmt + "\n";
        out += std::string(StorePackageEnvironment) + "=\"" + (environment ? environment : "") +
               "\"\n";
        return end(0);
    }
    case License:
        banner();
        out += program + " reads and writes the lzop format through the LZO library, which "
                         "is free software under the GNU General Public License.\n";
        return end(0);
    case Help:
    case Intro:
        banner();
        out += usageLine();
        for (const Option &row : StorePackageOptions) {
            if (row.help == nullptr) {
                continue;
            }
            // Builds the left column from the same table the parser uses: "-9, --best" for a row
            // with a letter, "--crc32" for one without.
            std::string forms = row.letter != 0 ? std::string("-") + row.letter : std::string();
            for (const char *const *l = row.longs; *l != nullptr; ++l) {
                forms += (forms.empty() ? "--" : ", --") + std::string(*l);
            }
            char line[160];
            // The width of 28 is a minimum, not a limit: "-d, --decompress, --uncompress" has 30
            // characters and moves its help text two columns to the right.
            std::snprintf(line, sizeof line, "  %-28s %s\n", forms.c_str(), row.help);
            out += line;
        }
        return end(0);
    case Version:
        out += std::string("lzop ") + StorePackageVersion + "\n";
        out += std::string("LZO library ") + lzo_version_string() + "\n";
        out += "the store's package tool of Quillo\n";
        return end(0);
    default:
        break;
    }
    // Clears compression settings that a level or --filter may have left behind when another
    // command won.
    if (opts.command != Compress) {
        opts.filter = 0;
        opts.method = 0;
        opts.level = 0;
    }
    return true;
}

// ---- Running the command ----

namespace {

// The part after the last slash: "a/b.lzo" gives "b.lzo", and a path that ends in a slash gives an
// empty string.
std::string storePackageBaseName(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder part with its slash; empty for a bare name.
std::string storePackageFolderOf(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An empty ending matches nothing, though by plain logic it would match any text. Both callers
// pass opts.suffix without checking it, and it is empty when no -S was given.
bool storePackageEndsWith(const std::string &text, const std::string &end) {
    return !end.empty() && text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The attribute lets the compiler check the arguments against the format, counting format as
// parameter 1 and the values from parameter 2.
std::string storePackagePrintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string storePackagePrintf(const char *format, ...) {
    // Room for 511 characters and the zero byte; vsnprintf() cuts anything longer.
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    return line;
}

std::string storePackageMethodName(const StorePackageHeader &h) {
    switch (h.method) {
    case 1:
        return "LZO1X-1";
    case 2:
        return "LZO1X-1(15)";
    case 3:
        // The level is added only where the header holds one: method 3 with level 9 reads
        // "LZO1X-999/9", with level 0 just "LZO1X-999".
        return h.level != 0 ? "LZO1X-999/" + std::to_string(h.level) : "LZO1X-999";
    default:
        return "unknown";
    }
}

// Gives ten characters as ls does: the type, then three groups of rwx. Mode 0100644 becomes
// "-rw-r--r--".
std::string storePackageModeLetters(uint32_t mode) {
    std::string letters = S_ISDIR(mode) ? "d" : S_ISLNK(mode) ? "l" : "-";
    const char *const rwx = "rwxrwxrwx";
    for (int bit = 0; bit < 9; ++bit) {
        letters += (mode & (0400u >> bit)) != 0 ? rwx[bit] : '-';
    }
    // The special bits share the place of an execute letter, at index 3, 6 or 9. Lower case says
    // that execute is set too, a capital that it is not: 04755 shows "rwsr-xr-x" and 04644 shows
    // "rwSr--r--".
    if ((mode & S_ISUID) != 0) {
        letters[3] = letters[3] == 'x' ? 's' : 'S';
    }
    if ((mode & S_ISGID) != 0) {
        letters[6] = letters[6] == 'x' ? 's' : 'S';
    }
    if ((mode & S_ISVTX) != 0) {
        letters[9] = letters[9] == 'x' ? 't' : 'T';
    }
    return letters;
}

std::string storePackageTime(long long seconds, const char *format) {
    const std::time_t t = std::time_t(seconds);
    struct tm parts;
    char text[64] = "";
    // A time that cannot be converted leaves the text empty instead of formatting unset fields.
    if (::localtime_r(&t, &parts) != nullptr) {
        std::strftime(text, sizeof text, format, &parts);
    }
    return text;
}

// Packed size as a percentage of the unpacked one: 250 of 1000 bytes gives 25.0. An empty member
// gives 0 rather than a division by zero.
double storePackageRatio(uint64_t packed, uint64_t length) {
    return length == 0 ? 0.0 : double(packed) * 100.0 / double(length);
}

} // namespace

// Sets the exit code as well as the message. Severity decides how far the trouble reaches: a
// warning changes at most the exit code, an error leaves the run going, and a fatal one sets
// stopped, which the loops in run() and walkInput() watch.
void StorePackageCommand::report(const std::string &file, const std::string &text,
                                 Severity severity) {
    if (severity == Warning) {
        if (opts.verbosity > 0 && !opts.noWarn && !opts.ignoreWarn) {
            err += program + ": " + file + ": warning: " + text + "\n";
        }
        // A warning turns only 0 into 2, so it does not hide an earlier error, while an error sets
        // 1 even over a 2. --no-warn silences the text but keeps the exit code; --ignore-warn
        // drops both.
        if (!opts.ignoreWarn && status == 0) {
            status = 2;
        }
        return;
    }
    // lzop names the file after this one message, before every other.
    err += text == "unexpected end of file" ? program + ": " + text + ": " + file + "\n"
                                            : program + ": " + file + ": " + text + "\n";
    status = 1;
    stopped = stopped || severity == Fatal;
}

void StorePackageCommand::progress(const std::string &line) {
    err += line;
}

// For listings. A failure here is fatal, since the lines of later members would go to the same
// descriptor.
bool StorePackageCommand::writeOut(int fd, const std::string &text) {
    if (!StorePackageCommand::writeAll(fd, text.data(), text.size())) {
        report("<stdout>", "write error", Fatal);
        return false;
    }
    return true;
}

// Expects a read() that returned true: it uses the options, program name and status left there,
// and adds to the same err. The counters start at zero for each run.
int StorePackageCommand::run(int inFd, int outFd) {
    // Taken once, so all lines of an --ls listing are judged against the same moment.
    now = std::time(nullptr);
    stopped = suffixWarned = headingShown = false;
    listedMembers = listedLength = listedPacked = 0;
    testedArchives = testedMembers = 0;
    std::vector<std::string> inputs = opts.files;
    if (opts.fromStdin) {
        // checkOptions() leaves fromStdin set only when no files were named, so this fills an
        // empty list and replaces nothing.
        inputs.assign(1, "-");
    }
    for (const std::string &input : inputs) {
        if (!runInput(input, inFd, outFd) || stopped) {
            break;
        }
    }
    if (!stopped && (opts.command == List || opts.command == Ls)) {
        listTotals(outFd);
    }
    // Two packages with three passed members between them give "2 files were successfully tested
    // [containing 3 files]". A single package with a single member gets no summary.
    if (!stopped && opts.command == Test && opts.verbosity >= 2 &&
        (testedArchives > 1 || testedMembers > 1)) {
        std::string line = std::to_string(testedArchives) + " file" +
                           (testedArchives == 1 ? " was" : "s were") + " successfully tested";
        if (testedMembers > testedArchives) {
            line += " [containing " + std::to_string(testedMembers) + " files]";
        }
        progress(line + "\n");
    }
    return status;
}

// Opens one input, notes its details and passes it on. False means that the whole run has to stop;
// an input that cannot be opened, or is a folder, is reported and the next one is still tried.
bool StorePackageCommand::runInput(const std::string &name, int inFd, int outFd) {
    const bool fromInput = name == "-";
    const std::string shown = fromInput ? std::string("<stdin>") : name;
    int fd = inFd;
    if (!fromInput) {
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            report(shown, std::string("can't open input file: ") + std::strerror(errno), Error);
            return true;
        }
    }
    struct stat input;
    bool usable = ::fstat(fd, &input) == 0;
    if (usable && S_ISDIR(input.st_mode)) {
        report(shown, "not a regular file -- skipped", Warning);
        usable = false;
    } else if (!usable) {
        report(shown, std::string("can't stat input file: ") + std::strerror(errno), Error);
    }
    bool done = true;
    if (usable) {
        // These fields have to be set before the input is processed: isInputFile() compares the
        // device and inode, listMember() prints the owner, and decompressMember() falls back on
        // the mode and times.
        inputUser = unsigned(input.st_uid);
        inputGroup = unsigned(input.st_gid);
        inputTime = (long long)input.st_mtime;
        inputAccess = (long long)input.st_atime;
        inputMode = unsigned(input.st_mode);
        inputDevice = (unsigned long long)input.st_dev;
        inputInode = (unsigned long long)input.st_ino;
        done = opts.command == Compress ? compressInput(shown, fromInput, fd, outFd)
                                        : walkInput(shown, fromInput, fd, outFd);
    }
    if (!fromInput) {
        ::close(fd);
    }
    // Inputs go only after every member of them came out whole.
    if (done && usable && !fromInput && opts.deleteInput && !stopped &&
        ::unlink(name.c_str()) != 0) {
        // Only a warning, since the output is already complete at this point.
        report(shown, std::string("can't unlink file: ") + std::strerror(errno), Warning);
    }
    return !stopped;
}

// Reads the members in order until the reader reports the end. The result is true only if all of
// them came through, and runInput() deletes a package only then.
bool StorePackageCommand::walkInput(const std::string &name, bool fromInput, int fd, int outFd) {
    StorePackageReader reader(fd);
    bool whole = true;
    int k = 0;
    for (;; ++k) {
        const StorePackageReader::Magic magic = reader.readMagic(k);
        if (magic == StorePackageReader::Magic::End) {
            // A message at a regular end is a remark and not a failure, so the members already
            // handled still count as whole.
            if (!reader.message().empty()) {
                report(name, reader.message(), Warning);
            }
            break;
        }
        if (magic == StorePackageReader::Magic::Refused) {
            report(name, reader.message(), reader.fatal() ? Fatal : Error);
            return false;
        }
        StorePackageHeader h;
        if (!reader.readHeader(k, h)) {
            report(name, reader.message(), reader.fatal() ? Fatal : Error);
            return false;
        }
        if (!reader.message().empty()) {
            // Where the stored names are not used, lzop points at -N.
            const bool unnamed =
                opts.command == Test ||
                (opts.command == Decompress && (opts.toStdout || !opts.outputName.empty())) ||
                (fromInput && opts.restoreName != 1);
            // Names asked for (-N, -x) are restored without a word.
            if (unnamed) {
                report(name, "this is a multipart archive (try option '-N')", Warning);
            } else if (opts.restoreName != 1) {
                report(name, reader.message(), Warning);
            }
        }
        if (opts.command == Decompress) {
            if (!decompressMember(name, fromInput, reader, h, k, outFd)) {
                // A member that failed or was skipped does not stop the ones after it unless the
                // reader or the run is past going on. It does keep the package from being deleted.
                whole = false;
            }
            if (stopped || reader.fatal()) {
                return false;
            }
            continue;
        }
        // Listing commands walk the blocks without decoding them, which brings the reader to the
        // next member and yields the two lengths that listMember() prints.
        const bool decode = opts.command == Test;
        // As lzop shows it: the member's line opens before it is tested, an
        // error breaks it onto a line of its own, and the verdict follows
        // the error (none after a fatal one, which ends the run).
        const bool shown = decode && opts.verbosity > 0;
        if (shown) {
            progress("testing " + name);
        }
        const StorePackageReader::Blocks blocks =
            reader.readBlocks(h, decode, [](const unsigned char *, size_t) { return true; });
        const bool ok = blocks == StorePackageReader::Blocks::Done;
        if (!ok) {
            if (shown) {
                progress("\n");
            }
            report(name, reader.message(), reader.fatal() ? Fatal : Error);
        }
        if (opts.command == Test) {
            // lzop's totals: a member counts when it passed, a package once
            // its test ended without a fatal error.
            testedMembers += ok ? 1 : 0;
            // Counts a package whose walk is about to end on this failure. One that is walked to
            // its end is counted after the loop instead, so no package counts twice.
            testedArchives += !ok && !stopped ? 1 : 0;
            if (shown && (ok || !stopped)) {
                progress(ok ? " OK\n" : " FAILED\n");
            }
        } else if (ok) {
            listMember(name, fromInput, h, k, reader.walkedLength(), reader.packedLength(), outFd);
        }
        if (!ok || stopped) {
            return false;
        }
    }
    if (opts.command == Test) {
        ++testedArchives;
    }
    return whole;
}

// The result ends in a slash or is empty, so a name can be appended directly: "-p out" gives
// "out/", and "-d a/b.lzo" gives "a/".
std::string StorePackageCommand::outputFolder(const std::string &name, bool fromInput) const {
    // -x extracts into the current folder, -d beside the input.
    return !opts.outputPath.empty()  ? opts.outputPath + "/"
           : fromInput || extracting ? std::string()
                                     : storePackageFolderOf(name);
}

// Decides the destination without touching the disk, in this order: -c, -o, the stored name,
// standard output for standard input, then the input's name without its suffix. False means an
// unknown suffix that was not forced; path is filled in even then, because the skip message and
// the listing show it.
bool StorePackageCommand::memberOutput(const std::string &name, bool fromInput,
                                       const StorePackageHeader &h, int k, std::string &path,
                                       bool &toOut, bool &restored) const {
    toOut = false;
    restored = false;
    if (opts.toStdout) {
        toOut = true;
        path = "<stdout>";
        return true;
    }
    if (!opts.outputName.empty()) {
        path = opts.outputName;
        return true;
    }
    // The flag bit is needed for the first member, where k is 0 and cannot yet tell that more will
    // follow.
    const bool multipart = k > 0 || (h.flags & 0x00000400u) != 0;
    // Standard input goes to standard output unless names were asked for.
    // The members of a package of several files each go to their own
    // name, -n or not: one name for all would keep the first and skip the
    // rest.
    const bool restore = opts.restoreName == 1 || (multipart && !fromInput);
    const std::string folder = outputFolder(name, fromInput);
    if (restore && !h.name.empty()) {
        // The stored name is already normalised: relative, without "." or
        // ".." components, so it stays below the folder.
        path = folder + (opts.restorePath ? h.name : storePackageBaseName(h.name));
        // Tells decompressMember() that the name came from the package and may need folders made
        // for it.
        restored = true;
        return true;
    }
    if (fromInput) {
        toOut = true;
        path = "<stdout>";
        return true;
    }
    const std::string base = folder + storePackageBaseName(name);
    const std::pair<std::string, std::string> suffixes[] = {
        {opts.suffix, ""}, {".lzo", ""}, {".tzo", ".tar"}};
    for (const auto &suffix : suffixes) {
        // The user's suffix is tried first. "data.lzo" gives "data" and "data.tzo" gives
        // "data.tar". The name must be longer than the suffix, so a file called just ".lzo" does
        // not end up with an empty name.
        if (storePackageEndsWith(base, suffix.first) &&
            storePackageBaseName(name).size() > suffix.first.size()) {
            path = base.substr(0, base.size() - suffix.first.size()) + suffix.second;
            return true;
        }
    }
    // "x.bin" would become "x.bin.raw", but only when -f was given twice.
    path = base + ".raw";
    return opts.force >= 2;
}

// Writes one member to its destination. Whatever goes wrong short of a fatal error, the member's
// blocks are read, so that the reader stands at the next header when walkInput() goes on.
bool StorePackageCommand::decompressMember(const std::string &name, bool fromInput,
                                           StorePackageReader &reader, const StorePackageHeader &h,
                                           int k, int outFd) {
    std::string path;
    bool toOut = false;
    bool restored = false;
    // Passes over the blocks without decoding them. It returns false in each case, so a skipped
    // member counts as not whole and the package is kept.
    const auto skip = [&]() {
        if (opts.verbosity > 0) {
            progress("skipping " + name + " [" + path + "]\n");
        }
        if (reader.readBlocks(h, false, [](const unsigned char *, size_t) { return true; }) !=
            StorePackageReader::Blocks::Done) {
            report(name, reader.message(), reader.fatal() ? Fatal : Error);
        }
        return false;
    };
    if (!memberOutput(name, fromInput, h, k, path, toOut, restored)) {
        // The suffix belongs to the package and not to the member, so the message is given once in
        // a run.
        if (!suffixWarned) {
            suffixWarned = true;
            report(name, "unknown suffix -- ignored", Error);
        }
        return skip();
    }
    int fd = outFd;
    if (!toOut) {
        // The same file under another name ("./p.lzo", a member named as
        // its package, -o through a link) would be emptied before it is
        // read: what the name resolves to is compared, not its spelling.
        struct stat existing;
        if (::stat(path.c_str(), &existing) == 0 && isInputFile(existing, fromInput)) {
            report(name, "can't decompress to same file", Error);
            return skip();
        }
        if (restored) {
            // Every folder below the output folder is made here, and none
            // may be a link: a link planted in the folder would lead the
            // member's bytes outside it.
            const std::string folder = outputFolder(name, fromInput);
            // Starts behind the output folder, which is taken as it is. With the folder "out/" and
            // the path "out/a/b/c.txt" the loop makes "out/a" and then "out/a/b"; the last part
            // has no slash after it and is left to openOutput().
            std::size_t slash = folder.size();
            while ((slash = path.find('/', slash)) != std::string::npos) {
                const std::string part = path.substr(0, slash);
                ::mkdir(part.c_str(), 0777);
                // The result of mkdir() is not looked at, as the folder may exist already. lstat()
                // decides, and unlike stat() it reports a link as a link.
                struct stat status;
                if (::lstat(part.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
                    report(part, "not a folder; member skipped", Error);
                    return skip();
                }
                ++slash;
            }
        }
        mode_t mode = mode_t(h.mode & 0666u);
        if (mode == 0) {
            // The mask can be read only by setting it, so it is changed and put back at once. With
            // a mask of 027 the mode becomes 0640.
            const mode_t mask = ::umask(0077);
            ::umask(mask);
            mode = mode_t(0644 & ~mask);
        }
        // The owner's read and write bits are added for the file's creation; the member's own
        // permissions are set after the last write.
        fd = openOutput(name, fromInput, path, mode | S_IRUSR | S_IWUSR,
                        "can't decompress to same file");
        if (fd < 0) {
            return skip();
        }
    }
    // Separates a failed write, which is fatal and reported for the output, from a failed decode,
    // reported for the package. It starts as true because a member without blocks never calls the
    // function below.
    bool written = true;
    const StorePackageReader::Blocks blocks =
        reader.readBlocks(h, true, [&](const unsigned char *bytes, size_t length) {
            written = StorePackageCommand::writeAll(fd, bytes, length);
            return written;
        });
    const bool ok = blocks == StorePackageReader::Blocks::Done;
    if (!written) {
        report(path, "write error", Fatal);
    } else if (!ok) {
        report(name, reader.message(), reader.fatal() ? Fatal : Error);
    }
    if (!toOut) {
        if (ok) {
            // Permission bits only: a package never makes a file set-user
            // or set-group on this machine.
            // A member without a stored mode or time takes the package's;
            // from standard input, as with lzop, neither is restored.
            if (opts.restoreMode && !fromInput) {
                ::fchmod(fd, mode_t((h.mode != 0 ? h.mode : inputMode) & 0777u));
            }
            // The times are set after the last write, since writing would move them on again. Zero
            // means that none is stored.
            const int64_t stored = h.storedTime();
            if (opts.restoreTime && !fromInput) {
                const struct timespec times[2] = {{time_t(stored != 0 ? stored : inputAccess), 0},
                                                  {time_t(stored != 0 ? stored : inputTime), 0}};
                ::futimens(fd, times);
            }
        }
        if (::close(fd) != 0 && ok) {
            report(path, "write error", Fatal);
        }
        if (!ok) {
            // A member that failed leaves no half file behind.
            ::unlink(path.c_str());
        }
    }
    if (opts.verbosity >= 2) {
        progress((opts.deleteInput ? "restoring " : "decompressing ") + name + " into " + path +
                 (ok ? "\n" : " FAILED\n"));
    }
    return ok;
}

void StorePackageCommand::listMember(const std::string &name, bool fromInput,
                                     const StorePackageHeader &h, int k, uint64_t length,
                                     uint64_t packed, int outFd) {
    std::string shown;
    bool toOut = false;
    bool restored = false;
    // The return value is ignored on purpose: a listing shows the name a member would get even
    // where decompressing would skip it.
    memberOutput(name, fromInput, h, k, shown, toOut, restored);
    const long long stored = (long long)h.storedTime();
    const long long when = stored != 0 ? stored : inputTime;
    const double ratio = storePackageRatio(packed, length);
    const std::string method = storePackageMethodName(h);
    std::string text;
    if (opts.command == List) {
        ++listedMembers;
        listedLength += length;
        listedPacked += packed;
    }
    if (opts.command == Ls) {
        ++listedMembers;
        const bool group = opts.lsLetters.find('G') == std::string::npos;
        const std::string user = fromInput ? "user" : std::to_string(inputUser);
        const std::string groupName = fromInput ? "group" : std::to_string(inputGroup);
        // As in ls, a recent time shows the hour and an older one the year. Recent means less than
        // 180 days old and at most an hour ahead of now, so a member 200 days old shows its year.
        const bool recent = when <= now + 3600 && now - when < 6LL * 30 * 24 * 3600;
        text =
            storePackageModeLetters(h.mode) + "   1 " + storePackagePrintf("%-8s ", user.c_str());
        if (group) {
            text += storePackagePrintf("%-8s ", groupName.c_str());
        }
        text += storePackagePrintf("%8llu ", (unsigned long long)length);
        text += storePackageTime(when, recent ? "%b %e %H:%M" : "%b %e  %Y") + " ";
        const bool quote = opts.lsLetters.find('Q') != std::string::npos;
        text += quote ? "\"" + shown + "\"" : shown;
        if (opts.lsLetters.find('F') != std::string::npos && (h.mode & 0111u) != 0) {
            text += "*";
        }
        writeOut(outFd, text + "\n");
        return;
    }
    const bool verbose = opts.command == Info || opts.verbosity >= 2;
    // Printed in front of the first member listed and once in a run, even with several packages.
    if (opts.command == List && !headingShown && opts.verbosity > 0) {
        headingShown = true;
        text += verbose ? "Method         Length    Packed  Ratio     Date    Time   Name\n"
                          "------         ------    ------  -----     ----    ----   ----\n"
                        : "method      compressed  uncompr. ratio uncompressed_name\n";
    }
    // The two layouts order the sizes differently: here the unpacked length comes first, in the
    // short form below the packed size does. The headings above and the rows in listTotals()
    // follow the same order.
    if (verbose) {
        text += storePackagePrintf("%-11s%10llu%10llu %5.1f%%  %s  %s\n", method.c_str(),
                                   (unsigned long long)length, (unsigned long long)packed, ratio,
                                   storePackageTime(when, "%Y-%m-%d %H:%M").c_str(), shown.c_str());
    } else {
        text += storePackagePrintf("%-11s%10llu%10llu %5.1f%% %s\n", method.c_str(),
                                   (unsigned long long)packed, (unsigned long long)length, ratio,
                                   shown.c_str());
    }
    if (opts.command == Info) {
        // The top four bits are the major number and the lower twelve print as three hex digits:
        // 0x1030 shows as "1.030".
        const auto version = [](uint16_t v) {
            return storePackagePrintf("%x.%03x", unsigned(v >> 12), unsigned(v & 0xfff));
        };
        text += "   " + version(h.version) + " " + version(h.libraryVersion) + " " +
                version(h.versionNeeded);
        // The system number is the top byte of the flags, so flags of 0x03000001 show OS 3.
        text += storePackagePrintf("  Fl: 0x%08lx  Mo: 0%011lo  Me: %d/%d  OS: %2d",
                                   (unsigned long)h.flags, (unsigned long)h.mode, int(h.method),
                                   int(h.level), int(h.flags >> 24));
        if (h.filter != 0) {
            text += storePackagePrintf("  Fi: %3ld", long(h.filter));
        }
        text += "\n";
    }
    writeOut(outFd, text);
}

// run() calls this for --ls too, where it prints nothing, and a single member needs no totals.
void StorePackageCommand::listTotals(int outFd) {
    if (opts.command != List || opts.verbosity == 0 || listedMembers < 2) {
        return;
    }
    // Taken from the sums and not as a mean of the ratios: 50 of 100 and 90 of 900 bytes give 140
    // of 1000, or 14.0%.
    const double ratio = storePackageRatio(listedPacked, listedLength);
    std::string text;
    if (opts.verbosity >= 2) {
        text = "              -------   -------  -----                    ----\n";
        text += storePackagePrintf(
            "%-11s%10llu%10llu %5.1f%%  %16s  %llu files\n", "", (unsigned long long)listedLength,
            (unsigned long long)listedPacked, ratio, "", (unsigned long long)listedMembers);
    } else {
        text =
            storePackagePrintf("%-11s%10llu%10llu %5.1f%% (totals -- %llu files)\n", "",
                               (unsigned long long)listedPacked, (unsigned long long)listedLength,
                               ratio, (unsigned long long)listedMembers);
    }
    writeOut(outFd, text);
}

// Packs one input into one package and returns true only when the output is complete, which is
// what allows runInput() to delete the input.
bool StorePackageCommand::compressInput(const std::string &name, bool fromInput, int fd,
                                        int outFd) {
    const std::string user = opts.suffix.empty() ? std::string(".lzo") : opts.suffix;
    // Keeps packages from being packed twice unless -f is given twice. The false result also keeps
    // the input from being deleted.
    if (!fromInput && opts.force < 2) {
        for (const std::string &suffix : {std::string(".lzo"), std::string(".lzop"),
                                          std::string(".nrv"), std::string(".tzo"), opts.suffix}) {
            if (storePackageEndsWith(name, suffix)) {
                report(name, "already has " + suffix + " suffix -- unchanged", Warning);
                return false;
            }
        }
    }
    struct stat input;
    if (::fstat(fd, &input) != 0) {
        report(name, "can't stat input file", Error);
        return false;
    }
    const bool toOut = opts.toStdout || (fromInput && opts.outputName.empty());
    std::string path = "<stdout>";
    int out = outFd;
    if (!toOut) {
        // -o is used as it is. Otherwise "a/b.txt" becomes "a/b.txt.lzo" beside the input, or
        // "out/b.txt.lzo" with "-p out".
        path = !opts.outputName.empty() ? opts.outputName
               : opts.outputPath.empty()
                   ? name + user
                   : opts.outputPath + "/" + storePackageBaseName(name) + user;
        struct stat existing;
        if (::stat(path.c_str(), &existing) == 0 && isInputFile(existing, fromInput)) {
            report(name, "can't compress to same file", Error);
            return false;
        }
        // Created for the owner alone; the input's permissions are copied once the content is
        // complete.
        out = openOutput(name, fromInput, path, S_IRUSR | S_IWUSR, "can't compress to same file");
        if (out < 0) {
            return false;
        }
    }
    StorePackageWriter::Options writing;
    // Turns the method chosen in setLevel() back into a level: method 2 is 1, method 1 is 3, and
    // method 3 keeps its own 7 to 9.
    writing.level = opts.method == 2 ? 1 : opts.method == 1 ? 3 : opts.level;
    writing.filter = opts.filter;
    writing.crc32 = opts.crc32;
    // Standard input is recorded as a regular file with mode 0644 and without a time.
    writing.mode = fromInput ? 0100644u : uint32_t(input.st_mode);
    writing.mtime = fromInput ? 0 : int64_t(input.st_mtime);
    StorePackageWriter writer(writing);
    std::string packed;
    // The header stays in packed and goes out together with the first block, or with the end mark
    // when the input is empty.
    bool ok = writer.begin(fromInput ? std::string() : storePackageBaseName(name), packed);
    if (!ok) {
        report(name, "Internal error - compression failed", Fatal);
    }
    // A block at a time: a file of any size costs the same little memory.
    std::vector<unsigned char> block(StorePackageReader::MaxBlockSize);
    while (ok) {
        size_t got = 0;
        // A pipe may deliver less than was asked for, so reading goes on until the block is full
        // or the input ends. Only the last block can be short.
        while (got < block.size()) {
            const ssize_t n = ::read(fd, block.data() + got, block.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                report(name, std::string("read error: ") + std::strerror(errno), Fatal);
                ok = false;
            }
            if (n <= 0) {
                break;
            }
            got += size_t(n);
        }
        // After a read error the part already gathered is not written. Zero bytes mean that the
        // input ended exactly at the previous block.
        if (!ok || got == 0) {
            break;
        }
        if (!writer.add(block.data(), got, packed)) {
            report(name, "Internal error - compression failed", Fatal);
            ok = false;
        } else if (!StorePackageCommand::writeAll(out, packed.data(), packed.size())) {
            report(path, "write error", Fatal);
            ok = false;
        }
        packed.clear();
    }
    if (ok) {
        StorePackageWriter::end(packed);
        if (!StorePackageCommand::writeAll(out, packed.data(), packed.size())) {
            report(path, "write error", Fatal);
            ok = false;
        }
    }
    if (!toOut) {
        if (ok) {
            ::fchmod(out, input.st_mode & 0777);
            // Taken from the fstat() made before the first read, so the access time is the one
            // from before this run read the file.
            const struct timespec times[2] = {input.st_atim, input.st_mtim};
            ::futimens(out, times);
        }
        if (::close(out) != 0 && ok) {
            report(path, "write error", Fatal);
            // Some file systems report a failed write only at close(). Clearing ok removes the
            // output below and keeps the input.
            ok = false;
        }
        if (!ok) {
            ::unlink(path.c_str());
        }
    }
    if (opts.verbosity >= 2) {
        progress((opts.deleteInput ? "replacing " : "compressing ") + name + " into " + path +
                 (ok ? "\n" : " FAILED\n"));
    }
    return ok;
}

// Device and inode together identify a file whatever name or link leads to it. The fields come
// from the current input, so runInput() must have set them. Standard input is not compared.
bool StorePackageCommand::isInputFile(const struct stat &file, bool fromInput) const {
    return !fromInput && (unsigned long long)file.st_dev == inputDevice &&
           (unsigned long long)file.st_ino == inputInode;
}

// Returns a descriptor that the caller has to close, or -1 after reporting why. On success the
// file is empty if it is a regular one.
int StorePackageCommand::openOutput(const std::string &name, bool fromInput,
                                    const std::string &path, mode_t mode,
                                    const char *sameFileText) {
    // Never opened with O_TRUNC: what was opened is compared with the input
    // first (a name may change between a look and the open), and only a
    // file that is not the input is emptied.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (opts.force > 0 ? 0 : O_EXCL);
    const int fd = ::open(path.c_str(), flags, mode);
    if (fd < 0) {
        report(path,
               errno == EEXIST ? std::string("already exists; not overwritten")
                               : std::string("can't open output file: ") + std::strerror(errno),
               Error);
        return -1;
    }
    struct stat opened;
    if (::fstat(fd, &opened) != 0) {
        // The message is built before close(), which could change errno.
        report(path, std::string("can't open output file: ") + std::strerror(errno), Error);
        ::close(fd);
        return -1;
    }
    if (isInputFile(opened, fromInput)) {
        ::close(fd);
        report(name, sameFileText, Error);
        return -1;
    }
    // Only a regular file with content needs emptying; with -f the path may also name a device, on
    // which ftruncate() would fail.
    if (S_ISREG(opened.st_mode) && opened.st_size != 0 && ::ftruncate(fd, 0) != 0) {
        report(path, std::string("can't open output file: ") + std::strerror(errno), Error);
        ::close(fd);
        return -1;
    }
    return fd;
}

// write() may take only part of the data, so the loop goes on from where it stopped and repeats a
// call interrupted by a signal. A result of 0 counts as failure, which keeps the loop from
// spinning. A length of 0 succeeds without a call.
bool StorePackageCommand::writeAll(int fd, const void *data, size_t length) {
    const char *bytes = static_cast<const char *>(data);
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        length -= size_t(written);
    }
    return true;
}
