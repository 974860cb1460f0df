#ifndef KITPASSWORDINPUT_H
#define KITPASSWORDINPUT_H

#include <string>

// The reader's answer to a document's password request: the device's one
// line of text input, masked, at the foot of the panel (150, 749, 450 x 37),
// run modally. Returns the typed text as UTF-8, empty when the input was
// cancelled, and leaves no copy of it in the input's shared text.
std::string askKitPassword();

// Makes askKitPassword the kit host's password prompt.
void installKitPasswordInput();

#endif // KITPASSWORDINPUT_H
