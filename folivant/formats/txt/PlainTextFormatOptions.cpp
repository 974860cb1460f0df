#include "PlainTextFormatOptions.h"

PlainTextFormatOptions::PlainTextFormatOptions(const std::string &path)
    : initialized("books", path, "Initialized", false), breakType("books", path, "BreakType", 1),
      ignoredIndent("books", path, "IgnoredIndent", 1, 100, 1),
      emptyLinesBeforeNewSection("books", path, "EmptyLinesBeforeNewSection", 1, 100, 1),
      createContentsTable("books", path, "CreateContentsTable", false) {}
