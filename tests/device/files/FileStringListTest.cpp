/*
 * Checks that removal by exact, case-sensitive match takes out each duplicate and keeps the order
 * of the rest, and that an absent string or a null list pointer does no harm.
 */
#include <gtest/gtest.h>

#include <QObject>

#include "FileStringList.h"

TEST(FileStringListTest, EveryEqualElementLeavesTheList) {
    QStringList list = {"a", "b", "a", "A", "ab"};
    removeStringFromList(list, QStringLiteral("a"));
    EXPECT_EQ((QStringList{"b", "A", "ab"}), list);
    removeStringFromList(&list, QStringLiteral("missing"));
    EXPECT_EQ(3, list.size());
    removeStringFromList(static_cast<QStringList *>(nullptr), QStringLiteral("b"));
    QObject handler;
    removeStringFromList(&handler, list, QStringLiteral("ab"));
    EXPECT_EQ((QStringList{"b", "A"}), list);
}
