#include "FormatPlugin.h"

#include <string>
#include <vector>

#include "FormatBookHooks.h"
#include "FormatPluginRegistry.h"
#include "KXBookModelHooks.h"
#include "KXImage.h"
#include "KXInputStream.h"
#include "KXLogger.h"
#include "KXUnicodeUtil.h"
#include "LanguageDetector.h"

namespace {

// The values a book gets when nothing was detected, by the interface
// language. The codes are ISO 639 ones so that hyphenation and the
// language list find them ("nl", not the device's own "du").
struct FallbackEntry {
    const char *encoding;
    const char *language;
};

const FallbackEntry Fallbacks[] = {
    {"GBK", "zh"},          {"Big5", "zh"},         {"windows-1252", "nl"}, {"windows-1252", "en"},
    {"windows-1252", "en"}, {"windows-1252", "fr"}, {"windows-1252", "de"}, {"windows-1252", "it"},
    {"windows-1252", "pt"}, {nullptr, nullptr},     {"windows-1251", "ru"}, {"ISO-8859-1", "es"},
};

// A text the statistics know nothing of may still be UTF-8: then its
// multi-byte sequences are all well formed, which text in an 8-bit
// encoding almost never is. A sequence cut by the end of a full sample
// does not count against it.
bool looksLikeUtf8(const char *data, std::size_t count, bool sampleIsFull) {
    bool multiByte = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80) {
            multiByte = true;
            break;
        }
    }
    if (!multiByte) {
        return false;
    }
    if (sampleIsFull) {
        // Back up over at most three bytes of a sequence the sample cut.
        std::size_t end = count;
        for (std::size_t back = 0; back < 3 && end > 0; ++back) {
            const unsigned char byte = static_cast<unsigned char>(data[end - 1]);
            if ((byte & 0xC0) != 0x80) {
                if (byte >= 0xC0) {
                    --end;
                }
                break;
            }
            --end;
        }
        if (isValidUtf8(data, end)) {
            return true;
        }
    }
    return isValidUtf8(data, count);
}

} // namespace

FormatPlugin::~FormatPlugin() = default;

FormatInfoPage *FormatPlugin::createInfoPage(KXOptionsDialog &, const std::string &) {
    return nullptr;
}

const std::string &FormatPlugin::tryOpen(const std::string &) const {
    static const std::string *const canOpen = new std::string();
    return *canOpen;
}

KXSharedPtr<KXImage> FormatPlugin::coverImage(const BookRecord &) const {
    return KXSharedPtr<KXImage>();
}

void FormatPlugin::detectEncodingAndLanguage(BookRecord &book, KXInputStream &stream) {
    std::string language = KXBookModelHooks::languageOf(&book);
    std::string encoding = FormatBookHooks::encodingOf(&book);
    if (!language.empty() && !encoding.empty()) {
        return;
    }

    FormatPluginRegistry &registry = FormatPluginRegistry::instance();
    if (language.empty()) {
        language = registry.defaultLanguageOption.value();
    }
    if (encoding.empty()) {
        encoding = registry.defaultEncodingOption.value();
    }

    byteOrderMarkFlag = 0;
    if (registry.autoDetectOption.value() && stream.open()) {
        std::vector<char> buffer(DetectionSampleSize);
        const std::size_t count = stream.read(buffer.data(), buffer.size());
        stream.close();

        KXSharedPtr<DetectedLanguage> detected = LanguageDetector().detect(
            buffer.data(), static_cast<int>(count), LanguageDetector::PatternThreshold);
        const int markFlag = byteOrderMarkFlag;
        if (markFlag == 3) {
            // A byte-order mark tells how the text is encoded, nothing about
            // its language: the text after the mark tells that.
            byteOrderMarkFlag = 0;
            detected = LanguageDetector().detect(buffer.data() + 3, static_cast<int>(count) - 3,
                                                 LanguageDetector::PatternThreshold);
            byteOrderMarkFlag = markFlag;
        }
        if (!detected.isNull()) {
            if (markFlag == 0 || markFlag == 3) {
                if (!detected->language.empty()) {
                    language = detected->language;
                }
                encoding = detected->encoding;
                // The statistics of a language in Latin letters match its
                // UTF-8 text too, whose words are mostly ASCII, as well as
                // they match its 8-bit encodings: well-formed multi-byte
                // sequences tell UTF-8 from any of them.
                if (looksLikeUtf8(buffer.data(), count, count == buffer.size())) {
                    encoding = "UTF-8";
                } else if (encoding == "US-ASCII" || encoding == "ISO-8859-1") {
                    encoding = "windows-1252";
                }
            }
        } else if (markFlag == 0) {
            const unsigned char interfaceLanguage = LanguageDetector::interfaceLanguage();
            if (interfaceLanguage < 12 && Fallbacks[interfaceLanguage].encoding != nullptr) {
                encoding = Fallbacks[interfaceLanguage].encoding;
                language = Fallbacks[interfaceLanguage].language;
            }
            if (looksLikeUtf8(buffer.data(), count, count == buffer.size())) {
                encoding = "UTF-8";
            }
        }
    }

    switch (byteOrderMarkFlag) {
    case 1:
        encoding = "UTF-16BE";
        break;
    case 2:
        encoding = "UTF-16";
        break;
    case 3:
        encoding = "UTF-8";
        break;
    default:
        break;
    }

    FormatBookHooks::storeEncoding(book, encoding);
    FormatBookHooks::storeLanguage(book, language);
    // A developer's diagnostic: silent unless the "format" class is enabled.
    KXLogger::Instance().println("format", "language " + language + ", encoding " + encoding +
                                               ", byte-order mark " +
                                               std::to_string(byteOrderMarkFlag));
}
