#ifndef INFOLINES_H
#define INFOLINES_H

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

// An info file read whole, as lines without their line ends, with the line
// reader the record operations walk it by: reading past the end gives an
// empty line. The file is read once; writes replace it in one step.
//
// The lines are UTF-8 text, and a file name's bytes are kept as they are
// (FileNameCodec): a name in another encoding must name the same file when
// read back. A line that holds a line feed, a carriage return or a NUL (a
// file named so, a setting typed so), or starts with the escape mark ESC
// (which no name on a FAT card and no typed value holds), is stored as one
// line: the mark, then the text with "\\", "\n", "\r" and "\0" for the
// backslash, the two line ends and the NUL. Every other line is stored as
// it stands, so the files written before read as they always did.
class InfoLines {
public:
    enum State {
        Missing,    // no such file
        Unreadable, // the file is there but cannot be read: it is left alone
        Read,
    };

    // Every line of an info file is a name, a path, a setting or a mark:
    // a longer one is kept cut to this many bytes (at a whole character).
    static constexpr std::size_t MaxLineBytes = 4096;
    // The lines an info file is read to: four for each of 65,536 entries of
    // the file index, far more than a card of the device holds. What
    // follows is not read; a writer then writes the file without it.
    static constexpr int DefaultMaxLines = 4 * 65536 + 64;
    // A line past its bound is skipped to its end; this far, and no farther.
    static constexpr qint64 MaxSkippedBytes = 64 * 1024 * 1024;

    explicit InfoLines(const QString &path, int maxLines = DefaultMaxLines);

    State state() const { return myState; }
    bool isRead() const { return myState == Read; }
    const QStringList &lines() const { return myLines; }

    bool atEnd() const { return myPosition >= myLines.size(); }
    QString readLine();
    void skip(int count);

    // Replaces the file with the text in one step (a temporary file beside
    // it, renamed over it), so that a killed program or a full medium leaves
    // the old file or the new one; the flush of the storage is asked for
    // after the rename and runs on the flusher's thread (FileSystemFlush),
    // so the caller never waits for it. With ownerOnly the
    // file gets the owner-only mode 0600; otherwise it keeps its mode (a
    // new one gets 0644). False when it cannot be written: the old file is
    // untouched and hooks.writeFailed is told.
    static bool writeText(const QString &path, const QString &text, bool ownerOnly = false);

    // What the records ask of the program.
    struct Hooks {
        // An info file could not be written (noSpace: its medium is full);
        // the program tells the reader. Called on whichever thread wrote.
        std::function<void(const QString &path, bool noSpace)> writeFailed;
    };
    static Hooks hooks;
    // The lines joined, each followed by a line feed.
    static QString joined(const QStringList &lines);
    // Appends the line (escaped where it must be) and its line feed to the
    // text.
    static void append(QString &text, const QString &line);
    // The stored form of one line and back.
    static QString escaped(const QString &line);
    static QString unescaped(const QString &stored);
    // The rest of the file without the records of the folder and name: a
    // line equal to the folder followed by a line equal to the name goes
    // with the dropAfter lines after them; every other line stays.
    QString withoutRecords(const QString &folder, const QString &name, int dropAfter);
    // Appends folder + "/" + name of every record (folder and name on its
    // first two lines, recordLines lines in all) whose name contains the
    // text, case ignored; 1 when one was appended.
    int collectNameMatches(const QString &text, int recordLines, QStringList &paths);
    // The rewrite of an edited file: written unless the file exists but
    // could not be read (then it stays as it is).
    bool rewrite(const QString &text) const;

private:
    QString myPath;
    State myState = Missing;
    QStringList myLines;
    int myPosition = 0;
};

#endif // INFOLINES_H
