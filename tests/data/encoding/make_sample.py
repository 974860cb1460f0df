#!/usr/bin/python3
"""Writes sample.txt: lines in the scripts of the offered encodings,
repeated past 9000 bytes with lines of varying length in between, so that
2048-byte chunks cut characters of every width somewhere."""

import os

LINES = [
    "The quick brown fox jumps over the lazy dog. 0123456789 (a+b)*c=[d]; \"q\" 'r' ~ @#$%",
    "Français: à l'été, naïve cœur € 5 «» — “ok”; Deutsch: ß äöü ÄÖÜ; Español ¿¡ ñ",
    "Polski: ąćęłńóśźż; Čeština řžů; Magyar őű; Română șț",
    "Русский текст: ёЁ Это проверка. Українська: ґєії ІЇ",
    "Ελληνικά: αβγ Ωμέγα; Türkçe: ğışİŞĞ; Lietuvių ėįū; Latviešu āēīņ",
    "עברית שלום; العربية ؟ ،; ภาษาไทย ๑๒",
    "Tiếng Việt: đất nước ơ ă",
    "中文简体测试文本，汉字。繁體中文測試。日本語のテキスト、かなｱｲ。한국어 텍스트",
    "┌─┐│░█",
]

text = "\n".join(LINES) + "\n"
out = ""
i = 0
while len(out.encode()) < 9000:
    out += text
    i += 1
    out += "x" * (i % 3) + "\n"
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample.txt"), "w",
          encoding="utf-8") as f:
    f.write(out)
