#ifndef ENCODINGTESTSUPPORT_H
#define ENCODINGTESTSUPPORT_H

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "../filesystem/KXTestFSManager.h"
#include "DeviceRoot.h"
#include "DummyEncodingConverterProvider.h"
#include "IConvEncodingConverterProvider.h"
#include "KXEncodingCollection.h"
#include "KXEncodingConverter.h"
#include "KXLibrary.h"
#include "MyEncodingConverterProvider.h"

namespace encodingtest {

const char Replacement[] = "\xEF\xBF\xBD";

// The staged framework folder, where the build puts Encodings.xml.
inline std::string stagedFramework() {
    return DeviceRoot::qteShare() + "/kestrix";
}

// What the system's iconv makes of text, or false when it cannot.
inline bool iconvConvert(const std::string &from, const std::string &to, const std::string &text,
                         std::string &result) {
    iconv_t descriptor = iconv_open(to.c_str(), from.c_str());
    if (descriptor == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    result.assign(text.size() * 4 + 16, '\0');
    char *in = const_cast<char *>(text.data());
    std::size_t inLeft = text.size();
    char *out = &result[0];
    std::size_t outLeft = result.size();
    bool ok = iconv(descriptor, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) &&
              iconv(descriptor, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
    result.resize(out - result.data());
    iconv_close(descriptor);
    return ok;
}

// Converts the bytes in pieces of the given sizes (the last piece takes the
// rest), then flushes.
inline std::string convertInPieces(KXEncodingConverter &converter, const std::string &bytes,
                                   const std::vector<std::size_t> &sizes) {
    std::string result;
    std::size_t position = 0;
    for (std::size_t size : sizes) {
        size = std::min(size, bytes.size() - position);
        converter.convert(result, bytes.data() + position, bytes.data() + position + size);
        position += size;
    }
    converter.convert(result, bytes.data() + position, bytes.data() + bytes.size());
    converter.flush(result);
    return result;
}

// Random piece sizes from 1 to maxPiece covering length bytes.
inline std::vector<std::size_t> randomPieces(std::size_t length, unsigned seed,
                                             std::size_t maxPiece) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(1, maxPiece);
    std::vector<std::size_t> sizes;
    for (std::size_t covered = 0; covered < length;) {
        sizes.push_back(pick(random));
        covered += sizes.back();
    }
    return sizes;
}

// Registers the providers in the program's order: the pass-through
// converter, the table files, iconv.
inline void registerProgramProviders(KXEncodingCollection &collection) {
    collection.registerProvider(
        KXSharedPtr<KXEncodingConverterProvider>(new DummyEncodingConverterProvider()));
    collection.registerProvider(
        KXSharedPtr<KXEncodingConverterProvider>(new MyEncodingConverterProvider()));
    collection.registerProvider(
        KXSharedPtr<KXEncodingConverterProvider>(new IConvEncodingConverterProvider()));
}

// A folder standing for the framework directory: an "encodings" folder
// inside, the character table copied in so that names are lower-cased as
// on the device. It becomes KXLibrary::FrameworkDirectory until the end of
// the test.
class FrameworkFolder {
public:
    FrameworkFolder() : mySaved(KXLibrary::FrameworkDirectory) {
        installTestFSManager();
        std::string pattern = testing::TempDir() + "kxencodingXXXXXX";
        if (mkdtemp(&pattern[0]) != nullptr) {
            myPath = pattern;
        }
        std::filesystem::create_directories(myPath + "/encodings");
        std::error_code error;
        std::filesystem::copy_file(stagedFramework() + "/unicode.xml.gz",
                                   myPath + "/unicode.xml.gz", error);
        KXLibrary::FrameworkDirectory = myPath;
    }
    ~FrameworkFolder() {
        KXLibrary::FrameworkDirectory = mySaved;
        std::error_code error;
        std::filesystem::remove_all(myPath, error);
    }
    FrameworkFolder(const FrameworkFolder &) = delete;
    FrameworkFolder &operator=(const FrameworkFolder &) = delete;

    const std::string &path() const { return myPath; }
    std::string encodings() const { return myPath + "/encodings"; }
    void write(const std::string &name, const std::string &content) const {
        std::ofstream(encodings() + "/" + name, std::ios::binary) << content;
    }

private:
    const std::string mySaved;
    std::string myPath;
};

// KXLibrary::FrameworkDirectory points at the staged folder for the test.
class StagedFramework {
public:
    StagedFramework() : mySaved(KXLibrary::FrameworkDirectory) {
        installTestFSManager();
        KXLibrary::FrameworkDirectory = stagedFramework();
    }
    ~StagedFramework() { KXLibrary::FrameworkDirectory = mySaved; }
    StagedFramework(const StagedFramework &) = delete;
    StagedFramework &operator=(const StagedFramework &) = delete;

private:
    const std::string mySaved;
};

} // namespace encodingtest

#endif // ENCODINGTESTSUPPORT_H
