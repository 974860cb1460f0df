#ifndef KXPROGRESSDIALOG_H
#define KXPROGRESSDIALOG_H

class KXRunnable;

// A wait message shown while a task runs.
class KXProgressDialog {
public:
    virtual ~KXProgressDialog() = default;
    // Runs the task on the calling thread, with the message shown.
    virtual void run(KXRunnable &runnable) = 0;
};

#endif // KXPROGRESSDIALOG_H
