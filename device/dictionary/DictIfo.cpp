/*
 * Turns a dictionary's information text into a DictIfoRecord. readDictIfo opens the file, narrows
 * its text to Latin-1 and hands it to parseDictIfo, which checks the magic text and the version
 * before it looks up any key. Keys are searched by name from the version line on, so their order
 * in the file does not matter. Fields are filled as their keys are found, so after a false return
 * the record may be partly filled.
 */
#include "DictIfo.h"

#include <unistd.h>

#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "KXRegularFile.h"

namespace {

// The value of "\nkey=" searched from start; false when absent.
bool dictIfoValue(const std::string &text, std::size_t start, const char *key, std::string &value,
                  bool *lineEnded = nullptr) {
    // The leading line feed ties the key to the start of a line: "wordcount" does not match inside
    // "synwordcount=".
    const std::string needle = std::string("\n") + key + "=";
    const std::size_t at = text.find(needle, start);
    if (at == std::string::npos) {
        return false;
    }
    const std::size_t begin = at + needle.size();
    const std::size_t end = text.find('\n', begin);
    if (lineEnded != nullptr) {
        *lineEnded = end != std::string::npos;
    }
    value = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    return true;
}

long dictIfoNumber(const std::string &value) {
    // Conversion stops at the first character that is not part of a number, and text with no
    // number gives 0 instead of an error.
    return std::strtol(value.c_str(), nullptr, 10);
}

std::string dictIfoDescription(const std::string &value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Setting bit 0x20 folds the letter's case, so BR counts like br. The bound on i + 3 keeps
        // a tag cut off at the end as plain text.
        if (value[i] == '<' && i + 3 < value.size() && (value[i + 1] | 0x20) == 'b' &&
            (value[i + 2] | 0x20) == 'r' && value[i + 3] == '>') {
            out += '\n';
            i += 3;
        } else {
            out += value[i];
        }
    }
    return out;
}

} // namespace

bool parseDictIfo(DictIfoRecord &record, const std::string &text, const std::string &path,
                  bool treeDict) {
    const std::string magic =
        treeDict ? "StarDict's treedict ifo file\nversion=" : "StarDict's dict ifo file\nversion=";
    if (text.compare(0, magic.size(), magic) != 0) {
        return false;
    }
    const std::size_t versionAt = magic.size();
    bool v3 = false;
    if (text.compare(versionAt, 6, "2.4.2\n") == 0) {
    } else if (!treeDict && text.compare(versionAt, 6, "3.0.0\n") == 0) {
        v3 = true;
    } else {
        std::printf("Load %s failed: Unknown version.\n", path.c_str());
        return false;
    }
    // The needle begins with a line feed, so the search must start on this one for a key on the
    // very next line to match.
    const std::size_t start = versionAt + 5; // the line feed after the version
    std::string value;
    bool lineEnded = false;
    if (v3 && dictIfoValue(text, start, "idxoffsetbits", value, &lineEnded) && value == "64" &&
        lineEnded) {
        std::printf("Load %s failed: not supported presently.\n", path.c_str());
        return false;
    }
    record.ifo_path = path;
    if (!dictIfoValue(text, start, "wordcount", value)) {
        return false;
    }
    record.wordcount = dictIfoNumber(value);
    record.synwordcount =
        dictIfoValue(text, start, "synwordcount", value) ? dictIfoNumber(value) : 0;
    if (!dictIfoValue(text, start, treeDict ? "tdxfilesize" : "idxfilesize", value)) {
        return false;
    }
    record.idxfilesize = dictIfoNumber(value);
    if (!treeDict && dictIfoValue(text, start, "dicttype", value)) {
        record.dicttype = value;
    }
    if (!dictIfoValue(text, start, "bookname", record.bookname)) {
        return false;
    }
    // The keys from here on are optional: an absent one leaves its field as it was.
    dictIfoValue(text, start, "author", record.author);
    dictIfoValue(text, start, "email", record.email);
    dictIfoValue(text, start, "website", record.website);
    dictIfoValue(text, start, "date", record.date);
    if (dictIfoValue(text, start, "description", value)) {
        record.description = dictIfoDescription(value);
    }
    dictIfoValue(text, start, "sametypesequence", record.sametypesequence);
    return true;
}

bool readDictIfo(DictIfoRecord &record, const std::string &path, bool treeDict) {
    QFile file;
    const int fd = KXRegularFile::openForReading(path);
    if (fd < 0) {
        return false;
    }
    // After a successful open the QFile owns the descriptor and closes it on destruction; after a
    // failed one it is still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    const QByteArray latin = QString::fromUtf8(file.readAll()).toLatin1();
    return parseDictIfo(record, std::string(latin.constData(), latin.size()), path, treeDict);
}
