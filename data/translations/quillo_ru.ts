<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>InfoLines</name>
    <message>
        <source>NO SPACE!</source>
        <extracomment>Shown when a setting, bookmark or list could not be saved because its storage is full.</extracomment>
        <translation>Недостаточно места: изменения не сохранены</translation>
    </message>
    <message>
        <source>Save Fail</source>
        <extracomment>Shown when a setting, bookmark or list could not be saved for another reason than a full storage.</extracomment>
        <translation>Не удалось сохранить изменения</translation>
    </message>
</context>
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
    <name>MainMenu</name>
    <message>
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>В избранное</translation>
    </message>
    <message>
        <source>Go to page</source>
        <translation>Перейти к странице</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Новая папка</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Музыка</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>My Favorites</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <translation>Миниатюры</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <translation>10 минут</translation>
    </message>
    <message>
        <source>20 minutes</source>
        <translation>20 минут</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 минут</translation>
    </message>
    <message>
        <source>60 minutes</source>
        <translation>60 минут</translation>
    </message>
    <message>
        <source>120 minutes</source>
        <translation>120 минут</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Confirm: user settings will be lost</source>
        <translation>Подтвердить: настройки будут удалены</translation>
    </message>
    <message>
        <source>Key1</source>
        <translation>Ключ 1</translation>
    </message>
    <message>
        <source>Key2</source>
        <translation>Ключ 2</translation>
    </message>
    <message>
        <source>Key3</source>
        <translation>Ключ 3</translation>
    </message>
    <message>
        <source>Key4</source>
        <translation>Ключ 4</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открытая</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Общая</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Internal Memory</source>
        <translation>Память</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Display Mode</source>
        <translation>Вид списка</translation>
    </message>
    <message>
        <source>Display Book Cover</source>
        <translation>Обложки</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation>По названию</translation>
    </message>
    <message>
        <source>Sort by Author</source>
        <translation>По автору</translation>
    </message>
    <message>
        <source>Sort by Type</source>
        <translation>По типу</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Далее</translation>
    </message>
</context>
<context>
    <name>MySettings</name>
    <message>
        <source>Latest firmware and how to install it:
see the Quillo web site.</source>
        <translation>Новая прошивка и как её установить:
на веб-сайте Quillo.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Настройки системы</translation>
    </message>
    <message>
        <source>Auto Shutdown Settings</source>
        <translation>Автовыключение</translation>
    </message>
    <message>
        <source>About Product</source>
        <translation>Информация о системе</translation>
    </message>
    <message>
        <source>Restore Factory Settings</source>
        <translation>Возврат к заводским настройкам</translation>
    </message>
    <message>
        <source>setting will be lost.</source>
        <translation>(все настройки будут удалены)</translation>
    </message>
    <message>
        <source>Format Diskette Settings</source>
        <translation>Форматирование</translation>
    </message>
    <message>
        <source>System Time</source>
        <translation>Системное время</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>Название устройства</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Год</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Минута</translation>
    </message>
    <message>
        <source>SD card does not exist!!!</source>
        <translation>Карта не вставлена</translation>
    </message>
</context>
<context>
    <name>FavouriteFile</name>
    <message>
        <source>confirm</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>No File!</source>
        <translation>Файл отсутствует!</translation>
    </message>
    <message>
        <source>The file is not exist!!!</source>
        <translation>Файл не найден!</translation>
    </message>
</context>
<context>
    <name>RecentFile</name>
    <message>
        <source>Recent Books</source>
        <translation>История просмотров</translation>
    </message>
    <message>
        <source>confirm</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>No File!</source>
        <translation>Файл отсутствует!</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>No dictionary</source>
        <translation>Нет словаря</translation>
    </message>
    <message>
        <source>Closing network, please wait...</source>
        <translation>Сеть отключается, подождите...</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>FinanceEconomics</source>
        <translation>Финансы и экономика</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Newspapers</source>
        <translation>Газеты</translation>
    </message>
    <message>
        <source>Books</source>
        <translation>Книги</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Музыка</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Фото</translation>
    </message>
    <message>
        <source>Bookmarks</source>
        <translation>Закладки</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Недавние</translation>
    </message>
    <message>
        <source>Bookstore</source>
        <translation>Магазин книг</translation>
    </message>
    <message>
        <source>Newspaperstore</source>
        <translation>Магазин газет</translation>
    </message>
    <message>
        <source>File Explorer</source>
        <translation>Проводник</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation>Руководство</translation>
    </message>
    <message>
        <source>MyLife</source>
        <translation>Моя жизнь</translation>
    </message>
    <message>
        <source>TesmoorTown</source>
        <translation>Тесмур</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Повтор всех</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Случайно</translation>
    </message>
    <message>
        <source>Repeat Once</source>
        <translation>Повтор одной</translation>
    </message>
    <message>
        <source>a book is opening,please close first</source>
        <translation>Книга уже открыта, сначала закройте её</translation>
    </message>
</context>
<context>
    <name>Dictionary</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>New Search</source>
        <translation>Новый поиск</translation>
    </message>
    <message>
        <source>Search: </source>
        <translation>Поиск:</translation>
    </message>
</context>
<context>
    <name>MusicPlaylistShowlist</name>
    <message>
        <source>Playlists</source>
        <translation>Плейлисты</translation>
    </message>
    <message>
        <source>No File!</source>
        <translation>Файл отсутствует!</translation>
    </message>
    <message>
        <source>confirm</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
</context>
<context>
    <name>ListWindow</name>
    <message>
        <source>Book</source>
        <translation>Книги</translation>
    </message>
</context>
<context>
    <name>BookSearch</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>New Search</source>
        <translation>Новый поиск</translation>
    </message>
    <message>
        <source>No File!</source>
        <translation>Файлы не найдены</translation>
    </message>
</context>
<context>
    <name>BookShelf</name>
    <message>
        <source>Book</source>
        <translation>Книги</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>No File!</source>
        <translation>Файл отсутствует!</translation>
    </message>
    <message>
        <source>confirm</source>
        <translation>Да</translation>
    </message>
</context>
<context>
    <name>NewspaperShelf</name>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>No File!</source>
        <translation>Файл отсутствует!</translation>
    </message>
    <message>
        <source>confirm</source>
        <translation>Да</translation>
    </message>
</context>
<context>
    <name>QuilloTown</name>
    <message>
        <source>Bookstore</source>
        <translation>Книжный магазин</translation>
    </message>
    <message>
        <source>Newspaperstore</source>
        <translation>Газетный киоск</translation>
    </message>
    <message>
        <source>Quillo Finances</source>
        <translation>Quillo Финансы</translation>
    </message>
    <message>
        <source>Quillo Life</source>
        <translation>Quillo Жизнь</translation>
    </message>
</context>
<context>
    <name>Template</name>
    <message>
        <source>Connect Net Fail</source>
        <extracomment>Shown when the confirmation of a password typed into a store form differs from the password.</extracomment>
        <translation>Пароли не совпадают</translation>
    </message>
    <message>
        <source>Connect Net Fail</source>
        <comment>network</comment>
        <extracomment>Shown when a store download or page request fails.</extracomment>
        <translation>Не удалось подключиться к сети</translation>
    </message>
    <message>
        <source>Download Incomplete</source>
        <extracomment>Shown when a store download ended with another size than the store page gave.</extracomment>
        <translation>Загрузка не завершена</translation>
    </message>
    <message>
        <source>Download Damaged</source>
        <extracomment>Shown when a store download arrived whole but its digest differs from the store page's.</extracomment>
        <translation>Загруженный файл повреждён</translation>
    </message>
    <message>
        <source>No Enough Space</source>
        <extracomment>Shown when the storage has too little room for a store download.</extracomment>
        <translation>Недостаточно места</translation>
    </message>
    <message>
        <source>Downloading ...</source>
        <extracomment>Shown while a store download runs.</extracomment>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>DownLoad successfull</source>
        <extracomment>Shown when a store download has ended well.</extracomment>
        <translation>Загрузка завершена</translation>
    </message>
    <message>
        <source>File Exist</source>
        <extracomment>Shown when the file a store page offers is already on the device.</extracomment>
        <translation>Файл уже есть на устройстве</translation>
    </message>
    <message>
        <source>Insert TF Card</source>
        <extracomment>Shown when a store download goes to the SD card and no card is in.</extracomment>
        <translation>Вставьте SD-карту</translation>
    </message>
    <message>
        <source>Create File Fail</source>
        <extracomment>Shown when a store download's file cannot be created.</extracomment>
        <translation>Не удалось создать файл</translation>
    </message>
    <message>
        <source>Connet Net,Please Wait ...</source>
        <extracomment>Shown when a store form could not be sent.</extracomment>
        <translation>Подключение, подождите...</translation>
    </message>
</context>
<context>
    <name>BookMarks</name>
    <message>
        <source>Bookmarks</source>
        <translation>Закладки</translation>
    </message>
    <message>
        <source>Bookmark</source>
        <translation>Закладка</translation>
    </message>
    <message>
        <source>AuthorsBook</source>
        <translation>Автор</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>Publisher</translation>
    </message>
    <message>
        <source>SeriesBook</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>No File!</source>
        <translation>Файл отсутствует!</translation>
    </message>
    <message>
        <source>Unknown Author</source>
        <translation>неизвестен</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>confirm</source>
        <translation>Да</translation>
    </message>
</context>
<context>
    <name>BookMarkDescription</name>
    <message>
        <source>Bookmarks</source>
        <translation>Закладки</translation>
    </message>
    <message>
        <source>confirm</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>No File!</source>
        <translation>Файл отсутствует!</translation>
    </message>
    <message>
        <source>Description-Page </source>
        <translation>Страница </translation>
    </message>
    <message>
        <source>ZoomSize:</source>
        <translation>Шрифт:</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Автор</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source> file</source>
        <translation>Файл</translation>
    </message>
</context>
<context>
    <name>FileBrowser</name>
    <message>
        <source>File Explorer</source>
        <translation>Проводник</translation>
    </message>
    <message>
        <source>confirm</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>No File!</source>
        <translation>Нет файлов</translation>
    </message>
    <message>
        <source>Warning:deleting File fail!!!</source>
        <translation>Некоторые файлы не удалось удалить</translation>
    </message>
</context>
<context>
    <name>MemorySelect</name>
    <message>
        <source>File Explorer</source>
        <translation>Проводник</translation>
    </message>
    <message>
        <source>Internal Memory</source>
        <translation>Внутренняя память</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Карта</translation>
    </message>
</context>
<context>
    <name>FileManage</name>
    <message>
        <source>Warning:pasting File fail!!!</source>
        <translation>Не удалось вставить файл</translation>
    </message>
</context>
<context>
    <name>WifiSettings</name>
    <message>
        <source>Corvane BookStore</source>
        <translation>Магазин книг Corvane</translation>
    </message>
    <message>
        <source>Corvane NewspaperStore</source>
        <translation>Магазин газет Corvane</translation>
    </message>
    <message>
        <source>Quillo Finances</source>
        <translation>Quillo Финансы</translation>
    </message>
    <message>
        <source>Quillo Life</source>
        <translation>Quillo Жизнь</translation>
    </message>
    <message>
        <source>Connect BookStore</source>
        <translation>Подключиться к магазину книг</translation>
    </message>
    <message>
        <source>Connect NewspaperStore</source>
        <translation>Подключиться к магазину газет</translation>
    </message>
    <message>
        <source>Connect Quillo Finances</source>
        <translation>Подключиться к Quillo Финансы</translation>
    </message>
    <message>
        <source>Connect Quillo Life</source>
        <translation>Подключиться к Quillo Жизнь</translation>
    </message>
    <message>
        <source>Net Settings</source>
        <translation>Настройки сети</translation>
    </message>
    <message>
        <source>WiFi Net Setting</source>
        <translation>Сеть Wi-Fi</translation>
    </message>
    <message>
        <source>3G Net Setting</source>
        <translation>Сеть 3G</translation>
    </message>
    <message>
        <source>Wifi Open</source>
        <translation>Wi-Fi включён</translation>
    </message>
    <message>
        <source>Wifi Close</source>
        <translation>Wi-Fi выключен</translation>
    </message>
    <message>
        <source>3G Open</source>
        <translation>3G включён</translation>
    </message>
    <message>
        <source>3G Close</source>
        <translation>3G выключен</translation>
    </message>
    <message>
        <source>Refrech</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>WPA Protected</source>
        <translation>Защита WPA</translation>
    </message>
    <message>
        <source>WPA2 Protected</source>
        <translation>Защита WPA2</translation>
    </message>
    <message>
        <source>WEP Protected</source>
        <translation>Защита WEP</translation>
    </message>
    <message>
        <source>Music is stoping... ...</source>
        <translation>Музыка останавливается...</translation>
    </message>
    <message>
        <source>Close network,please waiting...</source>
        <translation>Сеть отключается, подождите...</translation>
    </message>
    <message>
        <source>Load 3G Module...</source>
        <translation>Загрузка модуля 3G...</translation>
    </message>
    <message>
        <source>Pin value error!</source>
        <translation>Неверный PIN-код!</translation>
    </message>
    <message>
        <source>3G Load failed!</source>
        <translation>Не удалось загрузить 3G!</translation>
    </message>
    <message>
        <source>Connect Net Overtime!!!</source>
        <translation>Время подключения истекло!</translation>
    </message>
</context>
<context>
    <name>WifiInfo</name>
    <message>
        <source>Confirm</source>
        <translation>Подтвердить</translation>
    </message>
</context>
<context>
    <name>WepSetting</name>
    <message>
        <source>Wep information setting</source>
        <translation>Настройка WEP</translation>
    </message>
    <message>
        <source>Essid</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>Key index</source>
        <translation>Номер ключа</translation>
    </message>
    <message>
        <source>Assistant encrypt</source>
        <translation>Проверка подлинности</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
</context>
<context>
    <name>KXQtApplicationWindow</name>
    <message>
        <source>This book is empty</source>
        <translation>Книга пуста</translation>
    </message>
    <message>
        <source>This book is too long: only its beginning is shown</source>
        <translation>Книга слишком длинна: показано только её начало</translation>
    </message>
</context>
</TS>
