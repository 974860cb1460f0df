#include "OpenSelectedTextInDictionaryAction.h"

#include "Folivant.h"
#include "KXTextSelectionModel.h"
#include "KXTextView.h"

bool OpenSelectedTextInDictionaryAction::isVisible() const {
    const Folivant *application = Folivant::instance();
    return SelectionAction::isVisible() && application != nullptr &&
           application->isDictionarySupported();
}

void OpenSelectedTextInDictionaryAction::run() {
    Folivant::instance()->openInDictionary(textView()->selectionModel().text());
}
