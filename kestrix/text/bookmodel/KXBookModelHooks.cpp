#include "KXBookModelHooks.h"

KXBookModelHooks &KXBookModelHooks::installed() {
    static KXBookModelHooks hooks;
    return hooks;
}

std::string KXBookModelHooks::filePathOf(const BookRecord *book) {
    const KXBookModelHooks &hooks = installed();
    return book != nullptr && hooks.bookFilePath != nullptr ? hooks.bookFilePath(*book)
                                                            : std::string();
}

std::string KXBookModelHooks::languageOf(const BookRecord *book) {
    const KXBookModelHooks &hooks = installed();
    return book != nullptr && hooks.bookLanguage != nullptr ? hooks.bookLanguage(*book)
                                                            : std::string();
}

int KXBookModelHooks::mainRowSize() {
    const int *size = installed().mainModelRowSize;
    return size != nullptr && *size > 0 ? *size : DEFAULT_MAIN_ROW_SIZE;
}

bool KXBookModelHooks::isFb2Book() {
    const unsigned char *flag = installed().fb2BookFlag;
    return flag != nullptr && *flag == 1;
}

bool KXBookModelHooks::isPlainTextBook() {
    const unsigned char *flag = installed().plainTextBookFlag;
    return flag != nullptr && *flag == 1;
}
