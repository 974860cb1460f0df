/*
 * Runs another program with its input and output on pipes, under limits on processor time, address
 * space, elapsed time and output size. The parent feeds and reads the child in one poll loop, then
 * reaps it, killing it first if a limit was passed or a key was pressed. One deadline covers both
 * the loop and the wait. Output is handed back only with Done; every other outcome leaves it
 * empty.
 */
#include "BoundedProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "BoundedWork.h"

namespace {

void boundedClose(int &fd) {
    if (fd >= 0) {
        ::close(fd);
        // Marks the end as closed: a second close does nothing, and poll skips a negative
        // descriptor.
        fd = -1;
    }
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void boundedExec(char *const *argv, int input, int output,
                              const BoundedProgram::Limits &limits) {
    ::dup2(input, 0);
    ::dup2(output, 1);
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
        ::dup2(quiet, 2);
    }
    rlimit processor;
    processor.rlim_cur = static_cast<rlim_t>(limits.processorSeconds);
    // SIGXCPU at the soft limit, SIGKILL a second later should it be caught.
    processor.rlim_max = static_cast<rlim_t>(limits.processorSeconds + 1);
    ::setrlimit(RLIMIT_CPU, &processor);
    // With 0 the child keeps the address limit it inherited.
    if (limits.addressBytes > 0) {
        rlimit address;
        address.rlim_cur = address.rlim_max = static_cast<rlim_t>(limits.addressBytes);
        ::setrlimit(RLIMIT_AS, &address);
    }
    // No core file of a picture that crashed its drawer.
    rlimit core;
    core.rlim_cur = core.rlim_max = 0;
    ::setrlimit(RLIMIT_CORE, &core);
    ::execv(argv[0], argv);
    ::_exit(127);
}

} // namespace

// AddressSanitizer reserves a huge address range, which does not fit under a cap such as
// addressBytes.
bool BoundedProgram::sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

BoundedProgram::Outcome BoundedProgram::run(const std::vector<std::string> &argv,
                                            const std::string &input, const Limits &limits,
                                            std::string &output) {
    output.clear();
    if (argv.empty() || argv[0].empty()) {
        return Outcome::NotStarted;
    }
    if (limits.stopOnPress && BoundedWork::buttonDescriptor() >= 0 && BoundedWork::pressWaiting()) {
        // A key that stopped work before this is still to be answered:
        // nothing is started before it is.
        return Outcome::Interrupted;
    }
    // Built before the fork, since allocating memory is not allowed in the child. The pointers
    // borrow argv's strings.
    std::vector<char *> args;
    for (const std::string &arg : argv) {
        args.push_back(const_cast<char *>(arg.c_str()));
    }
    args.push_back(nullptr);
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    // Close-on-exec keeps the pipes' original descriptors out of the new program; the copies dup2
    // makes do not carry the flag. A child still holding the write end of its own input would
    // never see it end.
    if (::pipe2(in, O_CLOEXEC) != 0) {
        return Outcome::NotStarted;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        boundedClose(in[0]);
        boundedClose(in[1]);
        return Outcome::NotStarted;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        boundedExec(args.data(), in[0], out[1], limits);
    }
    // The parent lets go of the child's ends, or reading the output would never reach its end.
    boundedClose(in[0]);
    boundedClose(out[1]);
    if (child < 0) {
        boundedClose(in[1]);
        boundedClose(out[0]);
        return Outcome::NotStarted;
    }
    ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    // A child that leaves before it has read its input must not end us.
    struct sigaction ignore = {};
    struct sigaction previous = {};
    // Set after the fork, because an ignored signal stays ignored across exec and the child would
    // inherit it. The setting is process-wide and is put back once the child is reaped.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(limits.wallMilliseconds);
    std::size_t written = 0;
    bool overran = false;
    bool interrupted = false;
    int buttons = limits.stopOnPress ? BoundedWork::buttonDescriptor() : -1;
    if (input.empty()) {
        boundedClose(in[1]);
    }
    char block[64 * 1024];
    // Writing and reading take turns: sending all the input first could block for good against a
    // child waiting for its full output pipe to be emptied.
    while (out[0] >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            overran = true;
            break;
        }
        pollfd fds[3] = {{out[0], POLLIN, 0}, {in[1], POLLOUT, 0}, {buttons, POLLIN, 0}};
        const int ready = ::poll(fds, 3, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) {
            overran = true;
            break;
        }
        // Interrupted or timed out: the time left is worked out again at the top.
        if (ready <= 0) {
            continue;
        }
        if ((fds[2].revents & POLLIN) != 0 && BoundedWork::pressWaiting()) {
            interrupted = true;
            break;
        }
        // A failed button descriptor would wake poll at once on every round, so it is no longer
        // watched.
        if ((fds[2].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            buttons = -1;
        }
        // Errors count too: when the child has closed its input, the write fails and this end is
        // closed.
        if (fds[1].revents != 0) {
            const ssize_t n = ::write(in[1], input.data() + written, input.size() - written);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
            }
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
                // Read no further, or read whole: the child sees the end.
                boundedClose(in[1]);
            }
        }
        if (fds[0].revents != 0) {
            const ssize_t n = ::read(out[0], block, sizeof block);
            if (n > 0) {
                // Output of exactly outputBytes is still accepted; one byte more stops the child.
                if (output.size() + static_cast<std::size_t>(n) > limits.outputBytes) {
                    overran = true;
                    break;
                }
                output.append(block, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                boundedClose(out[0]);
            }
        }
    }
    boundedClose(in[1]);
    boundedClose(out[0]);
    if (overran || interrupted) {
        ::kill(child, SIGKILL);
    }
    // A child that closed its output is waited for no longer than its time.
    int status = 0;
    pid_t waited = 0;
    for (;;) {
        // After a kill the wait may block, as the child is sure to end; before that it only looks,
        // once a millisecond, so the deadline still holds.
        waited = ::waitpid(child, &status, overran || interrupted ? 0 : WNOHANG);
        if (waited < 0 && errno == EINTR) {
            continue;
        }
        if (waited != 0) {
            break;
        }
        if (Clock::now() >= deadline) {
            overran = true;
            ::kill(child, SIGKILL);
            continue;
        }
        ::usleep(1000);
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    if (interrupted) {
        output.clear();
        return Outcome::Interrupted;
    }
    // A death by signal lands here as well, whether from the processor limit or from a crash.
    if (overran || waited != child || WIFSIGNALED(status)) {
        output.clear();
        return Outcome::Overran;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        output.clear();
        // 127 is what boundedExec exits with when exec fails.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
            return Outcome::NotStarted;
        }
        // Only the caller's refusedStatus means the program turned its input down; other failures
        // count as Overran.
        return WIFEXITED(status) && WEXITSTATUS(status) == limits.refusedStatus ? Outcome::Failed
                                                                                : Outcome::Overran;
    }
    return Outcome::Done;
}
