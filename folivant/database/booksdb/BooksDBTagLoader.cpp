/*
 * Rebuilds tags from rows by asking TagRecord's shared id map first and the database second. A
 * single tag is loaded by climbing its parent_id links and then creating the tags on the way back
 * down, so a parent exists before its child. The bulk path fills the id map with one query over
 * Tags, after which the links between books and tags resolve mostly from memory. Each load of a
 * book's tags replaces the list the book held.
 */
#include "BooksDBTagLoader.h"

#include <string>

#include "SQLiteFactory.h"

namespace {

// A NULL parent_id reads as 0, the id that stands for no parent, so such a tag lands at the top
// level.
int booksDBTagLoaderInt(const DBDataReader &reader, std::size_t column) {
    return reader.type(column) == DBValue::DBINT ? reader.intValue(column) : 0;
}

} // namespace

KXSharedPtr<TagRecord> BooksDBTagLoader::readTagById(int tagId) {
    std::map<int, bool> onChain;
    return readTagById(tagId, onChain);
}

KXSharedPtr<TagRecord> BooksDBTagLoader::readTagById(int tagId, std::map<int, bool> &onChain) {
    // With A under B and B under A, loading A reaches B, then meets A again and gets null here; B
    // becomes a top-level tag and A its child.
    if (tagId == 0 || onChain.count(tagId) != 0) {
        return KXSharedPtr<TagRecord>();
    }
    KXSharedPtr<TagRecord> known = TagRecord::getTagById(tagId);
    if (!known.isNull()) {
        return known;
    }
    onChain[tagId] = true;
    KXSharedPtr<DBCommand> command =
        createSQLiteCommand1("SELECT name, parent_id FROM Tags WHERE tag_id = @tag_id",
                             myConnection, "@tag_id", DBValue::DBINT);
    command->parameter("@tag_id").intValue().setValue(tagId);
    std::string name;
    int parentId = 0;
    {
        // The block lets go of the reader before the parent is loaded, so a long chain does not
        // hold one reader per level.
        KXSharedPtr<DBDataReader> reader = command->executeReader();
        if (reader.isNull() || !reader->next()) {
            return KXSharedPtr<TagRecord>();
        }
        name = reader->textValue(0, "");
        parentId = booksDBTagLoaderInt(*reader, 1);
    }
    const KXSharedPtr<TagRecord> parent = readTagById(parentId, onChain);
    return TagRecord::getTag(name, parent, tagId);
}

void BooksDBTagLoader::readAllTags() {
    KXSharedPtr<DBCommand> command = createSQLiteCommand0(
        "SELECT name, parent_id, tag_id FROM Tags ORDER BY tag_id", myConnection);
    KXSharedPtr<DBDataReader> reader = command->executeReader();
    if (reader.isNull()) {
        return;
    }
    // Ascending ids bring a parent with a lower id than its child first, so the id map already
    // knows it when the child's row comes.
    while (reader->next()) {
        if (reader->type(2) != DBValue::DBINT) {
            continue;
        }
        const int tagId = reader->intValue(2);
        if (!TagRecord::getTagById(tagId).isNull()) {
            continue;
        }
        const KXSharedPtr<TagRecord> parent =
            TagRecord::getTagById(booksDBTagLoaderInt(*reader, 1));
        TagRecord::getTag(reader->textValue(0, ""), parent, tagId);
    }
}

void BooksDBTagLoader::readBookTags(BookRecord &book) {
    KXSharedPtr<DBCommand> command =
        createSQLiteCommand1("SELECT tag_id FROM BookTag WHERE book_id = @book_id", myConnection,
                             "@book_id", DBValue::DBINT);
    command->parameter("@book_id").intValue().setValue(book.id());
    KXSharedPtr<DBDataReader> reader = command->executeReader();
    // Cleared before the reader is checked: a failed query leaves the book without tags, not with
    // its old ones.
    book.removeAllTags();
    if (reader.isNull()) {
        return;
    }
    while (reader->next()) {
        book.addTag(readTagById(reader->intValue(0)));
    }
}

void BooksDBTagLoader::readAllBookTags(std::map<int, KXSharedPtr<BookRecord>> &books) {
    readAllTags();
    KXSharedPtr<DBCommand> command =
        createSQLiteCommand0("SELECT tag_id, book_id FROM BookTag", myConnection);
    KXSharedPtr<DBDataReader> reader = command->executeReader();
    for (auto &entry : books) {
        entry.second->removeAllTags();
    }
    if (reader.isNull()) {
        return;
    }
    while (reader->next()) {
        auto found = books.find(booksDBTagLoaderInt(*reader, 1));
        // Links to books outside the given map are passed over.
        if (found == books.end()) {
            continue;
        }
        found->second->addTag(readTagById(reader->intValue(0)));
    }
}
