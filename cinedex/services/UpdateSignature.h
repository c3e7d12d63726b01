#pragma once
// The update archive carries a detached Ed25519 signature ("Cinedex.zip.sig",
// the 64 raw signature bytes) made with the maker's private key. The program
// holds only the public key; scripts/sign-update.sh signs an archive and
// prints the public key of a private one for this constant.

#include <QByteArray>

// The maker's public key, 32 raw bytes.
QByteArray UpdatePublicKey();

// True only when signature is a valid Ed25519 signature of message under
// publicKey (32 raw bytes).
bool IsValidUpdateSignature(QByteArrayView message, QByteArrayView signature, QByteArrayView publicKey);
