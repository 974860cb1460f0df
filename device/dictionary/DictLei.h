#ifndef DICTLEI_H
#define DICTLEI_H

#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "DictLookupBudget.h"
#include "DictSet.h"

// The device's dictionary front end: loads every dictionary of a folder
// (by default /data/dict/ec under the device root) and turns a word into
// display markup: each dictionary's headword and rendered records.
class DictLei : public QObject {
public:
    explicit DictLei(QObject *parent = nullptr);
    // Loads the dictionaries of folder instead of the device's folder.
    DictLei(const QString &folder, QObject *parent);
    ~DictLei() override;

    // An empty word leaves destination unchanged.
    void lookupForReader(const QString &word, QString &destination);
    // The result text; the caller's word unchanged when nothing has it.
    QString lookupWord(const QString &word);

    static QString stripDelimiters(const QString &word);
    static QString parseWordData(const std::string &record);
    // Finds a form of word (case variants, case-insensitive neighbours,
    // English suffix rules); position starts where the exact look-up left it.
    static bool lookupSimilarWord(const DictIndex &index, const std::string &word,
                                  int32_t &position, int32_t &suggestion);

    int dictionaryCount() const { return set_.size(); }
    DictSet &dictionarySet() { return set_; }

private:
    void loadDictionaries(const QString &folder);
    // The display markup of a record, appended to result.
    static void appendWordData(const std::string &record, QString &result);
    // The result text of a look-up that found the word in some dictionary;
    // false when the records or their markup go past budget.
    bool buildResult(const std::vector<int32_t> &positions, DictLookupBudget &budget);

    // Scanned page tables are saved as cache files; no collation.
    DictSet set_{true, 0, 0};
    QString resultText_;
    std::string record_; // the record being shown, its buffer kept
};

// Converts an XDXF text into display markup.
QString dictConvertXdxf(const std::string &text);

#endif // DICTLEI_H
