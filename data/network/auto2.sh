#!/bin/sh
# Sets the network name of the Wi-Fi interface; the program rewrites the
# line below for the network the user chose.
cd "$(dirname "$0")/kavitron--no-print" || exit 1
./iwconfig eth0 essid 'network'
