/*
 * Serves TLS on a free loopback port with a self-signed certificate made at construction. A single
 * thread takes connections one at a time, counts each completed handshake, and answers it with a
 * fixed "ok" response. The destructor sets stopping_, shuts the listener to break accept4, joins
 * the thread, and only then frees the context.
 */
#include "TestTlsServer.h"

#include "TestHttpServer.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// Makes a P-256 key and a certificate valid from an hour ago to an hour from now. The certificate
// is signed with its own key, and its issuer is its own subject.
SSL_CTX* MakeContext(const std::string& commonName) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  if (!key || !cert) throw std::runtime_error("cannot make a test key");
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                             -1, 0);
  X509_set_issuer_name(cert, name);
  X509_sign(cert, key, EVP_sha256());
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  const bool ok = context && SSL_CTX_use_certificate(context, cert) == 1 && SSL_CTX_use_PrivateKey(context, key) == 1;
  // The context takes its own references to the certificate and key, so the local ones are
  // released whether or not setup worked.
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!ok) throw std::runtime_error("cannot set up the test TLS context");
  return context;
}

}  // namespace

TestTlsServer::TestTlsServer(const std::string& commonName) {
  context_ = MakeContext(commonName);
  listener_ = ListenOnLoopback(port_);
  if (::listen(listener_, 4) != 0) throw std::runtime_error("cannot listen on 127.0.0.1");
  thread_ = std::thread([this] { Serve(); });
}

TestTlsServer::~TestTlsServer() {
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  thread_.join();
  ::close(listener_);
  SSL_CTX_free(static_cast<SSL_CTX*>(context_));
}

std::string TestTlsServer::Url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void TestTlsServer::Serve() {
  for (;;) {
    const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    // A connection that arrives after stopping_ is set is closed without being served.
    if (socket < 0 || stopping_) {
      if (socket >= 0) ::close(socket);
      return;
    }
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(context_));
    SSL_set_fd(ssl, socket);
    // A client that rejects the certificate aborts the handshake, so SSL_accept fails and nothing
    // is counted or sent.
    if (SSL_accept(ssl) == 1) {
      ++handshakes_;
      const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      // sizeof reply - 1 leaves out the terminating NUL of the literal.
      SSL_write(ssl, reply, sizeof reply - 1);
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ::close(socket);
  }
}
