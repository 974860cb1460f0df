#ifndef KXTEXTPOSITIONINDICATORINFO_H
#define KXTEXTPOSITIONINDICATORINFO_H

#include "KXColor.h"

// The settings of the strip under a text view; the reading application
// answers them from its indicator options.
class KXTextPositionIndicatorInfo {
public:
    enum Type {
        ScrollBar = 0, // the view shows a scroll bar
        Strip = 1,     // the view draws the position strip
        // any other value: neither
    };

    virtual ~KXTextPositionIndicatorInfo() = default;

    virtual int type() const = 0;
    // Presses on the strip are taken by it.
    virtual bool isTouchSensitive() const = 0;
    // The page text is drawn.
    virtual bool showsPositionText() const = 0;
    // The battery icon is drawn; the clock is drawn regardless.
    virtual bool showsTime() const = 0;
    // Fill of the progress bar.
    virtual KXColor color() const = 0;
    // Height of the strip in pixels.
    virtual int height() const = 0;
    // Pixels between the text area and the strip.
    virtual int offset() const = 0;
    virtual int fontSize() const = 0;
};

#endif // KXTEXTPOSITIONINDICATORINFO_H
