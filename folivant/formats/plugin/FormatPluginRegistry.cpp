/*
 * Builds the plug-ins in a fixed order, picks one for a file and runs it on a model. The single
 * registry is made at the first instance() call and holds the plug-ins until deleteInstance().
 * Once installInBookModel() has run, the book model reaches readWithPlugin() through its hook;
 * that finds the plug-in, makes sure the model knows its file, and starts the reading.
 */
#include "FormatPluginRegistry.h"

#include <new>

#include "CHMPlugin.h"
#include "EReaderPlugin.h"
#include "FB2Plugin.h"
#include "FormatModelSource.h"
#include "FormatPlugin.h"
#include "HtmlPlugin.h"
#include "KXBookModelHooks.h"
#include "KXFile.h"
#include "KXLibrary.h"
#include "MobipocketPlugin.h"
#include "OEBPlugin.h"
#include "OpenReaderPlugin.h"
#include "PalmDocPlugin.h"
#include "PluckerPlugin.h"
#include "RtfPlugin.h"
#include "TcrPlugin.h"
#include "TxtBookReader.h"
#include "TxtPlugin.h"
#include "ZTXTPlugin.h"

namespace {

using PluginFactory = FormatPlugin *(*)();

// Gives each plug-in class a plain function of the same type, so the order below can be a constant
// table that creates nothing until instance() runs it.
template <class Plugin> FormatPlugin *make() {
    return new Plugin();
}

// The search order. A format joins at its own place when it is built.
const PluginFactory PluginOrder[] = {
    make<FB2Plugin>,        make<HtmlPlugin>,       make<TxtPlugin>,     make<PluckerPlugin>,
    make<PalmDocPlugin>,    make<MobipocketPlugin>, make<EReaderPlugin>, make<ZTXTPlugin>,
    make<TcrPlugin>,        make<CHMPlugin>,        make<OEBPlugin>,     make<RtfPlugin>,
    make<OpenReaderPlugin>,
};

} // namespace

FormatPluginRegistry *FormatPluginRegistry::ourInstance = nullptr;

// After deleteInstance() the next call builds a new registry with new plug-ins, so references to
// the old one must not be kept.
FormatPluginRegistry &FormatPluginRegistry::instance() {
    if (ourInstance == nullptr) {
        ourInstance = new FormatPluginRegistry();
        for (PluginFactory factory : PluginOrder) {
            ourInstance->myPlugins.push_back(KXSharedPtr<FormatPlugin>(factory()));
        }
    }
    return *ourInstance;
}

void FormatPluginRegistry::deleteInstance() {
    if (ourInstance != nullptr) {
        // This drops only the registry's share: a plug-in that a caller still holds lives until
        // that caller lets go.
        for (KXSharedPtr<FormatPlugin> &plugin : ourInstance->myPlugins) {
            plugin.reset();
        }
        delete ourInstance;
        ourInstance = nullptr;
    }
}

// The language default is taken from KXLibrary when the registry is built, that is, at the first
// instance() call.
FormatPluginRegistry::FormatPluginRegistry()
    : autoDetectOption("options", "Format", "AutoDetect", true),
      defaultLanguageOption("options", "Format", "DefaultLanguageS", KXLibrary::language()),
      defaultEncodingOption("options", "Format", "DefaultEncoding", "UTF-8") {}

FormatPluginRegistry::~FormatPluginRegistry() = default;

// The first plug-in that accepts the file wins, so where two would accept it PluginOrder decides.
// A strict search passes over formats without embedded meta information; PluckerPlugin, for one,
// is never found that way.
KXSharedPtr<FormatPlugin> FormatPluginRegistry::plugin(const KXFile &file, bool strict) const {
    for (const KXSharedPtr<FormatPlugin> &candidate : myPlugins) {
        if (strict && !candidate->hasEmbeddedMetaInfo()) {
            continue;
        }
        if (candidate->acceptsFile(file)) {
            return candidate;
        }
    }
    return KXSharedPtr<FormatPlugin>();
}

KXSharedPtr<FormatPlugin> FormatPluginRegistry::pluginForBook(const BookRecord &book) const {
    return plugin(KXFile(KXBookModelHooks::filePathOf(&book)), false);
}

bool FormatPluginRegistry::readWithPlugin(const KXFile &file, BookModel &model) {
    KXSharedPtr<FormatPlugin> found = instance().plugin(file, false);
    if (found.isNull()) {
        return false;
    }
    // This must come before readModel(), so that a reader asking pathOf() gets the file even when
    // the model has no book record. The encoding found so far is passed along, so one recorded
    // earlier is carried into the new entry.
    if (FormatModelSource::pathOf(model).empty()) {
        FormatModelSource::record(model, file.path(), FormatModelSource::encodingOf(model));
    }
    // Out of memory ends this book's reading, not the program: what was
    // read stays in the model and the caller sees a failed pass.
    try {
        found->readModel(model);
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

void FormatPluginRegistry::installInBookModel() {
    // The function carries no registry with it but calls instance() at each read, so this
    // assignment creates no plug-ins.
    KXBookModelHooks::installed().readWithPlugin = readWithPlugin;
    TxtBookReader::installCounters();
}
