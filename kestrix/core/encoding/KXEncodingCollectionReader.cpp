/*
 * Turns the XML tag events into collection entries. An opening encoding tag creates an info under
 * the current group, the tags inside it add names, and its closing tag hands the info to the group
 * and its names to the collection; the closing group tag hands over the group. Whether the two
 * current pointers are null tells the handlers where in the file they are.
 */
#include "KXEncodingCollectionReader.h"

#include <cstring>

#include "KXEncodingCollection.h"
#include "KXUnicodeUtil.h"

KXEncodingCollectionReader::KXEncodingCollectionReader(KXEncodingCollection &collection)
    : myCollection(collection) {}

void KXEncodingCollectionReader::startElementHandler(const char *tag, const char **attributes) {
    if (std::strcmp(tag, "group") == 0) {
        // Groups do not nest: one opened inside a group or an encoding is
        // damage, and like a parse error it ends the reading there, keeping
        // what was complete before it.
        if (!myCurrentSet.isNull() || !myCurrentInfo.isNull()) {
            myCurrentSet.reset();
            myCurrentInfo.reset();
            myNames.clear();
            interrupt();
            return;
        }
        const char *name = attributeValue(attributes, "name");
        if (name != nullptr) {
            myCurrentSet = KXSharedPtr<KXEncodingSet>(new KXEncodingSet(name));
        }
        return;
    }
    // Also the state inside a group without a name, whose encodings are thereby passed over.
    if (myCurrentSet.isNull()) {
        return;
    }
    if (std::strcmp(tag, "encoding") == 0) {
        const char *name = attributeValue(attributes, "name");
        const char *region = attributeValue(attributes, "region");
        if (name != nullptr && region != nullptr) {
            myCurrentInfo = KXSharedPtr<KXEncodingConverterInfo>(
                new KXEncodingConverterInfo(myCollection.providerList(), name, region));
            myNames.assign(1, name);
        }
        return;
    }
    if (myCurrentInfo.isNull()) {
        return;
    }
    // A code number becomes one more name: number 1251 is stored as "1251", the digits a lookup by
    // code asks for.
    const char *alias = nullptr;
    if (std::strcmp(tag, "alias") == 0) {
        alias = attributeValue(attributes, "name");
    } else if (std::strcmp(tag, "code") == 0) {
        alias = attributeValue(attributes, "number");
    }
    if (alias != nullptr) {
        myCurrentInfo->addAlias(alias);
        myNames.push_back(alias);
    }
}

void KXEncodingCollectionReader::endElementHandler(const char *tag) {
    if (!myCurrentInfo.isNull() && std::strcmp(tag, "encoding") == 0) {
        // Whether a provider serves it is asked when it is first used.
        myCurrentSet->addInfo(myCurrentInfo);
        // Entered at the closing tag, so an encoding the file breaks off in leaves no names
        // behind. The keys are lower-cased, while the info keeps the spelling of the file.
        for (const std::string &name : myNames) {
            myCollection.addInfoName(stringToLowerCase(name), myCurrentInfo);
        }
        myCurrentInfo.reset();
        myNames.clear();
        return;
    }
    if (!myCurrentSet.isNull() && std::strcmp(tag, "group") == 0) {
        if (!myCurrentSet->infos().empty()) {
            myCollection.addSet(myCurrentSet);
        }
        myCurrentSet.reset();
    }
}
