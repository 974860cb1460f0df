#ifndef DIALOGRESOURCES_H
#define DIALOGRESOURCES_H

// Makes the dialogs' compiled-in pictures and input-method files reachable
// under ":/image/", and the translation catalogues under ":/translations/" (the resource objects
// live in a static library, which keeps them only when something names them). Safe to call again.
void ensureDialogResources();

#endif // DIALOGRESOURCES_H
