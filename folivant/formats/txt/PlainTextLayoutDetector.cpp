#include "PlainTextLayoutDetector.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "KXInputStream.h"
#include "PlainTextFormatOptions.h"

namespace {

struct LineStatistics {
    std::uint32_t lines = 0;
    std::int32_t blankCounter = -1;
    std::uint32_t shortLines = 0;
    std::int32_t runBefore = -1;
    std::uint32_t length = 0;
    bool blank = true;
    std::uint32_t indent = 0;
    std::uint32_t headed[10] = {};
    std::uint32_t shortHeaded[10] = {};
    std::uint32_t indented[10] = {};

    void endLine() {
        ++lines;
        if (blank) {
            ++blankCounter;
            ++runBefore;
        } else {
            if (runBefore >= 0) {
                const int k = std::min<std::int32_t>(runBefore, 9);
                ++headed[k];
                if (length <= 50) {
                    ++shortHeaded[k];
                }
            }
            runBefore = -1;
        }
        if (length <= 80) {
            ++shortLines;
        }
        if (!blank) {
            ++indented[std::min<std::uint32_t>(indent, 9)];
        }
        length = 0;
        blank = true;
        indent = 0;
    }
};

} // namespace

void PlainTextLayoutDetector::detect(KXInputStream &stream, PlainTextFormatOptions &options) const {
    if (!stream.open()) {
        return;
    }
    LineStatistics stats;
    std::vector<char> buffer(BlockSize);
    for (int block = 0; block < MaxBlocks; ++block) {
        const std::size_t count = stream.read(buffer.data(), buffer.size());
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char c = static_cast<unsigned char>(buffer[i]);
            ++stats.length;
            if (c == '\n') {
                stats.endLine();
            } else if (c == '\r') {
            } else if (c == 9 || c == 11 || c == 12 || c == 32) {
                if (stats.blank) {
                    ++stats.indent;
                }
            } else {
                stats.blank = false;
            }
        }
        if (count < buffer.size()) {
            break;
        }
    }
    stream.close();

    const double n = static_cast<double>(stats.lines) - static_cast<double>(stats.blankCounter);

    int ignoredIndent = 11;
    std::uint32_t sum = 0;
    for (int k = 0; k < 10; ++k) {
        sum += stats.indented[k];
        if (sum > 0.1 * n) {
            ignoredIndent = k + 1;
            break;
        }
    }

    const int breakType = stats.shortLines < 0.3 * n ? 3 : 6;

    bool sections = false;
    int m = -1;
    for (int k = 2; k < 10; ++k) {
        if (stats.shortHeaded[k] > 0 && (m < 0 || stats.shortHeaded[k] > stats.shortHeaded[m])) {
            m = k;
        }
    }
    if (m >= 0) {
        for (int k = 8; k >= 0; --k) {
            stats.headed[k] += stats.headed[k + 1];
            stats.shortHeaded[k] += stats.shortHeaded[k + 1];
        }
        for (int k = m; k < 10 && !sections; ++k) {
            sections = stats.shortHeaded[k] > 2 && stats.shortHeaded[k] > 0.7 * stats.headed[k];
        }
    }

    options.ignoredIndent.setValue(ignoredIndent);
    options.breakType.setValue(breakType);
    options.emptyLinesBeforeNewSection.setValue(sections ? 4 : 1);
    options.createContentsTable.setValue(sections);
    options.initialized.setValue(true);
}
