#ifndef PINYINIM_H
#define PINYINIM_H

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>

class QTextCodec;

// Candidates on the page being built: 8 on a list's first page, 7 on every
// later page (whose first slot shows the up arrow).
extern int CandidatePageSize;

// The Chinese engine of the pinyin mode: looks the typed letters up in the
// compiled-in pinyin table, pages through the characters of the matching
// syllable and, once a character is chosen, through its association
// candidates. The tables are read a few bytes at a time, never whole; every
// read is checked against the file's length, and a table that does not open
// or reads short gives no candidates.
class PinYinIM : public QObject {
    Q_OBJECT

public:
    explicit PinYinIM(QObject *parent = nullptr);
    // The tables of another folder ("pinyin.mb", "lianxiang.idx",
    // "lianxiang.bin"); the compiled-in ones are ":/image".
    PinYinIM(const QString &folder, QObject *parent);
    ~PinYinIM() override;

    // The number of characters of the list matching letters (its first
    // record, or the first record they begin), 0 when nothing matches.
    int searchPinyin(QByteArray &letters);
    void showLianXiangPage();

    int total = 0;
    int firstShown = 0;
    int listStart = 0;
    QByteArray letters;
    QStringList candidates;

public slots:
    void handleKey(int key, bool assoc);
    void getDspStringList();
    void getLianXiang(const QString &text);

signals:
    void sendCandidate(qint32 first, qint32 total, qint32 pageSize, QString title,
                       QStringList &page);
    void unhandleKey(int key);

private:
    bool readAt(QFile &file, char *buffer, qint64 position, qint64 count);
    int readU16(QFile &file, qint64 position, bool *ok);
    const uchar *mapped(QFile &file);
    int recordCount();
    int countFrom(qint64 position);
    QByteArray listBytes(qint64 position, int skip, int count);
    void appendLetter(char letter);
    void deleteLetter(bool assoc);
    void showPage(bool assoc);
    void sendEmpty(const QString &title);

    QFile pinyinFile;
    QFile assocBin;
    QFile assocIdx;
    QTextCodec *gbkCodec;
    const uchar *pinyinBytes = nullptr;
    const uchar *assocIdxBytes = nullptr;
    const uchar *assocBinBytes = nullptr;
};

#endif // PINYINIM_H
