#ifndef FORMATMODELSOURCE_H
#define FORMATMODELSOURCE_H

#include <string>

#include "KXUserData.h"

class BookModel;

// The file and encoding a plug-in reads into a model, kept on the model.
// The registry records the file it chose; a caller that builds a model
// without a book record (kxtool) records the encoding too.
class FormatModelSource : public KXUserData {
public:
    static const std::string Key;

    FormatModelSource(const std::string &path, const std::string &encoding)
        : path(path), encoding(encoding) {}

    // Path and encoding for the model: the book record's where it has them,
    // else those recorded on the model.
    static std::string pathOf(const BookModel &model);
    static std::string encodingOf(const BookModel &model);
    static void record(BookModel &model, const std::string &path, const std::string &encoding);

    std::string path;
    std::string encoding;
};

#endif // FORMATMODELSOURCE_H
