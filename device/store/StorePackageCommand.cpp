#include "StorePackageCommand.h"

#include <lzo/lzoconf.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// The option table: one row an option, read by the argument parser, the
// environment's parser and the help alike.
struct StorePackageCommand::Option {
    enum Argument { NoArgument, Required, OptionalAttached };
    char letter;          // the short form, 0 for none
    const char *longs[3]; // the long forms, null-terminated
    Argument argument;
    bool fromEnvironment; // allowed in the "LZOP" variable
    const char *help;
};

namespace {

const char *const StorePackageVersion = "1.02rc1";
const char *const StorePackageEnvironment = "LZOP";

// The archive suffixes a user suffix may not be.
const char *const StorePackageArchiveSuffixes[] = {
    "ace", "arc", "arj", "bz",  "bz2", "gz",  "lha", "lzh", "nrv", "tnv", "rar",
    "raw", "sz",  "tar", "taz", "tbz", "tgz", "tsz", "upx", "z",   "zip", "zoo"};

bool storePackageEqualsLower(const std::string &text, const char *lower) {
    if (text.size() != std::strlen(lower)) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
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
    ambiguous = false;
    const Row *found = nullptr;
    for (const Row &row : StorePackageOptions) {
        for (const char *const *l = row.longs; *l != nullptr; ++l) {
            if (name == *l) {
                longName = *l;
                return &row;
            }
            if (std::strncmp(*l, name.c_str(), name.size()) == 0) {
                ambiguous = ambiguous || (found != nullptr && found != &row);
                found = &row;
                longName = *l;
            }
        }
    }
    return ambiguous ? nullptr : found;
}

bool storePackageIsDirectory(const std::string &path, bool &exists) {
    struct stat status;
    exists = ::stat(path.c_str(), &status) == 0;
    return exists && S_ISDIR(status.st_mode);
}

} // namespace

StorePackageCommand::StorePackageCommand(std::string outputRoot, bool stdinIsTerminal)
    : root(std::move(outputRoot)), stdinIsTerminal(stdinIsTerminal) {}

std::string StorePackageCommand::usageLine() const {
    return "Usage: " + program + " [-dxlthIVL19] [-qvcfFnNPkUp] [-o file] [-S suffix] [file..]\n";
}

void StorePackageCommand::banner() {
    if (!bannerShown) {
        bannerShown = true;
        err += program + ": the store's package tool\n";
        err += std::string("version ") + StorePackageVersion + "\n";
        err += "released with Quillo\n";
    }
}

bool StorePackageCommand::end(int exitStatus) {
    status = exitStatus;
    return false;
}

bool StorePackageCommand::optionError(const std::string &text) {
    err += program + ": " + text + "\n";
    err += usageLine();
    return end(1);
}

bool StorePackageCommand::fatal(const std::string &text) {
    err += program + ": " + text + "\n";
    return end(1);
}

void StorePackageCommand::raise(int command) {
    opts.command = std::max(opts.command, command);
}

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

bool StorePackageCommand::setPath(const std::string &path) {
    if (pathGiven) {
        return optionError("option '-p' given more than once");
    }
    pathGiven = true;
    const std::string folder = path.empty() ? std::string(".") : path;
    bool exists = false;
    if (!storePackageIsDirectory(folder, exists)) {
        return fatal(exists ? "invalid path - must be a directory" : "invalid path");
    }
    opts.outputPath = folder;
    return true;
}

bool StorePackageCommand::checkSuffix(const std::string &given) {
    std::string suffix = given;
    while (!suffix.empty() && suffix[0] == '.') {
        suffix.erase(0, 1);
    }
    bool sound = !suffix.empty() && suffix.size() <= 31 && suffix[0] != '-' &&
                 suffix.find('.') == std::string::npos;
    for (char c : suffix) {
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
    case 'V':
        return end(0);
    case 'q':
        opts.verbosity = 0;
        return true;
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
        if (argument->size() >= 4096) {
            return optionError("output file name too long");
        }
        nameGiven = true;
        opts.outputName = *argument;
        return true;
    case 'p':
        return setPath(hasArgument ? *argument : std::string());
    case 'f':
        ++opts.force;
        return true;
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
        if (argument->empty() || *rest != '\0' || threads < 1 || threads > 64) {
            return optionError("invalid number of threads '" + *argument + "'");
        }
        opts.threads = int(threads);
        return true;
    }
    default:
        return optionError(std::string("invalid option -- '") + letter + "'");
    }
}

bool StorePackageCommand::apply(const Option &option, const std::string *argument,
                                bool hasArgument) {
    if (option.letter != 0) {
        return applyShort(option.letter, argument, hasArgument);
    }
    const std::string name = option.longs[0];
    if (name == "ls") {
        const std::string letters = hasArgument ? *argument : std::string();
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

bool StorePackageCommand::readWords(const std::vector<std::string> &words, bool fromEnvironment) {
    const std::string where =
        std::string(" in environment variable `") + StorePackageEnvironment + "'";
    auto illegal = [&]() { return fatal(std::string("illegal option") + where); };
    bool optionsEnd = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string &word = words[i];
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
                argument = words[++i];
                hasArgument = true;
            }
            if (!apply(*option, &argument, hasArgument)) {
                return false;
            }
            continue;
        }
        for (std::size_t k = 1; k < word.size(); ++k) {
            const char letter = word[k];
            const Option *option = storePackageShort(letter);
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

bool StorePackageCommand::checkOptions() {
    if (keep || (opts.command != Compress && opts.command != Decompress)) {
        opts.deleteInput = false;
    }
    if (!opts.files.empty()) {
        opts.fromStdin = false;
    }
    if (opts.toStdout && (!opts.outputName.empty() || pathGiven || !opts.suffix.empty())) {
        return fatal("-c excludes -o, -p and -S");
    }
    if (opts.toStdout && opts.deleteInput && opts.force == 0) {
        return fatal("-c with -U needs -f");
    }
    if (!opts.outputName.empty() && (pathGiven || !opts.suffix.empty())) {
        return fatal("-o excludes -p and -S");
    }
    if (opts.fromStdin && pathGiven && opts.command == Compress) {
        return fatal("reading standard input, -p is not allowed when compressing");
    }
    if (opts.files.empty() && !opts.fromStdin) {
        return fatal("nothing to do !");
    }
    return true;
}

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
        if (argument == "--version" || argument == "--help") {
            opts.command = argument == "--version" ? Version : Help;
            return finish();
        }
    }
    if (environment != nullptr && environment[0] != '\0') {
        std::vector<std::string> words;
        std::string word;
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
        if (!readWords(words, true)) {
            return false;
        }
        // Only the no-checksum option lasts from the environment.
        if (opts.checksumLevel != 0) {
            opts.checksumLevel = -1;
        }
    }
    if (!readWords(arguments, false)) {
        return false;
    }
    if (noStdin) {
        opts.fromStdin = false;
    }
    if (extracting && opts.outputName.empty() && opts.outputPath.empty() && !opts.toStdout) {
        opts.outputPath = root;
    }
    return finish() && checkOptions();
}

bool StorePackageCommand::finish() {
    switch (opts.command) {
    case None:
        if (undoing) {
            opts.command = Decompress;
        } else {
            setLevel(3);
        }
        break;
    case Sysinfo: {
        banner();
        const std::time_t now = std::time(nullptr);
        char local[64] = "";
        char gmt[64] = "";
        std::strftime(local, sizeof local, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        std::strftime(gmt, sizeof gmt, "%Y-%m-%d %H:%M:%S", std::gmtime(&now));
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
            std::string forms = row.letter != 0 ? std::string("-") + row.letter : std::string();
            for (const char *const *l = row.longs; *l != nullptr; ++l) {
                forms += (forms.empty() ? "--" : ", --") + std::string(*l);
            }
            char line[160];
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
    if (opts.command != Compress) {
        opts.filter = 0;
        opts.method = 0;
        opts.level = 0;
    }
    return true;
}
