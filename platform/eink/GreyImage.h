#ifndef GREYIMAGE_H
#define GREYIMAGE_H

#include "ImageTokenReader.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The pixels of a one-byte-a-pixel image and the header its diagnostic file
// forms (PGM, PTM) share: a magic token, width, height and the maximum value
// 255. Failures are printed and returned.
class GreyImage {
public:
    int width() const { return m_width; }
    int height() const { return m_height; }
    int size() const { return m_width * m_height; }
    // The pixels, null until written or loaded.
    const uint8_t *data() const { return m_data.empty() ? nullptr : m_data.data(); }

    // Sets the dimensions and drops the pixels.
    void set_size(int width, int height);
    // The pixel at 0 to size() - 1; -1 outside.
    int get(int index) const;
    // Stores a pixel, allocating the data first; false outside the image or
    // when the dimensions are not usable.
    bool set(int index, uint8_t value);
    void clear();

    // Whether an image of these dimensions may be held at all: a damaged
    // header must not make us allocate an absurd buffer.
    static bool usable(int width, int height);

protected:
    // messagePrefix goes before every message about the pixels.
    explicit GreyImage(const char *messagePrefix) : m_prefix(messagePrefix) {}
    ~GreyImage() = default;

    struct FileCloser {
        void operator()(FILE *f) const { std::fclose(f); }
    };
    using File = std::unique_ptr<FILE, FileCloser>;

    // Reads the header up to the maximum value, comments skipped; kind names
    // the form in the message about a magic token it does not accept.
    static bool readHeader(ImageTokenReader &reader, const char *prefix, const char *path,
                           const char *kind, bool (*acceptsMagic)(const std::string &), int &width,
                           int &height);

    bool allocate();

    std::vector<uint8_t> m_data;

private:
    const char *m_prefix;
    int m_width = 0;
    int m_height = 0;
};

#endif // GREYIMAGE_H
