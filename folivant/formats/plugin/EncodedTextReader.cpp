/*
 * Picks the converter for a named encoding when the reader is built.
 */
#include "EncodedTextReader.h"

#include "KXEncodingCollection.h"
#include "KXEncodingConverter.h"
#include "KXEncodingConverterInfo.h"

EncodedTextReader::EncodedTextReader(const std::string &encoding) {
    KXSharedPtr<KXEncodingConverterInfo> info = KXEncodingCollection::Instance().info(encoding);
    if (!info.isNull()) {
        converter = info->createConverter();
    }
    // Covers both an encoding the collection does not know and one whose info gives no converter.
    if (converter.isNull()) {
        converter = KXEncodingCollection::defaultConverter();
    }
}

EncodedTextReader::~EncodedTextReader() = default;
