#include "pgm_image.h"

#include <QtGlobal>

#include <cstdio>
#include <string>
#include <sys/stat.h>

bool pgm_image::read_file(const char *path) {
    clear();
    File file(std::fopen(path, "rb"));
    if (!file) {
        qWarning("!!! ERROR: failed to open %s for read", path);
        return false;
    }
    ImageTokenReader reader(file.get());
    int width = 0;
    int height = 0;
    if (!readHeader(
            reader, "", path, "pgm",
            [](const std::string &magic) { return magic == "P5" || magic == "P6"; }, width,
            height)) {
        return false;
    }
    // The pixels must all be in the file before anything is allocated.
    struct stat st;
    const long here = std::ftell(file.get());
    const long long left = ::fstat(fileno(file.get()), &st) == 0 && here >= 0
                               ? static_cast<long long>(st.st_size) - here
                               : 0;
    if (!usable(width, height) || static_cast<long long>(width) * height > left) {
        qWarning("!!! ERROR: failed to read data from %s", path);
        return false;
    }
    set_size(width, height);
    if (!allocate() || std::fread(m_data.data(), 1, m_data.size(), file.get()) != m_data.size()) {
        qWarning("!!! ERROR: failed to read data from %s", path);
        clear();
        return false;
    }
    return true;
}

bool pgm_image::write_file(const char *path) const {
    if (m_data.empty()) {
        return false;
    }
    File file(std::fopen(path, "wb"));
    if (!file) {
        qWarning("!!! ERROR: failed to open %s for write", path);
        return false;
    }
    // One byte a pixel is the grey "P5" form.
    std::fprintf(file.get(), "P5\n%d %d\n255\n", width(), height());
    const bool written = std::fwrite(m_data.data(), 1, m_data.size(), file.get()) == m_data.size();
    return std::fclose(file.release()) == 0 && written;
}
