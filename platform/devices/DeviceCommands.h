#ifndef DEVICECOMMANDS_H
#define DEVICECOMMANDS_H

#include <string>
#include <vector>

// The board's programs and file-system calls that the device application
// runs: a device program with its arguments (never through a shell), a
// flush of every file-system buffer, and the copy of a factory file into
// place. The program installs one implementation at start-up: the real one
// on the device, the simulated one on a desktop, a recording double in
// tests.
class DeviceCommands {
public:
    virtual ~DeviceCommands();

    // Runs the program with the arguments (argv[1] on) and waits for it;
    // answers its exit status, or -1 when it could not be started or did
    // not exit normally.
    virtual int run(const std::string &program, const std::vector<std::string> &arguments) = 0;
    // Flushes all file-system buffers to the storage.
    virtual void syncFileSystems() = 0;
    // Puts a copy of the source at the target in one step: the target is
    // either the old file or the whole copy, never a part of it. False when
    // the source cannot be read or the target cannot be written.
    virtual bool installCopy(const std::string &source, const std::string &target) = 0;

    // The implementation in use: the simulated one until another is set.
    static DeviceCommands &instance();
    // Installs an implementation (not owned); null brings back the default.
    // Waits first for the flushes asked for (FileSystemFlush) to end.
    static void setInstance(DeviceCommands *commands);

    // The copy of installCopy on the local file system, shared by both
    // implementations: a temporary file beside the target, written, flushed
    // to the storage and renamed over the target.
    static bool copyAtomically(const std::string &source, const std::string &target);
};

#endif // DEVICECOMMANDS_H
