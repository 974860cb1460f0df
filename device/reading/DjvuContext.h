#ifndef DJVUCONTEXT_H
#define DJVUCONTEXT_H

struct ddjvu_context_s;

// The one DjVuLibre context of the program, made on first use with the
// program name "ddjvu" (under which DjVuLibre looks up its messages).
class DjvuContext {
public:
    static ddjvu_context_s *get();
    // At start-up: names the program "ddjvu" for DjVuLibre's messages and
    // drops the new-handler the library installs as it loads, without
    // making the context, whose message catalogue costs more than opening
    // most books: it is made when the first DjVu book needs it.
    static void prepare();
    // Handles the context's pending messages; with wait, waits for one
    // first.
    static void handleMessages(bool wait);
};

#endif // DJVUCONTEXT_H
