#pragma once

#include "platform/navigation/Screen.h"

#include <QPointer>
#include <QString>

class BrowserView;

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

    BrowserView *webView() const;

    // Web view delegate operations.
    void webViewDidFinishLoad(BrowserView *webView);
    void didFailLoadWithError(BrowserView *webView, const QString &errorDescription);

private:
    QString m_url;
    QPointer<BrowserView> m_webView;
};
