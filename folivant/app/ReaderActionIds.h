#ifndef READERACTIONIDS_H
#define READERACTIONIDS_H

#include <string>

// The ids under which the reading application registers its commands; the
// device key dispatch, the views' taps and the library run them by id.
struct ReaderActionIds {
    static const std::string ShowReading;
    static const std::string ShowLibrary;
    static const std::string Preferences;
    static const std::string Toc;
    static const std::string BookInfo;
    static const std::string AddBook;
    static const std::string Undo;
    static const std::string Redo;
    static const std::string Search;
    static const std::string FindNext;
    static const std::string FindPrevious;
    static const std::string GotoHome;
    static const std::string GotoSectionStart;
    static const std::string GotoSectionEnd;
    static const std::string PageForward;
    static const std::string PageBackward;
    static const std::string LineForward;
    static const std::string LineBackward;
    static const std::string MouseScrollForward;
    static const std::string MouseScrollBackward;
    static const std::string TapScrollForward;
    static const std::string TapScrollBackward;
    static const std::string IncreaseFont;
    static const std::string DecreaseFont;
    static const std::string Rotate;
    static const std::string ToggleFullscreen;
    static const std::string OnFullscreen;
    static const std::string Cancel;
    static const std::string ToggleIndicator;
    static const std::string Quit;
    static const std::string ForceQuit;
    static const std::string PreviousBook;
    static const std::string ShowHelp;
    static const std::string NextTOCSection;
    static const std::string PreviousTOCSection;
    static const std::string CopyToClipboard;
    static const std::string OpenInDictionary;
    static const std::string ClearSelection;
    static const std::string GotoPageNumber;
    static const std::string GotoPageNumberWithParameter;
    static const std::string ByAuthor;
    static const std::string ByTag;
    static const std::string FilterLibrary;

    // The parameter of "gotoPageNumberWithParameter".
    static const std::string PageIndexParameter;
};

#endif // READERACTIONIDS_H
