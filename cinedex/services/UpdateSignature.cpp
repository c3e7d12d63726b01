/*
 * Verifies the update archive's detached Ed25519 signature through OpenSSL's EVP interface and
 * supplies the built-in public key. The key and the verify context are held in unique_ptrs with
 * custom deleters, so every early return frees them.
 */
#include "UpdateSignature.h"

#include <openssl/evp.h>

#include <memory>

namespace {

// The built-in public key as raw bytes. UpdatePublicKey returns it as a QByteArray of kKeyBytes
// length.
constexpr unsigned char kMakerKey[32] = {0xc8, 0xa6, 0x52, 0xef, 0x1f, 0x0b, 0x23, 0x7a, 0x53, 0x1b, 0x5d,
                                         0x69, 0x84, 0xeb, 0x69, 0xe6, 0x08, 0xf9, 0x60, 0xe1, 0xc2, 0xc9,
                                         0x12, 0xb6, 0xed, 0x6e, 0x30, 0xc5, 0x70, 0x7b, 0xdd, 0xb8};
constexpr qsizetype kKeyBytes = 32;
constexpr qsizetype kSignatureBytes = 64;

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// OpenSSL takes unsigned char pointers, while QByteArrayView gives char.
const unsigned char* Bytes(QByteArrayView view) { return reinterpret_cast<const unsigned char*>(view.data()); }

}  // namespace

QByteArray UpdatePublicKey() { return QByteArray(reinterpret_cast<const char*>(kMakerKey), kKeyBytes); }

bool IsValidUpdateSignature(QByteArrayView message, QByteArrayView signature, QByteArrayView publicKey) {
  // Lengths are checked before OpenSSL sees anything, so a 63-byte signature or a 31-byte key
  // returns false at once.
  if (signature.size() != kSignatureBytes || publicKey.size() != kKeyBytes) return false;
  const std::unique_ptr<EVP_PKEY, KeyFree> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, Bytes(publicKey), static_cast<size_t>(kKeyBytes)));
  const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
  // If either allocation fails, or OpenSSL refuses the raw key, the result is false.
  if (!key || !context) return false;
  // Ed25519 signs the message itself, in one pass: no digest is named.
  if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  // Only a return of exactly 1 counts as valid. A bad signature (0) and an error (negative) both
  // give false.
  return EVP_DigestVerify(context.get(), Bytes(signature), static_cast<size_t>(signature.size()), Bytes(message),
                          static_cast<size_t>(message.size())) == 1;
}
