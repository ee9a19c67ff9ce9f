#pragma once

#include "platform/BrowserEnginePlugin.h"

#include <QMetaObject>
#include <QPointer>

class QWebEngineLoadingInfo;
class QWebEngineView;

// A page shown by a Qt WebEngine view.
class WebEngineBrowserPage final : public BrowserPage
{
public:
    WebEngineBrowserPage(QWidget *parent, Reports reports);
    ~WebEngineBrowserPage() override;

    QWidget *widget() const override;
    void load(const QUrl &url) override;
    QUrl url() const override;

private:
    void loadingChanged(const QWebEngineLoadingInfo &info);

    Reports m_reports;
    QPointer<QWebEngineView> m_view;
    QMetaObject::Connection m_loading;
};
