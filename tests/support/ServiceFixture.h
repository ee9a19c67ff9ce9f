#pragma once

#include "StandinService.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// A test that talks to the stand-in service: one started per test on 127.0.0.1 (a free port),
// with the application's service settings pointed at it for the test's duration.
class ServiceFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    StandinService &service() { return *m_service; }
    // The vehicle query's host: port 8001 is fixed by its address, so it is had on the first free
    // loopback address from 127.0.0.2 up, and appApiDomainName points there. Null when none is free.
    StandinService *startApiService();
    // baseUrl() + pathAndQuery
    QString url(const QString &pathAndQuery) const;
    // The raw queries of the requests to a path, in the order they arrived.
    QStringList queriesTo(const QString &path);
    // Waits until a request to the path with exactly this raw query has arrived.
    bool waitForQueryTo(const QString &path, const QString &query, int timeoutMs = 60000);

private:
    std::unique_ptr<StandinService> m_service;
    std::unique_ptr<StandinService> m_apiService;
    ScopedEnvironment m_settings;
};
