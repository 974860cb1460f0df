#ifndef BOUNDEDPROGRAM_H
#define BOUNDEDPROGRAM_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Runs a helper program of ours on untrusted input where the device's
// budget holds whatever the input costs: the child gets processor-time and
// address-space limits of its own and is killed when its wall-clock time
// runs out, or (on the GUI thread) when a button is pressed; a crash or an
// overrun ends the child, never the caller. The program is started from
// its argument vector (no shell), the input written to its standard input
// and its standard output read back, at most outputBytes of it.
class BoundedProgram {
public:
    struct Limits {
        int processorSeconds = 2;
        // 0: no address-space limit (a sanitized build maps terabytes of
        // shadow memory).
        std::int64_t addressBytes = 0;
        int wallMilliseconds = 3000;
        std::size_t outputBytes = 0;
        // A button pressed stops the child (BoundedWork's buttons).
        bool stopOnPress = false;
        // The exit status by which the program says its input is not one
        // it reads; any other but 0 is an overrun (an allocator that gave
        // up, a sanitizer's report).
        int refusedStatus = 3;
    };

    enum class Outcome {
        // Exited 0 having written no more than outputBytes.
        Done,
        // Exited with refusedStatus: the input is not what it reads.
        Failed,
        // Past a limit, killed by a signal, or more output than allowed.
        Overran,
        // A button was pressed: nothing is known of the input.
        Interrupted,
        // The program could not be started.
        NotStarted,
    };

    static Outcome run(const std::vector<std::string> &argv, const std::string &input,
                       const Limits &limits, std::string &output);
    // Whether the sanitizers run in this program (and so in its helpers,
    // built alike): their shadow memory needs an unlimited address space.
    static bool sanitized();
};

#endif // BOUNDEDPROGRAM_H
