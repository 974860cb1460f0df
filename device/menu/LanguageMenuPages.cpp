/*
 * Works out what the ten keys on a page of the language menu stand for. The settings record is
 * copied into a list, and count, page and position then decide between a language, a step to a
 * neighbouring page and nothing. The page count and the position layout rest on the same split of
 * the list, so they must change together.
 */
#include "LanguageMenuPages.h"

#include "SystemPictures.h"
#include "SystemStatusInfo.h"

namespace {

LanguageMenuPosition languageMenuAt(const LanguageMenuList &list, int n) {
    LanguageMenuPosition position;
    // The table holds 32 numbers; a count past it offers nothing more.
    if (n >= 1 && n <= list.count && n < int(list.table.size())) {
        position.kind = LanguageMenuPosition::Language;
        position.language = list.table[size_t(n)];
    }
    return position;
}

} // namespace

int languageMenuPageCount(int count) {
    if (count <= 10) {
        return 1;
    }
    if (count <= 18) {
        return 2;
    }
    // From three pages on, p pages hold 8p + 2 languages: 19 needs 24 / 8 = 3 pages, 26 still fits
    // 3 (31 / 8), and 27 needs 4.
    return (count - 2 + 7) / 8;
}

LanguageMenuPosition languageMenuPosition(const LanguageMenuList &list, int page, int position) {
    LanguageMenuPosition result;
    if (position < 1 || position > 10) {
        return result;
    }
    if (list.count <= 10 || page == 1) {
        if (position <= 9) {
            if (list.count >= position) {
                result.kind = LanguageMenuPosition::Language;
                result.language = list.first[size_t(position - 1)];
            }
        } else if (list.count == 10) {
            result.kind = LanguageMenuPosition::Language;
            result.language = list.first[9];
        } else if (list.count > 10) {
            result.kind = LanguageMenuPosition::Next;
        }
        return result;
    }
    if (list.count <= 18) {
        if (position == 1) {
            result.kind = LanguageMenuPosition::Previous;
            return result;
        }
        // Page 1 ended with language 9, so position 2 gives 10 and position 10 gives 18.
        return languageMenuAt(list, position + 8);
    }
    const int pages = languageMenuPageCount(list.count);
    if (position == 1) {
        result.kind = LanguageMenuPosition::Previous;
    } else if (position <= 9) {
        // On page 3, position 2 gives 24 + 2 - 8 = 18 and position 9 gives 25.
        result = languageMenuAt(list, uint8_t(8 * page + position - 8));
    } else if (page < pages) {
        result.kind = LanguageMenuPosition::Next;
    } else if (page == pages) {
        result = languageMenuAt(list, uint8_t(8 * page + 2));
    }
    return result;
}

QString languageMenuPicture(int count, int page) {
    return QString::fromStdString(SystemPictures::languageMenuPage(count, page));
}

LanguageMenuList languageMenuListFromSettings() {
    LanguageMenuList list;
    list.count = systemStatusInfo.LANGUAGE_COUNT;
    list.first = systemStatusInfo.LANG_LIST;
    list.table = systemStatusInfo.LanguageTable;
    return list;
}
