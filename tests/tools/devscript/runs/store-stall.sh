#!/bin/sh
# store-stall.sh: from now on the test store server accepts every new
# connection and never answers its TLS handshake.
set -eu
python3 -c 'import os, ssl, sys, urllib.request; urllib.request.urlopen(sys.argv[1] + "/_control?handshake=stall", timeout=10, context=ssl.create_default_context(cafile=os.environ["STORE_CA"])).read()' "$STORE_URL"
