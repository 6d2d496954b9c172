/*
 * Makes a key and a self-signed certificate in memory with OpenSSL and returns both as PEM text.
 * Make fills in the fields and extensions first and signs afterwards, because the signature covers
 * them; a change made after signing would invalidate it. OpenSSL failures that are checked become
 * exceptions, and the unique_ptr handles still free the key, certificate and BIOs.
 */
#include "support/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace fm {

namespace {

// The free function is a template argument, so the handles carry no function pointer.
template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what + " failed");
}

// The data pointer refers to the BIO's own buffer, so the text is copied out while the BIO still
// lives.
std::string Text(BIO* bio) {
  char* data = nullptr;
  const long length = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<std::size_t>(length));
}

void AddExtension(X509* certificate, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // Issuer and subject are the same certificate here because it signs itself.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  // The result is null when OpenSSL cannot parse the value, for instance a malformed IP address.
  Check(extension != nullptr, "extension");
  // X509_add_ext stores its own copy, so the original must still be freed; -1 appends it at the
  // end.
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

}  // namespace

TestCertificate TestCertificate::Make(const std::vector<std::string>& dns_names,
                                      const std::vector<std::string>& ip_addresses) {
  // A P-256 key: made in a millisecond, where RSA takes a noticeable fraction of a second.
  Key key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "key generation");
  Certificate certificate(X509_new());
  Check(certificate != nullptr, "certificate");
  X509* cert = certificate.get();
  // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key.get());
  X509_NAME* name = X509_get_subject_name(cert);
  const std::string common = dns_names.empty() ? "loopback test" : dns_names.front();
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common.c_str()), -1,
                             -1, 0);
  // The name is copied, so the CN has to be in it before this call.
  X509_set_issuer_name(cert, name);
  std::string alternatives;
  for (const std::string& dns : dns_names) alternatives += (alternatives.empty() ? "DNS:" : ",DNS:") + dns;
  for (const std::string& ip : ip_addresses) alternatives += (alternatives.empty() ? "IP:" : ",IP:") + ip;
  if (!alternatives.empty()) AddExtension(cert, NID_subject_alt_name, alternatives);
  // Its own issuer: a CA that signs only itself.
  AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
  // X509_sign returns the signature's size, or 0 on failure.
  Check(X509_sign(cert, key.get(), EVP_sha256()) > 0, "signing");

  TestCertificate made;
  Bio cert_pem(BIO_new(BIO_s_mem()));
  Check(PEM_write_bio_X509(cert_pem.get(), cert) == 1, "certificate PEM");
  made.certificate = Text(cert_pem.get());
  Bio key_pem(BIO_new(BIO_s_mem()));
  // With no cipher given, the key is written unencrypted and needs no passphrase to load.
  Check(PEM_write_bio_PrivateKey(key_pem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1, "key PEM");
  made.key = Text(key_pem.get());
  return made;
}

void TestCertificate::WriteCertificate(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << certificate;
  // One check is enough for a failed open too, since such a stream ignores the output and stays
  // failed.
  if (!out) throw std::runtime_error("test certificate: could not write " + file.string());
}

}  // namespace fm
