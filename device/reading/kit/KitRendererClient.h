#ifndef KITRENDERERCLIENT_H
#define KITRENDERERCLIENT_H

#include <string>

namespace kit {

// What a pointer over the page shows (not used by a reader without one).
struct MouseInfo {
    int pointerType = 0;
    std::string linkURL;
    std::string toolTip;
    int highlightType = 0;
    int highlightIndex = 0;
};

// What a renderer reports to its host.
class RendererClient {
public:
    virtual ~RendererClient() = default;
    virtual void *queryInterface(const char *name) = 0;
    virtual int interfaceVersion() = 0;
    virtual double screenResolution() = 0;
    virtual void repaintArea(double x0, double y0, double x1, double y1) = 0;
    virtual void requestNavigation(const std::string &url, const std::string &target) = 0;
    virtual void reportMouseInfo(const MouseInfo &info) = 0;
    virtual void reportInternalNavigation() = 0;
    virtual void reportDocumentSizeChange() = 0;
    virtual void reportHighlightChange(int highlightType) = 0;
    virtual void reportRendererProcessError(const std::string &error) = 0;
    virtual void reportFinishedPlaying() = 0;
};

} // namespace kit

#endif // KITRENDERERCLIENT_H
