#ifndef FILESTRINGLIST_H
#define FILESTRINGLIST_H

#include <QString>
#include <QStringList>

class QObject;

// The list step the selection modes of the list screens share: every
// element equal to text leaves the list, and what remains is written to
// the diagnostic output. The pointer form does nothing for a null list; the
// handler of the third form is not used (its callers pass their screen).
void removeStringFromList(QStringList &list, const QString &text);
void removeStringFromList(QStringList *list, const QString &text);
void removeStringFromList(QObject *handler, QStringList &list, const QString &text);

#endif // FILESTRINGLIST_H
