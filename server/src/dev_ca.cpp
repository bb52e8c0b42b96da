/*
 * Creates a CA and a localhost server certificate for development, or reuses the files of an
 * earlier run. ensureDevelopmentTls builds both in memory through newKey, newCertificate and
 * addExtension, signs them with the CA key and hands the PEM text to writeFile. The CA key lives
 * only in that call, so a server certificate cannot be renewed alone: the whole set is made anew,
 * and clients must then trust the new CA file.
 */
#include "dev_ca.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace ledgora {

namespace {

// Carries the OpenSSL free function in the type, so the smart pointers need no stored function
// pointer.
template <typename T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

// The CA outlives the server certificate made beside it, so stillValid needs to look at the latter
// alone.
constexpr long caDays = 3650;
constexpr long serverDays = 825;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("development certificate: " + what);
}

KeyPtr newKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key)
        fail("key generation failed");
    return key;
}

// The context gives OpenSSL the two certificates that values such as "hash" and "keyid:always" are
// computed from, so cert needs its public key, and the issuer its key identifier, before the call.
// X509_add_ext stores a copy, which is why the extension is freed here.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!extension || !X509_add_ext(cert, extension, -1))
        fail(std::string("cannot add extension ") + value);
    X509_EXTENSION_free(extension);
}

// Leaves the certificate without issuer, extensions and signature, which the caller adds in that
// order. Version 2 means X.509 v3, as the field counts from 0.
CertPtr newCertificate(EVP_PKEY* key, const char* commonName, long days) {
    CertPtr cert(X509_new());
    X509_set_version(cert.get(), 2);
    std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>> serial(BN_new());
    // A random serial keeps certificates from repeated runs apart, though their issuer name is the
    // same.
    BN_rand(serial.get(), 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY);
    BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert.get()));
    // Starts an hour back, so a client whose clock is a little slow accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Ledgora development"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    return cert;
}

// Writes beside the target and renames over it after fsync, so a reader finds either the old file
// or the complete new one. A short write counts as a failure.
void writeFile(const std::filesystem::path& path, const std::string& contents, mode_t mode) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    if (fd < 0)
        fail("cannot write " + temporary.string());
    const bool written =
        ::write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!written || !synced)
        fail("cannot write " + temporary.string());
    std::filesystem::rename(temporary, path);
}

// The BIO owns the bytes and data is not null-terminated, so they are copied by length before it
// is freed.
std::string pem(X509* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}

// No cipher is passed, so the key comes out unencrypted and relies on the file mode.
std::string pem(EVP_PKEY* key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}

// True when the certificate in `path` can be read and stays valid for at least one more day.
bool stillValid(const std::filesystem::path& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "r"), &std::fclose);
    if (!file)
        return false;
    CertPtr cert(PEM_read_X509(file.get(), nullptr, nullptr, nullptr));
    if (!cert)
        return false;
    time_t tomorrow = time(nullptr) + 24 * 3600;
    // The comparison gives 0 for a time it cannot read, which counts as expired here.
    return X509_cmp_time(X509_get0_notAfter(cert.get()), &tomorrow) > 0;
}

} // namespace

DevelopmentTls ensureDevelopmentTls(const std::filesystem::path& directory) {
    DevelopmentTls files{directory / "dev-ca.pem", directory / "dev-server.pem",
                         directory / "dev-server-key.pem"};
    if (std::filesystem::exists(files.caCertificate) && std::filesystem::exists(files.serverKey) &&
        stillValid(files.serverCertificate))
        return files;

    std::filesystem::create_directories(directory);
    KeyPtr caKey = newKey();
    CertPtr ca = newCertificate(caKey.get(), "Ledgora development CA", caDays);
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    // Signed after the last extension, since the signature covers them.
    if (!X509_sign(ca.get(), caKey.get(), EVP_sha256()))
        fail("cannot sign the CA certificate");

    KeyPtr serverKey = newKey();
    CertPtr server = newCertificate(serverKey.get(), "localhost", serverDays);
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
    addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    addExtension(server.get(), ca.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
    addExtension(server.get(), ca.get(), NID_subject_key_identifier, "hash");
    addExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    if (!X509_sign(server.get(), caKey.get(), EVP_sha256()))
        fail("cannot sign the server certificate");

    writeFile(files.serverKey, pem(serverKey.get()), 0600);
    writeFile(files.caCertificate, pem(ca.get()), 0644);
    // Written last: while it is missing or expired, an interrupted run is started over by the next
    // call.
    writeFile(files.serverCertificate, pem(server.get()) + pem(ca.get()), 0644);
    files.generated = true;
    return files;
}

} // namespace ledgora
