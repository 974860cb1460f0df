#ifndef KXENCODINGCOLLECTIONREADER_H
#define KXENCODINGCOLLECTIONREADER_H

#include <string>
#include <vector>

#include "KXEncodingConverterInfo.h"
#include "KXEncodingSet.h"
#include "KXSharedPtr.h"
#include "KXXMLReader.h"

class KXEncodingCollection;

// Reads "Encodings.xml" into a collection:
//
//     <group name="Cyrillic">
//       <encoding name="windows-1251" region="Cyrillic">
//         <alias name="cp1251"/>
//         <code number="1251"/>
//       </encoding>
//     </group>
//
// The collection keeps an encoding only when a provider serves one of its
// names (asked at its first use), and a group only when it keeps an
// encoding.
class KXEncodingCollectionReader : public KXXMLReader {
public:
    explicit KXEncodingCollectionReader(KXEncodingCollection &collection);

protected:
    void startElementHandler(const char *tag, const char **attributes) override;
    void endElementHandler(const char *tag) override;

private:
    KXEncodingCollection &myCollection;
    KXSharedPtr<KXEncodingSet> myCurrentSet;
    KXSharedPtr<KXEncodingConverterInfo> myCurrentInfo;
    std::vector<std::string> myNames;
};

#endif // KXENCODINGCOLLECTIONREADER_H
