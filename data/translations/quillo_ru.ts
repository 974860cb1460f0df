<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>EImFrame</name>
    <message>
        <source>9/0</source>
        <translation>9/0</translation>
    </message>
</context>
<context>
    <name>MessageEventDialog</name>
    <message>
        <source>please input correct date and time:
Year:yyyy Mounth:MM Day dd
Hour:hh Minute:mm</source>
        <translation>Введите правильные дату и время:
Год:гггг Месяц:ММ День:дд
Часы:чч Минуты:мм Секунды:сс</translation>
    </message>
</context>
<context>
    <name>Template</name>
    <message>
        <source>Connect Net Fail</source>
        <extracomment>Shown when the confirmation of a password typed into a store form differs from the password.</extracomment>
        <translation>Пароли не совпадают</translation>
    </message>
</context>
</TS>
