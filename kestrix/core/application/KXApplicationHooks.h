#ifndef KXAPPLICATIONHOOKS_H
#define KXAPPLICATIONHOOKS_H

// What the engine application's device key dispatch reads and writes of the
// layers above the engine: the device's reading window (its key code being
// handled, its contents-list page, its menu level), the reading application
// (the entries of its contents view), the plain-text reader (the contents
// entries it counted) and the device's message dialogs. The engine cannot
// name those layers, so each installs its pointers here when it starts. A
// field left empty answers a neutral value, which is how a run without a
// device behaves; the comments say which. The reading application's mode
// comes from KXViewHooks::applicationMode.
struct KXApplicationHooks {
    // The reading window (through its ReadingWindowPtr). Each accessor
    // answers the field of the open reading window, or null while none is
    // open; the window counts as open when handleMode answers a field.
    // Empty: no reading window, so the dispatch only runs actions.
    int *(*handleMode)() = nullptr;   // KXQtApplicationWindow::handleMode
    int *(*contentsPage)() = nullptr; // KXQtApplicationWindow::contentsPage, ten entries a page
    // KXQtApplicationWindow::contentsEntry: receives the contents entry that a
    // device key picks. Empty or null: not recorded.
    int *(*contentsEntry)() = nullptr;
    // DecodeMenuLevel, the menu level the reading window shows (3: the
    // contents list). Empty: level 0, and writes go nowhere.
    int *menuLevel = nullptr;
    // KXQtApplicationWindow::showMenuLevel on the open reading window; the
    // caller has set the level first. Empty: nothing shown.
    void (*showMenuLevel)(int level) = nullptr;

    // The reading application: the number of paragraphs of its contents
    // view's text model (0 without a model). Empty: 0.
    int (*contentsViewEntryCount)() = nullptr;

    // ContentsEntryCount of the plain-text reader: the contents entries it
    // made for the open book, 0 for other formats. Empty: 0.
    const int *plainTextContentsCount = nullptr;

    // The device's message dialog of the kind (MessageDialog with no
    // parent): built, then built() is called, then it runs modally and is
    // hidden and deleted. The dialog asks for its own bar refresh when it is
    // built; what built() sets afterwards wins. Empty: the message is only
    // logged.
    void (*showMessageDialog)(int kind, void (*built)()) = nullptr;

    // The one set of hooks of the program.
    static KXApplicationHooks &installed();
};

#endif // KXAPPLICATIONHOOKS_H
