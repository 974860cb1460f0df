"""Draws the message dialogs' and the input method's pictures (called by
generate.py; needs python3-pil and the fonts fonts-dejavu-core and
fonts-wqy-microhei).

The words are ours: every bar and question in English_Uk/ and Russian/, the
fixed pictures (network, download and automatic-download messages) in
Chinese. All are 8-bit grey PNG files, black on white, but for the two
notices of a scheduled download that cannot start (networkbad.jpg,
memnotenough.jpg): grey JPEG files, as their names have it, filling the
screen below the title bar. Their one path serves every interface
language, so each carries its words in English and in Russian.
"""

import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
LATIN_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
LATIN_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
CHINESE_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

BAR = (596, 66)
QUESTION = (596, 134)
WHITE, BLACK, GREY = 255, 0, 128


def font(size, chinese=False, bold=False):
    if chinese:
        return ImageFont.truetype(CHINESE_FONT, size)
    return ImageFont.truetype(LATIN_BOLD if bold else LATIN_FONT, size)


def canvas(size):
    image = Image.new("L", size, WHITE)
    return image, ImageDraw.Draw(image)


def centred(draw, box, text, face):
    left, top, right, bottom = box
    x0, y0, x1, y1 = draw.multiline_textbbox((0, 0), text, font=face, align="center")
    x = left + (right - left - (x1 - x0)) / 2 - x0
    y = top + (bottom - top - (y1 - y0)) / 2 - y0
    draw.multiline_text((x, y), text, font=face, fill=BLACK, align="center")


def save(image, *path):
    target = os.path.join(HERE, *path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    if target.endswith(".jpg"):
        image.save(target, quality=95, optimize=True)
    else:
        image.save(target, optimize=True)


def battery_symbol(draw, x, y):
    draw.rectangle((x, y, x + 36, y + 20), outline=BLACK, width=3)
    draw.rectangle((x + 37, y + 6, x + 41, y + 14), fill=BLACK)
    draw.rectangle((x + 5, y + 5, x + 9, y + 15), fill=BLACK)


def framed(draw, size):
    """The dialogs' 4-pixel black frame, drawn into the picture as well:
    the picture covers the dialog's own frame."""
    width, height = size
    right = min(width, 596)
    draw.rectangle((0, 0, width - 1, 3), fill=BLACK)
    draw.rectangle((0, 0, 3, height - 1), fill=BLACK)
    draw.rectangle((0, height - 4, width - 1, height - 1), fill=BLACK)
    draw.rectangle((right - 4, 0, right - 1, height - 1), fill=BLACK)


def bar(text, chinese=False, symbol=None, size=22):
    image, draw = canvas(BAR)
    framed(draw, BAR)
    left = 0
    if symbol == "battery":
        battery_symbol(draw, 40, 23)
        left = 80
    centred(draw, (left, 0, BAR[0], BAR[1]), text, font(size, chinese))
    return image


def progress_bar(text, filled):
    image, draw = canvas(BAR)
    framed(draw, BAR)
    centred(draw, (0, 0, 330, BAR[1]), text, font(22, True))
    for i in range(10):
        x = 330 + i * 24
        draw.rectangle((x, 23, x + 18, 41), outline=BLACK, width=2, fill=BLACK if i < filled else WHITE)
    return image


def arrow(draw, x, y, up):
    if up:
        draw.polygon([(x, y + 16), (x + 12, y), (x + 24, y + 16)], fill=BLACK)
    else:
        draw.polygon([(x, y), (x + 12, y + 16), (x + 24, y)], fill=BLACK)


def question(upper, lower, chinese=False, size=(596, 134)):
    """upper and lower: the answers of the upper arrow (key 3) and the lower
    arrow (key 11), drawn against the right edge; None leaves a row out."""
    image, draw = canvas(size)
    framed(draw, size)
    width, height = size
    face = font(24, chinese)
    rows = ((upper, 18, True), (lower, height - 46, False))
    for label, top, up in rows:
        if label is None:
            continue
        x0, _, x1, _ = draw.textbbox((0, 0), label, font=face)
        arrow(draw, min(width, 596) - 40, top + 6, up)
        draw.text((min(width, 596) - 52 - (x1 - x0), top), label, font=face, fill=BLACK)
    return image, draw


def usb_picture(texts):
    image, draw = canvas((600, 800))
    centred(draw, (0, 60, 600, 160), texts[0], font(40, bold=True))
    # A computer and a reader joined by a cable.
    draw.rectangle((70, 260, 290, 420), outline=BLACK, width=6)
    draw.rectangle((150, 420, 210, 450), fill=BLACK)
    draw.rectangle((110, 450, 250, 462), fill=BLACK)
    draw.rectangle((400, 250, 520, 430), outline=BLACK, width=6)
    draw.rectangle((418, 270, 502, 390), outline=GREY, width=3)
    draw.line((290, 380, 340, 380, 340, 470, 460, 470, 460, 430), fill=BLACK, width=5)
    centred(draw, (20, 540, 580, 760), texts[1], font(28))
    return image


NOTICE = (600, 736)

# The notices of the automatic download screen: title and advice, English
# above Russian.
NOTICE_TEXTS = {
    "networkbad.jpg": (
        ("Network Connection Failed", "Today's download could not start.\nCheck the Wi-Fi network, then\nswitch automatic download on again."),
        ("Нет подключения к сети", "Сегодняшняя загрузка не началась.\nПроверьте сеть Wi-Fi и снова\nвключите автоматическую загрузку."),
    ),
    "memnotenough.jpg": (
        ("No SD Card for the Download", "Insert the SD card, or choose\nFlash as the download path,\nthen switch automatic download on again."),
        ("Нет SD-карты для загрузки", "Вставьте SD-карту или выберите\nпамять устройства для загрузки и\nснова включите автоматическую загрузку."),
    ),
}


def wifi_symbol(draw, cx, cy):
    """Three arcs over a dot: the Wi-Fi sign, crossed out."""
    for radius in (30, 55, 80):
        draw.arc((cx - radius, cy - radius, cx + radius, cy + radius), 225, 315, fill=BLACK, width=12)
    draw.ellipse((cx - 10, cy - 10, cx + 10, cy + 10), fill=BLACK)
    cross(draw, cx + 70, cy - 20)


def card_symbol(draw, cx, cy):
    """An SD card's outline in grey (the empty slot), crossed out."""
    left, top, right, bottom = cx - 45, cy - 60, cx + 45, cy + 60
    draw.polygon([(left + 25, top), (right, top), (right, bottom), (left, bottom), (left, top + 25)],
                 outline=GREY, width=6)
    for k in range(4):
        x = left + 32 + 14 * k
        draw.rectangle((x, top + 12, x + 7, top + 32), fill=GREY)
    cross(draw, cx + 70, cy + 30)


def cross(draw, cx, cy):
    draw.ellipse((cx - 28, cy - 28, cx + 28, cy + 28), fill=BLACK)
    draw.line((cx - 13, cy - 13, cx + 13, cy + 13), fill=WHITE, width=7)
    draw.line((cx - 13, cy + 13, cx + 13, cy - 13), fill=WHITE, width=7)


def notice(texts, symbol):
    image, draw = canvas(NOTICE)
    symbol(draw, 300, 190)
    top = 300
    for index, (title, advice) in enumerate(texts):
        if index:
            dotted_line(draw, top - 18, NOTICE[0], 60)
        centred(draw, (0, top, 600, top + 52), title, font(30, bold=True))
        centred(draw, (20, top + 56, 580, top + 196), advice, font(22))
        top += 216
    return image


def notice_pictures():
    save(notice(NOTICE_TEXTS["networkbad.jpg"], wifi_symbol), "networkbad.jpg")
    save(notice(NOTICE_TEXTS["memnotenough.jpg"], card_symbol), "memnotenough.jpg")


LANGUAGE_TEXTS = {
    "English_Uk": {
        "insert_sd.png": "Please insert SD card",
        "not_directory.png": "Content page not available",
        "loading.png": "Loading... Do not remove the card",
        "low_power.png": "Low Power. Shutting down...",
        "saving_power.png": "Saving Power, Shutting Down...",
        "system_busy.png": "Loading... Please Wait...",
        "format_not_support.png": "Not Supported",
        "file_not_exist.png": "No File",
        "no_bookmarks.png": "No Available Bookmarks",
        "copy_image.png": "Copying. Don't remove the card",
        "error_sd.png": "SD Card Loading Error, Please Restart the Reader",
        "Nospace.png": "Not Enough Space",
        "bigfile.png": "Loading, Please Wait...",
        "file_exist.png": "File exists",
        "mmfail.bmp": "This package cannot be opened",
        "usb": ("Data Transfer Mode", "To Continue Reading, Please Eject\nthe Device From the Computer"),
        "transfer": "Data Transfer Mode",
        "charge": "Charge Mode",
        "cable": "Connected to a computer",
        "confirm": "Confirm",
        "return": "Return",
        "format": "Format the internal memory?",
    },
    "Russian": {
        "insert_sd.png": "Вставьте SD-карту",
        "not_directory.png": "Оглавление недоступно",
        "loading.png": "Загрузка... Не извлекайте карту",
        "low_power.png": "Батарея разряжена. Выключение...",
        "saving_power.png": "Энергосбережение. Выключение...",
        "system_busy.png": "Загрузка... Подождите...",
        "format_not_support.png": "Формат не поддерживается",
        "file_not_exist.png": "Файл не найден",
        "no_bookmarks.png": "Закладок нет",
        "copy_image.png": "Копирование. Не извлекайте карту",
        "error_sd.png": "Ошибка SD-карты. Перезапустите устройство",
        "Nospace.png": "Недостаточно места",
        "bigfile.png": "Загрузка, подождите...",
        "file_exist.png": "Файл уже существует",
        "mmfail.bmp": "Этот пакет не открывается",
        "usb": ("Режим передачи данных", "Чтобы продолжить чтение,\nотключите устройство от компьютера"),
        "transfer": "Передача данных",
        "charge": "Зарядка",
        "cable": "Подключено к компьютеру",
        "confirm": "Подтвердить",
        "return": "Назад",
        "format": "Отформатировать память?",
    },
}

CHINESE_BARS = {
    "net-connect_c.png": "正在连接网络，请稍候……",
    "wifi-set-ok_c.png": "网络设置成功！",
    "net-connect-fail_c.png": "网络连接超时！",
    "download.png": "正在下载到SD卡的Download文件夹……",
    "wifimodfail.png": "无线网络驱动加载失败！",
    "wifimodok.png": "无线网络驱动加载成功！",
    "wifiportfail.png": "无线网络协议设置失败！",
    "wifiportok.png": "无线网络协议设置成功！",
    "wifiessidfail.png": "无线网络ESSID设置失败！",
    "wifiessidok.png": "无线网络ESSID设置成功！",
    "wifiipfail.png": "IP地址设置失败！",
    "wifiipok.png": "IP地址设置成功！",
    "umnoutwifi.png": "正在关闭网络连接，请稍候",
}


def language_pictures():
    for folder, texts in LANGUAGE_TEXTS.items():
        for name, text in texts.items():
            # The store package's failure is a BMP by the name its dialog
            # asks for; every other bar is a PNG.
            if name.endswith((".png", ".bmp")):
                save(bar(text, symbol="battery" if name == "low_power.png" else None), folder, name)
        save(usb_picture(texts["usb"]), folder, "datatransfer.png")
        image, draw = question(texts["transfer"], texts["charge"], size=(600, 133))
        # Centred in the 596 x 134 question, the wider picture moves two
        # pixels left: its frame is drawn thick enough to meet the dialog's.
        draw.rectangle((0, 0, 5, 132), fill=BLACK)
        draw.rectangle((590, 0, 599, 132), fill=BLACK)
        draw.rectangle((0, 128, 599, 132), fill=BLACK)
        save(image, folder, "usbstaticconnect.png")
        # Without the flash on offer only charging is answered; the upper
        # row says what the cable reached, so the box is not half empty.
        image, draw = question(None, texts["charge"])
        centred(draw, (20, 0, 576, 67), texts["cable"], font(24))
        save(image, folder, "usb_halvorn.png")
        image, draw = question(texts["confirm"], texts["return"])
        centred(draw, (20, 0, 380, 134), texts["format"], font(24))
        save(image, folder, "format_confirm.png")


def chinese_pictures():
    for name, text in CHINESE_BARS.items():
        save(bar(text, chinese=True), name)
    for i, filled in ((1, 0), (2, 5), (3, 10)):
        save(progress_bar("正在加载驱动", filled), "wifimod%d.png" % i)
    for name, text in (("autodownok.png", "自动下载成功"), ("autodownfail.png", "自动下载失败")):
        image, draw = question(None, "返回", chinese=True)
        centred(draw, (20, 0, 450, 134), text, font(30, True))
        save(image, name)


def dotted_line(draw, y, width, left=4):
    for x in range(left, width - left, 4):
        draw.point((x, y), fill=BLACK)
        draw.point((x + 1, y), fill=BLACK)


def keyboard_symbol(draw, x, y):
    draw.rounded_rectangle((x, y, x + 44, y + 28), radius=4, outline=BLACK, width=2)
    for row in range(2):
        for col in range(5):
            kx, ky = x + 5 + col * 7 + row * 3, y + 5 + row * 7
            draw.rectangle((kx, ky, kx + 4, ky + 4), fill=BLACK)
    draw.rectangle((x + 10, y + 20, x + 34, y + 23), fill=BLACK)


def input_frame(groups=None):
    """The strip that labels the buttons: a keyboard symbol, eight rows at
    y 65 + 67i, the ninth button's row at 601 and the delete row below."""
    image, draw = canvas((75, 734))
    draw.line((0, 0, 0, 733), fill=BLACK, width=2)
    keyboard_symbol(draw, 15, 18)
    for i in range(10):
        dotted_line(draw, 64 + 67 * i, 75)
    if groups:
        face = font(18)
        for i, text in enumerate(groups):
            centred(draw, (3, 65 + 67 * i, 75, 131 + 67 * i), text, face)
    return image


def icon_pictures():
    image, draw = canvas((37, 32))  # leave: an arrow bending back
    draw.line((30, 4, 30, 20, 8, 20), fill=BLACK, width=3)
    draw.polygon([(2, 20), (12, 11), (12, 29)], fill=BLACK)
    save(image, "return.png")

    image, draw = canvas((36, 36))  # delete: a key with a cross, pointing left
    draw.polygon([(2, 18), (12, 7), (33, 7), (33, 29), (12, 29)], outline=BLACK, width=2)
    draw.line((17, 12, 27, 24), fill=BLACK, width=3)
    draw.line((27, 12, 17, 24), fill=BLACK, width=3)
    save(image, "im_backspace.png")

    image, draw = canvas((40, 40))  # select: the enter arrow
    draw.line((33, 6, 33, 26, 10, 26), fill=BLACK, width=4)
    draw.polygon([(3, 26), (13, 16), (13, 36)], fill=BLACK)
    save(image, "im_enter.png")

    image, draw = canvas((28, 12))  # space: an open bracket
    draw.line((2, 1, 2, 10, 25, 10, 25, 1), fill=BLACK, width=2)
    save(image, "im_space.png")

    for name, up in (("im_up.png", True), ("im_down.png", False)):
        image, draw = canvas((20, 10))
        if up:
            draw.polygon([(1, 9), (10, 0), (19, 9)], fill=BLACK)
        else:
            draw.polygon([(1, 0), (10, 9), (19, 0)], fill=BLACK)
        save(image, name)


def menu_pictures():
    image, draw = canvas((70, 465))
    draw.rectangle((0, 0, 69, 464), outline=BLACK, width=2)
    # The first row, key 10's, is pinyin: named, so that it is offered as
    # the others are.
    rows = ["拼音", "123", "*#?", "ABC", "abc", "АБВ", "абв"]
    for i, text in enumerate(rows):
        top = 2 + i * 66
        if i:
            dotted_line(draw, top, 70)
        centred(draw, (2, top, 68, top + 66), text, font(18, chinese=i == 0))
    save(image, "im_modeMenu.png")

    image, draw = canvas((70, 668))
    draw.rectangle((0, 0, 69, 667), outline=BLACK, width=2)
    dotted_line(draw, 64, 70)
    for k in range(1, 10):
        dotted_line(draw, 68 * k - 4 + 66, 70)
    save(image, "im_candiMenu.png")


def search_bar(dark):
    image, draw = canvas((450, 37))
    if dark:
        draw.rectangle((0, 0, 449, 36), fill=BLACK)
    draw.rounded_rectangle((4, 1, 360, 35), radius=17, outline=WHITE if dark else BLACK, width=2, fill=WHITE)
    ink = WHITE if dark else BLACK
    draw.rounded_rectangle((372, 3, 444, 33), radius=6, outline=ink, width=2)
    draw.line((420, 11, 420, 22, 398, 22), fill=ink, width=3)
    draw.polygon([(390, 22), (399, 15), (399, 29)], fill=ink)
    return image


def main():
    language_pictures()
    chinese_pictures()
    notice_pictures()
    save(input_frame(), "im_frame.png")
    save(input_frame(["АБВГД", "ЕЁЖЗ", "ИЙКЛ", "МНОП", "РСТУ", "ФХЦЧ", "ШЩЪЫ", "ЬЭЮЯ"]), "rusUp_frame.png")
    icon_pictures()
    menu_pictures()
    save(search_bar(False), "im_search.png")
    save(search_bar(True), "im_search_b.png")
