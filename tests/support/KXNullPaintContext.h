#ifndef KXNULLPAINTCONTEXT_H
#define KXNULLPAINTCONTEXT_H

#include <string>
#include <vector>

#include "KXPaintContext.h"

// A paint context that draws nothing, measures everything as 0, knows no
// font families and serves each family under its own name. Tests derive
// from it and answer what they need.
class KXNullPaintContext : public KXPaintContext {
public:
    void clear(KXColor) override {}
    void setFont(const std::string &, int, bool, bool) override {}
    void setColor(KXColor, int) override {}
    void setFillColor(KXColor, int) override {}
    int width() const override { return 0; }
    int height() const override { return 0; }
    int stringWidth(const char *, int, bool) const override { return 0; }
    int metricsStringWidth(const char *, int, bool) const override { return 0; }
    int spaceWidth() const override { return 0; }
    int stringHeight() const override { return 0; }
    int descent() const override { return 0; }
    void drawString(int, int, const char *, int, bool) override {}
    void drawImage(int, int, const KXImageData &) override {}
    void drawScaledImage(int, int, const KXImageData &, int, int, int) override {}
    void drawPixmap(int, int, const QPixmap &) override {}
    void drawLine(int, int, int, int) override {}
    void fillRectangle(int, int, int, int) override {}
    void clearRectangle(int, int, int, int) override {}
    void drawFilledCircle(int, int, int) override {}
    std::string realFontFamilyName(const std::string &family) const override { return family; }

protected:
    void fillFamiliesList(std::vector<std::string> &) const override {}
};

#endif // KXNULLPAINTCONTEXT_H
