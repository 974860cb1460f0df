/*
 * Holds pixels that come into being late: set_size() only records the dimensions, and the first
 * set() allocates a zeroed buffer once usable() accepts them. Reading therefore has to allow for
 * an empty buffer. readHeader() touches no image and hands the dimensions back without testing
 * them with usable().
 */
#include "GreyImage.h"

#include <QtGlobal>

namespace {

// The next header token, comments skipped.
ImageTokenReader::Result headerToken(ImageTokenReader &reader, std::string &token) {
    for (;;) {
        const ImageTokenReader::Result r = reader.next(token);
        // A token always has at least one character, so token[0] exists.
        if (r != ImageTokenReader::Token || token[0] != '#') {
            return r;
        }
        reader.skipLine();
    }
}

} // namespace

void GreyImage::set_size(int width, int height) {
    m_width = width;
    m_height = height;
    m_data.clear();
}

void GreyImage::clear() {
    set_size(0, 0);
}

bool GreyImage::usable(int width, int height) {
    // The sides are tested first, which bounds the product: 8192 x 2048 is exactly the 16777216
    // pixels allowed, 8192 x 2049 is refused.
    return width >= 1 && height >= 1 && width <= ImageTokenReader::MaxSide &&
           height <= ImageTokenReader::MaxSide &&
           long(width) * height <= ImageTokenReader::MaxPixels;
}

bool GreyImage::allocate() {
    // Dimensions change only through set_size(), which empties the buffer, so existing pixels can
    // be kept.
    if (!m_data.empty()) {
        return true;
    }
    if (!usable(m_width, m_height)) {
        qWarning("%s!!! ERROR: invalid width (%d) or height (%d)", m_prefix, m_width, m_height);
        return false;
    }
    m_data.assign(size_t(m_width) * size_t(m_height), 0);
    return true;
}

int GreyImage::get(int index) const {
    if (index < 0 || index >= size() || m_data.empty()) {
        qWarning("%s!!! ERROR: invalid data number (%d)", m_prefix, index);
        return -1;
    }
    return m_data[size_t(index)];
}

bool GreyImage::set(int index, uint8_t value) {
    if (!allocate()) {
        return false;
    }
    // Allocation came first, so a refused index can still leave an image of zeros behind.
    if (index < 0 || index >= size()) {
        qWarning("%s!!! ERROR: invalid data number (%d)", m_prefix, index);
        return false;
    }
    m_data[size_t(index)] = value;
    return true;
}

bool GreyImage::readHeader(ImageTokenReader &reader, const char *prefix, const char *path,
                           const char *kind, bool (*acceptsMagic)(const std::string &), int &width,
                           int &height) {
    std::string token;
    int fields[3] = {0, 0, 0};
    // Pass -1 is the magic token; 0, 1 and 2 are width, height and maximum value.
    for (int i = -1; i < 3; ++i) {
        const ImageTokenReader::Result r = headerToken(reader, token);
        if (r == ImageTokenReader::End) {
            qWarning("%s!!! ERROR: unexpected EOF in %s", prefix, path);
            return false;
        }
        if (r == ImageTokenReader::TooLong) {
            qWarning("%s!!! ERROR: invalid header in %s", prefix, path);
            return false;
        }
        if (i < 0) {
            if (!acceptsMagic(token)) {
                qWarning("%s!!! ERROR: invalid ppm/%s format (%s) in %s", prefix, kind,
                         token.c_str(), path);
                return false;
            }
        } else if (!ImageTokenReader::decimal(token, fields[i])) {
            qWarning("%s!!! ERROR: invalid header in %s", prefix, path);
            return false;
        }
    }
    if (fields[2] != 255) {
        qWarning("%s!!! ERROR: invalid max pixel value (%d) in %s", prefix, fields[2], path);
        return false;
    }
    // Written only once the whole header is accepted; after a failure the caller's values are
    // unchanged.
    width = fields[0];
    height = fields[1];
    return true;
}
