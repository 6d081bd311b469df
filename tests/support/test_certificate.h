#pragma once

#include "tenant_server/server_certificate.h"

// The certificate of every fake server of one test process: made once in a temporary folder
// the first time a test asks.
class TestCertificate
{
public:
    static const ServerCertificate &shared();
};
