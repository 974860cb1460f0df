#!/bin/sh
# Makes the test store server's certificate authority and its certificate
# for 127.0.0.1 and localhost with openssl; the files are committed, so the
# tests need no openssl. Valid for a hundred years.
# Usage: sh tests/data/store/tls/make-test-ca.sh
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 36500 \
    -subj "/CN=Quillo test store CA" -keyout "$work/ca.key" -out ca.pem \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
openssl req -newkey rsa:2048 -nodes -sha256 -subj "/CN=127.0.0.1" \
    -keyout server.key -out "$work/server.csr"
printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' \
    >"$work/ext"
openssl x509 -req -in "$work/server.csr" -CA ca.pem -CAkey "$work/ca.key" -CAcreateserial \
    -CAserial "$work/ca.srl" -days 36500 -sha256 -extfile "$work/ext" -out server.pem
# A second authority that signed nothing here: trusting it alone must fail.
openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 36500 \
    -subj "/CN=Quillo other CA" -keyout "$work/other.key" -out other-ca.pem
