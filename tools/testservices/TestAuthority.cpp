/*
 * Builds a throwaway certificate chain with OpenSSL: a self-signed root, then a server certificate
 * signed by it. Only the root certificate is written to disk, and both private keys stay in
 * memory. Each certificate must have its names and extensions in place before it is signed, and
 * the root must be complete before the server certificate refers to it. The server contexts are
 * then made from the stored key and certificates.
 */
#include "TestAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace testservices {

namespace {

// Two days, 172800 seconds, counted from the moment the certificate is made.
constexpr long VALID_SECONDS = 2 * 24 * 3600;

EVP_PKEY* newKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) throw std::runtime_error("test authority: no key");
    return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context tells OpenSSL which certificates to read key identifiers from, so "hash" and
    // "keyid" values can be worked out.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("test authority: bad extension");
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(ext);
}

X509* newCertificate(EVP_PKEY* key, const char* commonName, long serial) {
    X509* cert = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // A minute into the past, so that a clock a little behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), VALID_SECONDS);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return cert;
}

} // namespace

TestAuthority::TestAuthority(const std::filesystem::path& folder) : _caFile(folder / "ca.pem") {
    _caKey = newKey();
    _caCert = newCertificate(_caKey, "Velloran Test Authority", 1);
    // Issuer and subject are the same, which makes this the root of the chain.
    X509_set_issuer_name(_caCert, X509_get_subject_name(_caCert));
    addExtension(_caCert, _caCert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(_caCert, _caCert, NID_key_usage, "critical,keyCertSign,cRLSign");
    // Hashes the public key, so the key must already be set. The server certificate's authority
    // key identifier is copied from this extension.
    addExtension(_caCert, _caCert, NID_subject_key_identifier, "hash");
    if (!X509_sign(_caCert, _caKey, EVP_sha256())) throw std::runtime_error("test authority: cannot sign");

    _serverKey = newKey();
    _serverCert = newCertificate(_serverKey, "localhost", 2);
    X509_set_issuer_name(_serverCert, X509_get_subject_name(_caCert));
    addExtension(_serverCert, _caCert, NID_basic_constraints, "critical,CA:FALSE");
    // Clients match the host against these entries, so both the name and the address must be
    // listed for either to work in a URL.
    addExtension(_serverCert, _caCert, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    addExtension(_serverCert, _caCert, NID_ext_key_usage, "serverAuth");
    addExtension(_serverCert, _caCert, NID_authority_key_identifier, "keyid:always");
    // Signed with the root's key, not its own. The signature covers everything set above, so a
    // later change to the certificate would break it.
    if (!X509_sign(_serverCert, _caKey, EVP_sha256())) throw std::runtime_error("test authority: cannot sign");

    std::filesystem::create_directories(folder);
    FILE* out = std::fopen(_caFile.c_str(), "w");
    if (!out) throw std::runtime_error("test authority: cannot write " + _caFile.string());
    PEM_write_X509(out, _caCert);
    std::fclose(out);
}

TestAuthority::~TestAuthority() {
    X509_free(_serverCert);
    EVP_PKEY_free(_serverKey);
    X509_free(_caCert);
    EVP_PKEY_free(_caKey);
}

// The caller owns the returned context. OpenSSL takes its own references to the key and the
// certificates, so the context stays usable after this object has freed its own.
SSL_CTX* TestAuthority::newServerContext() const {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx) throw std::runtime_error("test authority: no TLS context");
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate(ctx, _serverCert) != 1 || SSL_CTX_use_PrivateKey(ctx, _serverKey) != 1 ||
        SSL_CTX_add1_chain_cert(ctx, _caCert) != 1)
        throw std::runtime_error("test authority: the certificate does not fit the context");
    return ctx;
}

} // namespace testservices
