#include "DjvuContext.h"

#include <libdjvu/ddjvuapi.h>

#include <new>

ddjvu_context_t *DjvuContext::get() {
    static ddjvu_context_t *context = ddjvu_context_create("ddjvu");
    // DjVuLibre installs, as it loads, a new-handler that throws its own
    // exception type, which nothing outside the library catches: running
    // out of memory anywhere would end the program. Without a handler a
    // failed allocation throws std::bad_alloc, which the program catches
    // where one operation (reading a book, a tool's command) begins.
    std::set_new_handler(nullptr);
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
