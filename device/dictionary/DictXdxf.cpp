// The XDXF conversion of dictionary entries into display markup.
#include <QString>
#include <cstring>
#include <string>

#include "DictLei.h"

namespace {

// The tag is stored without its opening bracket, because matching starts just after it.
struct DictXdxfTag {
    const char *tag;
    const char *markup;
};

// Each tag includes its closing bracket, so \"b>\" cannot match the start of \"big>\" and the
// order of rows does not matter. The opening c tag is not listed because it may carry attributes
// and is handled in the conversion.
const DictXdxfTag kDictXdxfTags[] = {
    {"abr>", "<span foreground=\"green\" style=\"italic\">"},
    {"/abr>", "</span>"},
    {"b>", "<b>"},
    {"/b>", "</b>"},
    {"i>", "<i>"},
    {"/i>", "</i>"},
    {"sub>", "<sub>"},
    {"/sub>", "</sub>"},
    {"sup>", "<sup>"},
    {"/sup>", "</sup>"},
    {"tt>", "<tt>"},
    {"/tt>", "</tt>"},
    {"big>", "<big>"},
    {"/big>", "</big>"},
    {"small>", "<small>"},
    {"/small>", "</small>"},
    {"tr>", "<b>["},
    {"/tr>", "]</b>"},
    {"ex>", "<span foreground=\"violet\">"},
    {"/ex>", "</span>"},
    {"/c>", "</span>"},
};

// at may equal the length of s when the text ends in an opening bracket; compare accepts that and
// finds no match.
bool dictXdxfAt(const std::string &s, std::size_t at, const char *text) {
    return s.compare(at, std::strlen(text), text) == 0;
}

// Matches a name with or without attributes. The character after the name must be a closing
// bracket or a space, so \"c\" does not match a longer name beginning with c.
bool dictXdxfElement(const std::string &s, std::size_t at, const char *name) {
    const std::size_t n = std::strlen(name);
    return s.compare(at, n, name) == 0 && at + n < s.size() &&
           (s[at + n] == '>' || s[at + n] == ' ');
}

} // namespace

// Copies plain text through and replaces one tag per round. Most tags are exchanged on their own,
// so what they enclose is converted in later rounds. Every branch moves p past the current opening
// bracket, which guarantees that the loop ends.
QString dictConvertXdxf(const std::string &s) {
    std::string out;
    bool firstKey = true;
    std::size_t p = 0;
    while (p < s.size()) {
        const std::size_t lt = s.find('<', p);
        if (lt == std::string::npos) {
            out.append(s, p, std::string::npos);
            break;
        }
        out.append(s, p, lt - p);
        p = lt;
        const std::size_t after = p + 1;
        bool matched = false;
        for (const DictXdxfTag &row : kDictXdxfTags) {
            if (dictXdxfAt(s, after, row.tag)) {
                out += row.markup;
                p = after + std::strlen(row.tag);
                matched = true;
                break;
            }
        }
        if (matched) {
            continue;
        }
        if (dictXdxfAt(s, after, "k>")) {
            const std::size_t close = s.find("</k>", after);
            if (close == std::string::npos) {
                // Without a closing tag only the opening one is dropped, and the text after it is
                // kept.
                p = after + 2;
                continue;
            }
            // The first key, with one line break directly after it, is left out of the output;
            // later keys are shown in blue.
            if (firstKey) {
                p = close + 4;
                if (p < s.size() && s[p] == '\n') {
                    ++p;
                }
                firstKey = false;
            } else {
                out += "<span foreground=\"blue\">";
                out.append(s, after + 2, close - after - 2);
                out += "</span>";
                p = close + 4;
            }
            continue;
        }
        const std::size_t gt = s.find('>', after);
        if (dictXdxfElement(s, after, "c")) {
            if (gt == std::string::npos) {
                p = after;
                continue;
            }
            // A tag that names its own colour gets a plain span, without that colour. It still
            // needs a span, because the closing c tag becomes a closing span in either case.
            out += s.substr(after, gt - after).find("c=\"") != std::string::npos
                       ? "<span>"
                       : "<span foreground=\"blue\">";
            p = gt + 1;
            continue;
        }
        if (dictXdxfElement(s, after, "kref") || dictXdxfElement(s, after, "iref") ||
            dictXdxfElement(s, after, "rref")) {
            if (gt == std::string::npos) {
                p = after;
                continue;
            }
            const bool resource = dictXdxfElement(s, after, "rref");
            const char *closing = resource ? "</rref>" : (s[after] == 'k' ? "</kref>" : "</iref>");
            const std::size_t end = s.find(closing, gt + 1);
            if (end == std::string::npos) {
                p = gt + 1;
                continue;
            }
            // References keep their text, underlined in blue; a resource reference disappears
            // together with its content.
            if (!resource) {
                out += "<span foreground=\"blue\" underline=\"single\">";
                out.append(s, gt + 1, end - gt - 1);
                out += "</span>";
            }
            p = end + std::strlen(closing);
            continue;
        }
        // A tag not handled above is removed but its content stays. A bracket that is never closed
        // is text, so \"a < b\" keeps it in escaped form.
        if (gt != std::string::npos) {
            p = gt + 1;
        } else {
            out += "&lt;";
            p = after;
        }
    }
    return QString::fromUtf8(out.c_str());
}
