#ifndef KXLOGGER_H
#define KXLOGGER_H

#include <set>
#include <string>

// The engine's diagnostic logger. Messages are tagged with a class name
// ("zip", "image", "epub", ...) and reach standard error only when their
// class was enabled; the default class (the empty name) always does.
// Nothing enables a class on the device, so there the logger is silent.
class KXLogger {
public:
    static const std::string DEFAULT_CLASS;

    // Made on first use, never destroyed.
    static KXLogger &Instance();

    KXLogger(const KXLogger &) = delete;
    KXLogger &operator=(const KXLogger &) = delete;

    void registerClass(const std::string &className);
    // No line end is added.
    void print(const std::string &className, const std::string &message) const;
    void println(const std::string &className, const std::string &message) const;
    // Whether a message of the class reaches standard error: a caller that
    // logs for every record of a book builds the message only then.
    bool isEnabled(const std::string &className) const;

private:
    KXLogger() = default;

    std::set<std::string> myRegisteredClasses;
};

#endif // KXLOGGER_H
