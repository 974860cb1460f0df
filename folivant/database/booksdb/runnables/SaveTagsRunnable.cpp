/*
 * Synchronises a book's tag links by difference: links found in both the table and the book are
 * kept, the other stored ones are deleted, and what remains of the book's list is inserted. Tags
 * get their ids through findTagId(), which works from the root down and records new ids in the
 * connection's undo journal. The book must have its id before perform() runs.
 */
#include "SaveTagsRunnable.h"

#include <algorithm>
#include <vector>

#include "BooksDBRowId.h"
#include "DBConnection.h"
#include "SQLiteFactory.h"

SaveTagsRunnable::SaveTagsRunnable(DBConnection &connection)
    : myConnection(connection), myLoader(connection) {
    myInsertBookTagCommand =
        createSQLiteCommand2("INSERT INTO BookTag (book_id, tag_id) VALUES (@book_id, @tag_id)",
                             connection, "@book_id", DBValue::DBINT, "@tag_id", DBValue::DBINT);
    myDeleteBookTagCommand =
        createSQLiteCommand2("DELETE FROM BookTag WHERE book_id = @book_id AND tag_id = @tag_id",
                             connection, "@book_id", DBValue::DBINT, "@tag_id", DBValue::DBINT);
    // Root tags have a NULL parent_id, matched here as 0; the insert below turns 0 back into NULL.
    myFindTagCommand = createSQLiteCommand2(
        "SELECT tag_id FROM Tags WHERE name = @name AND coalesce(parent_id, 0) = @parent_id",
        connection, "@name", DBValue::DBTEXT, "@parent_id", DBValue::DBINT);
    myInsertTagCommand = createSQLiteCommand2(
        "INSERT INTO Tags (name, parent_id) VALUES (@name, nullif(@parent_id, 0)); SELECT "
        "last_insert_rowid() AS tag_id",
        connection, "@name", DBValue::DBTEXT, "@parent_id", DBValue::DBINT);
    myBookTagIdsCommand =
        createSQLiteCommand1("SELECT tag_id FROM BookTag WHERE book_id = @book_id", connection,
                             "@book_id", DBValue::DBINT);
}

int SaveTagsRunnable::findTagId(const KXSharedPtr<TagRecord> &tag) {
    if (tag.isNull()) {
        return 0;
    }
    // A tag that already has an id is taken at its word, without a query, which also ends the
    // climb through the ancestors.
    if (tag->id() != 0) {
        return tag->id();
    }
    int parentId = 0;
    if (!tag->parent().isNull()) {
        parentId = findTagId(tag->parent());
        // Going on with 0 would look up or store the tag as a root tag, so a failed ancestor stops
        // the whole chain.
        if (parentId == 0) {
            return 0;
        }
    }
    // For a tag whose parent has id 7, the search is for that name under 7; the same name under
    // another parent is a different tag.
    myFindTagCommand->parameter("@parent_id").intValue().setValue(parentId);
    myFindTagCommand->parameter("@name").textValue().setValue(tag->name());
    int id = booksDBRowId(myFindTagCommand->executeScalar());
    if (id == 0) {
        myInsertTagCommand->parameter("@parent_id").intValue().setValue(parentId);
        myInsertTagCommand->parameter("@name").textValue().setValue(tag->name());
        id = booksDBRowId(myInsertTagCommand->executeScalar());
        if (id == 0) {
            return 0;
        }
    }
    TagRecord::setTagId(tag, id);
    // The undo is registered only if the record really took the id.
    if (tag->id() == id) {
        KXSharedPtr<TagRecord> held = tag;
        myConnection.onRollback([held, id]() { TagRecord::withdrawTagId(held, id); });
    }
    return id;
}

bool SaveTagsRunnable::perform() {
    if (myBook.isNull() || myBook->id() == 0) {
        return false;
    }
    const int bookId = myBook->id();
    myDeleteBookTagCommand->parameter("@book_id").intValue().setValue(bookId);
    myInsertBookTagCommand->parameter("@book_id").intValue().setValue(bookId);
    myBookTagIdsCommand->parameter("@book_id").intValue().setValue(bookId);

    // The ids are collected first so that the reader is released before the loader runs its own
    // queries.
    std::vector<int> storedIds;
    {
        KXSharedPtr<DBDataReader> reader = myBookTagIdsCommand->executeReader();
        if (reader.isNull()) {
            return false;
        }
        while (reader->next()) {
            storedIds.push_back(reader->intValue(0));
        }
    }
    std::vector<KXSharedPtr<TagRecord>> stored;
    for (int id : storedIds) {
        KXSharedPtr<TagRecord> tag = myLoader.readTagById(id);
        if (!tag.isNull()) {
            stored.push_back(tag);
        }
    }

    // A copy, since matched tags are struck from it and the book's own list must stay whole.
    std::vector<KXSharedPtr<TagRecord>> pending = myBook->tags();
    DBIntValue &deleteTagId = myDeleteBookTagCommand->parameter("@tag_id").intValue();
    for (const KXSharedPtr<TagRecord> &tag : stored) {
        findTagId(tag);
        // With tags 1 and 2 stored and 2 and 3 on the book, 1 is deleted, 2 is struck from pending
        // and 3 is left for the insert loop.
        auto found = std::find(pending.begin(), pending.end(), tag);
        if (found != pending.end()) {
            pending.erase(found);
            continue;
        }
        deleteTagId.setValue(tag->id());
        if (!myDeleteBookTagCommand->execute()) {
            return false;
        }
    }
    DBIntValue &insertTagId = myInsertBookTagCommand->parameter("@tag_id").intValue();
    for (const KXSharedPtr<TagRecord> &tag : pending) {
        const int id = findTagId(tag);
        // A tag without an id cannot be linked, so the save fails here.
        if (id == 0) {
            return false;
        }
        insertTagId.setValue(id);
        if (!myInsertBookTagCommand->execute()) {
            return false;
        }
    }
    return true;
}
