#ifndef DBFUNCTIONRUNNABLE_H
#define DBFUNCTIONRUNNABLE_H

#include <functional>

#include "DBRunnable.h"

// A unit of work given as a function, for callers that group several
// facade operations into one transaction (a library rebuild commits once).
class DBFunctionRunnable : public DBRunnable {
public:
    explicit DBFunctionRunnable(std::function<bool()> work) : myWork(std::move(work)) {}
    bool perform() override { return myWork(); }

private:
    std::function<bool()> myWork;
};

#endif // DBFUNCTIONRUNNABLE_H
