#include "KXLogger.h"

#include <cstdio>

const std::string KXLogger::DEFAULT_CLASS;

KXLogger &KXLogger::Instance() {
    // Leaked on purpose: messages may still be logged while static objects
    // are being destroyed at exit.
    static KXLogger *instance = new KXLogger();
    return *instance;
}

void KXLogger::registerClass(const std::string &className) {
    myRegisteredClasses.insert(className);
}

namespace {

void writeToStderr(const std::string &text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

} // namespace

bool KXLogger::isEnabled(const std::string &className) const {
    return className == DEFAULT_CLASS || myRegisteredClasses.count(className) != 0;
}

void KXLogger::print(const std::string &className, const std::string &message) const {
    if (className == DEFAULT_CLASS) {
        writeToStderr(message);
    } else if (myRegisteredClasses.count(className) != 0) {
        writeToStderr(className + ": " + message);
    }
}

void KXLogger::println(const std::string &className, const std::string &message) const {
    print(className, message + "\n");
}
