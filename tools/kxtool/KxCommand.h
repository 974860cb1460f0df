#ifndef KXCOMMAND_H
#define KXCOMMAND_H

#include <string>
#include <vector>

// One subcommand of kxtool. Each command lives in its own file and
// registers itself with a static KxCommand object:
//
//     static KxCommand cat("cat", "PATH", "the bytes of PATH", runCat);
//
// run gets the arguments after the command's name and returns the exit
// status: 0 success, 1 failure (after one line on standard error), 2 usage.
class KxCommand {
public:
    using Runner = int (*)(const std::vector<std::string> &args);

    KxCommand(const char *name, const char *usage, const char *summary, Runner run);

    static const std::vector<const KxCommand *> &all();
    static const KxCommand *find(const std::string &name);

    // Runs the command on argv's words after its name. A command that runs
    // out of memory fails like any other: one line and exit status 1.
    int runFrom(int argc, char **argv) const;

    const char *name;
    const char *usage;
    const char *summary;
    Runner run;
};

class KXInputStream;

// Prints "kxtool: <message>" on standard error and returns 1.
int kxFail(const std::string &message);

// Copies the rest of an open stream to standard output: 0, or 1 after a
// message when standard output takes less than it is given.
int kxCopyToOutput(KXInputStream &stream);

// Flushes standard output: 0, or 1 after a message.
int kxFlushOutput();

// Has the engine's texts (a format's refusal of a book) read in English, as
// kxtool's own are, while the engine keeps the device's language for the
// books it lays out; they are read at their first use, from the folders set
// at this call. Once the application's folder is set.
void kxReadTextsInEnglish();

#endif // KXCOMMAND_H
