#ifndef CONTENTSFALLBACKMETRICS_H
#define CONTENTSFALLBACKMETRICS_H

// The toolkit's measure of the characters a contents entry holds that the
// device's width tables do not cover: the base style's font. The engine
// start-up installs width as KXViewHooks::measureUncoveredChar, so that
// the contents model itself needs no toolkit.
class ContentsFallbackMetrics {
public:
    // The advance of c in the base style's font, or 0 without the GUI
    // application (a tool run), whose fonts it needs.
    static int width(char16_t c);
};

#endif // CONTENTSFALLBACKMETRICS_H
