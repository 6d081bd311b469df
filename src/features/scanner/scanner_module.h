#pragma once

#include <memory>

class AppScope;
class ScannerService;

// The scanner feature's objects in the container, each made at first use.
class ScannerModule
{
public:
    explicit ScannerModule(AppScope &scope);
    ~ScannerModule();

    ScannerService &service();

private:
    AppScope &m_scope;
    std::unique_ptr<ScannerService> m_service;
};
