#ifndef FOOTNOTEVIEW_H
#define FOOTNOTEVIEW_H

#include "FVView.h"

// Shows a footnote: the text model a hyperlink label points to when the
// label is not in the main text. A tap in it follows no link.
class FootnoteView : public FVView {
public:
    explicit FootnoteView(KXPaintContext &context) : FVView(context) {}
};

#endif // FOOTNOTEVIEW_H
