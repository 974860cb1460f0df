#!/bin/sh
# Makes the seeds of the device fuzz targets (device_*, network_settings,
# store_delivery, store_page_model): small, well-formed inputs of each
# reader, their parts apart on lines "====". Packages are made with Debian's
# lzop, databases with Debian's sqlite3, pictures with Python. Run from the
# repository: sh fuzz/support/make-device-seeds.sh
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
fuzz="$here/fuzz"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sep='
====
'
seeds() { mkdir -p "$fuzz/$1/seeds"; echo "$fuzz/$1/seeds"; }

# /proc: mounts, modules, kernel version.
out=$(seeds device_proc_tables)
printf '%s%s%s%s%s' \
'rootfs / rootfs rw 0 0
/dev/mmcblk0p1 /mnt/mmc vfat rw,iocharset=utf8 0 0
/dev/mtdblock7 /mnt/my\040flash vfat rw 0 0
/dev/sda1 /mnt/mmc/ vfat rw 0 0' "$sep" \
'g_file_storage 36216 0 - Live 0xbf04e000
s3c_udc_hs 17244 1 g_file_storage, Live 0xbf044000
gspi8686 194528 0 - Live 0xbf000000' "$sep" \
'Linux version 2.6.24-quillo (builder@host) (gcc version 4.3.2 (crosstool-NG-1.3.1) ) #12 PREEMPT Thu Sep 30 10:00:00 CST 2010' \
    > "$out/tables.txt"
printf '%s%s%s%s%s' '' "$sep" '' "$sep" \
'Linux version 2.6.28 (root@linux) (gcc version 4.4.1) #3 Fri Oct 1 09:00:00 CST 2011' > "$out/later.txt"

# /data/etc: file index, bookmark list, recent, favourites, stamps,
# settings, latest book.
out=$(seeds device_records)
printf '%s%s%s%s%s%s%s%s%s%s%s%s%s' \
'VQ Book Store:
/mnt/mmc/news
daily.vqk
0

EndVQ Book Store:


Books:
/mnt/mmc/Books
a.txt
1

/mnt/mmc/Books
novel.txt
0

EndBooks:


Music:
/mnt/flash/music
song.mp3
0

EndMusic:


Pictures:
EndPictures:


Booksmarks:
/mnt/mmc/Books
novel.1.bmk
0

EndBooksmarks:
' "$sep" \
'novel:
/mnt/mmc/Books
novel.1.bmk
0

Endnovel:
' "$sep" \
'/mnt/mmc/Books
novel.txt
3,0,0,2
0

' "$sep" \
'/mnt/mmc/Books
a.txt
Books

' "$sep" \
'/mnt/mmc/Books
0
Thu Dec 17 10:00:00 2026 4

' "$sep" \
'SYSTEMINIT
0

LANGUAGE
English

VolumeControl
3
' "$sep" \
'BOOK
/mnt/mmc/Books/novel.txt
' > "$out/records.txt"

# Bookmarks: a bookmark file, the bookmark list, a position text.
out=$(seeds device_bookmarks)
printf '%s%s%s%s%s' \
'/mnt/mmc/books
novel.txt
12,3,4,7
2
Chapter one
' "$sep" \
'novel:
/mnt/mmc/books
novel.1.bmk
0

Endnovel:
' "$sep" '12,3,4,7' > "$out/engine.txt"
printf '%s%s%s%s%s' \
'/mnt/mmc/books
novel.pdf
7
3
' "$sep" \
'novel:
/mnt/mmc/books
novel.1.bmk
0

Endnovel:
' "$sep" 'OEBPS/ch1.xhtml#p@3@x@7' > "$out/page.txt"

# Card names: paths below the card, Latin, Chinese (UTF-8) and odd ones.
out=$(seeds device_card_names)
printf '%s\n' 'news/daily.vqk' 'Books/novel.txt' 'Books/Novel.EPUB' 'music/song.mp3' \
    'pictures/cover.jpg' 'life/home.VQS' 'QuilloVQC/report.pdf' 'Books/a.3.bmk' \
    '中文/书名.txt' '中文/阿Q正传.fb2' 'odd/na me/..hidden.vqk' > "$out/names.txt"
printf '\262\351\265\304\n\260\242Q\n\241\241\241\242\nabc\n' > "$out/gbk.txt"

# The maintenance program: mode byte, program, signature, key.
out=$(seeds device_maintenance)
printf '\001#!/bin/sh\necho maintenance\n' > "$out/signed.bin"
printf '\003#!/bin/sh\necho maintenance\n' > "$out/tampered.bin"
printf '\000#!/bin/sh\n%s%s%s%s' "$sep" 'abcdefghabcdefghabcdefghabcdefghabcdefghabcdefghabcdefghabcdefgh' "$sep" \
    '3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c' > "$out/unsigned.bin"

# Network: 3G settings, a template, a scanned name, a WEP key, replies.
out=$(seeds network_settings)
printf '%s%s%s%s%s%s%s%s%s' \
'
g_bIsWifiMod = 1

g_nSearchMod = 0

g_nASearchMod = 2

g_nMSearchMod = 3' "$sep" \
'ctrl_interface=/var/run/wpa_supplicant
network={
	ssid="old"
	scan_ssid=1
	#psk="secret"
	psk=0123456789abcdef
}' "$sep" 'Home "Net"' "$sep" '0123456789' "$sep" \
'AT
OK
AT+CPIN?
+CPIN: SIM PIN

OK
AT+CPIN="1234"
OK
' > "$out/pin.txt"
printf '%s%s%s%s%s%s%s%s%s' '' "$sep" 'ssid="x"' "$sep" 'cafe' "$sep" 'abcde' "$sep" \
'AT+CFUN=1
OK
AT+CPIN?
+CPIN: READY

OK
' > "$out/ready.txt"
# A name script whose one line is two carriage returns, for an empty name:
# the input the fuzzer found keeping the second rewrite from matching the
# first.
printf '%s%s' '' "$sep" > "$out/kept-line-of-returns.txt"
printf '\r\r' >> "$out/kept-line-of-returns.txt"

# Store packages: a page, a cover file and a picture, one member each.
out=$(seeds store_delivery)
mkdir -p "$work/vq_book"
printf '{"001typelist":"text","001content":"Daily","001link":"page2.json"}\n' > "$work/vq_book/home.json"
printf '{"001typelist":"text","001content":"Second"}\n' > "$work/vq_book/page2.json"
printf 'title=Daily\nauthor=Li Bai&Du Fu\ntype=News\n' > "$work/vq_book/cover_file.json"
python3 -c 'import sys; sys.stdout.buffer.write(bytes((i * 7) % 251 for i in range(3000)))' > "$work/vq_book/quillocover.bmp"
python3 - "$work/vq_book/pic.png" <<'PY'
import struct, sys, zlib
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
rows = b"".join(b"\0" + bytes([0, 255] * 4) for _ in range(4))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 8, 4, 8, 0, 0, 0, 0)) \
    + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
touch -d '2020-01-02 03:04:05 UTC' "$work"/vq_book/*
(cd "$work" && lzop -P -c vq_book/home.json > m1.lzo && lzop -P -c --crc32 vq_book/quillocover.bmp > m2.lzo &&
    lzop -P -c -9 vq_book/pic.png > m3.lzo && lzop -P -c vq_book/page2.json > m4.lzo)
{ cat "$work/m1.lzo" "$work/m2.lzo" "$work/m3.lzo" "$work/m4.lzo"; printf '%s' "$sep"; cat "$work/vq_book/cover_file.json"; } > "$out/package.vqk"

# Store pages: every item kind, and a base64 picture.
out=$(seeds store_page_model)
picture=$(base64 -w 72 "$work/vq_book/pic.png" | sed 's/$/\\r\\n/' | tr -d '\n')
cat > "$out/items.json" <<JSON
{"001typelist":"text","001#x#":"10","001#y#":"10","001#w#":"200","001#h#":"30","001content":"Store","001font-size":"12","001keybroad":"1","001link":"page2.json",
 "002typelist":"image","002#x#":"10","002#y#":"50","002#w#":"8","002#h#":"4","002keybroad":"0301","002image-id":"a.png","002imagecontent":"$picture",
 "003typelist":"text-list","003count":"3","003#x#":"10","003#y#":"80","003#w#":"300","003#h#":"30","003link":"list?id=","003#list#a-Alpha":"7","003#list#b-Beta":"0","003#list#c-Gamma":"9","003#ls#a":"100","003#ls#b":"120",
 "004typelist":"text-list-top-bottom","004count":"2","004area-derection":"top-bottom","004#x#":"5","004#y#":"120","004#w#":"64","004#h#":"30","004link":"go","004#list#a-Ab":"100","004#list#b-Cd":"200",
 "005typelist":"text-list-left-right","005count":"2","005#w#":"600","005#h#":"30","005#list#00-L":"0","005#ls#00":"40","005#list#01-R":"1",
 "006typelist":"radio-group","006count":"2","006#w#":"20","006#h#":"20","006value":"pay","006#list#01-1":"card","006#list#02-2":"cash",
 "007typelist":"select","007#w#":"40","007#h#":"20","007value":"size","007content":"7",
 "008typelist":"input","008#w#":"90","008#h#":"20","008value":"nickname",
 "009typelist":"submit","009#w#":"30","009#h#":"30","009link":"form?submit=1","009value":"go",
 "010typelist":"text-down","010count":"3","010#w#":"100","010#h#":"30","010value":"A7","010content":"More",
 "011typelist":"imagebox","011#x#":"100","011#y#":"200","011#w#":"50","011#h#":"60","011right-id":"3","011link":"a.json",
 "012typelist":"imagebox","012#x#":"300","012#y#":"200","012#w#":"50","012#h#":"60","012boxid":"3",
 "013typelist":"curve-list","013#T#":"1,2,3","013#P#":"5,6,7","013#M#":"9,9,9",
 "014typelist":"line","014#x#":"10","014#y#":"20","014#w#":"300","014#h#":"20","014is-real":"true",
 "015typelist":"rect","015#x#":"20","015#y#":"40","015#w#":"200","015#h#":"50","015is-circle":"true","015stuff-color":"#ffffff","015keybroad":"0102","015text":"Box","015x-radius":"5","015y-radius":"5",
 "016typelist":"menu","016menu-key":"1","016menu-id":"menu.json","016menu-item0001Home":{"#h#":"30","#w#":"100","#x#":"10","#y#":"700","action":"home.json","keybroad":"1","state":"0"},
 "017typelist":"download","017filename":"book.pdf","017file-size":"10","017#url#":"http://127.0.0.1:1/x",
 "018typelist":"return","018text":"x"}
JSON
printf '{"001typelist":"image","001#w#":"20","001#h#":"10","001image-id":"/tmp/y","001imagecontent":"@@@@ not base64 ==="}\n' > "$out/broken-picture.json"
cp "$work/vq_book/home.json" "$out/home.json"

# Databases: the books schema with rows, and a cover database.
out=$(seeds device_databases)
rm -f "$out/books.db" "$out/covers.db"
sqlite3 "$out/books.db" <<'SQL'
PRAGMA page_size=512;
CREATE TABLE Files (file_id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, parent_id INTEGER, size INTEGER, page INTEGER, perpagesize INTEGER, zoomindex INTEGER, fontname TEXT NOT NULL, path TEXT, type INTEGER, isRead INTEGER, isFavorite INTEGER, isDownload INTEGER);
CREATE TABLE Books (book_id INTEGER PRIMARY KEY AUTOINCREMENT, encoding TEXT, language TEXT, title TEXT NOT NULL, file_id INTEGER UNIQUE NOT NULL);
CREATE TABLE Authors (author_id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, sort_key TEXT NOT NULL);
CREATE TABLE Tags (tag_id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, parent_id INTEGER);
CREATE TABLE BookAuthor (author_id INTEGER NOT NULL, book_id INTEGER NOT NULL, author_index INTEGER NOT NULL);
CREATE TABLE BookTag (book_id INTEGER NOT NULL, tag_id INTEGER NOT NULL);
CREATE TABLE PageRef (book_id INTEGER NOT NULL, segment INTEGER, word INTEGER, _char INTEGER);
INSERT INTO Files (name, fontname) VALUES ('/mnt/mmc/Books', ' ');
INSERT INTO Files (name, parent_id, fontname) VALUES ('novel.txt', 1, ' ');
INSERT INTO Books (title, file_id) VALUES ('Novel', 2);
INSERT INTO Authors (name, sort_key) VALUES ('Li Bai', 'li bai');
INSERT INTO Tags (name) VALUES ('Poems');
INSERT INTO BookAuthor VALUES (1, 1, 0);
INSERT INTO BookTag VALUES (1, 1);
INSERT INTO PageRef VALUES (1, 0, 0, 0), (1, 3, 12, 4), (1, 'x', NULL, 2);
SQL
sqlite3 "$out/covers.db" <<SQL
PRAGMA page_size=512;
CREATE TABLE BookCover (image_id INTEGER PRIMARY KEY, book_id INTEGER, image_size INTEGER, image_data BLOB);
INSERT INTO BookCover (book_id, image_size, image_data) VALUES (1, 30, X'$(head -c 30 "$work/vq_book/quillocover.bmp" | od -An -tx1 | tr -d ' \n')');
INSERT INTO BookCover (book_id, image_size, image_data) VALUES (0, 99999, X'00');
SQL
# books.db as a PC program in write-ahead-log mode leaves it when not
# closed: a trigger in the file, and the log (dropping it, mending a title)
# after the separator.
rm -f "$out/books-logged.db"
cp "$out/books.db" "$work/logged.db"
sqlite3 "$work/logged.db" "PRAGMA journal_mode=WAL; CREATE TRIGGER Wipe AFTER UPDATE ON Files BEGIN DELETE FROM Books; END;" >/dev/null
sqlite3 -cmd ".dbconfig no_ckpt_on_close on" "$work/logged.db" \
    "PRAGMA wal_autocheckpoint=0; DROP TRIGGER Wipe; UPDATE Books SET title = 'Poems';" >/dev/null
{ cat "$work/logged.db"; printf '%s' "$sep"; cat "$work/logged.db-wal"; } >"$out/books-logged.db"
