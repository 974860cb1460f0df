#ifndef PGM_IMAGE_H
#define PGM_IMAGE_H

#include <cstdint>
#include <vector>

// A grey image of one byte a pixel, read from and written to PGM files; the
// diagnostic routines load such files into the controller. Failures are
// printed and returned: a bad file fails that one load.
class pgm_image {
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

    // Reads a binary PGM ("P5"; "P6" as written by older versions of this
    // writer, one byte a pixel), maximum value 255.
    bool read_file(const char *path);
    // Writes a binary PGM ("P5").
    bool write_file(const char *path) const;

private:
    bool allocate();

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_data;
};

#endif // PGM_IMAGE_H
