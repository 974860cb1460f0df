#ifndef FUZZENGINE_H
#define FUZZENGINE_H

// What the book-format fuzz targets share: the engine started once, a book
// held in memory, and a stream read to its end within what a Palm database
// can hold.
#include <cstddef>
#include <string>

#include "../../tests/support/KXMemoryInputStream.h"
#include "EngineStartup.h"
#include "KXConfig.h"
#include "KXInputStream.h"
#include "KXOption.h"
#include "KXSharedPtr.h"

// The engine services and an options store for the per-file options; the
// store is never saved.
inline void startFuzzEngine() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    initEngineServices();
    static KXSharedPtr<KXConfig> store = KXOption::createConfigInstance();
}

inline KXSharedPtr<KXInputStream> fuzzMemoryStream(const std::string &bytes) {
    return KXSharedPtr<KXInputStream>(new KXMemoryInputStream(bytes));
}

// Reads an opened stream to its end. A Palm database has at most 65535
// records and no record gives more than 65535 bytes of text: a stream that
// gives more than that has lost its bounds, and the target stops there.
inline void readWithinPalmDatabase(KXInputStream &stream) {
    char chunk[4096];
    std::size_t total = 0;
    for (std::size_t got; (got = stream.read(chunk, sizeof chunk)) > 0;) {
        total += got;
        if (total > 65535u * 65535u) {
            __builtin_trap();
        }
    }
}

#endif // FUZZENGINE_H
