#ifndef RTFGROUPSTATE_H
#define RTFGROUPSTATE_H

// The formatting in force inside one RTF group; a group starts with a copy
// of its enclosing group's and gives it back at its closing brace.
struct RtfGroupState {
    // Twelve points, the size of text that names none.
    static constexpr int DefaultFontSize = 24;

    bool bold = false;
    bool italic = false;
    bool underline = false;
    // The text model's alignment code: 0 none, 1 left, 2 right, 3 centre,
    // 4 justified.
    int alignment = 0;
    // An RtfDestination.
    int destination = 0;
    // Picture data may start here: set by the picture keyword, cleared for
    // the groups nested in the picture group.
    bool inPictureData = false;
    // How many characters after a Unicode character stand in for it for
    // readers that do not know Unicode ("uc"); they are skipped.
    int unicodeFallbackCount = 1;
    // In half points ("fs").
    int fontSize = DefaultFontSize;
};

#endif // RTFGROUPSTATE_H
