#pragma once
#include <QString>

// Certificates made at test time with the openssl tool, once per test process, in a temp folder:
// a CA, a server certificate it signed for 127.0.0.1 and localhost, and a self-signed server
// certificate that nothing trusts.
struct TestCa {
    QString caFile;
    QString serverCert;
    QString serverKey;
    QString untrustedCert;
    QString untrustedKey;

    static const TestCa& instance();
};
