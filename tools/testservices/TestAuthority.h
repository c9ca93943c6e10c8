#pragma once

#include <filesystem>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace testservices {

// A certificate authority made for one test run, and a certificate it signs for the local
// services (127.0.0.1 and localhost). Its PEM file is what the client is told to trust beside
// the system's authorities; the client verifies every certificate all the same.
class TestAuthority {
public:
    // Writes "ca.pem" into the folder.
    explicit TestAuthority(const std::filesystem::path& folder);
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    const std::filesystem::path& caFile() const { return _caFile; }
    // A new TLS context that presents the services' certificate.
    SSL_CTX* newServerContext() const;

private:
    EVP_PKEY* _caKey = nullptr;
    X509* _caCert = nullptr;
    EVP_PKEY* _serverKey = nullptr;
    X509* _serverCert = nullptr;
    std::filesystem::path _caFile;
};

} // namespace testservices
