#ifndef STOREPACKAGETESTDATA_H
#define STOREPACKAGETESTDATA_H

#include <QByteArray>
#include <QFile>
#include <QString>

#include "StorePackageUnpacker.h"
#include "StorePackageWriter.h"

#include <lzo/lzo1x.h>

#include <cstdint>

// The fixtures of tests/data/store (made by its generate.sh with Debian's
// lzop) and a builder of hand-made members for the damaged cases.
namespace StorePackageTestData {

inline QString path(const char *name) {
    return QStringLiteral(QUILLO_TEST_DATA "/store/") + QLatin1String(name);
}

// The store's unpacker call for one member of a package.
inline int unpack(const QString &package, const QString &member) {
    QByteArray arguments[] = {"lzop_acce", "-x", QFile::encodeName(package),
                              QFile::encodeName(member)};
    char *argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(),
                    arguments[3].data(), nullptr};
    return test::Lzop_File(4, argv);
}

// One member from the package writer.
inline QByteArray written(const char *name, const QByteArray &data,
                          const StorePackageWriter::Options &options) {
    return QByteArray::fromStdString(StorePackageWriter::member(name, data.toStdString(), options));
}

inline QByteArray read(const char *name) {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The generated cover and picture, as generate.sh makes them.
inline QByteArray cover() {
    QByteArray out(600000, '\0');
    for (int i = 0; i < out.size(); ++i) {
        out[i] = char((i * 7) % 251);
    }
    return out;
}

inline QByteArray picture() {
    QByteArray out(70000, '\0');
    uint32_t x = 29;
    for (int i = 0; i < out.size(); ++i) {
        x = x * 1103515245u + 12345u;
        out[i] = char((x >> 16) & 0xff);
    }
    return out;
}

inline void put16(QByteArray &out, uint32_t v) {
    out += char((v >> 8) & 0xff);
    out += char(v & 0xff);
}

inline void put32(QByteArray &out, uint32_t v) {
    put16(out, v >> 16);
    put16(out, v & 0xffff);
}

inline uint32_t adler(const QByteArray &bytes) {
    return lzo_adler32(1, reinterpret_cast<const unsigned char *>(bytes.constData()),
                       lzo_uint(bytes.size()));
}

inline QByteArray magic() {
    return QByteArray("\x89LZO\x00\x0d\x0a\x1a\x0a", 9);
}

// A member header of version 0x1030 (or the given one), Adler-32 checked.
struct Header {
    uint16_t version = 0x1030;
    uint8_t method = 1;
    uint8_t level = 5;
    uint32_t flags = 0x03000001;
    uint32_t filter = 0;
    QByteArray name = "vq_book/home.json";
    bool breakChecksum = false;

    QByteArray bytes() const {
        QByteArray h;
        put16(h, version);
        put16(h, 0x2010);
        if (version >= 0x0940) {
            put16(h, 0x0940);
        }
        h += char(method);
        if (version >= 0x0940) {
            h += char(level);
        }
        put32(h, flags);
        if ((flags & 0x800) != 0) {
            put32(h, filter);
        }
        put32(h, 0100644);
        put32(h, 1577934245);
        if (version >= 0x0940) {
            put32(h, 0);
        }
        h += char(name.size());
        h += name;
        put32(h, adler(h) + (breakChecksum ? 1 : 0));
        return h;
    }
};

// A stored block (compressed length equal to its length) with its Adler-32.
inline QByteArray storedBlock(const QByteArray &data, uint32_t flags = 0x1) {
    QByteArray b;
    put32(b, uint32_t(data.size()));
    put32(b, uint32_t(data.size()));
    if ((flags & 0x1) != 0) {
        put32(b, adler(data));
    }
    b += data;
    return b;
}

inline QByteArray member(const Header &header, const QByteArray &blocks) {
    QByteArray out = magic() + header.bytes() + blocks;
    put32(out, 0);
    return out;
}

} // namespace StorePackageTestData

#endif // STOREPACKAGETESTDATA_H
