#pragma once
#include <QString>

// Certificates made at test time with the openssl tool, once per test process, in a temp folder:
// a CA, a server certificate it signed for 127.0.0.1 and localhost, and a self-signed server
// certificate that nothing trusts. Two more that the CA signed must still be refused: one for another
// host name only, and one that has expired.
struct TestCa {
    QString caFile;
    QString serverCert;
    QString serverKey;
    QString untrustedCert;
    QString untrustedKey;
    QString wrongHostCert;
    QString wrongHostKey;
    QString expiredCert;
    QString expiredKey;

    static const TestCa& instance();
};
