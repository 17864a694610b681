/*
 * Serves HTTPS from within the test process, with a certificate that it signs itself. The
 * constructor builds everything in order: key and certificate go as PEM files into a temporary
 * directory, the server loads them, one reply is registered, a port is bound and a thread starts
 * listening. State keeps these parts together for as long as the server lives, and the destructor
 * ends the listening before it joins the thread.
 */
#include "support/UntrustedTlsServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

#include "demo-school/BackgroundListening.h"
#include "demo-school/TemporaryDirectory.h"

namespace {

// `write` must return 1 for success, as OpenSSL's PEM writers do. The file is closed before the
// result is judged, so a failed write leaves no handle open.
void writePem(const std::filesystem::path& path, auto write) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path.string());
    bool written = write(file) == 1;
    std::fclose(file);
    if (!written) throw std::runtime_error("cannot write " + path.string());
}

// A key and a certificate for 127.0.0.1 signed by that same key, valid for a day.
void writeSelfSignedCertificate(const std::filesystem::path& certificatePath,
                                const std::filesystem::path& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    if (!key || !certificate) throw std::runtime_error("cannot make a test certificate");
    // The field counts from zero, so 2 means X.509 version 3, the one that allows extensions such
    // as the alternative name below.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 60 * 60);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Subject and issuer are the same name, as a self-signed certificate requires.
    X509_set_issuer_name(certificate, name);
    // The name matches the address, so a refusal can only come from the untrusted signature.
    X509_EXTENSION* altName = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(certificate, altName, -1);
    X509_EXTENSION_free(altName);
    // Signing comes last because the signature covers every field set above.
    X509_sign(certificate, key, EVP_sha256());

    writePem(certificatePath, [&](FILE* file) { return PEM_write_X509(file, certificate); });
    writePem(keyPath, [&](FILE* file) {
        return PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
    });
    X509_free(certificate);
    EVP_PKEY_free(key);
}

}  // namespace

struct UntrustedTlsServer::State {
    TemporaryDirectory directory;
    std::unique_ptr<httplib::SSLServer> server;
    int port = 0;
    std::thread thread;
};

UntrustedTlsServer::UntrustedTlsServer() : state_(std::make_unique<State>()) {
    auto certificatePath = state_->directory.path() / "certificate.pem";
    auto keyPath = state_->directory.path() / "key.pem";
    writeSelfSignedCertificate(certificatePath, keyPath);
    state_->server = std::make_unique<httplib::SSLServer>(certificatePath.c_str(), keyPath.c_str());
    if (!state_->server->is_valid())
        throw std::runtime_error("the TLS test server did not accept its certificate");
    // Each connection serves one request and is then closed, so none stays open waiting for
    // another.
    state_->server->set_keep_alive_max_count(1);
    state_->server->Get(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"State":1})", "application/json");
    });
    state_->port = state_->server->bind_to_any_port("127.0.0.1");
    if (state_->port <= 0) throw std::runtime_error("the TLS test server could not bind a port");
    // The thread starts after the last step that may throw here: a constructor that throws never
    // runs the destructor, which does the joining.
    state_->thread = listenInBackground(*state_->server);
}

UntrustedTlsServer::~UntrustedTlsServer() {
    // stop() ends the listening loop; joining first would wait for a loop that nobody ends.
    state_->server->stop();
    state_->thread.join();
}

int UntrustedTlsServer::port() const {
    return state_->port;
}

std::string UntrustedTlsServer::baseURL() const {
    return "https://127.0.0.1:" + std::to_string(state_->port);
}

std::string UntrustedTlsServer::fetchWithoutVerification() const {
    httplib::SSLClient client("127.0.0.1", state_->port);
    client.enable_server_certificate_verification(false);
    auto result = client.Get("/");
    // A failed request gives an empty string.
    return result ? result->body : std::string();
}
