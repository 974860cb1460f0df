-- The tables of the books database that the device records read and write
-- (the category databases carry the same), written for the tests.
CREATE TABLE Files (
    file_id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    parent_id INTEGER REFERENCES Files (file_id),
    size INTEGER,
    page INTEGER,
    perpagesize INTEGER,
    zoomindex INTEGER,
    fontname TEXT NOT NULL,
    CONSTRAINT Files_Unique UNIQUE (name, parent_id)
);
CREATE TRIGGER Files_Unique_Insert BEFORE INSERT ON Files
WHEN NEW.parent_id IS NULL
BEGIN
    SELECT RAISE(ABORT, 'columns name, parent_id are not unique')
    WHERE EXISTS (SELECT 1 FROM Files WHERE name = NEW.name AND parent_id IS NULL);
END;
CREATE TABLE Books (
    book_id INTEGER PRIMARY KEY,
    encoding TEXT,
    language TEXT,
    title TEXT NOT NULL,
    file_id INTEGER UNIQUE NOT NULL REFERENCES Files (file_id)
);
CREATE TABLE Authors (
    author_id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    sort_key TEXT NOT NULL,
    CONSTRAINT Authors_Unique UNIQUE (name, sort_key)
);
CREATE TABLE Tags (
    tag_id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    parent_id INTEGER REFERENCES Tags (tag_id),
    CONSTRAINT Tags_Unique UNIQUE (parent_id, name)
);
CREATE TABLE BookAuthor (
    author_id INTEGER NOT NULL REFERENCES Authors (author_id),
    book_id INTEGER NOT NULL REFERENCES Books (book_id),
    author_index INTEGER NOT NULL,
    CONSTRAINT BookAuthor_Unique0 UNIQUE (author_id, book_id),
    CONSTRAINT BookAuthor_Unique1 UNIQUE (book_id, author_index)
);
CREATE TABLE BookTag (
    book_id INTEGER NOT NULL REFERENCES Books (book_id),
    tag_id INTEGER NOT NULL REFERENCES Tags (tag_id),
    CONSTRAINT BookTag_Unique UNIQUE (book_id, tag_id)
);
CREATE TABLE IF NOT EXISTS PageRef (book_id INTEGER NOT NULL, segment INTEGER, word INTEGER, _char INTEGER);
CREATE TRIGGER Books_Delete BEFORE DELETE ON Books
BEGIN
    DELETE FROM BookAuthor WHERE book_id = OLD.book_id;
    DELETE FROM BookTag WHERE book_id = OLD.book_id;
    DELETE FROM PageRef WHERE book_id = OLD.book_id;
END;
