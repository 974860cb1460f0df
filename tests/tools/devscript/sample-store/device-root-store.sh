#!/bin/sh
# device-root-store.sh STAGED: what scripts/device-root does for the store
# and the dictionary, on devices made in a temporary folder from the
# build's staged root STAGED. The store's address replaces only this
# machine's own (the factory's 127.0.0.1 or an earlier run's port), a home
# without a store row gets Bookstore as its last row, the settings keep
# their mode; without an address the air is empty and the settings stay;
# a device made before the build staged a dictionary gets it.
set -eu
staged=$1
top=$(cd "$(dirname "$0")/../../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "device-root-store: $*" >&2
    exit 1
}
value() { # value FILE KEY: the line after KEY
    awk -v key="$2" 'found { sub(/\r$/, ""); print; exit } { sub(/\r$/, "") } $0 == key { found = 1 }' "$1"
}
set_value() { # set_value FILE KEY VALUE
    awk -v key="$2" -v new="$3" 'found { $0 = new; found = 0 } $0 == key { found = 1 } { print }' \
        "$1" >"$1.new"
    cat "$1.new" >"$1"
    rm "$1.new"
}
root=$work/root
settings=$root/data/etc/systeminfo
make() { sh "$top/scripts/device-root" "$staged" "$root" "$@" >/dev/null; }

# A new device with the store: the factory's 127.0.0.1 becomes the store's,
# the last home row the book store, an open cell is on the air, and the
# device is a Wi-Fi one (the factory's undecided 0 would try the modem).
make 127.0.0.1:4100
[ "$(value "$settings" IPAddress1)" = 127.0.0.1:4100 ] || fail "new device: IPAddress1 $(value "$settings" IPAddress1)"
[ "$(value "$settings" OptionList10)" = 7 ] || fail "new device: OptionList10 $(value "$settings" OptionList10)"
[ "$(value "$settings" OptionList09)" = 11 ] || fail "new device: OptionList09 changed"
[ "$(value "$settings" IPAddress2)" = 127.0.0.1 ] || fail "new device: IPAddress2 changed"
[ "$(value "$staged/data/etc/systeminfo" NET_MODE)" = 0 ] || fail "the factory's NET_MODE is no longer 0"
[ "$(value "$settings" NET_MODE)" = 1 ] || fail "new device: NET_MODE $(value "$settings" NET_MODE), not Wi-Fi"
grep -q "open" "$root/dev/pvi_io/wifi_cells" || fail "new device: no open cell"
[ "$(stat -c %a "$settings")" = "$(stat -c %a "$staged/data/etc/systeminfo")" ] ||
    fail "new device: settings mode $(stat -c %a "$settings")"
cmp -s "$root/data/dict/ec/devil.idx" "$staged/data/dict/ec/devil.idx" || fail "new device: no dictionary"

# The next start's port replaces the last one.
make 127.0.0.1:4200
[ "$(value "$settings" IPAddress1)" = 127.0.0.1:4200 ] || fail "next start: IPAddress1 $(value "$settings" IPAddress1)"

# An address the reader gave stays, and so does a home that has a store
# row; a settings file in CRLF lines keeps them.
set_value "$settings" IPAddress1 "store.example:8080"
set_value "$settings" OptionList10 12
set_value "$settings" OptionList03 8
set_value "$settings" NET_MODE 2
sed 's/$/\r/' "$settings" >"$settings.crlf" && cat "$settings.crlf" >"$settings" && rm "$settings.crlf"
make 127.0.0.1:4300
[ "$(value "$settings" IPAddress1)" = store.example:8080 ] || fail "reader's address: IPAddress1 $(value "$settings" IPAddress1)"
[ "$(value "$settings" OptionList10)" = 12 ] || fail "home with a store row: OptionList10 $(value "$settings" OptionList10)"
[ "$(value "$settings" NET_MODE)" = 2 ] || fail "reader's network: NET_MODE $(value "$settings" NET_MODE)"
[ "$(grep -c "$(printf '\r')\$" "$settings")" = "$(wc -l <"$settings")" ] || fail "CRLF lines lost"

# Without the store: no cell, the settings as they were.
cp "$settings" "$work/before"
make
[ ! -e "$root/dev/pvi_io/wifi_cells" ] || fail "no store: a cell is on the air"
cmp -s "$settings" "$work/before" || fail "no store: the settings changed"

# A device made before the build staged a dictionary gets it at its next
# start; a dictionary folder of its own stays as it is.
rm -rf "$root/data/dict"
make
[ -s "$root/data/dict/ec/devil.ifo" ] || fail "older device: no dictionary"
rm "$root/data/dict/ec/devil.ifo"
make
[ ! -e "$root/data/dict/ec/devil.ifo" ] || fail "the device's own dictionary folder was changed"
echo "device-root-store: ok"
