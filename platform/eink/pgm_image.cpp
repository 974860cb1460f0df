#include "pgm_image.h"

#include "ImageTokenReader.h"

#include <QtGlobal>

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

struct FileCloser {
    void operator()(FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// The next header token, comments skipped.
ImageTokenReader::Result headerToken(ImageTokenReader &reader, std::string &token) {
    for (;;) {
        const ImageTokenReader::Result r = reader.next(token);
        if (r != ImageTokenReader::Token || token[0] != '#') {
            return r;
        }
        reader.skipLine();
    }
}

} // namespace

void pgm_image::set_size(int width, int height) {
    m_width = width;
    m_height = height;
    m_data.clear();
}

void pgm_image::clear() {
    set_size(0, 0);
}

bool pgm_image::allocate() {
    if (!m_data.empty()) {
        return true;
    }
    if (m_width < 1 || m_height < 1 || m_width > ImageTokenReader::MaxSide ||
        m_height > ImageTokenReader::MaxSide) {
        qWarning("!!! ERROR: invalid width (%d) or height (%d)", m_width, m_height);
        return false;
    }
    m_data.assign(size_t(m_width) * size_t(m_height), 0);
    return true;
}

int pgm_image::get(int index) const {
    if (index < 0 || index >= size() || m_data.empty()) {
        qWarning("!!! ERROR: invalid data number (%d)", index);
        return -1;
    }
    return m_data[size_t(index)];
}

bool pgm_image::set(int index, uint8_t value) {
    if (!allocate()) {
        return false;
    }
    if (index < 0 || index >= size()) {
        qWarning("!!! ERROR: invalid data number (%d)", index);
        return false;
    }
    m_data[size_t(index)] = value;
    return true;
}

bool pgm_image::read_file(const char *path) {
    clear();
    File file(std::fopen(path, "rb"));
    if (!file) {
        qWarning("!!! ERROR: failed to open %s for read", path);
        return false;
    }
    ImageTokenReader reader(file.get());
    std::string token;
    int fields[3] = {0, 0, 0};
    for (int i = -1; i < 3; ++i) {
        const ImageTokenReader::Result r = headerToken(reader, token);
        if (r == ImageTokenReader::End) {
            qWarning("!!! ERROR: unexpected EOF in %s", path);
            return false;
        }
        if (r == ImageTokenReader::TooLong) {
            qWarning("!!! ERROR: invalid header in %s", path);
            return false;
        }
        if (i < 0) {
            if (token != "P5" && token != "P6") {
                qWarning("!!! ERROR: invalid ppm/pgm format (%s) in %s", token.c_str(), path);
                return false;
            }
        } else if (!ImageTokenReader::decimal(token, fields[i])) {
            qWarning("!!! ERROR: invalid header in %s", path);
            return false;
        }
    }
    if (fields[2] != 255) {
        qWarning("!!! ERROR: invalid max pixel value (%d) in %s", fields[2], path);
        return false;
    }
    const int width = fields[0];
    const int height = fields[1];
    // The pixels must all be in the file before anything is allocated.
    struct stat st;
    const long here = std::ftell(file.get());
    const long long left = ::fstat(fileno(file.get()), &st) == 0 && here >= 0
                               ? static_cast<long long>(st.st_size) - here
                               : 0;
    if (width < 1 || height < 1 || width > ImageTokenReader::MaxSide ||
        height > ImageTokenReader::MaxSide || static_cast<long long>(width) * height > left) {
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
    std::fprintf(file.get(), "P5\n%d %d\n255\n", m_width, m_height);
    const bool written = std::fwrite(m_data.data(), 1, m_data.size(), file.get()) == m_data.size();
    return std::fclose(file.release()) == 0 && written;
}
