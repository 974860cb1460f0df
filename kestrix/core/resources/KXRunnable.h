#ifndef KXRUNNABLE_H
#define KXRUNNABLE_H

// An action object that is made now and run later: the options store's
// save task, hyperlinks, the library views' actions, database work.
class KXRunnable {
public:
    virtual ~KXRunnable() = default;
    virtual void run() = 0;
};

#endif // KXRUNNABLE_H
