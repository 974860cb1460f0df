#ifndef DICTIFO_H
#define DICTIFO_H

#include <string>

// The values of a dictionary's information file (.ifo).
struct DictIfoRecord {
    std::string ifo_path;
    long wordcount = 0;
    long synwordcount = 0;
    std::string bookname;
    std::string author;
    std::string email;
    std::string website;
    std::string date;
    std::string description;
    long idxfilesize = 0;
    std::string sametypesequence;
    std::string dicttype;
};

// Reads an information file; the tree-dictionary variant when treeDict.
// False for an unreadable file, a wrong magic text, an unknown version,
// 64-bit offsets or a missing required key (the last two print a line).
bool readDictIfo(DictIfoRecord &record, const std::string &path, bool treeDict);

// Parses the text of an information file (already narrowed to Latin-1).
bool parseDictIfo(DictIfoRecord &record, const std::string &text, const std::string &path,
                  bool treeDict);

#endif // DICTIFO_H
