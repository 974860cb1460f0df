/*
 * Converts a one-byte-a-pixel image to and from run-length text. The reader clears the image,
 * takes the size from the header, allocates the pixels and fills them token by token; the writer
 * walks the pixels once and picks a mode for each stretch of equal bytes. Both sides start in run
 * mode and flip at each "@", so their mode flags must stay in step. A failed read leaves the image
 * cleared.
 */
#include "ptm.h"

#include <QtGlobal>

#include <cstdio>
#include <string>

bool ptm::read_file(const char *path) {
    static const char *const where = "read_file";
    clear();
    File file(std::fopen(path, "r"));
    if (!file) {
        qWarning("[%s] !!! ERROR: failed to open %s for read", where, path);
        return false;
    }
    ImageTokenReader reader(file.get());
    int width = 0;
    int height = 0;
    if (!readHeader(
            reader, "[read_file] ", path, "ptm",
            [](const std::string &magic) { return magic == "PTM"; }, width, height)) {
        return false;
    }
    reader.skipLine();
    set_size(width, height);
    if (!allocate()) {
        qWarning("[%s] !!! ERROR: failed to allocate memory for data", where);
        clear();
        return false;
    }

    std::string token;
    const long total = long(m_data.size());
    long stored = 0;
    bool runMode = true;
    bool countWaiting = false;
    long count = 0;
    // The two %s of a format take where and path in that order, so a format passed here needs
    // exactly these two.
    auto fail = [&](const char *format) {
        qWarning(format, where, path);
        clear();
        return false;
    };
    for (;;) {
        const ImageTokenReader::Result r = reader.next(token);
        if (r == ImageTokenReader::End) {
            break;
        }
        if (r == ImageTokenReader::TooLong) {
            return fail("[%s] !!! ERROR: invalid data structure in %s");
        }
        // A comment runs to the end of its line, so "@ # 120" from the writer reads as a plain
        // switch.
        if (token[0] == '#') {
            reader.skipLine();
            continue;
        }
        if (token == "@") {
            if (countWaiting) {
                return fail("[%s] !!! ERROR: invalid data structure in %s");
            }
            runMode = !runMode;
            continue;
        }
        long value = 0;
        if (!ImageTokenReader::number(token, value)) {
            return fail("[%s] !!! ERROR: invalid data structure in %s");
        }
        // In run mode tokens alternate between count and value: "3 0x1f" stores three bytes, while
        // in literal mode 0x1f alone stores one.
        if (runMode && !countWaiting) {
            count = value;
            countWaiting = true;
            continue;
        }
        if (value > 255) {
            return fail("[%s] !!! ERROR: invalid data structure in %s");
        }
        const long n = runMode ? count : 1;
        countWaiting = false;
        // Subtracting keeps a huge count from overflowing, as stored + n could; stored never
        // passes total.
        if (n > total - stored) {
            return fail("[%s] !!! ERROR: too many data in %s");
        }
        for (long i = 0; i < n; ++i) {
            m_data[size_t(stored++)] = uint8_t(value);
        }
    }
    if (!runMode || countWaiting) {
        return fail("[%s] !!! ERROR: invalid data structure in %s");
    }
    if (stored != total) {
        return fail("[%s] !!! ERROR: data count error in %s");
    }
    return true;
}

bool ptm::write_file(const char *path) const {
    // Checked before the open, since mode "w" would empty an existing file.
    if (m_data.empty()) {
        return false;
    }
    File file(std::fopen(path, "w"));
    if (!file) {
        qWarning("[%s] !!! ERROR: failed to open %s for write", "write_file", path);
        return false;
    }
    FILE *f = file.get();
    std::fprintf(f, "PTM\n%d %d\n255\n", width(), height());
    const long total = long(m_data.size());
    bool runMode = true;
    int onLine = 0; // literal values on the current line
    long x = 0;
    auto endLiteralLine = [&] {
        if (onLine > 0) {
            std::fputc('\n', f);
            onLine = 0;
        }
    };
    while (x < total) {
        long run = 1;
        while (x + run < total && m_data[size_t(x + run)] == m_data[size_t(x)]) {
            ++run;
        }
        // One or two equal bytes stay literals. The bytes 7 7 7 9 give "3 0x07", "@ # 3", "0x09"
        // and a closing "@ # 4"; the number after "#" is the pixel offset, which the reader skips.
        if (run > 2) {
            if (!runMode) {
                endLiteralLine();
                std::fprintf(f, "@ # %ld\n", x);
                runMode = true;
            }
            std::fprintf(f, "%ld 0x%02x\n", run, m_data[size_t(x)]);
            x += run;
            continue;
        }
        if (runMode) {
            std::fprintf(f, "@ # %ld\n", x);
            runMode = false;
        }
        for (long i = 0; i < run; ++i, ++x) {
            std::fprintf(f, "0x%02x ", m_data[size_t(x)]);
            if (++onLine == 16) {
                std::fputc('\n', f);
                onLine = 0;
            }
        }
    }
    Q_ASSERT_X(x == total, "void ptm::write_file(const char*)", "x == _size");
    // Back to run mode, the only mode a file may end in.
    if (!runMode) {
        endLiteralLine();
        std::fprintf(f, "@ # %ld\n", x);
    }
    std::fprintf(f, "# end of file\n");
    // The error flag must be read before the stream is closed. release() keeps File from closing
    // it again, and fclose reports a failure to flush the last buffered text.
    const bool ok = !std::ferror(f);
    return std::fclose(file.release()) == 0 && ok;
}
