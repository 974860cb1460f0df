#include "KXTextStyle.h"

const std::string KXTextStyle::RegularTextColor;
const std::string KXTextStyle::SelectionBackgroundColor = "selectionBackground";
const std::string KXTextStyle::HighlightedTextColor = "highlightedText";
const std::string KXTextStyle::TreeLinesColor = "treeLines";

KXTextStyle::~KXTextStyle() = default;
