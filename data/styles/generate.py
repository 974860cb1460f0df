#!/usr/bin/python3
"""Writes styles.xml, the reading application's text styles: one "style"
element for every text kind that the format readers and the book reader
open. Run it after changing the table; the result is committed.

Attribute names and words are those the style reader takes, among them
"rigth" for right alignment. A partial style changes only the font, the
vertical shift and hyphenation; a full one also the paragraph's spacing,
indents and alignment.

No style names a "family": the reader stores that attribute as the user's
font choice of the style each time the file is read, which would undo the
user's own choice at every opening of a book.
"""

import os
import sys
from xml.sax.saxutils import quoteattr

# id, name, partial, then the attributes that differ from the base style.
STYLES = [
    (0, "Regular Paragraph", False, {}),
    (1, "Title", False, dict(fontSizeDelta=10, bold="true", spaceBefore=0, spaceAfter=5,
                             alignment="center", allowHyphenations="false")),
    (2, "Section Title", False, dict(fontSizeDelta=6, bold="true", spaceBefore=5, spaceAfter=5,
                                     alignment="center", allowHyphenations="false")),
    (3, "Poem Title", False, dict(fontSizeDelta=2, bold="true", spaceBefore=6, spaceAfter=6,
                                  leftIndent=40, allowHyphenations="false")),
    (4, "Subtitle", False, dict(bold="true", spaceBefore=4, spaceAfter=4, alignment="center")),
    (5, "Annotation", False, dict(fontSizeDelta=-2, italic="true", firstLineIndentDelta=20)),
    (6, "Epigraph", False, dict(fontSizeDelta=-2, italic="true", leftIndent=80,
                                alignment="rigth")),
    (7, "Stanza", False, dict(spaceBefore=6, spaceAfter=6, leftIndent=20)),
    (8, "Verse", False, dict(leftIndent=20, alignment="left", allowHyphenations="false")),
    (9, "Preformatted text", False, dict(alignment="left", allowHyphenations="false")),
    (10, "Image", False, dict(alignment="center")),
    (12, "Cite", False, dict(italic="true", leftIndent=20, rightIndent=20)),
    (13, "Author", False, dict(bold="true", leftIndent=20, alignment="rigth")),
    (14, "Date", False, dict(italic="true", leftIndent=20, alignment="rigth")),
    (15, "Internal Hyperlink", True, dict(hyperlink="internal")),
    (16, "Footnote", True, dict(fontSizeDelta=-6, vShift=10, hyperlink="internal")),
    (17, "Emphasis", True, dict(italic="true")),
    (18, "Strong", True, dict(bold="true")),
    (19, "Subscript", True, dict(fontSizeDelta=-4, vShift=-4, allowHyphenations="false")),
    (20, "Superscript", True, dict(fontSizeDelta=-4, vShift=10, allowHyphenations="false")),
    (21, "Code", True, dict(allowHyphenations="false")),
    (22, "StrikeThrough", True, {}),
    # The contents list: its entries' lines (26 pixels at twice the line
    # space, and the font's descent) keep to the list's rows, 67 pixels
    # apart, with this space after each, so the tenth entry is still in the
    # tenth row the keys choose.
    (23, "Contents Table", False, dict(leftIndent=20, firstLineIndentDelta=-20, spaceAfter=9,
                                       alignment="left", allowHyphenations="false")),
    (27, "Italic", True, dict(italic="true")),
    (28, "Bold", True, dict(bold="true")),
    # Headings set their own alignment: one that took the page's (justified
    # by default) would spread the words of its first lines across the page
    # when it wraps.
    (31, "Header 1", False, dict(fontSizeDelta=8, bold="true", spaceBefore=8, spaceAfter=8,
                                 alignment="center", allowHyphenations="false")),
    (32, "Header 2", False, dict(fontSizeDelta=6, bold="true", spaceBefore=6, spaceAfter=6,
                                 alignment="center", allowHyphenations="false")),
    (33, "Header 3", False, dict(fontSizeDelta=4, bold="true", spaceBefore=4, spaceAfter=4,
                                 alignment="left", allowHyphenations="false")),
    (34, "Header 4", False, dict(fontSizeDelta=2, bold="true", spaceBefore=4, spaceAfter=4,
                                 alignment="left", allowHyphenations="false")),
    (35, "Header 5", False, dict(bold="true", spaceBefore=2, spaceAfter=2, alignment="left",
                                 allowHyphenations="false")),
    (36, "Header 6", False, dict(bold="true", alignment="left", allowHyphenations="false")),
    (37, "External Hyperlink", True, dict(hyperlink="external")),
    (38, "Book Hyperlink", True, dict(hyperlink="book")),
]

# The order attributes are written in.
ORDER = ["fontSizeDelta", "bold", "italic", "vShift", "allowHyphenations", "spaceBefore",
         "spaceAfter", "leftIndent", "rightIndent", "firstLineIndentDelta", "alignment",
         "lineSpacingPercent", "hyperlink", "family"]


def render():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<DefaultStyles>"]
    for kind, name, partial, attributes in STYLES:
        unknown = set(attributes) - set(ORDER)
        if unknown:
            sys.exit("unknown attributes for %s: %s" % (name, sorted(unknown)))
        parts = ["id=%s" % quoteattr(str(kind)), "name=%s" % quoteattr(name)]
        if partial:
            parts.append('partial="true"')
        for key in ORDER:
            if key in attributes:
                parts.append("%s=%s" % (key, quoteattr(str(attributes[key]))))
        lines.append("  <style %s/>" % " ".join(parts))
    lines.append("</DefaultStyles>")
    return "\n".join(lines) + "\n"


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "styles.xml")
    with open(out, "w", encoding="utf-8") as f:
        f.write(render())


if __name__ == "__main__":
    main()
