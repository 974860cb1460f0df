#ifndef MYTHREAD_H
#define MYTHREAD_H

#include <QString>
#include <QThread>

#include <functional>
#include <mutex>

class MainWindow;

// The start-up loader thread: checks and rebuilds the media index and the
// info files, reads the settings, opens the device control node and chooses
// the pictures. What makes toolkit objects (the translator, the reading
// engine's singletons) it leaves as steps that the GUI thread runs, in
// order, when it has waited for the thread (Ebook_Function).
class MyThread : public QThread {
    Q_OBJECT

public:
    MyThread();
    ~MyThread() override;

    // Runs, on the calling (GUI) thread, the steps the loader left; answers
    // how many ran.
    static int runGuiSteps();
    // Leaves a step for the GUI thread.
    static void addGuiStep(std::function<void()> step);

    // The translation catalogue of a language setting (index into the
    // language table); ends in "quillo_" when the language has no code.
    static QString catalogueFor(int language);

    // Held while the loader writes the info files: the timer's give-up
    // writes them only when it can take it.
    static std::mutex &infoFilesLock();

    // Takes the device serial number (the store's device identity); the
    // program installs it.
    static std::function<void(const QString &)> serialNumberSink;

protected:
    void run() override;
};

// The loader body.
void MainFileSystemInit(MainWindow *window);

// The settings the frame and the dialogs keep in cells of their own: the
// item of every home position, the language, the flash offer, the bottom
// band and the shelf layout.
void applySettingsToFrame();

#endif // MYTHREAD_H
