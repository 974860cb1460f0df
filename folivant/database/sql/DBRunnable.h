#ifndef DBRUNNABLE_H
#define DBRUNNABLE_H

// A unit of database work, made once and run many times; true on success.
class DBRunnable {
public:
    virtual ~DBRunnable();
    virtual bool perform() = 0;
};

#endif // DBRUNNABLE_H
