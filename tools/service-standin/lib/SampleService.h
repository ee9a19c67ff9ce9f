#pragma once

#include "StandinService.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QMutex>
#include <QString>

// The authority's service with the sample data under a data folder (see the README beside the
// folder): every endpoint of the phone application, paging by id and page, the question store and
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
    struct Question
    {
        QString ask;
        QString asktime;
        int guestid = 0;
    };

    StandinReply file(const QString &relativePath, const QByteArray &contentType) const;
    // A JSON file with its placeholders filled; {"status":0} without the file.
    StandinReply dataOrNoData(const QString &relativePath, const QString &baseUrl) const;
    StandinReply fixedReply(const StandinRequest &request, const QString &baseUrl) const;
    StandinReply articlePage(const StandinRequest &request) const;
    StandinReply newsList(const StandinRequest &request) const;
    StandinReply roadConditions(const StandinRequest &request) const;
    StandinReply askQuestion(const StandinRequest &request);
    StandinReply questionList(const StandinRequest &request) const;

    QJsonArray listIn(const QString &relativePath, const QString &key) const;
    QByteArray withPlaceholders(QByteArray json, const QString &baseUrl) const;

    QString m_dataDir;
    mutable QMutex m_mutex;
    QHash<QString, QList<Question>> m_questions; // by phone number
    int m_nextGuestId = 1;
};
