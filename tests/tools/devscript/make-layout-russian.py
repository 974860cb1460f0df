#!/usr/bin/env python3
"""Makes the book of the Russian layout run (variants/layout-russian), written
here: a Russian travel note in windows-1251, as Russian texts on a card
mostly come, whose routes are written the Russian way, the stops joined by
dashes without spaces around the quoted names (Москва—«Заря»—Владимир).
Russian line-breaking lets a line end at either side of such a dash, the
English rules nowhere inside the route, so a page broken by the wrong
language's rules ends its lines elsewhere.
The output is committed; CI needs no tool.
    python3 tests/tools/devscript/make-layout-russian.py"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BOOKS = os.path.join(HERE, "variants", "layout-russian", "card", "Books")
TOWNS = ("Москва", "Тверь", "Клин", "Торжок", "Вышний Волочёк", "Бологое", "Окуловка",
         "Чудово", "Тосно", "Любань", "Новгород", "Валдай", "Крестцы", "Ямская")
TRAINS = ("Заря", "Северная звезда", "Ладога", "Волга", "Дружба", "Полярный", "Ласточка")
SENTENCES = (
    "Утром мы сели на поезд {a}—«{t}»—{b} и долго смотрели в окно.",
    "Проводница сказала, что до станции {b} ехать ещё часа три, а потом будет {c}.",
    "На перроне продавали пирожки, яблоки и газеты; маршрут {c}—«{t}»—{a} был отменён.",
    "Сосед по купе рассказывал о своей поездке {b}—«{u}»—{c} прошлой зимой.",
    "Мы пили чай из стаканов в подстаканниках и читали расписание вслух.",
)


def text():
    paragraphs = []
    n = 0
    for chapter in range(1, 7):
        paragraphs.append("Глава %d" % chapter)
        for paragraph in range(5):
            words = []
            for sentence in SENTENCES:
                a, b, c = (TOWNS[(n * k + paragraph + k) % len(TOWNS)] for k in (3, 5, 8))
                t, u = TRAINS[n % len(TRAINS)], TRAINS[(n + 3) % len(TRAINS)]
                words.append(sentence.format(a=a, b=b, c=c, t=t, u=u))
                n += 1
            paragraphs.append(" ".join(words))
    return "\r\n".join(paragraphs) + "\r\n"


def main():
    os.makedirs(BOOKS, exist_ok=True)
    with open(os.path.join(BOOKS, "a.txt"), "wb") as f:
        f.write(text().encode("cp1251"))


if __name__ == "__main__":
    main()
