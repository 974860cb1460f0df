#!/usr/bin/python3
# Writes the XML reader's fixtures whose bytes matter (encodings, byte-order
# marks, entity files). Run from anywhere; the files land beside this script.
import os

here = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    path = os.path.join(here, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


text = '<?xml version="1.0" encoding="UTF-16"?>\n<doc lang="ru">Привет, мир ☺ &amp; 𝄞</doc>\n'
write('utf16le-bom.xml', b'\xff\xfe' + text.encode('utf-16-le'))
write('utf16be-bom.xml', b'\xfe\xff' + text.encode('utf-16-be'))

# expat decodes these itself: byte 0x80 stays U+0080.
write('latin1-single-quoted.xml',
      b"<?xml version='1.0' encoding='iso-8859-1'?>\n<doc>caf\xe9 \x80</doc>\n")
# The declaration's ">" lies beyond the first 256 bytes: no override either.
write('latin1-long-declaration.xml',
      b'<?xml version="1.0"' + b' ' * 260 + b'encoding="ISO-8859-1"?>\n<doc>caf\xe9 \x80</doc>\n')
# Double quotes: read as windows-1252, so 0x80 is the euro sign.
write('latin1-double-quoted.xml',
      b'<?xml version="1.0" encoding="iso-8859-1"?>\n<doc>caf\xe9 \x80</doc>\n')
write('us-ascii.xml',
      b'<?xml version="1.0" encoding="US-ASCII"?>\n<doc>plain &#233; text</doc>\n')
# KOI8-R, which expat lacks: "\xf0\xd2\xc9\xd7\xc5\xd4" is "Привет".
write('koi8-r.xml',
      b'<?xml version="1.0" encoding="koi8-r"?>\n<doc>\xf0\xd2\xc9\xd7\xc5\xd4</doc>\n')

# The program's own entity files.
write('entities/program.ent',
      b'<!ENTITY nbsp "&#160;">\n<!ENTITY mdash "&#8212;">\n<!ENTITY brand "Quillo">\n')
# An error after the first definition ends this file only.
write('entities/broken.ent',
      b'<!ENTITY first "one">\n<!ENTITY oops <<< >\n<!ENTITY second "two">\n')

doc = b'<!DOCTYPE lolz [\n  <!ENTITY lol "lol">\n'
doc += b'  <!ENTITY lol1 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">\n'
for i in range(2, 10):
    doc += b'  <!ENTITY lol%d "' % i + (b'&lol%d;' % (i - 1)) * 10 + b'">\n'
doc += b']>\n<lolz>&lol9;</lolz>\n'
write('billion-laughs.xml', doc)
