#!/bin/sh
# Signs an update archive for Cinedex's online update.
#
#   sign-update.sh PRIVATE_KEY.pem Cinedex.zip
#       writes Cinedex.zip.sig beside the archive (the detached Ed25519
#       signature the program checks) and prints the "size=" and "sha256="
#       lines for Cinedex.inf.
#   sign-update.sh --public-key PRIVATE_KEY.pem
#       prints the key's public half as the bytes of kMakerKey in
#       cinedex/services/UpdateSignature.cpp.
#
# The private key never belongs in the repository. Make one with
#   openssl genpkey -algorithm ed25519 -out cinedex-update.pem
set -eu

usage() {
  echo "usage: $0 PRIVATE_KEY.pem ARCHIVE | $0 --public-key PRIVATE_KEY.pem" >&2
  exit 2
}

[ $# -eq 2 ] || usage
if [ "$1" = "--public-key" ]; then
  # The DER form of an Ed25519 public key ends with its 32 raw bytes.
  openssl pkey -in "$2" -pubout -outform DER | tail -c 32 | od -An -v -tx1 |
    tr -s ' \n' ' ' | sed -e 's/^ //' -e 's/ $//' -e 's/\([0-9a-f][0-9a-f]\)/0x\1,/g' -e 's/,$//'
  echo
  exit 0
fi

key=$1
archive=$2
[ -f "$archive" ] || { echo "$0: no archive $archive" >&2; exit 1; }
trap 'rm -f "$archive.sig.tmp"' EXIT
openssl pkeyutl -sign -rawin -inkey "$key" -in "$archive" -out "$archive.sig.tmp"
mv "$archive.sig.tmp" "$archive.sig"
echo "size=$(wc -c < "$archive" | tr -d ' ')"
echo "sha256=$(sha256sum "$archive" | cut -d' ' -f1)"
