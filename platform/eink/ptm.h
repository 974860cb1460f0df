#ifndef PTM_H
#define PTM_H

#include <cstdint>
#include <vector>

// The text form of a one-byte-a-pixel image used by the diagnostic routines:
// a "PTM" header, then pixel values in run mode (count and value pairs) or
// literal mode (one value a token), "@" switching between them and "#"
// starting a comment. Failures are printed and returned.
class ptm {
public:
    int width() const { return m_width; }
    int height() const { return m_height; }
    int size() const { return m_width * m_height; }
    const uint8_t *data() const { return m_data.empty() ? nullptr : m_data.data(); }

    void set_size(int width, int height);
    int get(int index) const;
    bool set(int index, uint8_t value);
    void clear();

    bool read_file(const char *path);
    // Always ends the body in run mode, so that the reader takes it back.
    bool write_file(const char *path) const;

private:
    bool allocate();

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_data;
};

#endif // PTM_H
