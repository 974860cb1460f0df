#ifndef KXTEXTSTYLEENTRYTEXTS_H
#define KXTEXTSTYLEENTRYTEXTS_H

#include <string>
#include <vector>

class KXResource;

// The value texts of the style option entries. Every list is built once a
// run, from the resource node of the entry that first needs it, and then
// shared by all entries of the same class: texts keep the language of that
// moment.
class KXTextStyleEntryTexts {
public:
    // The line-spacing steps "0.5", "0.6", ... "2.0": step k is (k + 5) / 10.
    static constexpr int STEP_COUNT = 16;
    static std::vector<std::string> lineSteps();

    // The unchanged text followed by the left, right, center and justify
    // texts; the short list leaves out the unchanged text.
    static const std::vector<std::string> &fullAlignmentList(const KXResource &resource);
    static const std::vector<std::string> &shortAlignmentList(const KXResource &resource);

    // The index of the text in the list, or -1.
    static int indexOf(const std::vector<std::string> &list, const std::string &text);

private:
    KXTextStyleEntryTexts() = delete;
};

#endif // KXTEXTSTYLEENTRYTEXTS_H
