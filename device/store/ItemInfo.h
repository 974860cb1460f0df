#ifndef ITEMINFO_H
#define ITEMINFO_H

#include <QString>

#include <cstdint>

// One item of a store page as the page parser reads it: geometry, font and
// colours, texts, link, the key that activates it, its id and the numbers
// of its neighbouring image boxes. The builders fill `kind`, `image` and
// `alignment` themselves.
struct ItemInfo {
    int32_t Lable_x = 0;
    int32_t Lable_y = 0;
    int32_t Lable_w = 0;
    int32_t Lable_h = 0;
    int32_t fontSize = 0;
    int32_t keyCode = 0;
    QString text;
    QString itemId;
    QString fontColor;
    int32_t xRadius = 0;
    int32_t yRadius = 0;
    uint8_t circle = 0;
    uint8_t hasLine = 0;
    uint8_t open = 0;
    int32_t kind = 0;
    QString border;
    QString content;
    QString image;
    QString link;
    QString fontType;
    int32_t alignment = 0;
    int32_t boxId = 0;
    int32_t rightId = 0;
    int32_t leftId = 0;
    int32_t upId = 0;
    int32_t downId = 0;
};

#endif // ITEMINFO_H
