#!/bin/sh
# Makes the certificates of the tests' local HTTPS server, once; the files are kept in the
# repository and last a hundred years, so no test ever depends on the day it runs.
#   ca.pem                    the tests' own authority (the client trusts it when a test names it)
#   server.pem, server.key    127.0.0.1 and localhost, signed by that authority
#   stranger.pem, stranger.key  the same names, signed by nobody the client trusts
set -eu
cd "$(dirname "$0")"
days=36500
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

openssl req -x509 -newkey rsa:2048 -nodes -days "$days" -subj "/CN=Velmo Dormo test authority" \
    -keyout "$tmp/ca.key" -out ca.pem \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"

cat > "$tmp/server.ext" <<END
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=IP:127.0.0.1,DNS:localhost
END

openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout server.key -out "$tmp/server.csr"
openssl x509 -req -in "$tmp/server.csr" -CA ca.pem -CAkey "$tmp/ca.key" -CAcreateserial -CAserial "$tmp/ca.srl" \
    -days "$days" -extfile "$tmp/server.ext" -out server.pem

openssl req -x509 -newkey rsa:2048 -nodes -days "$days" -subj "/CN=127.0.0.1" \
    -keyout stranger.key -out stranger.pem \
    -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" -addext "extendedKeyUsage=serverAuth"
