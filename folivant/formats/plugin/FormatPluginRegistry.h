#ifndef FORMATPLUGINREGISTRY_H
#define FORMATPLUGINREGISTRY_H

#include <vector>

#include "KXBooleanOption.h"
#include "KXSharedPtr.h"
#include "KXStringOption.h"

class BookModel;
class BookRecord;
class FormatPlugin;
class KXFile;

// Owns every format plug-in, in the fixed order in which a file is offered
// to them, and the options of the encoding and language step.
class FormatPluginRegistry {
public:
    static FormatPluginRegistry &instance();
    static void deleteInstance();

    // The first plug-in that accepts the file; strict asks only formats
    // that carry their own metadata.
    KXSharedPtr<FormatPlugin> plugin(const KXFile &file, bool strict) const;
    KXSharedPtr<FormatPlugin> pluginForBook(const BookRecord &book) const;

    // The book model's way to its plug-in (KXBookModelHooks::readWithPlugin).
    static bool readWithPlugin(const KXFile &file, BookModel &model);
    // Makes the book model read through the plug-ins and keep the
    // plain-text reader's counters: part of the engine's start.
    static void installInBookModel();

    KXBooleanOption autoDetectOption;
    KXStringOption defaultLanguageOption;
    KXStringOption defaultEncodingOption;

private:
    FormatPluginRegistry();
    ~FormatPluginRegistry();
    FormatPluginRegistry(const FormatPluginRegistry &) = delete;
    FormatPluginRegistry &operator=(const FormatPluginRegistry &) = delete;

    std::vector<KXSharedPtr<FormatPlugin>> myPlugins;

    static FormatPluginRegistry *ourInstance;
};

#endif // FORMATPLUGINREGISTRY_H
