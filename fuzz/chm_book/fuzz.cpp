// A CHM book from anywhere, through the whole plug-in: the text of its
// start and contents pages that detection reads, the contents file, every page
// the reference queue reaches, links to anchors no page defines, and
// pictures. The seeds keep their pages in an uncompressed LZX block, so a
// byte changed in a page is read as part of that page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../support/XmlFamilyFuzz.h"
#include "BookModel.h"
#include "CHMDirectory.h"
#include "CHMPlugin.h"
#include "CHMTextStream.h"
#include "FormatModelSource.h"
#include "KXFile.h"
#include "ReadingPassState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startXmlFamilyFuzz();
    const std::string path = xmlFamilyFuzzFile("book.chm", data, size);
    {
        // What detection reads (detection itself has its own target: here
        // it would cost most of each run).
        KXSharedPtr<KXInputStream> file = KXFile(path).openInputStream();
        CHMDirectory directory(path);
        if (file.isNull() || !file->open() || !directory.read(*file)) {
            return 0;
        }
        CHMTextStream text(directory, file);
        if (text.open()) {
            readWithinPalmDatabase(text);
            text.close();
        }
    }
    const CHMPlugin plugin;
    StopLoadingFlag = 0;
    BookModel model{KXSharedPtr<BookRecord>()};
    FormatModelSource::record(model, path, size % 2 == 0 ? "windows-1252" : "UTF-8");
    if (!plugin.readModel(model)) {
        return 0;
    }
    // Every link target the pages named, with an anchor no page defines.
    for (const auto &label : model.labelMap()) {
        model.findLabel(label.first + "#nowhere");
        model.findLabel(label.first.substr(0, label.first.find('#')));
    }
    return 0;
}
