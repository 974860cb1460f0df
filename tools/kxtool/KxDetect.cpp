// kxtool detect [--interface N] [--raw] FILE: the language and encoding a
// book in FILE gets when it is first described, as two lines
// "language: CODE" and "encoding: NAME": the detector's answer over the
// first 65,536 bytes, completed as the plug-ins complete it (byte-order
// mark, the interface language's fallback, windows-1252 for plain Latin-1).
// --raw prints the detector's own answer ("unknown" for both when no
// pattern matches). N is the device's interface language index, which
// chooses the order in which patterns are tried (3, English, by default).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BookRecord.h"
#include "FormatPlugin.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "KxBookRecord.h"
#include "KxCommand.h"
#include "LanguageDetector.h"

namespace {

const std::size_t SampleSize = 65536;

unsigned char ourInterfaceLanguage = 3;

unsigned char chosenInterfaceLanguage() {
    return ourInterfaceLanguage;
}

int runDetect(const std::vector<std::string> &args) {
    std::string path;
    bool raw = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--raw") {
            raw = true;
        } else if (args[i] == "--interface" && i + 1 < args.size()) {
            char *end = nullptr;
            const long value = std::strtol(args[i + 1].c_str(), &end, 10);
            if (end == args[i + 1].c_str() || *end != '\0' || value < 0 || value > 255) {
                std::fprintf(stderr, "usage: kxtool detect [--interface N] [--raw] FILE\n");
                return 2;
            }
            ourInterfaceLanguage = static_cast<unsigned char>(value);
            ++i;
        } else if (path.empty()) {
            path = args[i];
        } else {
            path.clear();
            break;
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: kxtool detect [--interface N] [--raw] FILE\n");
        return 2;
    }
    KXSharedPtr<KXInputStream> stream = KXFile(path).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return kxFail("cannot read '" + path + "'");
    }
    LanguageDetector::setInterfaceLanguageFunction(chosenInterfaceLanguage);
    std::string language;
    std::string encoding;
    if (raw) {
        // One read from the start, as the book's encoding step makes it.
        std::vector<char> buffer(SampleSize);
        const std::size_t count = stream->read(buffer.data(), buffer.size());
        stream->close();
        byteOrderMarkFlag = 0;
        KXSharedPtr<DetectedLanguage> detected = LanguageDetector().detect(
            buffer.data(), static_cast<int>(count), LanguageDetector::PatternThreshold);
        language = detected.isNull() ? "unknown" : detected->language;
        encoding = detected.isNull() ? "unknown" : detected->encoding;
    } else {
        stream->close();
        kxInstallBookRecordHooks();
        KXSharedPtr<BookRecord> record =
            BookRecord::create(path, 0, std::string(), std::string(), std::string());
        FormatPlugin::detectEncodingAndLanguage(*record, *stream);
        language = record->language();
        encoding = record->encoding();
    }
    LanguageDetector::setInterfaceLanguageFunction(nullptr);

    std::printf("language: %s\n", language.c_str());
    std::printf("encoding: %s\n", encoding.c_str());
    return 0;
}

} // namespace

static KxCommand detect("detect", "[--interface N] [--raw] FILE",
                        "the language and encoding a book in FILE is read with", runDetect);
