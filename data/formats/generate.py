#!/usr/bin/python3
"""Writes the XML family's run-time data, committed beside this script:

- fb2/fb2.ent and xhtml/xhtml.ent: the named character entities of HTML
  (Python's html.entities table of the HTML 4 names), one
  <!ENTITY name "&#N;"> a line, offered to the parser so that books that
  use them read. The five XML entities are left out: XML has them.
- fb2/fb2genres.xml: the FictionBook 2 genre codes in their groups, with
  English and Russian titles, as the genre table reads them.

Run it after changing a table; the results are committed.
"""

import html.entities
import os
import sys
from xml.sax.saxutils import quoteattr

XML_OWN = {"amp", "lt", "gt", "quot", "apos"}

# Groups of the public FictionBook 2 genre list: group title (en, ru), then
# its genres: code, title (en, ru), other codes that mean the same genre.
GENRES = [
    (("Science fiction & fantasy", "Фантастика"), [
        ("sf_history", ("Alternative history", "Альтернативная история"), []),
        ("sf_action", ("Action science fiction", "Боевая фантастика"), []),
        ("sf_epic", ("Epic science fiction", "Эпическая фантастика"), []),
        ("sf_heroic", ("Heroic fantasy", "Героическая фантастика"), []),
        ("sf_detective", ("Detective science fiction", "Детективная фантастика"), []),
        ("sf_cyberpunk", ("Cyberpunk", "Киберпанк"), []),
        ("sf_space", ("Space science fiction", "Космическая фантастика"), []),
        ("sf_social", ("Social science fiction", "Социально-психологическая фантастика"), []),
        ("sf_horror", ("Horror and mystic", "Ужасы и мистика"), ["horror"]),
        ("sf_humor", ("Humorous science fiction", "Юмористическая фантастика"), []),
        ("sf_fantasy", ("Fantasy", "Фэнтези"), []),
        ("sf", ("Science fiction", "Научная фантастика"), []),
    ]),
    (("Detectives & thrillers", "Детективы и триллеры"), [
        ("det_classic", ("Classical detective", "Классический детектив"), []),
        ("det_police", ("Police stories", "Полицейский детектив"), []),
        ("det_action", ("Action", "Боевик"), []),
        ("det_irony", ("Ironical detective", "Иронический детектив"), []),
        ("det_history", ("Historical detective", "Исторический детектив"), []),
        ("det_espionage", ("Espionage detective", "Шпионский детектив"), []),
        ("det_crime", ("Crime detective", "Криминальный детектив"), []),
        ("det_political", ("Political detective", "Политический детектив"), []),
        ("det_maniac", ("Maniacs", "Маньяки"), []),
        ("det_hard", ("Hard-boiled detective", "Крутой детектив"), []),
        ("thriller", ("Thriller", "Триллер"), []),
        ("detective", ("Detective", "Детектив"), []),
    ]),
    (("Prose", "Проза"), [
        ("prose_classic", ("Classics prose", "Классическая проза"), []),
        ("prose_history", ("Historical prose", "Историческая проза"), []),
        ("prose_contemporary", ("Contemporary prose", "Современная проза"), []),
        ("prose_counter", ("Counterculture", "Контркультура"), []),
        ("prose_rus_classic", ("Russian classics", "Русская классическая проза"), []),
        ("prose_su_classics", ("Soviet classics", "Советская классическая проза"), []),
    ]),
    (("Romance", "Любовные романы"), [
        ("love_contemporary", ("Contemporary romance", "Современные любовные романы"), []),
        ("love_history", ("Historical romance", "Исторические любовные романы"), []),
        ("love_detective", ("Detective romance", "Остросюжетные любовные романы"), []),
        ("love_short", ("Short romance", "Короткие любовные романы"), []),
        ("love_erotica", ("Erotica", "Эротика"), []),
    ]),
    (("Adventure", "Приключения"), [
        ("adv_western", ("Western", "Вестерн"), []),
        ("adv_history", ("History", "Исторические приключения"), []),
        ("adv_indian", ("Indians", "Приключения про индейцев"), []),
        ("adv_maritime", ("Maritime fiction", "Морские приключения"), []),
        ("adv_geo", ("Travel and geography", "Путешествия и география"), []),
        ("adv_animal", ("Nature and animals", "Природа и животные"), []),
        ("adventure", ("Other adventure", "Прочие приключения"), []),
    ]),
    (("Children's", "Детское"), [
        ("child_tale", ("Fairy tales", "Сказка"), []),
        ("child_verse", ("Verses", "Детские стихи"), []),
        ("child_prose", ("Prose for kids", "Детская проза"), []),
        ("child_sf", ("Science fiction for kids", "Детская фантастика"), []),
        ("child_det", ("Detectives and thrillers", "Детские остросюжетные"), []),
        ("child_adv", ("Adventures for kids", "Детские приключения"), []),
        ("child_education", ("Education for kids", "Детская образовательная литература"), []),
        ("children", ("Other for kids", "Прочая детская литература"), []),
    ]),
    (("Poetry & dramaturgy", "Поэзия и драматургия"), [
        ("poetry", ("Poetry", "Поэзия"), []),
        ("dramaturgy", ("Dramaturgy", "Драматургия"), []),
    ]),
    (("Antique literature", "Старинное"), [
        ("antique_ant", ("Antique", "Античная литература"), []),
        ("antique_european", ("European", "Европейская старинная литература"), []),
        ("antique_russian", ("Old Russian", "Древнерусская литература"), []),
        ("antique_east", ("Old East", "Древневосточная литература"), []),
        ("antique_myths", ("Myths, legends and epos", "Мифы, легенды и эпос"), []),
        ("antique", ("Other antique", "Прочая старинная литература"), []),
    ]),
    (("Science & education", "Наука и образование"), [
        ("sci_history", ("History", "История"), []),
        ("sci_psychology", ("Psychology", "Психология"), []),
        ("sci_culture", ("Cultural science", "Культурология"), []),
        ("sci_religion", ("Religious studies", "Религиоведение"), []),
        ("sci_philosophy", ("Philosophy", "Философия"), []),
        ("sci_politics", ("Politics", "Политика"), []),
        ("sci_business", ("Business literature", "Деловая литература"), []),
        ("sci_juris", ("Jurisprudence", "Юриспруденция"), []),
        ("sci_linguistic", ("Linguistics", "Языкознание"), []),
        ("sci_medicine", ("Medicine", "Медицина"), []),
        ("sci_phys", ("Physics", "Физика"), []),
        ("sci_math", ("Mathematics", "Математика"), []),
        ("sci_chem", ("Chemistry", "Химия"), []),
        ("sci_biology", ("Biology", "Биология"), []),
        ("sci_tech", ("Technical", "Технические науки"), []),
        ("science", ("Other science", "Прочая научная литература"), []),
    ]),
    (("Computers & internet", "Компьютеры и интернет"), [
        ("comp_www", ("Internet", "Интернет"), []),
        ("comp_programming", ("Programming", "Программирование"), []),
        ("comp_hard", ("Hardware", "Компьютерное железо"), []),
        ("comp_soft", ("Software", "Программы"), []),
        ("comp_db", ("Databases", "Базы данных"), []),
        ("comp_osnet", ("OS and networking", "ОС и сети"), []),
        ("computers", ("Other computers", "Прочая компьютерная литература"), []),
    ]),
    (("Reference", "Справочная литература"), [
        ("ref_encyc", ("Encyclopedias", "Энциклопедии"), []),
        ("ref_dict", ("Dictionaries", "Словари"), []),
        ("ref_ref", ("Reference", "Справочники"), []),
        ("ref_guide", ("Guidebooks", "Руководства"), []),
        ("reference", ("Other references", "Прочая справочная литература"), []),
    ]),
    (("Nonfiction", "Документальная литература"), [
        ("nonf_biography", ("Biography and memoirs", "Биографии и мемуары"), []),
        ("nonf_publicism", ("Publicism", "Публицистика"), []),
        ("nonf_criticism", ("Criticism", "Критика"), []),
        ("design", ("Art and design", "Искусство и дизайн"), []),
        ("nonfiction", ("Other nonfiction", "Прочая документальная литература"), []),
    ]),
    (("Religion & spirituality", "Религия и духовность"), [
        ("religion_rel", ("Religion", "Религия"), []),
        ("religion_esoterics", ("Esoterics", "Эзотерика"), []),
        ("religion_self", ("Self-improvement", "Самосовершенствование"), []),
        ("religion", ("Other religion", "Прочая религиозная литература"), []),
    ]),
    (("Humor", "Юмор"), [
        ("humor_anecdote", ("Anecdote", "Анекдоты"), []),
        ("humor_prose", ("Humor prose", "Юмористическая проза"), []),
        ("humor_verse", ("Humor verses", "Юмористические стихи"), []),
        ("humor", ("Other humor", "Прочий юмор"), []),
    ]),
    (("Home & family", "Дом и семья"), [
        ("home_cooking", ("Cooking", "Кулинария"), []),
        ("home_pets", ("Pets", "Домашние животные"), []),
        ("home_crafts", ("Hobbies and crafts", "Хобби и ремесла"), []),
        ("home_entertain", ("Entertaining", "Развлечения"), []),
        ("home_health", ("Health", "Здоровье"), []),
        ("home_garden", ("Garden", "Сад и огород"), []),
        ("home_diy", ("Do it yourself", "Сделай сам"), []),
        ("home_sport", ("Sports", "Спорт"), []),
        ("home_sex", ("Erotica and sex", "Эротика, секс"), []),
        ("home", ("Other home and family", "Прочее домоводство"), []),
    ]),
]


def entity_file():
    lines = ["<!-- The named character entities of HTML, generated by",
             "     data/formats/generate.py from Python's html.entities. -->"]
    for name, code in sorted(html.entities.name2codepoint.items()):
        if name not in XML_OWN:
            lines.append('<!ENTITY %s "&#%d;">' % (name, code))
    return "\n".join(lines) + "\n"


def genre_file():
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           "<!-- FictionBook 2 genre codes with English and Russian titles,",
           "     generated by data/formats/generate.py. -->",
           "<fbgenrestransfer>"]
    for (group_en, group_ru), genres in GENRES:
        out.append("  <genre>")
        out.append('    <root-descr lang="en" genre-title=%s/>' % quoteattr(group_en))
        out.append('    <root-descr lang="ru" genre-title=%s/>' % quoteattr(group_ru))
        out.append("    <subgenres>")
        for code, (title_en, title_ru), alternatives in genres:
            out.append("      <subgenre value=%s>" % quoteattr(code))
            out.append('        <genre-descr lang="en" title=%s/>' % quoteattr(title_en))
            out.append('        <genre-descr lang="ru" title=%s/>' % quoteattr(title_ru))
            for alternative in alternatives:
                out.append("        <genre-alt value=%s/>" % quoteattr(alternative))
            out.append("      </subgenre>")
        out.append("    </subgenres>")
        out.append("  </genre>")
    out.append("</fbgenrestransfer>")
    return "\n".join(out) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    here = os.path.dirname(os.path.abspath(sys.argv[0]))
    entities = entity_file()
    write(os.path.join(here, "fb2", "fb2.ent"), entities)
    write(os.path.join(here, "xhtml", "xhtml.ent"), entities)
    write(os.path.join(here, "fb2", "fb2genres.xml"), genre_file())


if __name__ == "__main__":
    main()
