/*
 * Makes the test certificates by running the openssl tool in a temporary folder and hands out the
 * paths of the files. The order of steps matters: the CA comes first because its key signs the
 * server, wrong-host and expired certificates, and server.ext is written before the two that read
 * it. A step that fails throws, so a caller of instance() gets the full set or an exception.
 */
#include "TestCa.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

void openssl(const QString& dir, const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral("openssl"), args);
    // waitForFinished() is also false when the program could not be started, so a missing openssl
    // ends here as well as a run longer than 60 seconds.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("openssl " + args.join(' ').toStdString() +
                                 " failed: " + p.readAllStandardError().toStdString());
}

void write(const QString& path, const QByteArray& text) {
    QFile f(path);
    // The file is closed, and its buffer flushed, when f goes out of scope, before openssl reads
    // it.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

TestCa make() {
    // Static, because the returned paths point into this folder: a plain local would delete the
    // files on return.
    static QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temp dir for test certificates");
    const QString d = dir.path();
    // With -nodes the keys are stored unencrypted, so openssl never stops to ask for a passphrase.
    const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    openssl(d, QStringList{"req", "-x509"} + ec +
                   QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj",
                               "/CN=Ledgora Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
                               "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
    openssl(d, QStringList{"req"} + ec +
                   QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"});
    write(d + "/server.ext", "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                             "extendedKeyUsage=serverAuth\n");
    openssl(d, {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                "-out", "server.pem", "-days", "2", "-extfile", "server.ext"});
    // It carries the same names as the good server certificate, so a refusal comes from the
    // missing CA signature and not from the host.
    openssl(d, QStringList{"req", "-x509"} + ec +
                   QStringList{"-keyout", "untrusted.key", "-out", "untrusted.pem", "-days", "2", "-subj",
                               "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"});
    // Signed by the CA, but for a name this client never asks for.
    openssl(d, QStringList{"req"} + ec +
                   QStringList{"-keyout", "wronghost.key", "-out", "wronghost.csr", "-subj",
                               "/CN=elsewhere.example"});
    write(d + "/wronghost.ext", "subjectAltName=DNS:elsewhere.example\nbasicConstraints=CA:FALSE\n"
                                "extendedKeyUsage=serverAuth\n");
    openssl(d, {"x509", "-req", "-in", "wronghost.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                "-CAcreateserial", "-out", "wronghost.pem", "-days", "2", "-extfile", "wronghost.ext"});
    // Signed by the CA for the right host, but its validity ended a day before it began.
    openssl(d, QStringList{"req"} + ec +
                   QStringList{"-keyout", "expired.key", "-out", "expired.csr", "-subj", "/CN=127.0.0.1"});
    // Reusing server.ext leaves the validity period as what sets this one apart from the good
    // certificate.
    openssl(d, {"x509", "-req", "-in", "expired.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                "-out", "expired.pem", "-days", "-1", "-extfile", "server.ext"});
    return {d + "/ca.pem",        d + "/server.pem",    d + "/server.key",
            d + "/untrusted.pem", d + "/untrusted.key", d + "/wronghost.pem",
            d + "/wronghost.key", d + "/expired.pem",   d + "/expired.key"};
}

} // namespace

const TestCa& TestCa::instance() {
    static const TestCa ca = make();
    return ca;
}
