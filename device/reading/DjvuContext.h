#ifndef DJVUCONTEXT_H
#define DJVUCONTEXT_H

struct ddjvu_context_s;

// The one DjVuLibre context of the program, made on first use with the
// program name "ddjvu" (under which DjVuLibre looks up its messages).
class DjvuContext {
public:
    static ddjvu_context_s *get();
    // Handles the context's pending messages; with wait, waits for one
    // first.
    static void handleMessages(bool wait);
};

#endif // DJVUCONTEXT_H
