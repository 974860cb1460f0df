/*
 * The reference form does the work and logs the remaining list; the other two forms pass their
 * list on to it.
 */
#include "FileStringList.h"

#include <QDebug>

void removeStringFromList(QStringList &list, const QString &text) {
    list.removeAll(text);
    qDebug() << "removeStringFromList" << list;
}

void removeStringFromList(QStringList *list, const QString &text) {
    if (list != nullptr) {
        removeStringFromList(*list, text);
    }
}

void removeStringFromList(QObject *, QStringList &list, const QString &text) {
    removeStringFromList(list, text);
}
