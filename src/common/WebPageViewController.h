#pragma once

#include "platform/Screen.h"

#include <QPointer>
#include <QString>

class QWebEngineLoadingInfo;
class QWebEngineView;

// Shows one of the service's web pages. The browser engine starts with the first of these screens,
// not at launch. Load results go to the system log only.
class WebPageViewController : public Screen
{
    Q_OBJECT
public:
    WebPageViewController();
    ~WebPageViewController() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    QWebEngineView *webView() const;

    // Web view delegate operations.
    void webViewDidFinishLoad(QWebEngineView *webView);
    void didFailLoadWithError(QWebEngineView *webView, const QString &errorDescription);

private:
    void loadingChanged(const QWebEngineLoadingInfo &info);

    QString m_url;
    QPointer<QWebEngineView> m_webView;
};
