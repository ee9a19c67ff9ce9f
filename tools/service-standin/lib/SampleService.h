#pragma once

#include "StandinService.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <memory>

class PoliceOnlineRoutes;

// The authority's service with the sample data under a data folder (see the README beside the
// folder): every endpoint of the phone application, paging by id and page, police online (PoliceOnlineRoutes) and
// the personal lookups (VehicleRoutes).
class SampleService
{
public:
    static constexpr int PageSize = 20;

    explicit SampleService(const QString &dataDir);

    // Answers every request the service has no scripted reply for. baseUrl fills "{base}".
    void install(StandinService &service, const QString &baseUrl);
    StandinReply answer(const StandinRequest &request, const QString &baseUrl);

private:
    StandinReply file(const QString &relativePath, const QByteArray &contentType) const;
    // A JSON file with its placeholders filled; {"status":0} without the file.
    StandinReply dataOrNoData(const QString &relativePath, const QString &baseUrl) const;
    StandinReply fixedReply(const StandinRequest &request, const QString &baseUrl) const;
    StandinReply articlePage(const StandinRequest &request) const;
    StandinReply newsList(const StandinRequest &request) const;
    StandinReply roadConditions(const StandinRequest &request) const;

    QJsonArray listIn(const QString &relativePath, const QString &key) const;
    QByteArray withPlaceholders(QByteArray json, const QString &baseUrl) const;

    QString m_dataDir;
    std::shared_ptr<PoliceOnlineRoutes> m_policeOnline;
};
