#include "DjvuContext.h"

#include <libdjvu/ddjvuapi.h>

ddjvu_context_t *DjvuContext::get() {
    static ddjvu_context_t *context = ddjvu_context_create("ddjvu");
    return context;
}

void DjvuContext::handleMessages(bool wait) {
    ddjvu_context_t *context = get();
    if (context == nullptr) {
        return;
    }
    if (wait) {
        ddjvu_message_wait(context);
    }
    // Errors show in the document's and page's status; the messages are
    // only taken off the queue.
    while (ddjvu_message_peek(context) != nullptr) {
        ddjvu_message_pop(context);
    }
}
