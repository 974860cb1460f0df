#include "MuPageLabels.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstring>
#include <set>

namespace {

// The label range that covers a page, found in the number tree.
struct MuPageLabelsRange {
    int start;
    char style;
    int first;
    char prefix[256];
};

// Walks one node of the number tree (its Nums pairs, then its Kids) and
// keeps the range with the greatest start at or before the page. Trees of
// damaged files may loop or name one node from many places: each node is
// walked once, and the depth is bounded.
void muPageLabelsWalk(fz_context *ctx, pdf_obj *node, int page, int depth, MuPageLabelsRange *best,
                      int *found, std::set<int> *walked) {
    if (node == nullptr || depth > 32) {
        return;
    }
    if (pdf_is_indirect(ctx, node) && !walked->insert(pdf_to_num(ctx, node)).second) {
        return;
    }
    pdf_obj *nums = pdf_dict_get(ctx, node, PDF_NAME(Nums));
    const int count = pdf_array_len(ctx, nums);
    for (int i = 0; i + 1 < count; i += 2) {
        const int start = pdf_to_int(ctx, pdf_array_get(ctx, nums, i));
        if (start < 0 || start > page || (*found && start < best->start)) {
            continue;
        }
        pdf_obj *range = pdf_array_get(ctx, nums, i + 1);
        best->start = start;
        const char *style = pdf_to_name(ctx, pdf_dict_get(ctx, range, PDF_NAME(S)));
        best->style = style != nullptr && style[0] != '\0' && style[1] == '\0' ? style[0] : '\0';
        pdf_obj *first = pdf_dict_gets(ctx, range, "St");
        best->first = pdf_is_int(ctx, first) ? pdf_to_int(ctx, first) : 1;
        const char *prefix = pdf_to_text_string(ctx, pdf_dict_get(ctx, range, PDF_NAME(P)));
        std::snprintf(best->prefix, sizeof best->prefix, "%s", prefix != nullptr ? prefix : "");
        *found = 1;
    }
    pdf_obj *kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
    const int kidCount = pdf_array_len(ctx, kids);
    for (int i = 0; i < kidCount; ++i) {
        muPageLabelsWalk(ctx, pdf_array_get(ctx, kids, i), page, depth + 1, best, found, walked);
    }
}

std::string muPageLabelsRoman(int value, bool upper) {
    static const int values[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
    static const char *const names[] = {"m",  "cm", "d",  "cd", "c",  "xc", "l",
                                        "xl", "x",  "ix", "v",  "iv", "i"};
    std::string text;
    // Beyond a few thousand the letters are no longer a label anyone reads.
    if (value <= 0 || value > 4999) {
        return std::to_string(value);
    }
    for (int i = 0; i < 13; ++i) {
        while (value >= values[i]) {
            text += names[i];
            value -= values[i];
        }
    }
    if (upper) {
        for (char &c : text) {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

} // namespace

std::string MuPageLabels::number(char style, int value) {
    switch (style) {
    case 'D':
        return std::to_string(value);
    case 'R':
        return muPageLabelsRoman(value, true);
    case 'r':
        return muPageLabelsRoman(value, false);
    case 'A':
    case 'a': {
        if (value <= 0 || value > 26 * 200) {
            return std::to_string(value);
        }
        const char letter = static_cast<char>((style == 'A' ? 'A' : 'a') + (value - 1) % 26);
        return std::string(static_cast<std::size_t>((value - 1) / 26 + 1), letter);
    }
    default:
        return std::string();
    }
}

bool MuPageLabels::label(fz_context *ctx, fz_document *doc, int page, std::string &label) {
    pdf_document *pdf = pdf_specifics(ctx, doc);
    if (pdf == nullptr || page < 0) {
        return false;
    }
    MuPageLabelsRange best;
    std::memset(&best, 0, sizeof best);
    int found = 0;
    // Outside the try block: a longjmp out of it must not skip its destructor.
    std::set<int> walked;
    fz_var(found);
    fz_try(ctx) {
        pdf_obj *root = pdf_dict_get(ctx, pdf_trailer(ctx, pdf), PDF_NAME(Root));
        muPageLabelsWalk(ctx, pdf_dict_gets(ctx, root, "PageLabels"), page, 0, &best, &found,
                         &walked);
    }
    fz_catch(ctx) {
        found = 0;
    }
    if (!found) {
        return false;
    }
    const long long value = static_cast<long long>(best.first) + (page - best.start);
    label = best.prefix;
    if (value <= 0x7FFFFFFF) {
        label += number(best.style, static_cast<int>(value));
    }
    return true;
}
