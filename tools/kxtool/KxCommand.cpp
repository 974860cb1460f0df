#include "KxCommand.h"

#include <cstdio>

namespace {
std::vector<const KxCommand *> &registry() {
    static std::vector<const KxCommand *> commands;
    return commands;
}
} // namespace

KxCommand::KxCommand(const char *name, const char *usage, const char *summary, Runner run)
    : name(name), usage(usage), summary(summary), run(run) {
    registry().push_back(this);
}

const std::vector<const KxCommand *> &KxCommand::all() { return registry(); }

const KxCommand *KxCommand::find(const std::string &name) {
    for (const KxCommand *command : registry()) {
        if (name == command->name) {
            return command;
        }
    }
    return nullptr;
}

int kxFail(const std::string &message) {
    std::fprintf(stderr, "kxtool: %s\n", message.c_str());
    return 1;
}
